/*
 * Plays the native side and the engine against the SDK host object: callback messages, focus
 * changes, passing seconds and an advert-ready message. A test starts the harness, stores whatever
 * settings the host is to find, and only then makes the host, because set-up and the online clock
 * read stored values. Bound actions are reached by a number at the head of the message, and the
 * outcome is read from the actions themselves, the captured log, the stored preferences and the
 * state of game objects.
 */
#include "engine/bridge/NativeBridge.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "sdk/core/DaziHelper.h"
#include "sdk/bridge/DaziHelperDefault.h"
#include "sdk/core/ConfigManager.h"
#include "sdk/core/FrameConst.h"
#include "sdk/core/PlayerInfo.h"
#include "sdk/core/SDKGaming.h"
#include "sdk/core/SDKUIManager.h"
#include "sdk/core/TimeUtil.h"
#include "sdk/extends/JQBannerItem.h"
#include "tests/support/LogCapture.h"
#include "tests/support/sdk/SdkHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using sdk::SDKGaming;

// A message is cut at its bars: the first piece is the id, and the second to fourth are joined
// again as the payload. So "1||" has two empty pieces after the id and delivers a single bar,
// while "1|" delivers an empty text.
TEST(SDKGaming, NativeCallbackMessagesReachTheirActionWithThePayloadParts) {
    engine::testing::Harness game;
    testsupport::LogCapture log;
    SDKGaming* host = testsupport::MakeSdkHost();
    std::vector<std::string> first, second;
    // Ids count up from 1 in the order of binding on a new host. They are checked here because the
    // messages below spell them out.
    EXPECT_EQ(host->bindCallBack([&](const std::string& p) { first.push_back(p); }), "1");
    EXPECT_EQ(host->bindCallBack([&](const std::string& p) { second.push_back(p); }), "2");

    struct Case { const char* message; std::vector<std::string> first, second; int notFound; };
    const Case cases[] = {
        {"2|1|{json}|header|extra", {}, {"1|{json}|header"}, 0},  // pieces from the fifth on are dropped
        {"2|1|{json}", {}, {"1|{json}"}, 0},
        {"1", {""}, {}, 0},                                      // no bar: the empty payload
        {"1|", {""}, {}, 0},
        {"1||", {"|"}, {}, 0},
        {"99|1", {}, {}, 1},                                     // unbound id: an error, nothing called
        {"|1", {}, {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // The actions and the log serve the whole table, so what the previous row left must go
        // before the next message.
        first.clear();
        second.clear();
        log.Clear();
        host->SDKCallBack(c.message);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(second, c.second);
        EXPECT_EQ(log.Count("not find call-> "), c.notFound);
        // A delivered message is echoed to the log once, and one with an unbound id leaves the
        // error instead, so exactly one of the two counts is 1.
        EXPECT_EQ(log.Count(std::string("Sdk回调=") + c.message), c.notFound ? 0 : 1);
    }

    first.clear();
    for (int i = 0; i < 3; ++i) host->SDKCallBack("1|loadShow");
    EXPECT_EQ(first.size(), 3u) << "an id stays bound: every answer reaches it";
}

TEST(SDKGaming, SingleAnswerAndSensitiveCallbacks) {
    engine::testing::Harness game;
    testsupport::LogCapture log;
    SDKGaming* host = testsupport::MakeSdkHost();
    int answers = 0;
    // The name appears in the log line about a surplus answer. The two flags ask for one answer at
    // most and for a payload kept out of the log.
    const std::string id = host->bindCallBack([&](const std::string&) { ++answers; }, {"sdkInit", true, true});
    // The token sits in both payload parts, so masking just one of them would show up in the
    // captured lines.
    host->SDKCallBack(id + "|1|{\"accessToken\":\"tok-123456\"}|{\"token\":\"tok-123456\"}");
    host->SDKCallBack(id + "|1|again");
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(log.Count("another answer to sdkInit (callback " + id + ") ignored"), 1);
    for (const auto& line : log.Lines()) EXPECT_EQ(line.find("tok-123456"), std::string::npos) << line;

    // An answer queued as a failed call's gets delivered at the start of the next frame.
    int late = 0;
    // The comparison binds before the addition: late grows by 1 only when the payload is exactly
    // "0".
    const std::string other = host->bindCallBack([&](const std::string& p) { late += p == "0"; });
    SDKGaming::AnswerLater(other, "0");
    // Still 0, so AnswerLater does not call the action from inside itself, and the code that
    // queued the answer can finish first.
    EXPECT_EQ(late, 0);
    game.Frames(1);
    EXPECT_EQ(late, 1);
}

TEST(SDKGaming, SetUpRecordsTheStartAndOpensTheLogViewWhenStoredSwitchAsks) {
    engine::testing::Harness game({.scene = "", .utcMilliseconds = 1709287200000});  // 2024-03-01 10:00 UTC
    // Stored before the host is made, since the switch is read during set-up.
    PlayerPrefs::SetInt(SDKGaming::LogOpenKey, 1);
    SDKGaming* host = testsupport::MakeSdkHost();
    EXPECT_EQ(SDKGaming::instance.Get(), host);
    EXPECT_EQ(PlayerPrefs::GetString(sdk::FrameConst::SDK_GAME_START_TIME), "03/01/2024 10:00:00");
    EXPECT_TRUE(sdk::SDKUIManager::Instance()->IsShow(sdk::SceneType::Log)) << "even with isOpenLog false";
    EXPECT_TRUE(sdk::SDKUIManager::Instance()->uiCamera) << "the camera child is handed to the view manager";
    ASSERT_NE(GameObject::Find("AudioManager"), nullptr);

    // A second host object (the launcher scene loaded again) removes itself; the first stays.
    testsupport::MakeSdkHost();
    // A frame passes first, so the check covers what the second host does after its creation as
    // well.
    game.Frames(1);
    EXPECT_EQ(SDKGaming::instance.Get(), host);
}

// 119 seconds are one whole minute, already stored as reported. One more second makes 120, which
// is minute 2 and is reported; at 121 the minute is still 2, so nothing further goes out.
TEST(SDKGaming, OnlineClockCountsSecondsAndReportsEachNewMinuteOnce) {
    engine::testing::Harness game;
    testsupport::LogCapture log;
    PlayerPrefs::SetInt(SDKGaming::OnlineSecondsKey, 119);
    PlayerPrefs::SetInt(SDKGaming::OnlineMinutesKey, 1);
    testsupport::MakeSdkHost();
    game.Step(1.0f);
    EXPECT_EQ(SDKGaming::OnlineTotalSeconds(), 120);
    EXPECT_EQ(SDKGaming::UploadOnlineMinutes(), 2);
    EXPECT_EQ(log.Count("上报事件：online_time, 属性：{\"interval\":\"2\"}"), 1);
    game.Step(1.0f);
    EXPECT_EQ(SDKGaming::OnlineTotalSeconds(), 121);
    // The shorter search text counts an online_time report with any interval, so a second one with
    // another number would be noticed too.
    EXPECT_EQ(log.Count("上报事件：online_time"), 1);
}

TEST(SDKGaming, LosingFocusStoresThePauseTimeAndPassesTheHostsBalances) {
    engine::testing::Harness game({.scene = "", .utcMilliseconds = 1709287200000});
    testsupport::MakeSdkHost();
    std::vector<std::pair<double, double>> heard;
    sdk::PlayerInfo::scoreSyncListener.Add([&](double coin, double bonus) { heard.emplace_back(coin, bonus); });

    // The device bridge with no host app behind it: both getters fail, and no 0 is passed on.
    engine::Runtime::SendApplicationFocus(false);
    EXPECT_EQ(PlayerPrefs::GetString(sdk::FrameConst::SDK_GAME_PAUSE_TIME), "03/01/2024 10:00:00");
    EXPECT_TRUE(heard.empty());

    // This helper answers 0 for both balances. A zero that was really answered is passed on,
    // unlike a getter that failed.
    sdk::DaziHelper::SetInstance(std::make_unique<sdk::DaziHelperDefault>());
    engine::Runtime::SendApplicationFocus(true);
    EXPECT_TRUE(heard.empty()) << "gaining focus asks nothing";
    engine::Runtime::SendApplicationFocus(false);
    ASSERT_EQ(heard.size(), 1u);
    // One call carries both balances, coin first.
    EXPECT_EQ(heard[0], (std::pair{0.0, 0.0}));
}

TEST(SDKGaming, OkSpinReadyActivatesTheHomeBannerOnlyForItsPlacement) {
    engine::testing::Harness game;
    SDKGaming* host = testsupport::MakeSdkHost();
    host->OnOkSpinReady("home-1");  // no banner yet: nothing happens

    auto* bannerObject = GameObject::Create("HomeBanner");
    bannerObject->AddComponent<sdk::JQBannerItem>();
    // Inactive from the start, so the host must be able to find a banner that is switched off.
    bannerObject->SetActive(false);
    host->OnOkSpinReady("home-1");
    EXPECT_FALSE(bannerObject->ActiveSelf()) << "no configuration counts as no placement";

    sdk::OKSpinPlacement home;
    home.Placement = "home-1";
    sdk::ConfigManager::Instance()->homeItem = home;
    host->OnOkSpinReady("wall-2");
    EXPECT_FALSE(bannerObject->ActiveSelf());
    // Goes by object name and method name, the way the native side addresses the host. The frame
    // after it gives the message time to arrive.
    engine::NativeBridge::SendMessage(SDKGaming::ObjectName, SDKGaming::OkSpinReadyMethod, "home-1");
    game.Frames(1);
    EXPECT_TRUE(bannerObject->ActiveSelf());
}

} // namespace
