/*
 * Runs the Android bridge against a fake device service that records its calls and answers or
 * throws as the test sets it. A failed call that returns a value gives its default and logs a
 * warning; a failed call with a callback hands that callback a failure text one frame later. Tests
 * that pass callbacks create the SDKGaming object first.
 */
#include "engine/bridge/NativeBridge.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "sdk/bridge/PlatformUtilAndroid.h"
#include "sdk/core/FrameConst.h"
#include "sdk/core/LanguagesTool.h"
#include "sdk/core/SDKExtendsResConfig.h"
#include "sdk/core/SDKGaming.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <stdexcept>

namespace {

using engine::BridgeArg;
using engine::BridgeValue;
using engine::NativeBridge;
using engine::NativeClass;
using sdk::PlatformUtilAndroid;

// A device service of which every method throws, or answers `value`, as a test sets it.
struct Device {
    bool throws = false;
    BridgeValue value;
    std::vector<std::vector<BridgeArg>> calls;
    std::string lastMethod;

    // The handlers keep a pointer to this Device, so it must stay in place for as long as the
    // bridge is called. They read `throws` and `value` at call time, so a test can change the
    // answer without registering again.
    void Register(std::initializer_list<const char*> methods) {
        NativeClass service;
        for (const char* name : methods)
            service.AddMethod(name, [this, name](const std::vector<BridgeArg>& args) {
                lastMethod = name;
                // Recorded before the throw, so failed calls are in the list too.
                calls.push_back(args);
                if (throws) throw std::runtime_error("device down");
                return value;
            });
        NativeBridge::RegisterClass(PlatformUtilAndroid::ServiceClassName, std::move(service));
        // The bridge passes the current activity along with its calls; the name "act" lets a test
        // recognise it among the arguments.
        NativeBridge::RegisterClass(PlatformUtilAndroid::ActivityClassName,
                                    NativeClass().AddField("currentActivity", [] { return BridgeValue{engine::NativeObject("act")}; }));
    }
};

sdk::SDKGaming* MakeHost() {
    return engine::GameObject::Create(sdk::SDKGaming::ObjectName)->AddComponent<sdk::SDKGaming>();
}

TEST(PlatformUtilAndroid, FailingCallsYieldTheDefaultsAndAWarning) {
    engine::testing::Harness game;
    testsupport::LogCapture log;
    Device device;
    device.Register({"isInstalled", "isOKSpinReady", "getVersionCode", "getFirstAdEcpm", "getAdId", "getLazadaMacro"});
    device.throws = true;
    PlatformUtilAndroid bridge;
    EXPECT_FALSE(bridge.IsInstalled("pkg"));
    EXPECT_FALSE(bridge.IsOKSpinReady("p"));
    EXPECT_EQ(bridge.GetVersionCode(), 0);
    EXPECT_EQ(bridge.GetFirstAdEcpm(), 0.0f);
    EXPECT_EQ(bridge.GetAdId(), std::nullopt) << "no text, which is not the empty text";
    EXPECT_EQ(bridge.GetLazadaMacro("t", "e"), std::nullopt);
    EXPECT_EQ(log.Count("调用java方法getVersionCode出现异常:"), 1);
    // Six methods were called once each while the device threw, and each warning carries the text
    // of the exception.
    EXPECT_EQ(log.Count("device down"), 6);

    device.throws = false;
    device.value = std::string(sdk::PlatformUtil::ZeroAdId);
    // The all-zero id is turned into empty text. That is still an answer, unlike the nullopt of a
    // failed call, so callers can tell the two apart.
    EXPECT_EQ(bridge.GetAdId(), std::string());
    device.value = std::string("ad-77");
    EXPECT_EQ(bridge.GetAdId(), std::string("ad-77"));
    device.value = true;
    EXPECT_TRUE(bridge.IsInstalled("pkg"));
    ASSERT_EQ(device.calls.back().size(), 2u);
    EXPECT_EQ(std::get<engine::NativeObject>(device.calls.back()[0]).Name(), "act") << "the activity goes first";
}

TEST(PlatformUtilAndroid, ACallWithACallbackThatThrowsGetsTheFailureAnswerInTheNextFrame) {
    engine::testing::Harness game;
    Device device;
    device.Register({"getUserCoinInfo", "playAd"});
    MakeHost();
    PlatformUtilAndroid bridge;
    device.throws = true;
    std::vector<std::string> coin, ad;
    bridge.GetUserCoinInfo("gold", [&](const std::string& p) { coin.push_back(p); });
    bridge.PlayAd("Slot", "0", "size_smart", [&](const std::string& p) { ad.push_back(p); });
    // The failure must not reach the callback from inside the call itself; it waits for the next
    // frame.
    EXPECT_TRUE(coin.empty());
    game.Frames(1);
    // The failure text depends on the operation: "0" for coins, "loadFail" for adverts.
    EXPECT_EQ(coin, std::vector<std::string>{"0"});
    EXPECT_EQ(ad, std::vector<std::string>{"loadFail"});

    // The id is bound before the call and goes last; the advert passes its type as a number.
    device.throws = false;
    bridge.PlayAd("Slot", "2", "size_smart", [](const std::string&) {});
    const auto& args = device.calls.back();
    ASSERT_EQ(args.size(), 5u);
    EXPECT_EQ(std::get<std::string>(args[2]), "2");
    EXPECT_EQ(std::get<std::string>(args[3]), "size_smart");
    EXPECT_EQ(std::get<std::string>(args[4]), "3") << "ids 1 and 2 went to the calls above";
}

TEST(PlatformUtilAndroid, InviteSendsTheLastNonBlankShareTextOfTheCountry) {
    engine::testing::Harness game;
    Device device;
    device.Register({"share"});
    MakeHost();
    auto* resources = sdk::SDKExtendsResConfig::Instance();
    ASSERT_NE(resources, nullptr);
    // The blank text is the later of the two TH rows, so taking simply the last one would send
    // only spaces. The PH row, last of all, shows that rows of other countries are passed over.
    resources->ShareContents = {{sdk::ECountryCode::TH, "first"}, {sdk::ECountryCode::TH, "  \t"},
                                {sdk::ECountryCode::PH, "other country"}};
    sdk::FrameConst::loginInfo = std::make_shared<sdk::LoginInfo>();
    sdk::FrameConst::loginInfo->accountDto.inviteCode = "INV42";
    PlatformUtilAndroid bridge;

    // Sends one invitation and parses the JSON text that the device got as its second argument,
    // after the activity.
    auto sent = [&] {
        bridge.Invite([](const std::string&) {});
        return nlohmann::json::parse(std::get<std::string>(device.calls.back()[1]));
    };
    sdk::LanguagesTool::Ins()->ChangeLanguages(static_cast<int>(sdk::ECountryCode::TH));
    auto share = sent();
    EXPECT_EQ(share["ShareContent"], "first");
    EXPECT_EQ(share["inviteCode"], "INV42");
    // Finding the text at position 0 means it starts with that member. The raw text is compared
    // because nlohmann::json sorts its keys when parsing, so the parsed object can't show the
    // order sent.
    EXPECT_EQ(std::get<std::string>(device.calls.back()[1]).rfind("{\"OneLinkId_Android\":", 0), 0u)
        << "members in order, as the device reads them";

    // No row above belongs to RU, so the configured default text is sent.
    sdk::LanguagesTool::Ins()->ChangeLanguages(static_cast<int>(sdk::ECountryCode::RU));
    EXPECT_EQ(sent()["ShareContent"], resources->shareConfig.ShareContentDefault);
    // Clearing the login sets up the last check and also leaves the shared pointer empty for the
    // next test.
    sdk::FrameConst::loginInfo.reset();
    EXPECT_EQ(sent()["inviteCode"], "") << "no login: no code, no crash";
}

} // namespace
