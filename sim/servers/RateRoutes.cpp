/*
 * Answers the rating configuration route by laying the account's stored members over a built-in
 * default and stamping the signed header's product id on the result.
 */
#include "sim/servers/RateRoutes.h"

#include "engine/text/Json.h"
#include "sim/servers/RequestSignature.h"
#include "sim/servers/Route.h"
#include "sim/servers/RouteData.h"

#include <string>

namespace sim {
namespace {

using Json = nlohmann::json;

ServerReply RateConfig(const ServerRequest& request, Account& account) {
    // The signature check has read the header already; its product is the one asked about.
    const auto header = engine::json::ParseValue(request.Header("Authorization"));
    const Json prdId = header ? Member(*header, "prdId") : Json();
    const Json values = Values(account);
    // A stored null has to be caught before the overlay, which ignores anything but an object and
    // would answer with the defaults instead.
    if (values.contains("rate_config") && values["rate_config"].is_null()) return ServerReply::Envelope(0, "ok");
    Json config = Overlaid(RateRoutes::DefaultRateConfig(), Member(values, "rate_config"));
    // Set after the overlay, so a stored "prdId" cannot win; a header id that is missing or not
    // text goes out as "".
    config["prdId"] = prdId.is_string() ? prdId : Json("");
    return ServerReply::Ok(config);
}

const RouteRegistration rateConfigRoute("POST", RateRoutes::ConfigPath, RequestSignature::Signed(&RateConfig));

}  // namespace

Json RateRoutes::DefaultRateConfig() {
    return {{"appleId", "com.example.minigames"},
            {"title", "Enjoying the games?"},
            {"content", "Tap the stars to tell us how you like them."},
            {"versionLimit", ""},
            {"dayLimit", 1},
            {"totalLimit", 3},
            {"status", 1}};
}

} // namespace sim
