/*
 * Loads the SDK's configuration assets and checks what is looked up in them and derived from them:
 * page entries, defaults, server hosts and the order of the page maps. The first test reads the
 * authored assets; those that need special content write JSON under a root of their own through
 * OwnAssets. Each configuration class hands out one shared instance, so a change of root has to go
 * with an unload. The host tests edit that shared SDKConfig in place and expect FrameConst to
 * follow at once.
 */
#include "engine/core/Log.h"
#include "engine/net/ServerHosts.h"
#include "engine/resources/Resources.h"
#include "sdk/core/FrameConst.h"
#include "sdk/core/SDKCommonResConfig.h"
#include "sdk/core/SDKConfig.h"
#include "sdk/core/SDKExtendsResConfig.h"
#include "sdk/core/SDKResConfig.h"
#include "tests/support/AssetFiles.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using namespace sdk;

TEST(SDKConfigAssets, TheAuthoredMapsHoldEveryPageTypeAndTheKeysStayOutOfTheLog) {
    for (SceneType type : AllSceneTypes()) {
        if (type == SceneType::None) continue;
        SCOPED_TRACE(ToString(type));
        ASSERT_NE(SDKResConfig::Instance()->GetConfig(type), nullptr);
        EXPECT_FALSE(SDKResConfig::Instance()->GetConfig(type)->view.empty());
    }
    for (SceneCommonType type : AllSceneCommonTypes()) {
        SCOPED_TRACE(ToString(type));
        EXPECT_NE(SDKCommonResConfig::Instance()->GetConfig(type), nullptr);
    }
    for (ExtendsSceneType type : AllExtendsSceneTypes()) {
        if (type == ExtendsSceneType::None) continue;
        SCOPED_TRACE(ToString(type));
        EXPECT_NE(SDKExtendsResConfig::Instance()->GetConfig(type), nullptr);
    }
    EXPECT_EQ(SDKResConfig::Instance()->audioConfig.size(), 8u);

    testsupport::LogCapture log;
    const SDKConfig* config = SDKConfig::Instance();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->SDK_VERSION, SDKConfig::RzSDKVersion);
    // Only the lengths are compared, so the keys themselves need not be written in the test.
    EXPECT_EQ(config->signKey.size(), 16u);
    EXPECT_EQ(config->loginConfig.ascribeKey.size(), 22u);
    ASSERT_TRUE(config->loginConfig.applovinConfig);
    // The raw keys are logged on purpose: the log has to mask them itself, whatever text they are
    // embedded in.
    engine::Log::Info("keys " + config->signKey + " " + config->loginConfig.ascribeKey + " " +
                      config->loginConfig.applovinConfig->sdkKey);
    EXPECT_EQ(log.Lines().back(), "keys *** *** ***");
}

// Assets authored by the test under an asset root of its own.
struct OwnAssets {
    // The destructor's body runs before this member is destroyed, so the resource root stops
    // pointing at the directory before the directory object goes.
    testsupport::TempDir dir;
    OwnAssets() {
        engine::Resources::SetRoot(dir.Path());
        // Drops instances loaded from the previous root; otherwise Instance() could keep returning
        // those instead of looking under the new one.
        SDKConfig::Unload();
        SDKResConfig::Unload();
        SDKExtendsResConfig::Unload();
        SDKCommonResConfig::Unload();
    }
    ~OwnAssets() { engine::Resources::SetRoot({}); }
    void Write(const std::string& name, const std::string& json) { testsupport::WriteFile(dir.Path() / (name + ".json"), json); }
};

TEST(SDKConfigAssets, FirstEntryWinsUnknownNamesAreLeftOutAndAMissingAssetIsLookedForAgain) {
    OwnAssets assets;
    testsupport::LogCapture log;
    EXPECT_EQ(SDKResConfig::Instance(), nullptr);
    EXPECT_EQ(log.Count("请先配置: JQSDK -> 资源配置"), 1);
    EXPECT_EQ(SDKExtendsResConfig::Instance(), nullptr);
    EXPECT_EQ(log.Count("请先配置: JQSDK -> 拓展资源配置"), 1);
    // Empties the capture so that the zero below counts only what the common map logs, not the two
    // messages already seen.
    log.Clear();
    EXPECT_EQ(SDKCommonResConfig::Instance(), nullptr);
    EXPECT_EQ(log.Count("请先配置"), 0) << "the common map is silent";

    assets.Write("SDKResConfig", R"({"uiConfig": [
        {"type": "Slot", "view": "UI/First"}, {"type": "Slot", "view": "UI/Second"},
        {"type": "Sloth", "view": "UI/Typo"}, {"type": "Toast", "view": "UI/Toast", "showType": "Top"}]})");
    // The same call returned null a moment ago. A failed lookup is not remembered, so the asset is
    // found as soon as its file exists.
    const SDKResConfig* resources = SDKResConfig::Instance();
    ASSERT_NE(resources, nullptr);
    EXPECT_EQ(resources->GetConfig(SceneType::Slot)->view, "UI/First");
    // The JSON names no sorting layer, so the entry keeps the default.
    EXPECT_EQ(resources->GetConfig(SceneType::Slot)->sortingLayer, "Default");
    EXPECT_EQ(resources->GetConfig(SceneType::Toast)->showType, ShowType::Top);
    // A known type without an entry gives null, not an empty configuration.
    EXPECT_EQ(resources->GetConfig(SceneType::Log), nullptr);
    // Of the four entries only "Sloth" is dropped, for its unknown type. The second Slot stays in
    // the list, though lookups stop at the first, which makes 3.
    EXPECT_EQ(resources->uiConfig.size(), 3u);
    EXPECT_EQ(log.Count("'Sloth'"), 1);

    // The flag is a text where a boolean belongs, and that one wrong value makes the whole asset
    // count as absent.
    assets.Write("SDKConfig_Android", R"({"loginConfig": {"isDebug": "yes"}})");
    EXPECT_EQ(SDKConfig::Instance(), nullptr) << "a damaged asset is a missing one";
    EXPECT_EQ(log.Count("请先配置: JQSDK -> 数据配置(Android)"), 1);
}

TEST(FrameConst, HostsFollowTheLoginConfiguration) {
    OwnAssets assets;
    assets.Write("SDKConfig_Android", R"({"serverHosts": {"test": "https://test.example", "production": "https://prod.example",
        "centre": "https://centre.example"}})");
    SDKConfig* config = SDKConfig::Instance();
    ASSERT_NE(config, nullptr);
    EXPECT_TRUE(config->loginConfig.isDebug) << "the default";
    EXPECT_EQ(FrameConst::ServerHost(), "https://test.example/overseas_game_service");
    EXPECT_EQ(FrameConst::AttributionServerHost(), "https://test.example/overseas_attribution_service");

    // Leaving debug mode moves the game service from the test host to production, while
    // attribution moves to the centre host instead.
    config->loginConfig.isDebug = false;
    EXPECT_EQ(FrameConst::ServerHost(), "https://prod.example/overseas_game_service");
    EXPECT_EQ(FrameConst::AttributionServerHost(), "https://centre.example/overseas_attribution_service");
    // A custom host replaces the production host for services such as pay and coin, but
    // attribution stays on the centre host.
    config->loginConfig.customHost = "https://custom.example";
    EXPECT_EQ(FrameConst::PayServerHost(), "https://custom.example/overseas_pay_service");
    EXPECT_EQ(FrameConst::CoinServerHost(), "https://custom.example/overseas_coin_service");
    EXPECT_EQ(FrameConst::AttributionServerHost(), "https://centre.example/overseas_attribution_service");

    // An empty host setting is the program's server address (the stand-in servers by default).
    config->serverHosts = {};
    config->loginConfig.customHost.clear();
    engine::ServerHosts::SetBaseUrl("http://127.0.0.1:4321");
    EXPECT_EQ(FrameConst::CommonServerHost(), "http://127.0.0.1:4321/overseas_common_service");
    // The base address is held outside this test's objects, so it is cleared to keep later tests
    // from inheriting it.
    engine::ServerHosts::Clear();
}

TEST(FrameConst, PageMapsInTheirOrder) {
    // Joining the names into one string checks the entries, their number and their order in a
    // single comparison.
    std::string names;
    for (const auto& [type, name] : FrameConst::gameStaticMap) names += name + ",";
    EXPECT_EQ(names, "check-in,slot,scratchcard,spin,popbox,bubblebox,floatbox,offlinebox,balance,achievement,");
    std::string codes;
    for (const auto& [type, code] : FrameConst::gameCodeMap) codes += ToString(type) + "=" + ToString(code) + ",";
    EXPECT_EQ(codes, "SignIn=Checkin,Slot=Slot,ScratchCard=LuckyScratch,Turntable=LuckyWheel,PopupBox=Openbox__popup,"
                     "BubbleBox=Openbox__bubble,FloatBox=Openbox__float,OfflineBox=Openbox__offline,Balance=Balance,"
                     "Achievement=Achievement,");
}

} // namespace
