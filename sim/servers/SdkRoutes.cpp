#include "sim/servers/SdkRoutes.h"

#include "sim/servers/CashRainRoutes.h"
#include "sim/servers/DormantPageRoutes.h"
#include "sim/servers/RequestSignature.h"
#include "sim/servers/Route.h"
#include "sim/servers/Servers.h"

namespace sim {
namespace {

nlohmann::json Rules(const char* gameCode, int firstTimes, int lockTimes, int lockInterval, int maxPerDay) {
    return {{"gameCode", gameCode},       {"firstTimes", firstTimes},   {"lockTimes", lockTimes},
            {"lockInterval", lockInterval}, {"levelMaxPerRound", 1},     {"levelMaxPerDay", maxPerDay},
            {"firstInterstitial", 0},       {"screenInterstitial", 0},   {"doubles", 1}};
}

nlohmann::json AccountValue(Account& account, const char* key, nlohmann::json fallback) {
    return account.With([&](Account::Data& data) {
        auto it = data.values.find(key);
        return it == data.values.end() ? fallback : *it;
    });
}

// Requests carry their fields in `data`; an absent or empty body is allowed.
nlohmann::json RequestData(const ServerRequest& request) {
    if (request.body.empty()) return nlohmann::json::object();
    auto body = request.JsonBody();
    if (!body || !body->is_object()) return nullptr;
    auto it = body->find("data");
    return it == body->end() ? nlohmann::json::object() : *it;
}

ServerReply EnterSdk(const ServerRequest& request, Account& account) {
    if (RequestData(request).is_null()) return ServerReply::Envelope(400, "the body is not a JSON object");
    return ServerReply::Ok(AccountValue(account, "enter_sdk", SdkRoutes::DefaultEnterSdk()));
}

ServerReply Config(const ServerRequest& request, Account& account) {
    const nlohmann::json data = RequestData(request);
    if (!data.is_object()) return ServerReply::Envelope(400, "the body is not a JSON object");
    auto code = data.find("gameCode");
    if (code == data.end() || !code->is_string() || code->get<std::string>().empty())
        return ServerReply::Envelope(400, "gameCode is required");
    const std::string gameCode = code->get<std::string>();
    // The configuration travels as a text that holds JSON, as the maker's servers send it; a test may
    // store a text of its own (a broken one) and it goes out as it is.
    auto asText = [](const nlohmann::json& config) { return config.is_string() ? config : nlohmann::json(config.dump()); };
    if (gameCode == "client_json")
        return ServerReply::Ok({{"gameCode", gameCode},
                                {"config", asText(AccountValue(account, "client_json", SdkRoutes::DefaultClientJson(Servers::BaseUrl())))}});
    // Other games keep their configuration under "config_<gameCode>".
    const std::string key = "config_" + gameCode;
    nlohmann::json config = AccountValue(account, key.c_str(),
                                         gameCode == "money_rain" ? CashRainRoutes::DefaultConfig() : nlohmann::json::object());
    return ServerReply::Ok({{"gameCode", gameCode}, {"config", asText(config)}});
}

const RouteRegistration enterSdkRoute("POST", SdkRoutes::EnterSdkPath, RequestSignature::Signed(&EnterSdk));
const RouteRegistration configRoute("POST", SdkRoutes::ConfigPath, RequestSignature::Signed(&Config));

}  // namespace

nlohmann::json SdkRoutes::DefaultEnterSdk() {
    return {{"gameSceneConfigList",
             nlohmann::json::array({Rules("Openbox__float", 2, 2, 30, -1), Rules("Openbox__bubble", 5, 5, 30, -1),
                                    Rules("Openbox__popup", 5, 5, 30, 20), Rules("Openbox__offline", 0, 0, 30, 3),
                                    Rules("LuckyScratch", 0, 0, 0, 10), Rules("Slot", 0, 0, 0, 10),
                                    Rules("LuckyWheel", 0, 0, 0, DormantPageRoutes::DefaultSpinsPerDay)})},
            {"needCustomCoin", 0},
            {"popUpAdVOList", nlohmann::json::array()},
            {"announceConfig", {{"marquee", {{"content", ""}, {"interval", 0}}}, {"popUpAnnounce", {{"content", ""}}}}}};
}

nlohmann::json SdkRoutes::DefaultClientJson(const std::string& base) {
    // The operational configuration: the offer-wall network's home banner and offer wall (both with
    // images from the advert-materials service), scene adverts every few boxes, the URL banner and
    // the we-media links. Every address is absolute, on these servers, as the client takes only
    // http(s) addresses.
    const auto at = [&base](const char* path) { return base + path; };
    const nlohmann::json home = {{"Placement", "home_banner"}, {"isShow", 1}, {"isApi", 1},
                                 {"images", {at("/static/banner/home.png")}}, {"time", 3}, {"image", ""}, {"index", 0}};
    const nlohmann::json wall = {{"Placement", "offer_wall"}, {"isShow", 1}, {"isApi", 1},
                                 {"images", nlohmann::json::array()}, {"time", 0}, {"image", ""}, {"index", 2}};
    return {{"OKSpin", {{"AppKey", "stand-in-app"}, {"images", nlohmann::json::array()}, {"time", 3}, {"home", home},
                        {"offerwall", wall}}},
            {"SceneAd", {{"OKSpinPlacement", "scene_ad"}, {"ClickURL", ""}, {"FloatBoxFirstInterstitial", 3},
                         {"FloatBoxInterstitial", 5}, {"BubbleBoxFirstInterstitial", 3}, {"BubbleBoxInterstitial", 5}}},
            {"Quillet", {{"images", {at("/static/banner/quillet.png")}}, {"time", 3}, {"url", at("/static/pages/quillet.html")}}},
            {"WeMedia", {{"ShowURL", at("/static/banner/wemedia.png")}, {"ClickURL", at("/static/pages/wemedia.html")}}}};
}

} // namespace sim
