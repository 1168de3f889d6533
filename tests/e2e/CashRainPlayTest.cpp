#include "app/Launcher.h"
#include "app/Options.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"
#include "framework/UIComponent.h"
#include "games/cashrain/CashRainComponent.h"
#include "games/cashrain/UICashRain.h"
#include "games/cashrain/UICashRainGameOver.h"
#include "games/cashrain/UICashRainGameProp.h"
#include "games/shell/UITryAgain.h"
#include "sdk/core/JQToastView.h"
#include "sdk/core/SDKTool.h"
#include "sim/servers/CashRainRoutes.h"
#include "sim/servers/Servers.h"
#include "tests/support/LogCapture.h"
#include "tests/support/NetPacing.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using sim::CashRainRoutes;
constexpr const char* kConfigPath = "/overseas_game_service/api/game/config";

// Screen points of the phone (720 x 1280: canvas units are pixels, the origin at the centre).
constexpr const char* kPropStart = "tap 360 370\n";   // the prop screen's start
constexpr const char* kMaskStart = "tap 360 560\n";   // the start mask's button
constexpr const char* kRetry = "tap 360 425\n";       // the retry dialog's button

// A slow rain whose items come one at a time: each kind falls 1380 units (from 50 above the top
// edge to 50 below the bottom one) in 20 s, the bomb every 5 s, the note every 7.5 s, the big note
// after 13 s, the gold bar never.
nlohmann::json SlowRain(int gameTime) {
    auto config = CashRainRoutes::DefaultConfig();
    config["game_time"] = gameTime;
    const double pauses[] = {7.5, 13, 100, 5};
    for (int k = 0; k < 4; ++k) {
        auto& kind = config["CashRainObjectData"][static_cast<std::size_t>(k)];
        kind["FallTime"] = 20;
        for (const char* bound : {"refresh_interval1", "refresh_interval2", "speed_interval1", "speed_interval2"}) kind[bound] = pauses[k];
    }
    return config;
}
constexpr float kSpeed = 1380.0f / 20;
constexpr float kTapSeconds = 2.0f / 45;  // a tap is a frame down and a frame up

// Taps across the play area's width, following an item that falls through height `y` (canvas
// units) when the first tap goes down: wherever the item is across, one of the taps lands on it.
std::string Sweep(float y) {
    std::string script;
    for (int i = 0; i < 15; ++i) script += fmt::format("tap {} {}\n", 360 - 315 + 45 * i, 640 + y - kSpeed * kTapSeconds * i);
    return script;
}
constexpr float kSweepSeconds = 15 * kTapSeconds;

// What the player saw, frame by frame.
struct Seen {
    std::vector<std::string> countDown, scores, pops, toasts, times;
    std::set<std::string> propCounts, maskCounts;
    std::vector<std::string> results;  // the result's score each time it opened
    bool againShown = false, retry = false, playing = false;
    bool shieldMarked = true, goldMarked = true;  // the prop screen's advert marks, as last seen
    bool shieldOn = false, goldOn = false;        // the boosts, as last seen
    int mostItems = 0;

    static void Push(std::vector<std::string>& list, const std::string& text) {
        if (!text.empty() && (list.empty() || list.back() != text)) list.push_back(text);
    }
    void Look() {
        if (auto* toast = sdk::JQToastView::Instance.Get(); toast && toast->contentText && toast->GetGameObject()->ActiveInHierarchy())
            Push(toasts, toast->contentText->GetText());
        retry = retry || static_cast<bool>(games::UITryAgain::Instance);
        if (auto* prop = games::UICashRainGameProp::Instance.Get(); prop && prop->CountTxt) {
            propCounts.insert(prop->CountTxt->GetText());
            auto marked = [](const engine::Ref<engine::GameObject>& icon) {
                auto* mark = icon ? icon->GetTransform()->Find("Image1") : nullptr;
                return mark && mark->GetGameObject()->ActiveSelf();
            };
            shieldMarked = marked(prop->Icon0);
            goldMarked = marked(prop->Icon1);
        }
        auto* result = games::UICashRainGameOver::Instance.Get();
        if (result && result != lastResult_ && result->GradeTxt) {
            results.push_back(result->GradeTxt->GetText());
            againShown = result->AgainBtn && result->AgainBtn->ActiveSelf();
        }
        lastResult_ = result;
        if (auto* rain = games::CashRainComponent::Instance.Get()) {
            playing = playing || rain->isGaming;
            shieldOn = rain->isProtect;
            goldOn = rain->isGold;
        }
        auto* screen = games::UICashRain::Instance.Get();
        if (!screen) return;
        if (screen->startMask && screen->startMask->ActiveSelf() && screen->CountTxt && !screen->CountTxt->GetText().empty())
            maskCounts.insert(screen->CountTxt->GetText());
        if (screen->cdTxt && screen->cdTxt->GetGameObject()->ActiveInHierarchy()) Push(countDown, screen->cdTxt->GetText());
        if (screen->TimeTxt && screen->TimeTxt->GetGameObject()->ActiveInHierarchy()) Push(times, screen->TimeTxt->GetText());
        if (screen->GradeTxt) Push(scores, screen->GradeTxt->GetText());
        // The pieces under the play area: score pops have a text, falling items do not.
        std::set<const engine::GameObject*> popsNow;
        int items = 0;
        if (auto* area = screen->TweenParent.Get()) {
            for (int i = 0; i < area->ChildCount(); ++i) {
                auto* piece = area->GetChild(i)->GetGameObject();
                if (!piece->ActiveSelf()) continue;
                auto* text = piece->GetTransform()->Find("Text");
                if (!text) {
                    items += piece->GetTransform()->Find("0") ? 1 : 0;
                    continue;
                }
                popsNow.insert(piece);
                if (!popsBefore_.count(piece)) pops.push_back(text->GetGameObject()->GetComponent<engine::Text>()->GetText());
            }
        }
        popsBefore_ = popsNow;
        mostItems = std::max(mostItems, items);
    }

private:
    const games::UICashRainGameOver* lastResult_ = nullptr;
    std::set<const engine::GameObject*> popsBefore_;
};

// The program as the player runs it, against the stand-in servers in this process, with the
// frames waiting for the network (so the script's waits are game time on any machine) and an eye
// on the screens at the end of every frame.
class CashRainPlay : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sim::Servers::Start());
        sim::Servers::ClearRequests();
        sim::Servers::GetAccount().Reset();
    }
    void TearDown() override {
        sim::Servers::ClearFaults();
        sim::Servers::Stop();
    }
    void Configure(const nlohmann::json& config) {
        sim::Servers::GetAccount().With([&](sim::Account::Data& data) { data.values["config_money_rain"] = config; });
    }
    nlohmann::json Event() {
        return sim::Servers::GetAccount().With([](sim::Account::Data& data) { return data.values["money_rain"]; });
    }
    // Runs the script; `eachFrame` runs at the start of every frame, as a tool on the device would.
    int Run(const std::string& script, std::vector<std::string> extra = {}, std::function<void()> eachFrame = {}) {
        std::ofstream(dir.Path() / "script.txt") << script;
        std::vector<std::string> args = {"--headless", "--game", "cashrain", "--data", (dir.Path() / "data").string(),
                                         "--server", sim::Servers::BaseUrl(), "--script", (dir.Path() / "script.txt").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        auto options = app::Options::Parse(args);
        EXPECT_TRUE(options) << options.error();
        if (!options) return -1;
        testsupport::NetPacedFrames paced;
        // Both hooks go with the frame loop's reset at the end of the run.
        engine::Runtime::AddHook(engine::FramePhase::EndOfFrame, [this] { seen.Look(); });
        if (eachFrame) engine::Runtime::AddHook(engine::FramePhase::FrameStart, eachFrame);
        return app::Launcher::Run(*options);
    }
    std::string DeviceScript(const std::string& text) {
        std::ofstream(dir.Path() / "device.txt") << text;
        return (dir.Path() / "device.txt").string();
    }

    testsupport::TempDir dir;
    testsupport::LogCapture log;
    Seen seen;
};

// The whole path: the prop screen's free start, the count-down with its previews, items falling,
// four taps (a bomb on 0 stays 0, a note, a bomb on 10 drops to 0, a big note), the timer running
// out, the upload the service takes, and the result with "again".
TEST_F(CashRainPlay, APlayByTapsScoresByKindAndTheServiceTakesTheUpload) {
    Configure(SlowRain(20));
    // Each sweep meets its item 3.5 s after it began to fall, at 448 units above the centre.
    struct Target { float spawned; };
    const Target targets[] = {{5}, {7.5f}, {10}, {13}};
    constexpr float kLead = 3.5f;
    constexpr float kPlayStartsAfterTap = 4 + 2.0f / 45;  // the count-down, then the play request's frame
    std::string script = "wait 3\n";
    script += kPropStart;
    float at = -kPlayStartsAfterTap;  // play time at the script's present step
    for (const auto& target : targets) {
        const float sweepAt = target.spawned + kLead;
        script += fmt::format("wait {}\n", sweepAt - at);
        script += Sweep(690 - kSpeed * kLead);
        at = sweepAt + kSweepSeconds;
    }
    script += fmt::format("wait {}\n", 20 - at + 2);
    ASSERT_EQ(Run(script), 0);

    EXPECT_EQ(seen.propCounts, std::set<std::string>{"3/3"});
    EXPECT_EQ(seen.countDown, (std::vector<std::string>{"3", "2", "1", "0"}));
    EXPECT_GE(seen.mostItems, 2) << "items fall side by side";
    EXPECT_EQ(seen.scores, (std::vector<std::string>{"0", "10", "0", "30"})) << "by kind, never below 0";
    // Each tap pops its points where the item was.
    EXPECT_EQ(seen.pops, (std::vector<std::string>{"-50", "+10", "-50", "+30"}));
    ASSERT_FALSE(seen.times.empty());
    EXPECT_EQ(seen.times.front(), "20");
    EXPECT_EQ(seen.times.back(), "0") << "the timer ran out";
    EXPECT_EQ(sim::Servers::HitCount("POST", CashRainRoutes::UploadPath), 1);
    EXPECT_EQ(Event()["lastScore"], 30) << "the service took the score";
    EXPECT_EQ(seen.results, std::vector<std::string>{"30"});
    EXPECT_TRUE(seen.againShown) << "two plays are left";
    EXPECT_FALSE(seen.retry);
}

// A tool on the device that writes a score into the running play: the service refuses the upload,
// and the player gets the retry dialog, never the result; a retry is refused again.
TEST_F(CashRainPlay, AForgedScoreIsRefusedAndTheClientShowsTheFailureNotAResult) {
    auto config = CashRainRoutes::DefaultConfig();
    config["game_time"] = 2;
    Configure(config);
    const std::string script = std::string("wait 3\n") + kPropStart + "wait 8\n" + kRetry + "wait 2\n";
    ASSERT_EQ(Run(script, {}, [] {
        if (auto* rain = games::CashRainComponent::Instance.Get(); rain && rain->isGaming) rain->grade = 1'000'000;
    }), 0);
    EXPECT_TRUE(seen.playing);
    EXPECT_TRUE(seen.retry);
    EXPECT_TRUE(seen.results.empty()) << "no result for a refused score";
    EXPECT_EQ(sim::Servers::HitCount("POST", CashRainRoutes::UploadPath), 2) << "the retry uploads again";
    EXPECT_EQ(log.Count("结束游戏失败</color> 返回结果=the score is not possible in this play"), 2);
    EXPECT_FALSE(Event().contains("lastScore"));
}

// Both boosts bought on the prop screen: each icon drops its advert marks as soon as its advert
// closes with the reward, and the boosts are on for the next play.
TEST_F(CashRainPlay, ABoostsIconSaysItIsOnOnceItsAdvertClosesWithTheReward) {
    const std::string shot = (dir.Path() / "boosts.png").string();
    const std::string script = "wait 3\ntap 220 680\nwait 3\ntap 500 680\nwait 3\nshot " + shot + "\n";
    ASSERT_EQ(Run(script), 0);
    EXPECT_FALSE(seen.shieldMarked);
    EXPECT_FALSE(seen.goldMarked);
    EXPECT_TRUE(seen.shieldOn);
    EXPECT_TRUE(seen.goldOn);
    EXPECT_FALSE(seen.playing);
}

// A later play of the event: the prop screen's start asks for a "CashRainPlay" advert, and so does
// the start mask's button once the prop screen has closed; an advert closed before its reward
// starts nothing either way.
TEST_F(CashRainPlay, TheStartMaskAsksForTheSameAdvertAsThePropScreen) {
    CashRainRoutes::SetEvent(sim::Servers::GetAccount(), CashRainRoutes::EventState::Open);
    sim::Servers::GetAccount().With([](sim::Account::Data& data) { data.values["money_rain"]["playTimes"] = 1; });
    const std::string script = std::string("wait 3\n") + kPropStart + "wait 2\n" + kMaskStart + "wait 2\n";
    ASSERT_EQ(Run(script, {"--device-script", DeviceScript("ad CashRainPlay closed\n")}), 0);
    EXPECT_EQ(seen.propCounts, std::set<std::string>{"2/3"});
    EXPECT_EQ(seen.maskCounts, std::set<std::string>{"Plays left: 2/3"});
    EXPECT_EQ(log.Count("CashRainPlay"), 2) << "an advert for each start";
    EXPECT_TRUE(seen.countDown.empty()) << "no reward, no play";
    EXPECT_EQ(sim::Servers::HitCount("POST", CashRainRoutes::PlayPath), 0);
}

// The event's windows as the device script sets them, and what the screens show: the toast, the
// start mask's plays, the prop screen, and whether a start reaches the service.
struct WindowCase {
    const char* word;
    const char* toast;       // "" for none
    const char* maskCount;   // the start mask's line under the prop screen, or alone
    const char* propCount;   // "" when the prop screen never opens
    int plays;               // play requests after tapping both starts
};

void PrintTo(const WindowCase& c, std::ostream* out) { *out << "money-rain " << c.word; }

class CashRainWindows : public CashRainPlay, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(CashRainWindows, TheScreensShowTheEventsWindow) {
    const WindowCase c = GetParam();
    const std::string script = std::string("wait 3\n") + kMaskStart + "wait 0.5\n" + kPropStart + "wait 5\n";
    ASSERT_EQ(Run(script, {"--device-script", DeviceScript(std::string("money-rain ") + c.word + "\n")}), 0);
    EXPECT_EQ(seen.toasts, std::string(c.toast).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.toast});
    EXPECT_EQ(seen.maskCounts, std::set<std::string>{c.maskCount});
    EXPECT_EQ(seen.propCounts, std::string(c.propCount).empty() ? std::set<std::string>{} : std::set<std::string>{c.propCount});
    EXPECT_EQ(sim::Servers::HitCount("POST", CashRainRoutes::PlayPath), c.plays);
    EXPECT_EQ(seen.playing, c.plays > 0);
}

INSTANTIATE_TEST_SUITE_P(Events, CashRainWindows,
                         ::testing::Values(WindowCase{"closed", "The event time is up.", "No plays left", "", 0},
                                           WindowCase{"later", "The event time is up.", "No plays left", "", 0},
                                           WindowCase{"long", "", "Plays left: 3/3", "3/3", 1},
                                           WindowCase{"no-plays", "", "No plays left", "", 0}),
                         [](const auto& info) { return std::string(info.param.word == std::string("no-plays") ? "noplays" : info.param.word); });

// Each request of a play failing, each way a request fails: the retry dialog shows (over the
// loading page where it is up), and its button sends the request again, which succeeds.
enum class Request { State, Config, Play, Upload };
enum class Failure { Status500, TimeOut, Malformed, Dropped };
struct FaultCase { Request request; Failure failure; };

void PrintTo(const FaultCase& c, std::ostream* out) { *out << "request " << static_cast<int>(c.request) << ", failure " << static_cast<int>(c.failure); }

class CashRainFaults : public CashRainPlay, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(CashRainFaults, TheRetryDialogSendsTheFailedRequestAgain) {
    const FaultCase c = GetParam();
    auto config = CashRainRoutes::DefaultConfig();
    config["game_time"] = 2;
    Configure(config);
    sdk::SDKTool::PostTimeoutSeconds = 1;
    sdk::SDKTool::GetTimeoutSeconds = 1;
    sim::Fault fault = c.failure == Failure::Status500 ? sim::Fault::Status(500)
                       : c.failure == Failure::TimeOut ? sim::Fault::Delay(2500)
                       : c.failure == Failure::Malformed ? sim::Fault::MalformedJson()
                                                          : sim::Fault::DropConnection();
    const char* failureLine = "";
    std::string method = "POST", path;  // the faulty route (the configuration's has a route of its own)
    std::string script = "wait 3\n";
    switch (c.request) {
        case Request::State:
            method = "GET", path = CashRainRoutes::StatePath, failureLine = "主界面</color> 返回结果=";
            script += std::string(kRetry) + "wait 1\n" + kPropStart + "wait 8\n";
            break;
        case Request::Config:
            failureLine = "游戏配置数据失败</color> 返回结果=";
            script += std::string(kRetry) + "wait 1\n" + kPropStart + "wait 8\n";
            break;
        case Request::Play:
            path = CashRainRoutes::PlayPath, failureLine = "开始游戏失败</color> 返回结果=";
            script += std::string(kPropStart) + "wait 5\n" + kRetry + "wait 4\n";
            break;
        case Request::Upload:
            path = CashRainRoutes::UploadPath, failureLine = "结束游戏失败</color> 返回结果=";
            script += std::string(kPropStart) + "wait 7\n" + kRetry + "wait 2\n";
            break;
    }
    // The configuration's path also serves the SDK's own configuration at login: only the cash
    // rain's request fails, through a route of its own.
    // The request fails until the player has seen the retry dialog, however often the transport
    // tries it (a connection dropped before the answer may be tried once more on a new one).
    const sim::RouteHandler original = sim::RouteTable::Find("POST", kConfigPath);
    auto recovered = std::make_shared<std::atomic<bool>>(false);
    auto recover = [recovered, method, path] {
        if (!games::UITryAgain::Instance || recovered->exchange(true)) return;
        if (!path.empty()) sim::Servers::ClearFault(method, path);
    };
    if (c.request == Request::Config) {
        sim::Servers::Route("POST", kConfigPath, [original, recovered, c](const sim::ServerRequest& request, sim::Account& account) {
            if (request.body.find("money_rain") == std::string::npos || *recovered) return original(request, account);
            switch (c.failure) {
                case Failure::Status500: return sim::ServerReply::Text(500, "internal error");
                case Failure::TimeOut: std::this_thread::sleep_for(std::chrono::milliseconds(2500)); return original(request, account);
                case Failure::Malformed: {
                    sim::ServerReply cut = original(request, account);
                    cut.body.resize(cut.body.size() / 2);
                    return cut;
                }
                case Failure::Dropped: break;  // not played: the start-up tests drop the state request
            }
            return original(request, account);
        });
    } else {
        sim::Servers::SetFault(method, path, fault);
    }
    const int code = Run(script, {}, recover);
    if (c.request == Request::Config) sim::Servers::Route("POST", kConfigPath, original);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(log.Count(failureLine), 1) << "only the faulty answer failed";
    EXPECT_TRUE(seen.retry);
    EXPECT_EQ(seen.results.size(), 1u) << "the retried request let the play reach its result";
    EXPECT_TRUE(seen.playing);
    if (c.request == Request::Upload) {
        EXPECT_GE(sim::Servers::HitCount("POST", CashRainRoutes::UploadPath), 2) << "the retry uploads again";
    } else {
        EXPECT_EQ(sim::Servers::HitCount("POST", CashRainRoutes::UploadPath), 1);
    }
    EXPECT_TRUE(Event().contains("lastScore"));
}

std::string FaultName(const ::testing::TestParamInfo<FaultCase>& info) {
    static const char* const requests[] = {"State", "Config", "Play", "Upload"};
    static const char* const failures[] = {"Status500", "TimeOut", "Malformed", "Dropped"};
    return std::string(requests[static_cast<int>(info.param.request)]) + failures[static_cast<int>(info.param.failure)];
}

// The start-up's 500, malformed and dropped answers are played in the start-up tests.
INSTANTIATE_TEST_SUITE_P(Requests, CashRainFaults,
                         ::testing::Values(FaultCase{Request::State, Failure::TimeOut}, FaultCase{Request::Config, Failure::TimeOut},
                                           FaultCase{Request::Play, Failure::Status500}, FaultCase{Request::Play, Failure::TimeOut},
                                           FaultCase{Request::Play, Failure::Malformed}, FaultCase{Request::Play, Failure::Dropped},
                                           FaultCase{Request::Upload, Failure::Status500}, FaultCase{Request::Upload, Failure::TimeOut},
                                           FaultCase{Request::Upload, Failure::Malformed}, FaultCase{Request::Upload, Failure::Dropped}),
                         FaultName);

} // namespace
