/*
 * Checks the rules that decide when a page may appear and when an interstitial follows, and the
 * stored values behind the pages: coin balance, show rate and newcomer counters. The pacing tests
 * use a model without a page; its counters live in the object, so each expectation depends on the
 * calls made before it. The stored values go through static setters into PlayerPrefs and are
 * announced to static listeners, which the tests must detach before their locals go away.
 */
#include "engine/testing/Harness.h"
#include "sdk/core/EnterSDKConfigManager.h"
#include "sdk/core/ViewModel.h"
#include "sdk/core/JQCurrencyMallModel.h"
#include "sdk/core/PlayerInfo.h"
#include "sdk/extends/JQNewcomerWelfareEntrance.h"
#include "sdk/extends/JQNewcomerWelfareTaskModel.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/Culture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace sdk;

// The pacing rules alone: the model opens no page and sends no request.
class PacedModel : public JQSDK::ViewModel<PacedModel> {
public:
    // The scene type also decides the game code in the request text, which is "Openbox__float" for
    // the float box.
    PacedModel() { sceneType = SceneType::FloatBox; }
    int closes() const { return _sceneCloseTime; }
    void Show(std::shared_ptr<SDKViewLifeListener> target) override {
        // Fails at once, as do the two requests below, so a caller is not left waiting for a
        // callback.
        if (target) target->OnFail("");
    }
    void ReqStar(std::function<void()>, std::function<void()> fail) override {
        if (fail) fail();
    }
    void ReqFinished(std::function<void()>, std::function<void()> fail) override {
        if (fail) fail();
    }
};

TEST(ViewModel, IsTimeToShowFollowsFirstRequestLockCountIntervalAndDailyCap) {
    engine::testing::Harness game({.scene = ""});
    struct Step {
        float wait;        // seconds stepped before the request
        bool shows;
        bool pageAppears;  // the page sets lastShowTime when it shows
    };
    // Float box defaults (first 2, lock 2, interval 30): 1 and 3 refused, 2 shows; 4 needs 30 s since
    // the last appearance; once the count is met only the interval holds the page back.
    const std::vector<Step> steps = {{0, false, false}, {0, true, true}, {0, false, false},
                                     {10, false, false}, {25, true, true}, {1, false, false}, {1, false, false}, {31, true, true},
                                     // The interval has passed: the lock count alone refuses, then allows.
                                     {40, false, false}, {0, true, true}};
    // Request 2 shows at 0 s, so request 4 at 10 s is too early and request 5 at 35 s shows.
    // Requests 6 and 7 come at 36 and 37 s and are held by the interval; request 8 at 68 s is 33 s
    // after the last page and shows. At 108 s request 9 is refused by the count alone, and request
    // 10 meets it.
    PacedModel model;
    model.SceneConfig = EnterSDKConfigManager::Instance()->GetGameSceneConfig("Openbox__float");
    EXPECT_EQ(model.SceneConfig->firstTimes, 2);
    EXPECT_EQ(model.SceneConfig->lockInterval, 30);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("request " + std::to_string(i + 1));
        if (steps[i].wait > 0) game.Step(steps[i].wait);
        // Each call counts as a request and moves the counters, so it must be made exactly once
        // per step.
        EXPECT_EQ(model.IsTimeToShow(), steps[i].shows);
        // Stands in for the page, in milliseconds; without it the interval would have no last
        // appearance to count from.
        if (steps[i].pageAppears) model.lastShowTime = engine::Clock::UtcNowMilliseconds();
    }

    // The daily cap refuses before a counter moves; -1 never caps; no rules always shows.
    PacedModel capped;
    JQGameSceneConfig rules;
    rules.levelMaxPerDay = 3;
    capped.SceneConfig = rules;
    // A level equal to the maximum already meets the cap: 3 of 3 is refused.
    capped.SetCurrentLevel(3);
    EXPECT_FALSE(capped.IsTimeToShow());
    EXPECT_TRUE(capped.IsUpLimit());
    EXPECT_EQ(capped.GetSpinStatus(), 3);
    capped.SceneConfig->levelMaxPerDay = -1;
    EXPECT_TRUE(capped.IsTimeToShow()) << "the refused request did not count; (0,0,0) shows";
    // A model whose SceneConfig was never set.
    PacedModel free;
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(free.IsTimeToShow());
    EXPECT_EQ(EnterSDKConfigManager::Instance()->GetGameSceneConfig("Slot").lockInterval, 0);
}

TEST(ViewModel, InterstitialsFollowTheFirstCloseThenEveryNth) {
    engine::testing::Harness game({.scene = ""});
    struct Case { int first, every; std::vector<int> playsAt; };
    // With 1/3 the ad follows close 1, then 1+3, 4+3 and 7+3. A repeat of 0 means no repetition,
    // so 2/0 plays once, and 0/0 never plays.
    const std::vector<Case> cases = {{1, 3, {1, 4, 7, 10}}, {0, 0, {}}, {2, 0, {2}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + "/" + std::to_string(c.every));
        PacedModel model;
        // This call must not count as a close, or the loop's first close would be the second one
        // and the expected numbers would shift.
        EXPECT_FALSE(model.IsShowInterstitialAd()) << "no rules, no interstitial";
        JQGameSceneConfig rules;
        rules.firstInterstitial = c.first;
        rules.screenInterstitial = c.every;
        model.SceneConfig = rules;
        std::vector<int> plays;
        // Each call to IsShowInterstitialAd counts one close, so the loop calls it once per
        // number.
        for (int close = 1; close <= 10; ++close)
            if (model.IsShowInterstitialAd()) plays.push_back(close);
        EXPECT_EQ(plays, c.playsAt);
    }
}

TEST(ViewModel, ReqParamNamesTheScenesGameCode) {
    PacedModel model;
    // Compared as text, so the spaces after the colons matter too.
    EXPECT_EQ(model.GetReqParam(), R"({"data": {"gameCode": "Openbox__float"}})");
}

TEST(GameCoin, DefaultsStoresInvariantTextsAndTellsListenersTheShownBalance) {
    engine::testing::Harness game({.scene = ""});
    EXPECT_EQ(JQCurrencyMallModel::GameCoin(), 0);
    EXPECT_EQ(JQCurrencyMallModel::GameCoinRate(), 1);
    EXPECT_EQ(JQCurrencyMallModel::GameCoinShowRate(), 1);
    // A culture that writes a decimal comma; the stored text must keep its point, or it would not
    // read back the same under another culture.
    engine::ScopedCulture comma("id");
    // Only the number told to listeners is multiplied: 12.35 * 100 = 1235, while 12.35 is what
    // gets stored.
    JQCurrencyMallModel::SetGameCoinShowRate(100);
    std::vector<double> heard, seenStored;
    JQCurrencyMallModel::scoreSyncListener.Add([&](double shown) {
        heard.push_back(shown);
        // Reads the balance from inside the notification, which runs before the new value is
        // stored. A listener must therefore use its argument and not the getter.
        seenStored.push_back(JQCurrencyMallModel::GameCoin());
    });
    JQCurrencyMallModel::SetGameCoin(12.35);
    EXPECT_EQ(heard, std::vector<double>{1235});
    EXPECT_EQ(seenStored, std::vector<double>{0}) << "listeners still see the old value";
    EXPECT_EQ(engine::PlayerPrefs::GetString(JQCurrencyMallModel::GameCoinKey), "12.35");
    EXPECT_DOUBLE_EQ(JQCurrencyMallModel::GameCoin(), 12.35);

    engine::PlayerPrefs::SetString(JQCurrencyMallModel::GameCoinKey, "12,35x");
    EXPECT_EQ(JQCurrencyMallModel::GameCoin(), 0) << "a damaged text reads as the default";
    // The listener refers to this test's local vectors, so it must be removed before they are
    // destroyed.
    JQCurrencyMallModel::scoreSyncListener.Clear();
}

TEST(PlayerInfo, NewcomerCountersOnlyGrowWhileTheGuideIsOnAndUnknownCodesReadZero) {
    engine::testing::Harness game({.scene = ""});
    int heard = 0;
    // A static hook that refers to a local counter, hence the reset to nullptr at the end.
    JQNewcomerWelfareTaskModel::NewcomerWelfareDataListener = [&](PlayerInfo::NewcomerWelfareTaskType, int) { ++heard; };
    // Both 0 and -1 count as switched off: the amounts are dropped without a notification, not
    // kept for later.
    for (int flag : {0, -1}) {
        JQNewcomerWelfareEntrance::SetNewcomerWelfareGuide(flag);
        PlayerInfo::AddNewcomerWelfareData(PlayerInfo::NewcomerWelfareTaskType::ad_num, 1);
    }
    EXPECT_EQ(PlayerInfo::GetNewcomerWelfareData("ad_num"), 0);
    EXPECT_EQ(heard, 0);
    JQNewcomerWelfareEntrance::SetNewcomerWelfareGuide(1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("NewcomerWelfareGuide"), 1);
    PlayerInfo::AddNewcomerWelfareData(PlayerInfo::NewcomerWelfareTaskType::ad_num, 2);
    // Exactly 2, so neither of the two earlier additions of 1 was caught up when the guide went
    // on.
    EXPECT_EQ(PlayerInfo::GetNewcomerWelfareData("ad_num"), 2);
    EXPECT_EQ(heard, 1);
    // An unknown code is not created by the write: the setter returns 0 and a later read still
    // gives 0.
    EXPECT_EQ(PlayerInfo::SetNewcomerWelfareData("nope", 5), 0);
    EXPECT_EQ(PlayerInfo::GetNewcomerWelfareData("nope"), 0);
    JQNewcomerWelfareTaskModel::NewcomerWelfareDataListener = nullptr;
}

} // namespace
