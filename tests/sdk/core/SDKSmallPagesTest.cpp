/*
 * Exercises the log page, the toast and the ad-loading page against a simulated device, and ends
 * by saving pictures of them. Logged lines travel from engine::Log into FrameConst::logList and
 * the open page's own list, and from there through the copy button to the device's clipboard.
 * Pages are opened by the view manager or by the call that needs them and are then reached through
 * their static Instance. Time moves only when a test steps the harness, so countdowns and tap
 * intervals are exact.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "sdk/core/AdModel.h"
#include "sdk/core/FrameConst.h"
#include "sdk/core/JQAdLoadView.h"
#include "sdk/core/JQLog.h"
#include "sdk/core/JQToastView.h"
#include "sdk/core/SDKGaming.h"
#include "sdk/core/SDKUIManager.h"
#include "sim/DeviceScript.h"
#include "sim/device/SdkDeviceService.h"
#include "tests/support/sim/DeviceWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>

namespace {

using sdk::SceneType;
using sdk::SDKUIManager;

// Rendering is off unless asked for; only the test that takes screenshots needs it.
struct PagesWorld : testsupport::DeviceWorld {
    explicit PagesWorld(const std::string& script = "", bool render = false) : DeviceWorld(script, {.render = render}) {}
    // Creating a folder that already exists is no error, so repeated runs write over the same
    // pictures.
    static std::filesystem::path Shot(const std::string& name) {
        auto folder = std::filesystem::temp_directory_path() / "sdk_page_shots";
        std::filesystem::create_directories(folder);
        return folder / name;
    }
};

// Looks first whether the page is up, as it may have been opened by the stored switch when the
// host started. The result can be null if no page came up.
sdk::JQLog* OpenLog() {
    if (!SDKUIManager::Instance()->IsShow(SceneType::Log)) SDKUIManager::Instance()->ShowView(SceneType::Log, nullptr);
    return sdk::JQLog::Instance.Get();
}

TEST(SDKLogPage, KeepsAtMostOneMoreThanTheBoundAndReusesTheOldestLine) {
    PagesWorld world;
    auto* log = OpenLog();
    ASSERT_NE(log, nullptr);
    // Both lists are emptied, since lines logged during start-up would count towards the 1001 and
    // shift the front.
    sdk::FrameConst::logList.clear();
    log->OnClearClick();
    for (int i = 0; i < 1005; ++i) engine::Log::Info("line " + std::to_string(i));
    EXPECT_EQ(sdk::FrameConst::logList.size(), 1001u);
    EXPECT_EQ(log->logList.size(), 1001u);
    EXPECT_EQ(sdk::FrameConst::logList.front().message, "line 4") << "the first four are gone";
    EXPECT_NE(log->logList.back().text->GetText().find("line 1004"), std::string::npos);
    EXPECT_EQ(log->logList.front().log.message, "line 4");
}

TEST(SDKLogPage, LinesLoggedOnOtherThreadsArriveOnTheMainThread) {
    PagesWorld world;
    auto* log = OpenLog();
    // Lines still waiting from the start are delivered by this frame. Without it they would arrive
    // after the clearing and spoil the count of one.
    world.game.Frames(1);
    log->OnClearClick();
    std::thread worker([] { engine::Log::Info("from a worker"); });
    // Joining makes sure the line has been logged before the page is found empty, so the emptiness
    // means that it is waiting for the main thread.
    worker.join();
    EXPECT_TRUE(log->logList.empty()) << "nothing touched the page off the main thread";
    world.game.Frames(1);
    ASSERT_EQ(log->logList.size(), 1u);
    EXPECT_EQ(log->logList[0].log.message, "from a worker");
}

TEST(SDKLogPage, ColoursLinesByTypeAndCopiesOnlyRedactedText) {
    PagesWorld world;
    auto* log = OpenLog();
    world.game.Frames(1);
    log->OnClearClick();
    // Registered before the line is logged, because the stored text is already the masked one.
    engine::Log::RegisterSecret("Bearer-secret-token-123");
    engine::Log::Error("failed with Bearer-secret-token-123");
    engine::Log::Warning("slow");
    engine::Log::Info("fine");
    // No frame has passed since the three calls: lines from the main thread reach the page at
    // once.
    ASSERT_EQ(log->logList.size(), 3u);
    EXPECT_EQ(log->logList[0].text->GetColor(), engine::Color::red());
    EXPECT_EQ(log->logList[1].text->GetColor(), engine::Color::yellow());
    EXPECT_EQ(log->logList[2].text->GetColor(), engine::Color::white());
    // The order matters below: the log's copy is the first clipboard entry and the configuration's
    // copy the last.
    log->OnCopyClick();
    log->OnConfigCopyClick();
    world.game.Frames(1);
    ASSERT_FALSE(world.device->clipboard.empty());
    for (const auto& copied : world.device->clipboard) EXPECT_EQ(copied.find("Bearer-secret-token-123"), std::string::npos);
    // The line break directly after the stars shows that no tail of the secret is left.
    EXPECT_NE(world.device->clipboard.front().find("failed with ***\n"), std::string::npos);
    EXPECT_NE(world.device->clipboard.back().find("未登录或登陆失败"), std::string::npos);
}

// No secret is registered here; the values are recognised by their member names, email and phone.
TEST(SDKLogPage, PersonalValuesLoggedByAnyoneAreMaskedOnThePageAndInTheCopy) {
    PagesWorld world;
    auto* log = OpenLog();
    world.game.Frames(1);
    log->OnClearClick();
    engine::Log::Info(R"(上报事件：withdraw 属性：{"email":"ana@example.org","phone":"0812"})");
    ASSERT_EQ(log->logList.size(), 1u);
    EXPECT_EQ(log->logList[0].text->GetText().find("ana@example.org"), std::string::npos);
    // The kept message is masked too, not just the text on display, so a later copy has nothing to
    // reveal.
    EXPECT_NE(log->logList[0].log.message.find(R"("email":"***")"), std::string::npos);
    log->OnCopyClick();
    world.game.Step(0.5f);
    ASSERT_FALSE(world.device->clipboard.empty());
    EXPECT_EQ(world.device->clipboard.back().find("ana@example.org"), std::string::npos);
    EXPECT_EQ(world.device->clipboard.back().find("0812"), std::string::npos);
}

// The taps fall at 0, 0.1 and 0.2 seconds. The first two hide and show the list again; the third
// closes the page and also turns off the stored switch.
TEST(SDKLogPage, ThreeQuickTapsOnTheSwitchCloseThePageAndTwoToggleTheList) {
    PagesWorld world;
    engine::PlayerPrefs::SetInt(sdk::SDKGaming::LogOpenKey, 1);
    auto* log = OpenLog();
    world.game.Frames(1);
    auto* list = log->logRoot.Get();
    ASSERT_TRUE(list->ActiveSelf());
    log->OnSwitchClick();
    world.game.Step(0.1f);
    log->OnSwitchClick();
    EXPECT_TRUE(list->ActiveSelf()) << "toggled twice";
    world.game.Step(0.1f);
    log->OnSwitchClick();
    world.game.Frames(1);
    EXPECT_FALSE(SDKUIManager::Instance()->IsShow(SceneType::Log));
    // The default is 1, so a 0 can only have been written by the closing.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(sdk::SDKGaming::LogOpenKey, 1), 0);
}

// The second toast comes at 0.5 s. At 4.8 s the page is still running and at 5.4 s it has ended;
// had the second call restarted the five seconds, it would run beyond 5.5 s.
TEST(SDKToast, ASecondToastReplacesTheTextAndKeepsTheFirstTiming) {
    PagesWorld world;
    sdk::JQToastView::Show("first", false, 5);
    world.game.Step(0.5f);
    auto* toast = sdk::JQToastView::Instance.Get();
    ASSERT_NE(toast, nullptr);
    EXPECT_NEAR(toast->canvasGroup->Alpha(), 1.0f, 0.01f);
    sdk::JQToastView::Show("second", false, 5);
    EXPECT_EQ(toast->contentText->GetText(), "second");
    world.game.Step(4.3f);  // 4.8 s after the first
    EXPECT_TRUE(toast->running);
    world.game.Step(0.6f);  // out by 5.3 s
    EXPECT_FALSE(toast->running);
    EXPECT_NEAR(toast->canvasGroup->Alpha(), 0.0f, 0.01f);
    EXPECT_TRUE(SDKUIManager::Instance()->GetView(SceneType::Toast) != nullptr) << "the page stays for reuse";
}

// The dots change every half second: one, two, three, none, then again from the start. The
// countdown follows on a line of its own, which is why the fourth text has a line break straight
// after "loading".
TEST(SDKAdLoadPage, CyclesItsDotsWithTheCountdown) {
    PagesWorld world("ad never");
    sdk::AdModel::Play("Slot", sdk::AdType::reward, sdk::BannerType::size_smart);
    world.game.Frames(1);
    std::vector<std::string> texts;
    for (int i = 0; i < 4; ++i) {
        world.game.Step(0.5f);
        texts.push_back(world.game.FindText("SDKGaming/JQAdLoadView/Box/Text"));
    }
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0].substr(0, 11), "ad loading.");
    EXPECT_EQ(texts[1].substr(0, 12), "ad loading..");
    EXPECT_EQ(texts[2].substr(0, 13), "ad loading...");
    EXPECT_EQ(texts[3].substr(0, 11), "ad loading\n");
    // "ad loading" has no letter s, so finding one means that the countdown is there.
    EXPECT_NE(texts[3].find("s"), std::string::npos);
}

// At 10 seconds the page still waits; by 16 it has given up, closed and called loadFail. Another
// 16 seconds show that the failure is not repeated, and close is never called for an advert that
// did not play.
TEST(SDKAdLoadPage, AnAdvertTheDeviceNeverAnswersFailsWhenTheCountdownEnds) {
    PagesWorld world("ad never");
    int failed = 0, closed = 0;
    sdk::AdModel::Play("CashRainProp", sdk::AdType::reward, sdk::BannerType::size_smart,
                       sdk::AdCallbacks{{sdk::adCallbackType::loadFail, [&] { ++failed; }},
                                        {sdk::adCallbackType::close, [&] { ++closed; }}});
    world.game.Step(10.0f);
    EXPECT_TRUE(SDKUIManager::Instance()->IsShow(SceneType::AdLoad));
    EXPECT_EQ(failed, 0);
    world.game.Step(6.0f);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(closed, 0);
    EXPECT_FALSE(SDKUIManager::Instance()->IsShow(SceneType::AdLoad));
    world.game.Step(16.0f);
    EXPECT_EQ(failed, 1) << "once";
}

TEST(SDKPageShots, LoadingToastLogAndAdLoadAreReadable) {
    PagesWorld world("ad never", true);
    sdk::JQSDKCommon::ShowLoading();
    world.game.Step(0.2f);
    EXPECT_TRUE(world.game.Screenshot(PagesWorld::Shot("loading.png")));
    // Hidden before the next picture, so the loading page does not cover the toast.
    sdk::JQSDKCommon::HideLoading();

    sdk::JQToastView::Show("Withdrawal successful! It arrives within 3 days.", false, 5);
    world.game.Step(0.6f);
    EXPECT_TRUE(world.game.Screenshot(PagesWorld::Shot("toast.png")));

    auto* log = OpenLog();
    engine::Log::Error("a failed request: 500");
    engine::Log::Warning("a slow answer");
    // A line with colour markup in it, to see in the picture how the page draws such text.
    engine::Log::Info("<color=#0000FF>Slot OnShow</color>");
    world.game.Step(0.6f);
    (void)log;
    EXPECT_TRUE(world.game.Screenshot(PagesWorld::Shot("log.png")));
    // The log page would otherwise lie over the ad-loading page in the last picture.
    SDKUIManager::Instance()->DestroyView(SceneType::Log);

    sdk::AdModel::Play("Slot", sdk::AdType::reward, sdk::BannerType::size_smart);
    world.game.Step(1.1f);  // two dots and the countdown
    EXPECT_TRUE(world.game.Screenshot(PagesWorld::Shot("adload.png")));
}

} // namespace
