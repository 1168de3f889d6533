#pragma once
#include "engine/core/Result.h"
#include "sim/servers/Route.h"

#include <string>

namespace sim {

// The servers' check of the authorization header: a JSON object whose `signature` is the MD5 of the
// escaped "prdId=..&deviceId=..&timestamp=..&key=.." under the signing key of the SDK configuration,
// the same setting the client signs with. Signed routes refuse anything else with an error envelope.
class RequestSignature {
public:
    static constexpr int RefusedCode = 401;

    // True when the header is signed with the key; else a failure saying why not.
    static engine::Result<bool> Check(const std::string& authorization, const std::string& key);
    // The same against the configured signing key.
    static engine::Result<bool> Check(const ServerRequest& request);

    // A handler that answers only signed requests; others get status 401 and the envelope
    // {"code":401,"msg":<why>,"data":null}.
    static RouteHandler Signed(RouteHandler handler);
};

} // namespace sim
