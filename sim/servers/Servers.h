#pragma once
#include "engine/core/Result.h"
#include "sim/servers/Account.h"
#include "sim/servers/Route.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sim {

// What a route does wrong, for tests of the failure paths. Unset parts answer as usual.
struct Fault {
    std::optional<int> status;        // the HTTP status instead of the route's
    std::optional<std::string> body;  // the body instead of the route's
    int delayMilliseconds = 0;        // waits before answering (ends early when the server stops)
    bool malformedJson = false;       // cuts the body so that it is no longer JSON
    bool dropConnection = false;      // closes the connection without answering
    int times = -1;                   // requests it applies to; -1: every one

    static Fault Status(int status, std::optional<std::string> body = std::nullopt) {
        Fault f;
        f.status = status;
        f.body = std::move(body);
        return f;
    }
    static Fault Delay(int milliseconds) {
        Fault f;
        f.delayMilliseconds = milliseconds;
        return f;
    }
    static Fault MalformedJson() {
        Fault f;
        f.malformedJson = true;
        return f;
    }
    static Fault DropConnection() {
        Fault f;
        f.dropConnection = true;
        return f;
    }
    Fault Times(int count) const {
        Fault f = *this;
        f.times = count;
        return f;
    }
};

// One request as it reached the server, in arrival order. The path, query and body are cut to
// Servers::kMaxLoggedBytes (bodySize is the body's length as it arrived), header names and values
// to kMaxLoggedHeaderBytes, and only the first kMaxLoggedHeaders headers are kept.
struct LoggedRequest {
    std::string method;
    std::string path;
    std::string query;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::size_t bodySize = 0;
    std::string Header(std::string_view name) const;
};

// The stand-in for the maker's servers: a real HTTP server on 127.0.0.1 at a free port, on threads
// of its own, answering from the route table, static files under /static/ (from the asset folder's
// "static"), per-route faults and a request log. One per process; every call is thread-safe.
class Servers {
public:
    // Starts the server (port 0: any free port) and returns its base address "http://127.0.0.1:N".
    // When it already runs, returns the running one's address.
    static engine::Result<std::string> Start(int port = 0);
    // Stops it and waits for its threads; requests in flight end with a dropped connection.
    static void Stop();
    static bool IsRunning();
    // The running server's base address, empty when stopped.
    static std::string BaseUrl();
    static int Port();

    // The same as RouteTable::Add / Remove.
    static void Route(std::string method, std::string path, RouteHandler handler);
    static void RemoveRoute(const std::string& method, const std::string& path);

    // A fault on one method and path (a route or a static file); a new one replaces the old.
    static void SetFault(std::string method, std::string path, Fault fault);
    static void ClearFault(const std::string& method, const std::string& path);
    static void ClearFaults();

    // The request log keeps the last kMaxLoggedRequests requests, so that a long run or a flood of
    // requests cannot grow it without end.
    static constexpr std::size_t kMaxLoggedRequests = 500;
    static constexpr std::size_t kMaxLoggedBytes = 8192;
    static constexpr std::size_t kMaxLoggedHeaderBytes = 1024;
    static constexpr std::size_t kMaxLoggedHeaders = 64;
    static std::vector<LoggedRequest> Requests();
    // Requests still in the log for this method and path.
    static int HitCount(const std::string& method, const std::string& path);
    static void ClearRequests();

    static Account& GetAccount();

    // Where /static/... is served from.
    static std::filesystem::path StaticRoot();
    static void SetStaticRoot(std::filesystem::path folder);
};

} // namespace sim
