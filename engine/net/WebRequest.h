#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture2D.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// The compressed sound formats an audio download accepts.
enum class AudioType { OggVorbis, Mpeg };

// An HTTP(S) request driven by the frame loop: every frame, at frame start, the transfers move on
// without blocking, and finished ones are decoded by their handler (bytes and text, a texture with
// readable pixels, a sound clip, a file). "file:///" addresses read from disk through the same API.
// Nothing finishes inside Send: a result shows at the earliest in the next frame. A cheap handle:
// copies share one request. `co_await request` waits for it in a coroutine. A request with a host
// is cancelled, without its completion callback, once the host is destroyed. Main thread only.
class WebRequest {
public:
    enum class Result { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

    static WebRequest Get(std::string url);
    // A raw body; curl's default content type is form-encoded, so set "Content-Type" for JSON.
    static WebRequest Post(std::string url, std::string body);
    // Any method with an optional raw body ("PUT", "DELETE", "HEAD").
    static WebRequest Create(std::string method, std::string url, std::string body = {});
    // PNG or JPEG only; the pixels stay readable.
    static WebRequest GetTexture(std::string url);
    static WebRequest GetAudioClip(std::string url, AudioType type);
    // The body goes to `file` (through a temporary name, so a failed download leaves no half file).
    static WebRequest GetFile(std::string url, std::filesystem::path file);

    // Settings take effect at Send.
    WebRequest& SetRequestHeader(std::string name, std::string value);
    // Whole seconds for the whole transfer; 0 (the default) waits as long as it takes.
    WebRequest& SetTimeout(int seconds);
    // Redirects followed before failing; 0 follows none. Default 32.
    WebRequest& SetRedirectLimit(int limit);
    // Cancels the request when `host` is destroyed.
    template <class T>
    WebRequest& SetHost(Ref<T> host) { return SetHostObject(Ref<Object>(host.Lock())); }
    // Runs once on the main thread when the request ends: never after Abort or the host's death.
    WebRequest& OnCompleted(std::function<void(WebRequest&)> callback);

    // Starts the transfer; a second Send does nothing. Awaiting or polling an unsent request sends it.
    WebRequest& Send();
    // Stops the transfer: done at once with a connection error "Request aborted", no callback.
    void Abort();

    bool IsDone() const;
    Result GetResult() const;
    bool Succeeded() const { return GetResult() == Result::Success; }
    // 0 before any answer (and for connection errors), 200 for a local file read.
    long ResponseCode() const;
    // Empty on success; the reason otherwise.
    const std::string& Error() const;
    // Download progress 0..1 (0 while the size is unknown), 1 once done.
    float Progress() const;
    std::uint64_t DownloadedBytes() const;

    const std::string& Url() const;
    const std::string& Method() const;
    // The body as received (kept on HTTP errors too, where servers explain the failure).
    const std::string& Text() const;
    const std::string& Data() const { return Text(); }
    // Case-insensitive; empty when absent.
    std::string GetResponseHeader(std::string_view name) const;
    const std::vector<std::pair<std::string, std::string>>& ResponseHeaders() const;
    // The decoded texture or clip once succeeded, else null.
    std::shared_ptr<Texture2D> Texture() const;
    std::shared_ptr<AudioClip> Clip() const;

    // Moves every transfer on, without blocking; the frame hook calls it. Tools and benchmarks
    // that run no frames call it themselves.
    static void Update();
    // Blocks until a transfer has something to do or `maxMilliseconds` pass. Never in the frame
    // loop: for tools, tests and benchmarks that wait on purpose.
    static void Wait(int maxMilliseconds);
    // Requests sent and not yet finished.
    static int ActiveCount();
    // Aborts every request in flight, as Abort does (no callback): a fresh start between tests.
    static void ResetForTests();

    struct State;

private:
    explicit WebRequest(std::shared_ptr<State> state) : state_(std::move(state)) {}
    WebRequest& SetHostObject(Ref<Object> host);
    std::shared_ptr<State> state_;
};

const char* WebRequestResultName(WebRequest::Result result);

} // namespace engine
