/*
 * Runs web transfers and local file reads without blocking the frame. A factory creates a shared
 * State, the setters fill it in, and Send either queues a file address or gives a curl easy handle
 * to the one multi handle. Update, hooked to the start of a frame, drives curl, finishes what has
 * ended, decodes each body by its handler kind and runs the callbacks last. The lists in NetState
 * share ownership, so a sent request lives on when its caller drops it. No lock guards those
 * lists, so sending, aborting and updating belong on one thread.
 */
#include "engine/net/WebRequest.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <SDL.h>
#include <SDL_image.h>
#include <curl/curl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <cstring>
#include <fstream>
#include <mutex>
#include <optional>
#include <system_error>

namespace engine {
namespace {

// A misbehaving server must not be able to fill the memory: bodies kept in memory stop here.
constexpr std::uint64_t kMaxBodyBytes = 256ull << 20;
constexpr int kDefaultRedirectLimit = 32;

// Decides where the bytes go and what Decode makes of them: File streams a web body to disk, the
// other kinds collect it in memory.
enum class HandlerKind { Buffer, Texture, Audio, File };

std::string Lower(std::string_view text) {
    std::string out(text);
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // bytes above 127 can be.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string Trim(std::string_view text) {
    size_t start = 0, end = text.size();
    while (start < end && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
    while (end > start && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return std::string(text.substr(start, end - start));
}

// The -1 for a non-digit lets LocalPath tell a real escape from a stray percent sign.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "file:///a/b%20c.png" and "file:////a/b%20c.png" -> "/a/b c.png"; nullopt for any other scheme
// or for a file address with a host ("file://host/a.png").
std::optional<std::string> LocalPath(const std::string& url) {
    constexpr std::string_view scheme = "file:///";
    if (url.size() <= scheme.size()) return std::nullopt;
    for (size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return std::nullopt;
    // Starts one character early to keep the last slash of the scheme, so the remainder begins as
    // an absolute path.
    std::string encoded = url.substr(scheme.size() - 1);
    size_t start = encoded.find_first_not_of('/');
    if (start == std::string::npos) return std::nullopt;
    encoded = "/" + encoded.substr(start);
    std::string path;
    for (size_t i = 0; i < encoded.size(); ++i) {
        // Both digits must exist and be hexadecimal; otherwise the percent sign is kept as text.
        // "%20" becomes 2 * 16 + 0 = 32, a space.
        if (encoded[i] == '%' && i + 2 < encoded.size() && HexValue(encoded[i + 1]) >= 0 && HexValue(encoded[i + 2]) >= 0) {
            path += static_cast<char>(HexValue(encoded[i + 1]) * 16 + HexValue(encoded[i + 2]));
            i += 2;
        } else {
            path += encoded[i];
        }
    }
    return path;
}

// Gives decoded assets a readable name: "art/cat.v2.png?size=1" becomes "cat.v2". The query goes
// first because it may hold slashes and dots of its own, and a leading dot is not taken for an
// extension.
std::string NameOf(const std::string& url) {
    std::string_view rest = url;
    if (auto q = rest.find_first_of("?#"); q != std::string_view::npos) rest = rest.substr(0, q);
    if (auto slash = rest.find_last_of('/'); slash != std::string_view::npos) rest = rest.substr(slash + 1);
    if (auto dot = rest.find_last_of('.'); dot != std::string_view::npos && dot > 0) rest = rest.substr(0, dot);
    return std::string(rest);
}

bool StartsWith(std::string_view bytes, std::string_view prefix) {
    return bytes.size() >= prefix.size() && bytes.substr(0, prefix.size()) == prefix;
}

Result<std::shared_ptr<Texture2D>> DecodeTexture(const std::string& bytes, std::string name) {
    // The leading bytes decide the format, not the address or a content type, so just these two
    // formats get as far as the image library.
    const bool png = StartsWith(bytes, "\x89PNG\r\n\x1a\n");
    const bool jpeg = StartsWith(bytes, "\xFF\xD8\xFF");
    if (!png && !jpeg) return Fail("cannot decode image " + name + ": not a PNG or JPEG picture");
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!source) return Fail("cannot decode image " + name + ": " + SDL_GetError());
    // The 1 hands the source over: SDL_image closes it whether or not loading succeeds.
    SDL_Surface* loaded = IMG_Load_RW(source, 1);
    if (!loaded) return Fail("cannot decode image " + name + ": " + IMG_GetError());
    // This format means the byte order R, G, B, A on any machine, which the copy loop below
    // depends on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return Fail("cannot convert image " + name + ": " + SDL_GetError());
    auto texture = std::make_shared<Texture2D>(std::move(name), rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
    auto out = texture->Pixels();
    for (int row = 0; row < rgba->h; ++row) {
        // Surfaces run top-down; texture row 0 is the bottom one.
        const std::uint8_t* src = pixels + static_cast<size_t>(row) * rgba->pitch;
        // Mirrors the rows: in a picture three rows high, source row 0 lands in texture row 2.
        // Source rows are stepped by pitch, since they may carry padding, and target rows by
        // width.
        Color32* dst = out.data() + static_cast<size_t>(rgba->h - 1 - row) * rgba->w;
        for (int x = 0; x < rgba->w; ++x) dst[x] = {src[4 * x], src[4 * x + 1], src[4 * x + 2], src[4 * x + 3]};
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return texture;
}

// Accepts an ID3 tag or the eleven set bits that start an MPEG frame: 0xFF, then a byte whose top
// three bits are set, such as 0xFB.
bool LooksLikeMpeg(std::string_view bytes) {
    if (StartsWith(bytes, "ID3")) return true;
    return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
           (static_cast<unsigned char>(bytes[1]) & 0xE0) == 0xE0;
}

// Downloaded sounds become files, since clips are decoded from files when first played. They live
// in a folder of this process that goes away with it.
class ClipFolder {
public:
    // Uses the error code form, because an exception leaving a destructor would end the program.
    ~ClipFolder() {
        if (folder_.empty()) return;
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    Result<std::filesystem::path> Write(const std::string& bytes, const char* extension) {
        std::error_code ec;
        if (folder_.empty()) {
            // Chosen at the first write; the process id keeps programs running at the same time
            // out of each other's folders.
            folder_ = std::filesystem::temp_directory_path(ec) / ("minigames-clips-" + std::to_string(::getpid()));
            if (ec) return Fail("no temporary folder for sounds: " + ec.message());
        }
        // A failure here is not examined: the file then fails to open and the stream test below
        // reports it.
        std::filesystem::create_directories(folder_, ec);
        // The counter rises with each write, so a later sound does not overwrite one that an
        // earlier clip still reads.
        auto file = folder_ / (std::to_string(++count_) + extension);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) return Fail("cannot keep the downloaded sound in " + file.string());
        return file;
    }

private:
    std::filesystem::path folder_;
    std::uint64_t count_ = 0;
};

Result<std::shared_ptr<AudioClip>> DecodeClip(const std::string& bytes, AudioType type, std::string name) {
    // One folder for the whole process, created at the first sound and removed at normal exit.
    static ClipFolder folder;
    const bool ogg = type == AudioType::OggVorbis;
    // The bytes must match the type the caller asked for; any type other than OggVorbis is checked
    // and stored as MPEG.
    if (ogg ? !StartsWith(bytes, "OggS") : !LooksLikeMpeg(bytes))
        return Fail("cannot decode sound " + name + ": not " + (ogg ? "Ogg Vorbis" : "MPEG") + " audio");
    auto file = folder.Write(bytes, ogg ? ".ogg" : ".mp3");
    if (!file) return Fail(file.error());
    return AudioClip::FromFile(*file, std::move(name));
}

}  // namespace

// Everything about one request, shared by its WebRequest handles, the lists in NetState and curl.
// Curl holds raw pointers to it and into it, so it must neither move nor die while a transfer is
// running.
struct WebRequest::State {
    // What to send.
    std::string method = "GET";
    std::string url;
    std::string body;
    std::vector<std::pair<std::string, std::string>> requestHeaders;
    int timeoutSeconds = 0;
    int redirectLimit = kDefaultRedirectLimit;
    // Tells "no host was set" from "the host is gone": the second is hosted with an empty host
    // reference.
    bool hosted = false;
    Ref<Object> host;
    std::function<void(WebRequest&)> completed;
    HandlerKind handler = HandlerKind::Buffer;
    AudioType audioType = AudioType::OggVorbis;
    std::filesystem::path file;

    // What came back.
    bool sent = false;
    bool done = false;
    Result result = Result::InProgress;
    long code = 0;
    std::string error;
    std::string received;
    std::uint64_t bytes = 0;
    // -1 while the length is unknown; Progress then reports 0 until the request is done.
    std::int64_t expected = -1;
    std::string statusLine;
    std::vector<std::pair<std::string, std::string>> responseHeaders;
    std::shared_ptr<Texture2D> texture;
    std::shared_ptr<AudioClip> clip;

    // The transfer.
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    // Curl writes here during the transfer, so the buffer has to outlast the easy handle.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    std::ofstream out;
    // Set while an unfinished download exists on disk. ReleaseTransfer deletes whatever this
    // names, so clearing it is how a completed file is spared.
    std::filesystem::path partFile;
    bool tooLarge = false;
    std::string writeError;

    ~State() { ReleaseTransfer(); }
    void ReleaseTransfer();
};

namespace {

struct NetState {
    CURLM* multi = nullptr;
    std::vector<std::shared_ptr<WebRequest::State>> active;  // in the multi handle
    std::vector<std::shared_ptr<WebRequest::State>> local;   // file reads due at the next update
    std::uint64_t hookedGeneration = 0;

    // Easy handles must leave the multi handle before that one is cleaned up, hence the release of
    // active transfers first.
    ~NetState() {
        for (auto& s : active) s->ReleaseTransfer();
        active.clear();
        if (multi) curl_multi_cleanup(multi);
    }
};

NetState& Net() {
    static NetState state;
    return state;
}

// Creates the multi handle on first need, after curl's global setup has run once. It can return
// null, which StartTransfer treats as a failed request.
CURLM* Multi() {
    auto& net = Net();
    if (!net.multi) {
        static std::once_flag once;
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        net.multi = curl_multi_init();
    }
    return net.multi;
}

void EnsureHook() {
    auto& net = Net();
    // Registers Update once per runtime generation. When the generation changes, the next Send or
    // IsDone registers it again.
    if (net.hookedGeneration == Runtime::Generation()) return;
    net.hookedGeneration = Runtime::Generation();
    Runtime::AddHook(FramePhase::FrameStart, &WebRequest::Update, 10);
}

// Called by curl for each piece of the body. Returning anything but the full length makes curl
// stop the transfer, so the reason is noted in the state first and FinishTransfer turns it into an
// error text.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* s = static_cast<WebRequest::State*>(user);
    const size_t length = size * count;
    s->bytes += length;
    if (s->handler == HandlerKind::File) {
        s->out.write(data, static_cast<std::streamsize>(length));
        if (!s->out) {
            s->writeError = "cannot write " + s->partFile.string();
            return 0;
        }
        return length;
    }
    // Checked before appending, so the stored body never passes the limit. File downloads have
    // returned by now and are not bound by it.
    if (s->received.size() + length > kMaxBodyBytes) {
        s->tooLarge = true;
        return 0;
    }
    s->received.append(data, length);
    return length;
}

// Called by curl for each header line. Names are stored in lower case, which GetResponseHeader
// relies on, and the full length is returned on every path, so a strange header does not stop the
// transfer.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* s = static_cast<WebRequest::State*>(user);
    const size_t length = size * count;
    std::string_view line(data, length);
    if (StartsWith(line, "HTTP/")) {
        // A new answer (after a redirect or a 100 Continue): its headers replace the earlier ones.
        s->statusLine = Trim(line);
        s->responseHeaders.clear();
        s->expected = -1;
        return length;
    }
    auto colon = line.find(':');
    // The blank line that ends the headers comes through here as well.
    if (colon == std::string_view::npos) return length;
    std::string name = Lower(Trim(line.substr(0, colon)));
    std::string value = Trim(line.substr(colon + 1));
    if (name == "content-length") {
        std::int64_t n = 0;
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
        // The whole value must be a number that fits and is not negative; for "12x" the expected
        // length stays as it was.
        if (ec == std::errc() && end == value.data() + value.size() && n >= 0) s->expected = n;
    }
    s->responseHeaders.emplace_back(std::move(name), std::move(value));
    return length;
}

// Takes the callback out of the state before calling it, so it runs at most once and its captures
// are released afterwards. Exceptions are logged and stopped here, so one failing callback does
// not keep the others in Update from running.
void RunCompleted(const std::shared_ptr<WebRequest::State>& s, WebRequest request) {
    auto callback = std::move(s->completed);
    s->completed = nullptr;
    // An earlier completion of the same update may have destroyed this request's host.
    if (!callback || (s->hosted && !s->host)) return;
    try {
        callback(request);
    } catch (const std::exception& e) {
        Log::Exception("WebRequest completion of " + s->url + " failed: " + e.what());
    } catch (...) {
        Log::Exception("WebRequest completion of " + s->url + " failed: unknown exception");
    }
}

// Decodes the body by the request's handler; the result is success or a data-processing error.
void Decode(WebRequest::State& s) {
    // Success is assumed first: a case that works returns, while one that breaks out of the switch
    // leaves its reason in why and is turned into a data-processing error at the end.
    s.result = WebRequest::Result::Success;
    std::string why;
    switch (s.handler) {
    case HandlerKind::Buffer: return;
    case HandlerKind::Texture: {
        auto texture = DecodeTexture(s.received, NameOf(s.url));
        if (texture) { s.texture = *texture; return; }
        why = texture.error();
        break;
    }
    case HandlerKind::Audio: {
        auto clip = DecodeClip(s.received, s.audioType, NameOf(s.url));
        if (clip) { s.clip = *clip; return; }
        why = clip.error();
        break;
    }
    case HandlerKind::File: {
        std::error_code ec;
        // A part file means that OnBody has already streamed the body to disk.
        if (!s.partFile.empty()) {
            // Closing flushes the last buffered bytes, so a full disk shows up here, before the
            // file gets its final name.
            s.out.close();
            if (!s.out) {
                why = "cannot write " + s.partFile.string();
                break;
            }
            // The final name appears only once the download is whole, so an earlier file there
            // survives a failed one. If the rename fails, partFile stays set and ReleaseTransfer
            // deletes the remains.
            std::filesystem::rename(s.partFile, s.file, ec);
            if (ec) { why = "cannot move the download to " + s.file.string() + ": " + ec.message(); break; }
            s.partFile.clear();
            return;
        }
        // A local source: the bytes were read into memory.
        if (s.file.has_parent_path()) std::filesystem::create_directories(s.file.parent_path(), ec);
        // The same write-then-rename steps as for a web download, so readers do not find a
        // half-written copy.
        auto part = s.file;
        part += ".part";
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(s.received.data(), static_cast<std::streamsize>(s.received.size()));
        out.close();
        if (!out) { std::filesystem::remove(part, ec); why = "cannot write " + part.string(); break; }
        std::filesystem::rename(part, s.file, ec);
        if (ec) { why = "cannot move the download to " + s.file.string() + ": " + ec.message(); break; }
        // Leaves Text() empty, as it is after a web download to a file.
        s.received.clear();
        return;
    }
    }
    s.result = WebRequest::Result::DataProcessingError;
    s.error = why;
}

// Turns curl's outcome into the request's result. The status code is read first, while the easy
// handle still exists.
void FinishTransfer(const std::shared_ptr<WebRequest::State>& s, CURLcode code) {
    curl_easy_getinfo(s->easy, CURLINFO_RESPONSE_CODE, &s->code);
    if (code != CURLE_OK) {
        // Curl reports a stop by OnBody as a plain write error, so the causes noted there are
        // checked before curl's own message.
        if (s->tooLarge) {
            s->result = WebRequest::Result::DataProcessingError;
            s->error = "response too large: over " + std::to_string(kMaxBodyBytes) + " bytes";
        } else if (!s->writeError.empty()) {
            s->result = WebRequest::Result::DataProcessingError;
            s->error = s->writeError;
        } else {
            s->result = WebRequest::Result::ConnectionError;
            // Curl does not fill the buffer for every error; the general text for the code stands
            // in then.
            std::string detail = s->errorBuffer[0] ? s->errorBuffer : curl_easy_strerror(code);
            s->error = code == CURLE_OPERATION_TIMEDOUT ? "Request timeout: " + detail : detail;
        }
    } else if (s->code >= 400) {
        // To curl a 404 is a completed transfer, so it is sorted out here. The body is not
        // decoded, but one held in memory stays readable through Text().
        s->result = WebRequest::Result::ProtocolError;
        s->error = s->statusLine.empty() ? "HTTP error " + std::to_string(s->code) : s->statusLine;
    } else {
        Decode(*s);
    }
    // Must follow Decode, which still needs the open stream and the part file. What Decode did not
    // move into place is deleted here.
    s->ReleaseTransfer();
    s->done = true;
}

// Expects an address that Send has already recognized through LocalPath, which is why the path is
// used without a test.
void FinishLocal(const std::shared_ptr<WebRequest::State>& s) {
    auto path = LocalPath(s->url);
    s->done = true;
    std::ifstream in(*path, std::ios::binary);
    std::error_code ec;
    // The second test turns away folders, which some systems let a stream open.
    if (!in || !std::filesystem::is_regular_file(*path, ec)) {
        s->result = WebRequest::Result::ConnectionError;
        s->error = "Cannot connect to destination host: no file at " + *path;
        return;
    }
    auto size = std::filesystem::file_size(*path, ec);
    // The size is checked before reading, so an oversized file never enters memory.
    if (!ec && size > kMaxBodyBytes) {
        s->result = WebRequest::Result::DataProcessingError;
        s->error = "file too large: " + *path;
        return;
    }
    s->received.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    s->bytes = s->received.size();
    s->expected = static_cast<std::int64_t>(s->bytes);
    // Lets callers that check the response code treat a local file like a successful web answer.
    s->code = 200;
    Decode(*s);
}

std::shared_ptr<WebRequest::State> NewState(std::string method, std::string url, HandlerKind handler) {
    auto s = std::make_shared<WebRequest::State>();
    s->method = std::move(method);
    s->url = std::move(url);
    s->handler = handler;
    return s;
}

void MarkFailed(const std::shared_ptr<WebRequest::State>& s, WebRequest::Result result, std::string why) {
    s->result = result;
    s->error = std::move(why);
    s->done = true;
}

// Sets the transfer up; false (and the request failed) when curl cannot take it.
bool StartTransfer(const std::shared_ptr<WebRequest::State>& s) {
    CURLM* multi = Multi();
    CURL* easy = multi ? curl_easy_init() : nullptr;
    if (!easy) {
        MarkFailed(s, WebRequest::Result::ConnectionError, "cannot start a transfer");
        return false;
    }
    s->easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, s->url.c_str());
    // Update gets this pointer back from a finished handle to find the request it belongs to.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, s.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, s->errorBuffer);
    // Keeps curl from using signals for its timeouts, which would disturb a program with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are limited as well, so a server cannot send the transfer on to a local file
    // address.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(std::max(0, s->redirectLimit)));
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 requires the certificate to match the host name, on top of the chain check above.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Covers the whole transfer, not just connecting; at 0 the option is not set and there is no
    // overall limit.
    if (s->timeoutSeconds > 0) curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(s->timeoutSeconds) * 1000L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, s.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, s.get());

    if (s->method == "GET") {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else if (s->method == "HEAD") {
        // Tells curl that no body follows the headers, so it does not wait for one.
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else {
        // Replaces just the verb. A PUT with a body is thus sent as a post under another name, and
        // a DELETE without one as a plain request.
        if (s->method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, s->method.c_str());
        if (s->method == "POST" || !s->body.empty()) {
            // The explicit size lets a body contain zero bytes. Curl does not copy the data given
            // below, so body must stay unchanged until the transfer ends.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(s->body.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, s->body.c_str());
        }
    }
    // Without this, curl holds bodies over 1 KB back for a second waiting for a 100 Continue.
    s->headerList = curl_slist_append(s->headerList, "Expect:");
    for (const auto& [name, value] : s->requestHeaders)
        s->headerList = curl_slist_append(s->headerList, (name + ": " + value).c_str());
    // Curl keeps using this list during the transfer; ReleaseTransfer frees it.
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, s->headerList);

    if (s->handler == HandlerKind::File) {
        std::error_code ec;
        if (s->file.has_parent_path()) std::filesystem::create_directories(s->file.parent_path(), ec);
        // The part file sits beside its target, so the later rename stays within one folder.
        s->partFile = s->file;
        s->partFile += ".part";
        s->out.open(s->partFile, std::ios::binary | std::ios::trunc);
        if (!s->out) {
            s->ReleaseTransfer();
            MarkFailed(s, WebRequest::Result::DataProcessingError, "cannot write " + s->partFile.string());
            return false;
        }
    }
    if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
        s->ReleaseTransfer();
        MarkFailed(s, WebRequest::Result::ConnectionError, "cannot start a transfer");
        return false;
    }
    // This reference keeps the state alive for the raw pointers curl was given, even if the caller
    // keeps no handle.
    Net().active.push_back(s);
    return true;
}

// Ends a request from outside: it leaves both lists, its transfer is released and its callback is
// dropped without running. Partial data is cleared, so nothing half-received can be read later. It
// erases from the lists, so callers must not be iterating over them.
void Cancel(const std::shared_ptr<WebRequest::State>& s, std::string why) {
    auto& net = Net();
    std::erase(net.active, s);
    std::erase(net.local, s);
    s->ReleaseTransfer();
    s->completed = nullptr;
    s->received.clear();
    s->texture.reset();
    s->clip.reset();
    MarkFailed(s, WebRequest::Result::ConnectionError, std::move(why));
}

}  // namespace

void WebRequest::State::ReleaseTransfer() {
    if (easy) {
        // The handle must leave the multi handle before it is freed.
        if (auto* multi = Net().multi) curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        easy = nullptr;
    }
    if (headerList) {
        // Freed after the easy handle, which refers to it until then.
        curl_slist_free_all(headerList);
        headerList = nullptr;
    }
    if (out.is_open()) out.close();
    // A name still set here belongs to a download that did not complete, so the remains are
    // removed once the stream is closed.
    if (!partFile.empty()) {
        std::error_code ignored;
        std::filesystem::remove(partFile, ignored);
        partFile.clear();
    }
}

WebRequest WebRequest::Get(std::string url) { return WebRequest(NewState("GET", std::move(url), HandlerKind::Buffer)); }

WebRequest WebRequest::Post(std::string url, std::string body) {
    auto s = NewState("POST", std::move(url), HandlerKind::Buffer);
    s->body = std::move(body);
    return WebRequest(std::move(s));
}

WebRequest WebRequest::Create(std::string method, std::string url, std::string body) {
    // StartTransfer compares against upper-case names, so "post" has to become "POST" to be sent
    // as one.
    for (char& c : method) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    auto s = NewState(std::move(method), std::move(url), HandlerKind::Buffer);
    s->body = std::move(body);
    return WebRequest(std::move(s));
}

WebRequest WebRequest::GetTexture(std::string url) {
    return WebRequest(NewState("GET", std::move(url), HandlerKind::Texture));
}

WebRequest WebRequest::GetAudioClip(std::string url, AudioType type) {
    auto s = NewState("GET", std::move(url), HandlerKind::Audio);
    s->audioType = type;
    return WebRequest(std::move(s));
}

WebRequest WebRequest::GetFile(std::string url, std::filesystem::path file) {
    auto s = NewState("GET", std::move(url), HandlerKind::File);
    s->file = std::move(file);
    return WebRequest(std::move(s));
}

WebRequest& WebRequest::SetRequestHeader(std::string name, std::string value) {
    // A line break in a header would let a value smuggle in headers of its own.
    auto clean = [](std::string& text) { std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; }); };
    clean(name);
    clean(value);
    for (auto& [existing, old] : state_->requestHeaders) {
        // Names match in any letter case, so setting "accept" after "Accept" changes the value and
        // keeps the first spelling instead of sending two headers.
        if (Lower(existing) == Lower(name)) {
            old = std::move(value);
            return *this;
        }
    }
    state_->requestHeaders.emplace_back(std::move(name), std::move(value));
    return *this;
}

WebRequest& WebRequest::SetTimeout(int seconds) {
    // Negative values become 0, which means no time limit.
    state_->timeoutSeconds = std::max(0, seconds);
    return *this;
}

WebRequest& WebRequest::SetRedirectLimit(int limit) {
    state_->redirectLimit = std::max(0, limit);
    return *this;
}

WebRequest& WebRequest::SetHostObject(Ref<Object> host) {
    state_->hosted = true;
    state_->host = std::move(host);
    return *this;
}

WebRequest& WebRequest::OnCompleted(std::function<void(WebRequest&)> callback) {
    state_->completed = std::move(callback);
    return *this;
}

WebRequest& WebRequest::Send() {
    auto& s = state_;
    // A request is sent once; further calls change nothing, even after it has finished.
    if (s->sent) return *this;
    s->sent = true;
    EnsureHook();
    if (s->hosted && !s->host) {
        MarkFailed(s, Result::ConnectionError, "Request aborted: its host was destroyed");
        // A request whose host is gone ends without its callback, as it does in Update.
        s->completed = nullptr;
        return *this;
    }
    if (LocalPath(s->url)) {
        // The file is read at the next Update, so its callback never runs inside Send.
        Net().local.push_back(s);
        return *this;
    }
    StartTransfer(s);
    return *this;
}

void WebRequest::ResetForTests() {
    auto& net = Net();
    // Works on a copy because Cancel erases from the original lists.
    std::vector<std::shared_ptr<State>> inFlight = net.active;
    inFlight.insert(inFlight.end(), net.local.begin(), net.local.end());
    for (auto& s : inFlight) Cancel(s, "Request aborted");
}

void WebRequest::Abort() {
    if (state_->done) return;
    // Marks an unsent request too, so that a later Send or IsDone does not start it after all.
    state_->sent = true;
    Cancel(state_, "Request aborted");
}

bool WebRequest::IsDone() const {
    // Asking starts an unsent request, so a loop that polls IsDone needs no separate Send.
    if (!state_->sent) const_cast<WebRequest*>(this)->Send();
    // Repeated here so that a request still being polled after the runtime generation changes gets
    // its updates.
    EnsureHook();
    return state_->done;
}

WebRequest::Result WebRequest::GetResult() const { return state_->result; }
long WebRequest::ResponseCode() const { return state_->code; }
const std::string& WebRequest::Error() const { return state_->error; }

float WebRequest::Progress() const {
    // A finished request counts as 1 even if it failed. Before that, 50 of 200 expected bytes give
    // 0.25, capped at 1 in case more arrives than was announced.
    if (state_->done) return 1.0f;
    if (state_->expected <= 0) return 0.0f;
    return std::min(1.0f, static_cast<float>(static_cast<double>(state_->bytes) / static_cast<double>(state_->expected)));
}

std::uint64_t WebRequest::DownloadedBytes() const { return state_->bytes; }
const std::string& WebRequest::Url() const { return state_->url; }
const std::string& WebRequest::Method() const { return state_->method; }
const std::string& WebRequest::Text() const { return state_->received; }

std::string WebRequest::GetResponseHeader(std::string_view name) const {
    // Stored names are already in lower case. The first match wins, and a missing header looks the
    // same as an empty one.
    std::string wanted = Lower(name);
    for (const auto& [key, value] : state_->responseHeaders)
        if (key == wanted) return value;
    return {};
}

const std::vector<std::pair<std::string, std::string>>& WebRequest::ResponseHeaders() const {
    return state_->responseHeaders;
}

std::shared_ptr<Texture2D> WebRequest::Texture() const { return Succeeded() ? state_->texture : nullptr; }
std::shared_ptr<AudioClip> WebRequest::Clip() const { return Succeeded() ? state_->clip : nullptr; }

void WebRequest::Update() {
    auto& net = Net();
    // Requests whose host died end first, so that nothing of theirs runs this frame.
    std::vector<std::shared_ptr<State>> orphans;
    // Collected first and cancelled afterwards, since Cancel changes the lists walked here.
    for (const auto& list : {&net.active, &net.local})
        for (const auto& s : *list)
            if (s->hosted && !s->host) orphans.push_back(s);
    for (const auto& s : orphans) Cancel(s, "Request aborted: its host was destroyed");

    std::vector<std::pair<std::shared_ptr<State>, CURLcode>> finished;
    if (net.multi && !net.active.empty()) {
        int running = 0;
        // Does what can be done without waiting and returns.
        curl_multi_perform(net.multi, &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(net.multi, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            State* raw = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &raw);
            auto it = std::find_if(net.active.begin(), net.active.end(), [raw](const auto& s) { return s.get() == raw; });
            if (it == net.active.end()) continue;
            // Only collected here: finishing frees the easy handle, which must not happen while
            // curl's message about it is being read. The copied pointer keeps the state alive.
            finished.emplace_back(*it, message->data.result);
        }
    }
    // Taken out as a batch, so files requested by the callbacks below go into a fresh list.
    auto local = std::move(net.local);
    net.local.clear();
    for (auto& [s, code] : finished) {
        // Off the list before the callbacks run, so ActiveCount no longer includes it there.
        std::erase(net.active, s);
        FinishTransfer(s, code);
    }
    // Everything is finished before the first callback, so a callback that looks at another
    // request of this batch finds it done.
    for (const auto& s : local) FinishLocal(s);
    // Callbacks last: they may send new requests, which wait for the next update.
    for (auto& [s, code] : finished) RunCompleted(s, WebRequest(s));
    for (const auto& s : local) RunCompleted(s, WebRequest(s));
}

void WebRequest::Wait(int maxMilliseconds) {
    auto& net = Net();
    // A queued file can be finished by the next Update right away, so there is no reason to sleep;
    // with no transfer active there is nothing to wait for.
    if (!net.local.empty() || !net.multi || net.active.empty()) return;
    int ignored = 0;
    // Sleeps until a connection has activity or the time is up. It does not complete requests;
    // Update has to follow.
    curl_multi_poll(net.multi, nullptr, 0, std::max(0, maxMilliseconds), &ignored);
}

int WebRequest::ActiveCount() {
    auto& net = Net();
    return static_cast<int>(net.active.size() + net.local.size());
}

const char* WebRequestResultName(WebRequest::Result result) {
    switch (result) {
    case WebRequest::Result::InProgress: return "InProgress";
    case WebRequest::Result::Success: return "Success";
    case WebRequest::Result::ConnectionError: return "ConnectionError";
    case WebRequest::Result::ProtocolError: return "ProtocolError";
    case WebRequest::Result::DataProcessingError: return "DataProcessingError";
    }
    // Reached just for a value outside the enumeration.
    return "?";
}

} // namespace engine
