#pragma once
#include "engine/core/Result.h"
#include "sim/servers/Route.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace sim {

// The servers' check of the authorization header: a JSON object whose `signature` is the MD5 of the
// escaped "prdId=..&deviceId=..&timestamp=..&key=.." under the servers' own copy of the signing key,
// and whose `timestamp` lies within a window of the servers' clock. The rule is implemented here
// again, apart from the client's, so that a fault in the client's signing shows as a refusal.
// Signed routes refuse anything else with an error envelope. Thread-safe.
class RequestSignature {
public:
    static constexpr int RefusedCode = 401;
    // Any signed route: a header signed longer ago than a day (or as far ahead) is stale.
    static constexpr std::int64_t SessionWindowSeconds = 24 * 3600;
    // Routes that pay out: the client signs afresh right before them.
    static constexpr std::int64_t FreshWindowSeconds = 300;

    // The key the servers (and the device stand-in, which signs the login's header) sign with,
    // handed over by whoever starts them; empty until then, and every signed request is refused.
    static void SetKey(std::string key);
    static std::string Key();

    // The signature of the rule, computed by the servers' own escaping.
    static std::string Sign(std::string_view prdId, std::string_view deviceId, std::string_view timestamp,
                            std::string_view key);
    // True when the header is signed with the key and its timestamp is within `windowSeconds` of
    // `nowSeconds`; else a failure saying why not.
    static engine::Result<bool> Check(const std::string& authorization, const std::string& key, std::int64_t nowSeconds,
                                      std::int64_t windowSeconds);
    // The same against the servers' key and clock.
    static engine::Result<bool> Check(const ServerRequest& request, std::int64_t windowSeconds = SessionWindowSeconds);

    // A handler that answers only signed requests; others get status 401 and the envelope
    // {"code":401,"msg":<why>,"data":null}.
    static RouteHandler Signed(RouteHandler handler);
    // The same, refusing a signature older (or newer) than FreshWindowSeconds.
    static RouteHandler Fresh(RouteHandler handler);
};

} // namespace sim
