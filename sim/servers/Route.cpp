/*
 * Keeps the process-wide map from method and exact path to handler, and implements the header and
 * parameter lookups and the reply builders that handlers use. One mutex guards the map. Find hands
 * out a copy of the handler, so the caller runs it with the lock released, and a running handler
 * may itself add or remove routes.
 */
#include "sim/servers/Route.h"

#include "engine/text/Json.h"

#include <cctype>
#include <mutex>
#include <optional>

namespace sim {
namespace {

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

struct Table {
    std::mutex mutex;
    std::map<std::pair<std::string, std::string>, RouteHandler> routes;
    std::optional<std::map<std::pair<std::string, std::string>, RouteHandler>> loaded;
};

Table& Routes() {
    // Route registrations in different source files run in no fixed order at load time; a local
    // static is built by whichever comes first.
    static Table table;
    return table;
}

}  // namespace

std::string ServerRequest::Header(std::string_view name) const {
    auto same = [](std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
        return true;
    };
    // When a header is repeated, the first one sent wins.
    for (const auto& [key, value] : headers)
        if (same(key, name)) return value;
    return {};
}

std::string ServerRequest::Param(const std::string& name) const {
    auto it = params.find(name);
    return it == params.end() ? std::string() : it->second;
}

engine::Result<nlohmann::json> ServerRequest::JsonBody() const { return engine::json::ParseValue(body); }

ServerReply ServerReply::Ok(nlohmann::json data) { return Envelope(0, "ok", std::move(data)); }

ServerReply ServerReply::Envelope(int code, std::string msg, nlohmann::json data) {
    // The ordered type keeps code, msg, data in this order; plain json would sort data before msg.
    nlohmann::ordered_json envelope;
    envelope["code"] = code;
    envelope["msg"] = std::move(msg);
    envelope["data"] = std::move(data);
    ServerReply reply;
    // Bytes that are not valid UTF-8 are replaced; under the default error handler dump would
    // throw on them.
    reply.body = envelope.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return reply;
}

ServerReply ServerReply::Text(int status, std::string text, std::string contentType) {
    ServerReply reply;
    reply.status = status;
    reply.body = std::move(text);
    reply.contentType = std::move(contentType);
    return reply;
}

ServerReply ServerReply::Redirect(std::string location) {
    ServerReply reply = Text(302, "");
    reply.headers.emplace_back("Location", std::move(location));
    return reply;
}

void RouteTable::ResetForTests() {
    auto& table = Routes();
    std::lock_guard lock(table.mutex);
    // The first call only takes the snapshot; later ones restore it, dropping routes added since
    // and bringing back removed or replaced ones.
    if (!table.loaded) table.loaded = table.routes;
    else table.routes = *table.loaded;
}

void RouteTable::Add(std::string method, std::string path, RouteHandler handler) {
    auto& table = Routes();
    std::lock_guard lock(table.mutex);
    // Adding the same method and path again replaces the earlier handler. Only the method is
    // folded, so "post" and "POST" share a key while the path's case counts.
    table.routes[{Upper(std::move(method)), std::move(path)}] = std::move(handler);
}

void RouteTable::Remove(const std::string& method, const std::string& path) {
    auto& table = Routes();
    std::lock_guard lock(table.mutex);
    table.routes.erase({Upper(method), path});
}

RouteHandler RouteTable::Find(const std::string& method, const std::string& path) {
    auto& table = Routes();
    std::lock_guard lock(table.mutex);
    auto it = table.routes.find({Upper(method), path});
    return it == table.routes.end() ? RouteHandler() : it->second;
}

std::vector<std::pair<std::string, std::string>> RouteTable::List() {
    auto& table = Routes();
    std::lock_guard lock(table.mutex);
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& [key, handler] : table.routes) out.push_back(key);
    return out;
}

} // namespace sim
