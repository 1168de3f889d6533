#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/resources/TemplateRegistration.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/UIBuilder.h"
#include "sdk/core/FrameConst.h"
#include "sdk/core/JQView.h"
#include "sdk/core/PageModelBase.h"
#include "sdk/core/SDKResConfig.h"
#include "sdk/core/SDKUIManager.h"
#include "sdk/core/TimeUtil.h"
#include "sdk/pages/BubbleModel.h"
#include "sdk/pages/FloatModel.h"
#include "sdk/pages/OfflineBoxModel.h"
#include "sdk/pages/PopupBoxModel.h"
#include "sdk/pages/SlotModel.h"
#include "sim/servers/SdkRoutes.h"
#include "sim/servers/Servers.h"
#include "tests/support/sim/ServerSession.h"
#include "tests/support/LogCapture.h"
#include "tests/support/NetWait.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
using sdk::SceneType;

// What is tested is whether a model opens its page, so every box is a plain page here.
engine::TemplateRegistration plainBoxPage("Tests/BoxModels/Page", [] {
    auto* root = engine::ui::MakeCanvasRoot("BoxPage");
    root->AddComponent<sdk::JQView>();
    return root;
});

struct Recorder : sdk::SDKViewLifeListener {
    std::vector<std::string> events;
    void OnShow() override { events.push_back("show"); }
    void OnOpen() override { events.push_back("open"); }
    void OnFail(const std::string& error) override { events.push_back("fail:" + error); }
    void OnHide() override { events.push_back("hide"); }
    void OnDestroy() override { events.push_back("destroy"); }
};

// One scene rule as the servers send it.
json Rules(const char* gameCode, int firstTimes, int lockTimes, int lockInterval, int maxPerDay) {
    return {{"gameCode", gameCode}, {"firstTimes", firstTimes}, {"lockTimes", lockTimes},
            {"lockInterval", lockInterval}, {"levelMaxPerRound", 1}, {"levelMaxPerDay", maxPerDay},
            {"firstInterstitial", 0}, {"screenInterstitial", 0}, {"doubles", 0}};
}

// Logged in against the stand-in servers with every box switch on; the enter-SDK configuration has
// the given scene rules (none: every model falls back to its built-in rules).
struct BoxWorld : testsupport::ServerSession {
    explicit BoxWorld(json rules = json::array()) : ServerSession({.scene = ""}) {
        json enter = sim::SdkRoutes::DefaultEnterSdk();
        enter["gameSceneConfigList"] = std::move(rules);
        Set("enter_sdk", enter);
        auto& switches = sdk::FrameConst::loginInfo->configDto.gameScenesMap;
        switches.Openbox__bubble = switches.Openbox__float = switches.Openbox__popup = 1;
        switches.Openbox__offline = switches.Slot = 1;
        for (auto& entry : sdk::SDKResConfig::Instance()->uiConfig) entry.view = "Tests/BoxModels/Page";
        game.Frames(2);
    }

    // One show through `show`; true when the page opened. The page is closed again at once.
    template <class Model, class ShowFn>
    bool Request(Model* model, ShowFn show) {
        auto listener = std::make_shared<Recorder>();
        show(listener);
        EXPECT_TRUE(testsupport::StepUntil(game, [&] { return !listener->events.empty(); }));
        const bool opened = sdk::SDKUIManager::Instance()->IsShow(model->sceneType);
        const std::vector<std::string> expected =
            opened ? std::vector<std::string>{"show", "open"} : std::vector<std::string>{"fail:"};
        EXPECT_EQ(listener->events, expected);
        if (opened) {
            model->DestroyView();
            game.Frames(1);
        }
        return opened;
    }
};

// A request of the pacing table: seconds waited before it, whether the page opens, and whether its
// reward is paid (what the reward dialog does: lastShowTime now, today's count + 1).
struct Step {
    float wait;
    bool opens;
    bool paid = false;
};

template <class Model, class ShowFn>
void Play(BoxWorld& world, Model* model, const std::vector<Step>& steps, ShowFn show) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("request " + std::to_string(i + 1));
        if (steps[i].wait > 0) world.game.Step(steps[i].wait);
        EXPECT_EQ(world.Request(model, show), steps[i].opens);
        if (steps[i].paid) {
            model->lastShowTime = engine::Clock::UtcNowMilliseconds();
            model->SetCurrentLevel(model->currentLevel() + 1);
        }
    }
}

TEST(BoxPageModels, BubbleWithoutAServerEntryOpensEveryFifthRequestOnceThirtySecondsHavePassed) {
    BoxWorld world;
    auto* bubble = sdk::BubbleModel::Instance();
    // 5 opens; 6 to 9 are counted out; 10 has the count but not the interval; being counted, the
    // first request after 30 s opens.
    Play(world, bubble,
         {{0, false}, {0, false}, {0, false}, {0, false}, {0, true, true}, {1, false}, {1, false}, {1, false},
          {1, false}, {1, false}, {30, true, true}, {0, false}},
         [&](auto listener) { bubble->Show(engine::Vector3{1, 2, 3}, listener); });
    EXPECT_EQ(bubble->showPos, (engine::Vector3{1, 2, 3}));
    EXPECT_EQ(bubble->SceneConfig->levelMaxPerDay, -1) << "no daily cap without a server entry";
}

TEST(BoxPageModels, FloatWithoutAServerEntryOpensTheSecondRequestThenEverySecondAfterThirtySeconds) {
    BoxWorld world;
    auto* floatBox = sdk::FloatModel::Instance();
    const std::vector<engine::Vector3> path = {{0, 0, 0}, {100, 200, 0}};
    Play(world, floatBox, {{0, false}, {0, true, true}, {5, false}, {5, false}, {25, true, true}, {1, false}, {1, false}},
         [&](auto listener) { floatBox->Show(path, listener); });
    EXPECT_EQ(floatBox->paths, path);
    // A plain show flies the page's own path.
    world.game.Step(31);
    EXPECT_TRUE(world.Request(floatBox, [&](auto listener) { floatBox->Show(listener); }));
    EXPECT_FALSE(floatBox->paths);
}

TEST(BoxPageModels, PopupWithAServerEntryFollowsItsFirstCountIntervalAndDailyCap) {
    BoxWorld world(json::array({Rules("Openbox__popup", 1, 2, 10, 2)}));
    auto* popup = sdk::PopupBoxModel::Instance();
    EXPECT_TRUE(popup->isLoading);
    popup->source = SceneType::Slot;
    // 1 opens as the first; 2 is under the lock count; 3 is within 10 s; 4 opens and reaches the cap
    // of 2; later requests are refused by the cap however long the wait, and count nothing.
    Play(world, popup, {{0, true, true}, {0, false}, {2, false}, {9, true, true}, {11, false}, {60, false}},
         [&](auto listener) { popup->ShowWithoutLoading(listener); });
    EXPECT_FALSE(popup->isLoading);
    EXPECT_EQ(popup->source, SceneType::PopupBox);
    EXPECT_EQ(popup->SceneConfig->levelMaxPerDay, 2);
}

TEST(BoxPageModels, OfflineBoxOpensOnlyAfterItsIntervalAway) {
    BoxWorld world(json::array({Rules("Openbox__offline", 0, 0, 30, 2)}));
    auto* offline = sdk::OfflineBoxModel::Instance();
    testsupport::LogCapture log;
    auto awayFor = [&](int seconds) {
        const auto now = engine::Clock::UtcNowMilliseconds();
        const auto at = [&](std::int64_t ms) {
            return sdk::TimeUtil::ToInvariantText(engine::DateTime::FromUnixMilliseconds(ms, engine::Clock::UtcOffsetMinutes()));
        };
        engine::PlayerPrefs::SetString(sdk::FrameConst::SDK_GAME_PAUSE_TIME, at(now - seconds * 1000));
        engine::PlayerPrefs::SetString(sdk::FrameConst::SDK_GAME_START_TIME, at(now));
        engine::PlayerPrefs::DeleteKey(sdk::FrameConst::SDK_GAME_RESUME_TIME);
    };
    const auto show = [&](auto listener) { offline->AutoShow(listener); };
    // A device without a stored focus loss stores one now and is refused.
    engine::PlayerPrefs::DeleteKey(sdk::FrameConst::SDK_GAME_PAUSE_TIME);
    EXPECT_FALSE(world.Request(offline, show));
    EXPECT_FALSE(engine::PlayerPrefs::GetString(sdk::FrameConst::SDK_GAME_PAUSE_TIME, "").empty());
    struct Case {
        int away;
        bool opens;
    };
    // 29 s away is refused and logged; 30 s opens; the daily cap of 2 then refuses however long
    // the player was away.
    for (const Case c : {Case{29, false}, Case{30, true}, Case{0, false}, Case{3600, true}, Case{3600, false}}) {
        SCOPED_TRACE(c.away);
        awayFor(c.away);
        const bool opened = world.Request(offline, show);
        EXPECT_EQ(opened, c.opens);
        if (opened) offline->SetCurrentLevel(offline->currentLevel() + 1);
    }
    EXPECT_EQ(log.Count("离线时间：29，配置间隔时间：30"), 1);
}

TEST(BoxPageModels, OfflineTimeRunsFromTheLastFocusLossToTheReturnThatFollowedIt) {
    BoxWorld world;
    const std::int64_t request = 1767272400000;  // whole seconds
    engine::Clock::SetFixed(request);
    const auto before = [&](std::int64_t seconds) {
        return sdk::TimeUtil::ToInvariantText(
            engine::DateTime::FromUnixMilliseconds(request - seconds * 1000, engine::Clock::UtcOffsetMinutes()));
    };
    struct Case {
        const char* name;
        std::int64_t pause, start;  // seconds before the request
        std::optional<std::int64_t> resume;
        double offline;
    };
    const Case cases[] = {
        {"away before this run", 1000, 400, std::nullopt, 600},
        {"a trip to the host within the run", 300, 900, 250, 50},
        {"the return of an earlier trip does not count", 300, 900, 350, 300},
        {"still away at the request", 100, 900, std::nullopt, 100},
        {"a focus loss stored ahead of the clock", -4000, 900, std::nullopt, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::PlayerPrefs::SetString(sdk::FrameConst::SDK_GAME_PAUSE_TIME, before(c.pause));
        engine::PlayerPrefs::SetString(sdk::FrameConst::SDK_GAME_START_TIME, before(c.start));
        if (c.resume) {
            engine::PlayerPrefs::SetString(sdk::FrameConst::SDK_GAME_RESUME_TIME, before(*c.resume));
        } else {
            engine::PlayerPrefs::DeleteKey(sdk::FrameConst::SDK_GAME_RESUME_TIME);
        }
        EXPECT_EQ(sdk::OfflineBoxModel::GetOfflineTime(), c.offline);
    }
    engine::PlayerPrefs::SetString(sdk::FrameConst::SDK_GAME_PAUSE_TIME, "yesterday");
    EXPECT_EQ(sdk::OfflineBoxModel::GetOfflineTime(), 0) << "an unreadable time starts afresh";
    EXPECT_EQ(engine::PlayerPrefs::GetString(sdk::FrameConst::SDK_GAME_PAUSE_TIME, ""), before(0));

    // The host object stores both ends of a trip away.
    engine::Runtime::SendApplicationFocus(false);
    world.game.Step(45);
    engine::Runtime::SendApplicationFocus(true);
    world.game.Step(10);
    EXPECT_NEAR(sdk::OfflineBoxModel::GetOfflineTime(), 45, 1);
}

TEST(BoxPageModels, SlotDrawsItsAwardsAtEveryAnswerAndOpensUntilItsDailyCap) {
    BoxWorld world(json::array({Rules("Slot", 0, 0, 0, 3)}));
    auto* slot = sdk::SlotModel::Instance();
    EXPECT_TRUE(slot->IsAward());
    std::set<int> drawn;
    const auto show = [&](auto listener) {
        slot->awardId = 0;
        slot->Show(listener);
    };
    // firstTimes 0 never matches and lock count 0 always passes: each request opens until the cap,
    // provided a moment has passed since the last reward.
    const std::vector<Step> steps = {{0, true, true}, {1, true, true}, {0, false}, {1, true, true}, {1, false}, {1, false}};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("request " + std::to_string(i + 1));
        Play(world, slot, {steps[i]}, show);
        ASSERT_EQ(slot->slotConfig.awards.size(), 9u);
        for (int id = 1; id <= 9; ++id) EXPECT_EQ(slot->slotConfig.awards[id - 1].id, std::to_string(id));
        EXPECT_GE(slot->awardId, 1) << "drawn even when the page stays shut";
        EXPECT_LE(slot->awardId, 9);
        drawn.insert(slot->awardId);
    }
    for (int i = 0; i < 40; ++i) {
        world.Request(slot, show);
        drawn.insert(slot->awardId);
    }
    EXPECT_GT(drawn.size(), 3u) << "a fresh draw at every answer";
}

// The pop-up box, the offline box and the slot by their built-in rules: 5, 5, 30 s; 0, 0, 30 s;
// 0, 0, 0 s; none capped.
TEST(BoxPageModels, PopupOfflineAndSlotWithoutAServerEntryPaceByTheirBuiltInRules) {
    {
        SCOPED_TRACE("pop-up box without a server entry");
        sdk::PageModelBase::ResetForTests();
        BoxWorld world;
        auto* popup = sdk::PopupBoxModel::Instance();
        Play(world, popup,
             {{0, false}, {0, false}, {0, false}, {0, false}, {0, true, true}, {1, false}, {1, false}, {1, false},
              {1, false}, {1, false}, {30, true, true}},
             [&](auto listener) { popup->ShowWithLoading(listener); });
        EXPECT_EQ(popup->SceneConfig->levelMaxPerDay, -1);
    }
    {
        SCOPED_TRACE("offline box without a server entry, an hour away");
        sdk::PageModelBase::ResetForTests();
        BoxWorld world;
        auto* offline = sdk::OfflineBoxModel::Instance();
        const auto at = [](std::int64_t ms) {
            return sdk::TimeUtil::ToInvariantText(engine::DateTime::FromUnixMilliseconds(ms, engine::Clock::UtcOffsetMinutes()));
        };
        engine::PlayerPrefs::SetString(sdk::FrameConst::SDK_GAME_PAUSE_TIME, at(engine::Clock::UtcNowMilliseconds() - 3600000));
        engine::PlayerPrefs::SetString(sdk::FrameConst::SDK_GAME_START_TIME, at(engine::Clock::UtcNowMilliseconds()));
        // No first count and no lock count: only the 30 s since the last reward hold it back.
        Play(world, offline, {{0, true, true}, {1, false}, {10, false}, {20, true, true}, {0, false}, {31, true, true}},
             [&](auto listener) { offline->AutoShow(listener); });
        EXPECT_EQ(offline->SceneConfig->levelMaxPerDay, -1);
    }
    {
        SCOPED_TRACE("slot without a server entry");
        sdk::PageModelBase::ResetForTests();
        BoxWorld world;
        auto* slot = sdk::SlotModel::Instance();
        Play(world, slot, {{0, true, true}, {1, true, true}, {1, true, true}, {1, true, true}, {1, true, true}, {1, true, true}},
             [&](auto listener) { slot->Show(listener); });
        EXPECT_EQ(slot->SceneConfig->levelMaxPerDay, -1);
    }
}

TEST(BoxPageModels, BubbleAndFloatWithAServerEntryFollowItsCountsIntervalAndDailyCap) {
    BoxWorld world(json::array({Rules("Openbox__bubble", 2, 3, 10, 2), Rules("Openbox__float", 1, 1, 5, 1)}));
    auto* bubble = sdk::BubbleModel::Instance();
    // 2 is the first count; 3 and 4 are under the lock count of 3; 5 is within 10 s; 6 opens and
    // reaches the cap of 2, which refuses 7 however long the wait.
    Play(world, bubble, {{0, false}, {0, true, true}, {0, false}, {0, false}, {2, false}, {9, true, true}, {60, false}},
         [&](auto listener) { bubble->Show(engine::Vector3{0, 0, 0}, listener); });
    auto* floatBox = sdk::FloatModel::Instance();
    Play(world, floatBox, {{0, true, true}, {60, false}}, [&](auto listener) { floatBox->Show(listener); });
    EXPECT_EQ(floatBox->SceneConfig->levelMaxPerDay, 1);
}

TEST(BoxPageModels, ARefusedShowFailsAtOnceAndKeepsTheModelsData) {
    BoxWorld world;
    auto* bubble = sdk::BubbleModel::Instance();
    bubble->showPos = {7, 7, 0};
    auto listener = std::make_shared<Recorder>();

    // The switch off: refused inside the call, nothing asked of the servers.
    sdk::FrameConst::loginInfo->configDto.gameScenesMap.Openbox__bubble = 0;
    bubble->Show(engine::Vector3{1, 1, 0}, listener);
    EXPECT_EQ(listener->events, std::vector<std::string>{"fail:"});
    EXPECT_EQ(bubble->showPos, (engine::Vector3{7, 7, 0}));
    EXPECT_EQ(sim::Servers::HitCount("POST", sim::SdkRoutes::EnterSdkPath), 0);
    sdk::FrameConst::loginInfo->configDto.gameScenesMap.Openbox__bubble = 1;

    // The page already open.
    sdk::SDKUIManager::Instance()->ShowView(SceneType::BubbleBox, nullptr);
    listener->events.clear();
    bubble->Show(engine::Vector3{2, 2, 0}, listener);
    EXPECT_EQ(listener->events, std::vector<std::string>{"fail:"});
    EXPECT_EQ(bubble->showPos, (engine::Vector3{7, 7, 0}));
    bubble->Remove();
    world.game.Frames(1);

    // No configuration: the servers fail.
    sim::Servers::SetFault("POST", sim::SdkRoutes::EnterSdkPath, sim::Fault::Status(500));
    listener->events.clear();
    sdk::FloatModel::Instance()->Show(listener);
    EXPECT_TRUE(testsupport::StepUntil(world.game, [&] { return !listener->events.empty(); }));
    EXPECT_EQ(listener->events, std::vector<std::string>{"fail:"});
}

TEST(BoxPageModels, AnAnswerForAModelThatWasForgottenIsDropped) {
    BoxWorld world;
    auto listener = std::make_shared<Recorder>();
    sdk::BubbleModel::Instance()->Show(listener);
    sdk::BubbleModel::SetInstance(nullptr);
    EXPECT_TRUE(testsupport::StepUntil(world.game, [] { return !sdk::EnterSDKConfigManager::Instance()->isLoading; }));
    world.game.Frames(2);
    EXPECT_TRUE(listener->events.empty());
    EXPECT_FALSE(sdk::SDKUIManager::Instance()->IsShow(SceneType::BubbleBox));
}

} // namespace
