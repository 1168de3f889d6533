/*
 * Runs one HTTP server per process on the loopback address and answers its requests from
 * registered routes or files on disk. Start binds the port and leaves a listening thread behind;
 * each request then goes through Dispatch, which logs it, picks up a configured fault, builds the
 * reply and lets the fault alter it. The public calls and the request threads meet in a single
 * ServerState, guarded by one mutex that is not held while a route runs or a delay is waited out.
 * Faults, log, account and static root survive a stop and apply again after the next start.
 */
#include "sim/servers/Servers.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "sim/servers/BoundedHttpServer.h"

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <charconv>
#include <cctype>
#include <deque>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace sim {
namespace {

namespace fs = std::filesystem;

std::string Upper(std::string text) {
    // The cast to unsigned char is needed because toupper is undefined for negative char values
    // other than EOF.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

struct ServerState {
    std::mutex mutex;  // everything below but the account and the stop signal
    std::unique_ptr<BoundedHttpServer> server;
    std::thread thread;
    int port = 0;
    std::map<std::pair<std::string, std::string>, Fault> faults;
    std::deque<LoggedRequest> log;  // the last Servers::kMaxLoggedRequests
    std::optional<fs::path> staticRoot;

    std::mutex stopMutex;
    std::condition_variable stopSignal;
    bool stopping = false;

    Account account;

    ~ServerState();
};

void ShutdownSockets(int localPort, int remotePort);

// Takes the server and thread out of the shared state under the lock, then does the slow part
// without it. Joining with the mutex held would deadlock, since a request in Dispatch needs that
// mutex to finish. A second caller finds no server and returns at once, without waiting for the
// first to complete.
void StopServer(ServerState& state) {
    std::unique_ptr<BoundedHttpServer> server;
    std::thread thread;
    int port = 0;
    {
        std::lock_guard lock(state.mutex);
        server = std::move(state.server);
        thread = std::move(state.thread);
        port = state.port;
        state.port = 0;
    }
    if (!server) return;
    {
        // The flag is set under stopMutex so that a delayed request cannot check it, miss the
        // notification and then sleep out its full delay.
        std::lock_guard stopLock(state.stopMutex);
        state.stopping = true;
    }
    state.stopSignal.notify_all();
    server->stop();
    // Idle kept-alive connections would hold their threads for seconds: close them now.
    ShutdownSockets(port, -1);
    if (thread.joinable()) thread.join();
}

// Destroying a thread that is still joinable would terminate the process, so a server left running
// is stopped at exit.
ServerState::~ServerState() { StopServer(*this); }

ServerState& State() {
    static ServerState state;
    return state;
}

// Ports are stored in network byte order, hence ntohs. Other socket families give -1, which
// matches no real port.
int PortOf(const sockaddr_storage& address) {
    if (address.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    return -1;
}

// Shuts down this process's connected sockets whose own port is `localPort` and whose peer's port
// is `remotePort` (-1: any). Requests do not know their sockets, so they are found by their ports
// among the open files; a client socket of this process has the two ports the other way round.
void ShutdownSockets(int localPort, int remotePort) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd", ec)) {
        int fd = -1;
        const std::string name = entry.path().filename().string();
        auto [end, parsed] = std::from_chars(name.data(), name.data() + name.size(), fd);
        // A name that is not wholly a number is no descriptor.
        if (parsed != std::errc() || end != name.data() + name.size()) continue;
        sockaddr_storage local{}, peer{};
        socklen_t localSize = sizeof local, peerSize = sizeof peer;
        // These two calls also act as filters: getsockname fails for descriptors that are not
        // sockets, and getpeername for unconnected ones, which leaves the listening socket alone.
        // With the server on 8080 and a client on 50000, the server's end has local 8080 and peer
        // 50000 and matches; the client's own end has them reversed and does not.
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localSize) != 0) continue;
        if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerSize) != 0) continue;
        // The descriptor is shut down but not closed: it still belongs to the code that opened it,
        // and closing it here could let its number be reused under that owner.
        if (PortOf(local) == localPort && (remotePort < 0 || PortOf(peer) == remotePort)) ::shutdown(fd, SHUT_RDWR);
    }
}

// The client gets no answer at all: the connection closes under the request.
void DropConnection(const httplib::Request& req) { ShutdownSockets(req.local_port, req.remote_port); }

std::string ContentType(const fs::path& file) {
    static const std::map<std::string, std::string> types = {
        {".png", "image/png"},   {".jpg", "image/jpeg"},       {".jpeg", "image/jpeg"}, {".gif", "image/gif"},
        {".ogg", "audio/ogg"},   {".mp3", "audio/mpeg"},       {".wav", "audio/wav"},   {".txt", "text/plain"},
        {".json", "application/json"}, {".apk", "application/vnd.android.package-archive"}};
    // The lookup is case-sensitive, so ".PNG" is served as application/octet-stream.
    auto it = types.find(file.extension().string());
    return it == types.end() ? "application/octet-stream" : it->second;
}

// A file below the static root, never outside it: "..", empty and hidden segments are refused, and
// so is a control byte anywhere (a NUL would end the name that the file system sees).
ServerReply StaticFile(const std::string& relative) {
    const bool control = std::any_of(relative.begin(), relative.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
    if (control) return ServerReply::Text(400, "bad path");
    fs::path root = Servers::StaticRoot();
    fs::path rel(relative);
    for (const auto& part : rel) {
        std::string segment = part.string();
        if (segment.empty() || segment[0] == '.' || segment.find('\\') != std::string::npos)
            return ServerReply::Text(404, "not found");
    }
    std::error_code ec;
    // Canonical paths have their symbolic links resolved, so a link leading out of the root is
    // caught below. An absolute `rel` replaces the root when joined: "/static//etc/passwd" becomes
    // "/etc/passwd" and fails the same test.
    fs::path file = fs::weakly_canonical(root / rel, ec);
    fs::path base = fs::weakly_canonical(root, ec);
    // Compares whole path components, so a root "/a/static" does not accept "/a/static2/x" as a
    // text prefix would. The file lies below the root only if every component of the root was
    // matched.
    auto [baseEnd, fileIt] = std::mismatch(base.begin(), base.end(), file.begin(), file.end());
    if (ec || baseEnd != base.end() || !fs::is_regular_file(file, ec)) return ServerReply::Text(404, "not found");
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that exists but cannot be opened sets the fail bit without end-of-file and ends up
    // here.
    if (!in && !in.eof()) return ServerReply::Text(500, "cannot read " + relative);
    return ServerReply::Text(200, std::move(bytes), ContentType(file));
}

std::string Cut(const std::string& text, size_t limit) { return text.size() > limit ? text.substr(0, limit) : text; }

// What the log keeps of a request: the texts cut to a few kilobytes, the first headers.
LoggedRequest ForTheLog(const ServerRequest& request) {
    LoggedRequest logged{request.method, Cut(request.path, Servers::kMaxLoggedBytes), Cut(request.query, Servers::kMaxLoggedBytes),
                         {}, Cut(request.body, Servers::kMaxLoggedBytes), request.body.size()};
    for (const auto& [name, value] : request.headers) {
        if (logged.headers.size() == Servers::kMaxLoggedHeaders) break;
        logged.headers.emplace_back(Cut(name, Servers::kMaxLoggedHeaderBytes), Cut(value, Servers::kMaxLoggedHeaderBytes));
    }
    return logged;
}

// Runs on the server's request threads, possibly several at once. The state mutex is held only for
// the log and the fault lookup, so a route may itself call the Servers methods.
void Dispatch(const httplib::Request& req, const std::string& body, httplib::Response& res) {
    auto& state = State();
    ServerRequest request;
    request.method = Upper(req.method);
    request.path = req.path;
    // The query is taken from the raw target and keeps its escapes: "/a?b=c%20d" gives "b=c%20d".
    if (auto q = req.target.find('?'); q != std::string::npos) request.query = req.target.substr(q + 1);
    for (const auto& [name, value] : req.headers) request.headers.emplace_back(name, value);
    request.body = body;
    for (const auto& [name, value] : req.params) request.params.emplace(name, value);

    std::optional<Fault> fault;
    {
        std::lock_guard lock(state.mutex);
        // Logging comes before the fault and the route, so dropped and failed requests count in
        // HitCount too.
        state.log.push_back(ForTheLog(request));
        while (state.log.size() > Servers::kMaxLoggedRequests) state.log.pop_front();
        auto it = state.faults.find({request.method, request.path});
        if (it != state.faults.end()) {
            // The fault is copied before its count goes down, because the last use erases the
            // entry. With `times` 2, the first request leaves 1 and the second removes it; a
            // negative count is left as it is.
            fault = it->second;
            if (it->second.times > 0 && --it->second.times == 0) state.faults.erase(it);
        }
    }
    if (fault && fault->delayMilliseconds > 0) {
        std::unique_lock lock(state.stopMutex);
        state.stopSignal.wait_for(lock, std::chrono::milliseconds(fault->delayMilliseconds), [&] { return state.stopping; });
    }
    // A dropped request returns before the route runs, so it changes nothing in the account.
    if (fault && fault->dropConnection) {
        DropConnection(req);
        return;
    }

    ServerReply reply;
    const std::string staticPrefix = "/static/";
    // A registered route wins over a static file at the same path. An exception from it becomes a
    // 500 reply, which the fault may still alter.
    if (auto handler = RouteTable::Find(request.method, request.path)) {
        try {
            reply = handler(request, state.account);
        } catch (const std::exception& e) {
            reply = ServerReply::Text(500, std::string("route failed: ") + e.what());
        }
    } else if ((request.method == "GET" || request.method == "HEAD") && request.path.rfind(staticPrefix, 0) == 0) {
        reply = StaticFile(request.path.substr(staticPrefix.size()));
    } else {
        reply = ServerReply::Envelope(404, "no route for " + request.method + " " + request.path);
        reply.status = 404;
    }
    // The route has already run, so its changes to the account stay even when the client is told
    // of a failure. The cut comes last and also applies to a replaced body: the 7 bytes {"a":1}
    // keep their first 3 and become {"a<not json.
    if (fault) {
        if (fault->status) reply.status = *fault->status;
        if (fault->body) reply.body = *fault->body;
        if (fault->malformedJson) reply.body = reply.body.substr(0, reply.body.size() / 2) + "<not json";
    }
    res.status = reply.status;
    for (const auto& [name, value] : reply.headers) res.set_header(name, value);
    res.set_content(reply.body, reply.contentType.c_str());
}

}  // namespace

// Searches the logged headers, so a long value comes back cut and a header past the logged limit
// is not found.
std::string LoggedRequest::Header(std::string_view name) const {
    ServerRequest view;
    view.headers = headers;
    return view.Header(name);
}

engine::Result<std::string> Servers::Start(int port) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // A running server keeps its port, whatever `port` asks for now.
    if (state.server) return "http://127.0.0.1:" + std::to_string(state.port);
    // A client that hangs up while an answer is written must not end the process.
    std::signal(SIGPIPE, SIG_IGN);
    auto server = std::make_unique<BoundedHttpServer>(HttpLimits{}, &Dispatch);
    // Without it, answers on reused connections wait tens of milliseconds for the peer's ACK.
    server->set_tcp_nodelay(true);
    server->set_keep_alive_max_count(1000);
    // Binding happens here and not on the new thread, so a port already in use is reported to the
    // caller and the shared state stays untouched.
    int bound = port == 0 ? server->bind_to_any_port("127.0.0.1") : (server->bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0) return engine::Fail("stand-in servers: cannot listen on 127.0.0.1" + (port ? ":" + std::to_string(port) : ""));
    {
        // Left set by an earlier stop, the flag would end every delay fault at once.
        std::lock_guard stopLock(state.stopMutex);
        state.stopping = false;
    }
    state.port = bound;
    // The thread gets a plain pointer because StopServer moves the owning one out of the state.
    // The object itself stays in place and is destroyed only after the join.
    BoundedHttpServer* raw = server.get();
    state.server = std::move(server);
    state.thread = std::thread([raw] { raw->listen_after_bind(); });
    // The server's stop only ends a loop that is already running, so Start returns once it runs.
    for (int i = 0; i < 5000 && !raw->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    engine::Log::Info("stand-in servers listening on http://127.0.0.1:" + std::to_string(bound));
    return "http://127.0.0.1:" + std::to_string(bound);
}

void Servers::Stop() { StopServer(State()); }

bool Servers::IsRunning() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.server != nullptr;
}

std::string Servers::BaseUrl() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.server ? "http://127.0.0.1:" + std::to_string(state.port) : std::string();
}

int Servers::Port() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.port;
}

void Servers::Route(std::string method, std::string path, RouteHandler handler) {
    RouteTable::Add(std::move(method), std::move(path), std::move(handler));
}

void Servers::RemoveRoute(const std::string& method, const std::string& path) { RouteTable::Remove(method, path); }

void Servers::SetFault(std::string method, std::string path, Fault fault) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // Dispatch looks faults up by upper-case method and exact path without the query, so the key
    // is stored that way. Replacing a fault also restarts its count.
    state.faults[{Upper(std::move(method)), std::move(path)}] = std::move(fault);
}

void Servers::ClearFault(const std::string& method, const std::string& path) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // A request already waiting in a delay holds its own copy of the fault and is not affected.
    state.faults.erase({Upper(method), path});
}

void Servers::ClearFaults() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.faults.clear();
}

std::vector<LoggedRequest> Servers::Requests() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // Returns a copy, oldest first, which the caller can read while new requests arrive.
    return {state.log.begin(), state.log.end()};
}

int Servers::HitCount(const std::string& method, const std::string& path) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    const std::string wanted = Upper(method);
    return static_cast<int>(std::count_if(state.log.begin(), state.log.end(), [&](const LoggedRequest& r) {
        return r.method == wanted && r.path == path;
    }));
}

void Servers::ClearRequests() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.log.clear();
}

// Handed out without the state mutex, which does not guard the account. The reference stays valid
// across Stop and Start.
Account& Servers::GetAccount() { return State().account; }

fs::path Servers::StaticRoot() {
    auto& state = State();
    {
        std::lock_guard lock(state.mutex);
        // Takes the mutex itself, which is not recursive, so it must not be called with that lock
        // held.
        if (state.staticRoot) return *state.staticRoot;
    }
    return engine::Resources::Root() / "static";
}

void Servers::SetStaticRoot(fs::path folder) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // An empty folder brings back the default root. The root is read anew for each static request,
    // so a change needs no restart.
    if (folder.empty()) state.staticRoot.reset();
    else state.staticRoot = std::move(folder);
}

} // namespace sim
