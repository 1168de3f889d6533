/*
 * Runs ConfigManager against simulated servers and a simulated device: it fetches the
 * configuration, prepares banners and materials, picks image addresses by country, paces scene
 * adverts and filters links. Requests are answered while the game is stepped, so tests wait with
 * StepUntil before they compare. The materials cache, the loading flag, the list of waiting
 * callers and the login information are static and outlast a single test, so tests that depend on
 * a particular state set or reset it first.
 */
#include "engine/core/GameObject.h"
#include "engine/device/Application.h"
#include "engine/net/ServerHosts.h"
#include "engine/testing/Harness.h"
#include "sdk/core/ConfigManager.h"
#include "sdk/core/FrameConst.h"
#include "sdk/core/HeaderUtils.h"
#include "sdk/core/SDKGaming.h"
#include "sim/DeviceScript.h"
#include "sim/device/SdkDeviceService.h"
#include "sim/servers/MaterialsRoutes.h"
#include "sim/servers/SdkRoutes.h"
#include "sim/servers/Servers.h"
#include "tests/support/sim/ServerSession.h"
#include "tests/support/NetWait.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using sdk::ConfigManager;
using sdk::FrameConst;
using sim::Servers;

// The logged-in SDK in a country, with the device service for the advert materials' readiness.
struct ConfigWorld : testsupport::ServerSession {
    // Borrowed: the world uses the installed service but does not own it.
    sim::SdkDeviceService* device = nullptr;
    explicit ConfigWorld(const std::string& country = "PH") {
        device = sim::SdkDeviceService::Install(sim::DeviceScript::Parse("").value()).value().get();
        // The base class has already logged in by now, so the login information exists and only
        // its country is replaced. Materials are chosen by that country.
        FrameConst::loginInfo->accountDto.countryCode = country;
    }
};

TEST(ConfigManager, TheOperationalConfigurationSetsUpTheHomeBannerWithMaterialsForTheCountry) {
    ConfigWorld world("MX");
    int successes = 0;
    std::vector<std::string> failures;
    ConfigManager::Instance()->GetConfig([&](const sdk::ConfigModel&) { ++successes; },
                                         [&](const std::string& e) { failures.push_back(e); });
    // The materials come by a request of their own, so hearing the configuration is not enough.
    // The wait also needs loading to be over and the cache filled, or the banner's images might
    // still be absent. A failure ends the first part of the wait too, and its text is printed by
    // the next check.
    ASSERT_TRUE(testsupport::StepUntil(world.game, [&] {
        return successes + failures.size() > 0 && !ConfigManager::isOkSpinLoading && ConfigManager::_okSpinMaterialsArray;
    }));
    ASSERT_EQ(successes, 1) << (failures.empty() ? "" : failures[0]);
    auto* manager = ConfigManager::Instance();
    ASSERT_TRUE(manager->homeItem);
    EXPECT_EQ(manager->homeItem->Placement, "home_banner");
    ASSERT_TRUE(manager->bannerItem);
    EXPECT_EQ(manager->bannerItem->type, sdk::JQOtherItemType::OkSpin) << "a shown home banner wins over the URL banner";
    // Absolute addresses on the servers, as the http(s)-only rule wants them.
    EXPECT_EQ(manager->bannerItem->images, (std::vector<std::string>{world.base + "/static/materials/home_latam_1.png",
                                                                      world.base + "/static/materials/home_latam_2.png"}));
    EXPECT_EQ(manager->GetOkSpinOfferWallUrl(), world.base + "/static/materials/offer_wall.png");
    ASSERT_TRUE(manager->_configModel && manager->_configModel->Quillet);
    EXPECT_EQ(manager->_configModel->Quillet->url, world.base + "/static/pages/quillet.html");
    EXPECT_EQ(Servers::HitCount("GET", sim::MaterialsRoutes::MaterialsPath), 1) << "the home banner and the wall share one request";
    for (const auto& request : Servers::Requests())
        if (request.path == sim::MaterialsRoutes::MaterialsPath) {
            // The materials request identifies itself by the app key in its query and must not
            // carry the login's authorization along.
            EXPECT_EQ(request.Header("Authorization"), "");
            EXPECT_NE(request.query.find("app_key=stand-in-app"), std::string::npos);
        }
    world.game.Frames(2);
    EXPECT_NE(std::find(world.device->calls.begin(), world.device->calls.end(), "initOKSpin"), world.device->calls.end());
}

TEST(ConfigManager, TheServersSendTheConfigurationAsATextHoldingJsonAndTheClientReadsBothForms) {
    ConfigWorld world;
    sim::ServerRequest request;
    request.method = "POST";
    request.path = sim::SdkRoutes::ConfigPath;
    request.headers = {{"Authorization", *FrameConst::AdHeader}};
    request.body = R"({"data": {"gameCode": "client_json"}})";
    // Calls the route's handler directly, past the client, to see the reply as sent. The
    // configuration inside it is a string, so it takes a second parse to reach the fields.
    const auto reply = sim::RouteTable::Find("POST", sim::SdkRoutes::ConfigPath)(request, Servers::GetAccount());
    const auto config = nlohmann::json::parse(reply.body)["data"]["config"];
    ASSERT_TRUE(config.is_string()) << reply.body;
    EXPECT_TRUE(nlohmann::json::parse(config.get<std::string>()).contains("OKSpin"));

    // An object in place of the text is read as well.
    for (const bool asText : {true, false}) {
        SCOPED_TRACE(asText ? "text" : "object");
        const nlohmann::json model = {{"WeMedia", {{"ShowURL", "https://a.example/s.png"}, {"ClickURL", "https://a.example/c"}}}};
        world.Set("client_json", asText ? nlohmann::json(model.dump()) : model);
        // Fresh for each form, so the object round cannot pass on the answer to the text round.
        std::optional<sdk::ConfigModel> heard;
        ConfigManager::Instance()->GetConfig([&](const sdk::ConfigModel& m) { heard = m; }, nullptr);
        ASSERT_TRUE(testsupport::StepUntil(world.game, [&] { return heard.has_value(); }));
        ASSERT_TRUE(heard->WeMedia);
        EXPECT_EQ(heard->WeMedia->ShowURL, "https://a.example/s.png");
    }
}

TEST(ConfigManager, CallersWaitingForMaterialsAreEachCalledOnceWithTheAnswer) {
    // The first flag makes the request fail; the second says whether an answer is expected to
    // reach the callers and stay in the cache.
    struct Case { bool fail; bool cached; };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.fail ? "failed request" : "answer");
        ConfigWorld world;
        // A cached answer from an earlier test could be served without a request, and the hit
        // count below would then be wrong.
        ConfigManager::_okSpinMaterialsArray.reset();
        if (c.fail) Servers::SetFault("GET", sim::MaterialsRoutes::MaterialsPath, sim::Fault::Status(500));
        std::vector<int> calls(3, 0);
        std::vector<bool> gotAnswer(3, false);
        // All three ask before any frame runs, so they wait on the same request, which is why the
        // server sees a single hit. Each action copies its index, because the loop variable is
        // gone when the answer comes.
        for (int i = 0; i < 3; ++i)
            ConfigManager::GetOkSpinMaterials("stand-in-app", [&, i](const auto& materials) {
                ++calls[i];
                gotAnswer[i] = materials.has_value();
            });
        EXPECT_EQ(calls, (std::vector<int>{0, 0, 0})) << "nobody hears anything before the answer";
        ASSERT_TRUE(testsupport::StepUntil(world.game, [&] { return !ConfigManager::isOkSpinLoading; }));
        // One more frame gives a repeated call the chance to show up in the counts.
        world.game.Frames(1);
        EXPECT_EQ(calls, (std::vector<int>{1, 1, 1}));
        // After a failure the callers are still called, with an empty value, so nobody is left
        // waiting.
        EXPECT_EQ(gotAnswer, std::vector<bool>(3, c.cached));
        EXPECT_EQ(Servers::HitCount("GET", sim::MaterialsRoutes::MaterialsPath), 1);
        // A failed request leaves the cache unset instead of storing an empty list as if it were
        // the answer.
        EXPECT_EQ(ConfigManager::_okSpinMaterialsArray.has_value(), c.cached);
        EXPECT_TRUE(ConfigManager::materialsFinish.empty());
    }
}

TEST(ConfigManager, UrlsArePickedByPlacementAndCountry) {
    // Countries are a comma-separated list compared without regard to case, and an empty list fits
    // every country. The first fitting entry wins: MX matches both "home" entries and gets
    // latam.png, while TH skips the first and gets all.png. PH finds no "wall" entry because the
    // only one is for TH, and the result is then no value at all, not an empty list.
    ConfigManager::_okSpinMaterialsArray = std::vector<ConfigManager::OKSpinMaterials>{
        {"home", "br,mx", {"latam.png"}}, {"home", "", {"all.png"}}, {"wall", "TH", {"th.png"}}};
    struct Case { const char* country; const char* placement; std::optional<std::vector<std::string>> urls; };
    const Case cases[] = {
        {"MX", "home", std::vector<std::string>{"latam.png"}},
        {"TH", "home", std::vector<std::string>{"all.png"}},
        {"th", "wall", std::vector<std::string>{"th.png"}},
        {"PH", "wall", std::nullopt},
        {"PH", "none", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.country) + " " + c.placement);
        FrameConst::loginInfo = std::make_shared<sdk::LoginInfo>();
        FrameConst::loginInfo->accountDto.countryCode = c.country;
        EXPECT_EQ(ConfigManager::Instance()->GetOkSpinUrls(c.placement), c.urls);
    }
    // Removes the made-up login so that it does not leak into later tests.
    FrameConst::loginInfo.reset();
}

TEST(ConfigManager, SceneAdvertsComeAtTheFirstAndThenEveryNthOpening) {
    ConfigWorld world;
    sdk::ConfigModel model;
    // The last two numbers pace BubbleBox: the first advert comes at opening 2, then one at every
    // 4th opening after it, so 2, 6 and 10 out of ten. The two zeros before them switch FloatBox
    // off.
    model.SceneAd = sdk::SceneAd{"scene_ad", "", 0, 0, 2, 4};
    model.OKSpin = sdk::OKSpin{};
    model.OKSpin->AppKey = "k";
    ConfigManager::Instance()->ApplyConfig(model);  // asks the device to set the placement up
    world.game.Step(1.5f);                           // ready once the network says it loaded
    std::vector<int> shown;
    // Asking is what counts as an opening, so the loop calls exactly once per opening; an extra
    // call would shift the sequence.
    for (int i = 1; i <= 10; ++i)
        if (ConfigManager::Instance()->IsTimeToShowSceneAd("BubbleBox")) shown.push_back(i);
    EXPECT_EQ(shown, (std::vector<int>{2, 6, 10}));
    EXPECT_FALSE(ConfigManager::Instance()->IsTimeToShowSceneAd("FloatBox")) << "its thresholds are off";
}

TEST(ConfigManager, ASceneAdvertThatCannotShowIsCountedAndTriedAgain) {
    ConfigWorld world;
    sdk::ConfigModel model;
    model.SceneAd = sdk::SceneAd{"never_ready", "", 0, 0, 2, 4};
    ConfigManager::Instance()->ApplyConfig(model);
    for (int i = 1; i <= 6; ++i) EXPECT_FALSE(ConfigManager::Instance()->IsTimeToShowSceneAd("BubbleBox"));
    // Opening 2 was due for an advert, but none could show. Both counters still rise with each
    // opening and reach 6; neither restarts or stops at the failed turn.
    EXPECT_EQ(ConfigManager::Instance()->firstSceneOpenTime["BubbleBox"], 6);
    EXPECT_EQ(ConfigManager::Instance()->sceneOpenTime["BubbleBox"], 6);
}

TEST(ConfigManager, OnlyHttpLinksFromTheServerAreOpened) {
    engine::testing::Harness game;
    // Forgets links opened earlier, so the total at the end counts only those from this table.
    engine::Application::Reset();
    struct Case { const char* url; bool opened; };
    // The scheme is compared without regard to case, so "HTTP:" passes, while other schemes and an
    // empty address are refused.
    const Case cases[] = {{"https://example.org/a", true}, {"HTTP://example.org/b", true}, {"javascript:alert(1)", false},
                          {"file:///etc/passwd", false},   {"intent://x", false},          {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(sdk::OpenServerUrl(c.url), c.opened);
    }
    // The return values alone would not show that refused links never reached the application; the
    // two recorded ones are the two accepted.
    EXPECT_EQ(engine::Application::OpenedUrls().size(), 2u);
    EXPECT_FALSE(ConfigManager::ShowSceneAd("BubbleBox", "", "file:///x")) << "a refused link shows no scene advert";
}

} // namespace
