#pragma once
#include "engine/core/Result.h"
#include "sim/servers/Account.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sim {

// One request as a route of the stand-in servers sees it.
struct ServerRequest {
    std::string method;
    std::string path;   // without the query
    std::string query;  // as sent, without "?"
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::map<std::string, std::string> params;  // the query's members, decoded

    // Case-insensitive; empty when absent.
    std::string Header(std::string_view name) const;
    std::string Param(const std::string& name) const;
    // The body as JSON, or why it is not.
    engine::Result<nlohmann::json> JsonBody() const;
};

// A route's answer. The maker's servers answer every call with the envelope
// {"code":0,"msg":"ok","data":...}; Ok and Envelope build it.
struct ServerReply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::vector<std::pair<std::string, std::string>> headers;

    static ServerReply Ok(nlohmann::json data = nlohmann::json::object());
    static ServerReply Envelope(int code, std::string msg, nlohmann::json data = nullptr);
    static ServerReply Text(int status, std::string text, std::string contentType = "text/plain");
    // A 302 to `location` (an absolute path or address).
    static ServerReply Redirect(std::string location);
};

// Runs on a server thread: touch shared state only through the account (or a lock of your own).
using RouteHandler = std::function<ServerReply(const ServerRequest&, Account&)>;

// The route table (method + exact path -> handler). Features add their endpoints here, at load
// time through a RouteRegistration or later through Servers::Route. Thread-safe.
class RouteTable {
public:
    static void Add(std::string method, std::string path, RouteHandler handler);
    static void Remove(const std::string& method, const std::string& path);
    // A copy of the handler, or an empty one when nothing answers there.
    static RouteHandler Find(const std::string& method, const std::string& path);
    static std::vector<std::pair<std::string, std::string>> List();
    // Puts the table back to the routes it held at the first call (made before any test ran, so
    // the ones registered at load time): a fresh start between tests.
    static void ResetForTests();
};

// A route added when the program loads:
//     static sim::RouteRegistration config("POST", "/api/game/config", [](auto& request, auto& account) { ... });
struct RouteRegistration {
    RouteRegistration(std::string method, std::string path, RouteHandler handler) {
        RouteTable::Add(std::move(method), std::move(path), std::move(handler));
    }
};

} // namespace sim
