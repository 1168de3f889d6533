#include "sim/servers/RequestSignature.h"

#include "sdk/core/HeaderUtils.h"
#include "sdk/core/SDKConfig.h"

#include "engine/text/Json.h"

#include <nlohmann/json.hpp>

#include <mutex>

namespace sim {
namespace {

std::string TextMember(const nlohmann::json& object, const char* name) {
    auto it = object.find(name);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The configuration is read by server threads while the main thread may load it: one at a time.
std::string ConfiguredKey() {
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    const sdk::SDKConfig* config = sdk::SDKConfig::Instance();
    return config ? config->signKey : std::string();
}

}  // namespace

engine::Result<bool> RequestSignature::Check(const std::string& authorization, const std::string& key) {
    if (authorization.empty()) return engine::Fail("unsigned request: no Authorization header");
    if (key.empty()) return engine::Fail("no signing key configured");
    auto parsed = engine::json::ParseValue(authorization);
    if (!parsed || !parsed->is_object()) return engine::Fail("Authorization is not a JSON object");
    const nlohmann::json& header = *parsed;
    const std::string signature = TextMember(header, "signature");
    const std::string timestamp = TextMember(header, "timestamp");
    if (signature.empty() || timestamp.empty()) return engine::Fail("unsigned request: no signature or timestamp");
    const std::string expected =
        sdk::HeaderUtils::Sign(TextMember(header, "prdId"), TextMember(header, "deviceId"), timestamp, key);
    if (signature != expected) return engine::Fail("signature mismatch");
    return true;
}

engine::Result<bool> RequestSignature::Check(const ServerRequest& request) {
    return Check(request.Header("Authorization"), ConfiguredKey());
}

RouteHandler RequestSignature::Signed(RouteHandler handler) {
    return [handler = std::move(handler)](const ServerRequest& request, Account& account) {
        auto checked = Check(request);
        if (!checked) {
            ServerReply refused = ServerReply::Envelope(RefusedCode, checked.error());
            refused.status = RefusedCode;
            return refused;
        }
        return handler(request, account);
    };
}

} // namespace sim
