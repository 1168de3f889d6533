#pragma once
#include "sim/servers/Account.h"
#include "sim/servers/Route.h"

#include <nlohmann/json.hpp>

#include <string>
#include <variant>

namespace sim {

// Readers that the game and coin services' routes share.

// A copy of the account's values.
inline nlohmann::json Values(Account& account) {
    return account.With([](Account::Data& data) { return data.values; });
}

// A member of an object, or null when either is missing.
inline nlohmann::json Member(const nlohmann::json& object, const std::string& name) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(name);
    return it == object.end() ? nlohmann::json() : *it;
}

// `base` with the members of `overlay` laid over it; an overlay that is not an object changes nothing.
inline nlohmann::json Overlaid(nlohmann::json base, const nlohmann::json& overlay) {
    if (base.is_object() && overlay.is_object()) base.update(overlay);
    return base;
}

// The request's `data` object (an empty body or no `data` counts as an empty one), or the refusal
// with `badRequestCode`.
inline std::variant<nlohmann::json, ServerReply> RequestData(const ServerRequest& request, int badRequestCode) {
    if (request.body.empty()) return nlohmann::json::object();
    auto body = request.JsonBody();
    if (!body || !body->is_object()) return ServerReply::Envelope(badRequestCode, "the body is not a JSON object");
    auto it = body->find("data");
    if (it == body->end() || it->is_null()) return nlohmann::json::object();
    if (!it->is_object()) return ServerReply::Envelope(badRequestCode, "data is not a JSON object");
    return *it;
}

} // namespace sim
