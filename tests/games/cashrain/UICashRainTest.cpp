/*
 * Runs the cash-rain scene in a test harness and checks what its screens show for given plays,
 * scores and boosts. The fixture loads the scene and keeps its rain component. Arrive hands that
 * component an event and then a configuration, and the tests read the screens that open or change
 * through their Instance references. A view is taken off the UI stack and a frame is run before a
 * test relies on its being gone. The game name and the item pools outlive a scene, so the fixture
 * sets the name before loading and clears it at the end.
 */
#include "engine/testing/Harness.h"
#include "framework/CurrentGameName.h"
#include "framework/ObjectPoolUtils.h"
#include "framework/UIComponent.h"
#include "games/cashrain/CashRainComponent.h"
#include "games/cashrain/CashRainPieces.h"
#include "games/cashrain/UICashRain.h"
#include "games/cashrain/UICashRainGameOver.h"
#include "games/cashrain/UICashRainGameProp.h"
#include "games/shell/GameManager.h"
#include "games/shell/GameScenes.h"
#include "games/shell/ViewParts.h"
#include "tests/support/CashRainRecords.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using games::CashRainComponent;
using games::UICashRain;
using games::UICashRainGameProp;

TEST(UICashRain, TheGradeBarFillsItsThreeStretchesAndEqualGoalsDoNotDivideByZero) {
    struct Case { int score, level0, level1, level2; float fill; };
    // Each stretch adds 0.33 and the last goal gives 1 outright: 999 is 0.66 + 0.33 * 499 / 500 =
    // 0.98934, so the bar jumps the last hundredth at 1000. Where two goals are equal, the stretch
    // between them has no width and is passed whole: 100 over 100, 100, 1000 is already 0.66.
    const Case cases[] = {
        {0, 100, 500, 1000, 0},      {50, 100, 500, 1000, 0.165f}, {100, 100, 500, 1000, 0.33f},
        {500, 100, 500, 1000, 0.66f}, {999, 100, 500, 1000, 0.98934f}, {1000, 100, 500, 1000, 1},
        {5000, 100, 500, 1000, 1},   {100, 100, 100, 1000, 0.66f},  {50, 100, 100, 100, 0.165f},
        {0, 0, 0, 0, 1},             {300, 100, 500, 500, 0.495f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.score) + " over " + std::to_string(c.level0) + ", " + std::to_string(c.level1) + ", " +
                     std::to_string(c.level2));
        EXPECT_NEAR(UICashRain::GradeFill(c.score, c.level0, c.level1, c.level2), c.fill, 1e-4);
    }
}

// The cash-rain scene without the SDK: its start-up requests fail, and the records come straight in.
struct Screens {
    Screens() {
        games::GameScenes::Register();
        games::GameManager::GameIndex = 0;
        fw::CurrentGameName = "CashRain";
        game.LoadScene("CashRain");
        game.Frames(20);
        Stack()->Remove(fw::_UIType::UITryAgain);
        game.Frames(1);
        rain = CashRainComponent::Instance.Get();
    }
    // This body runs before the members are destroyed, so the global name is already empty while
    // the harness goes down.
    ~Screens() { fw::CurrentGameName.clear(); }
    static fw::UIComponent* Stack() { return fw::UIComponent::instance.Get(); }
    // Plays left are freeTimes less playTimes: Arrive(3, 1) is shown as 2/3 and Arrive(1, 0) as
    // 1/1.
    void Arrive(int freeTimes, int playTimes) {
        rain->InitData(testsupport::RainEvent(1, freeTimes, playTimes));
        rain->InitConfig(testsupport::RainConfig({{{10, 3, 1, 1}, {30, 3, 1, 1}, {100, 3, 1, 1}, {-50, 3, 1, 1}}}));
        game.Frames(2);
    }
    // A child that is not found counts as hidden, just like an inactive one.
    static bool Shown(const engine::Ref<engine::GameObject>& icon, const char* child) {
        auto part = games::ChildOf(icon, child);
        return part && part->ActiveSelf();
    }
    engine::testing::Harness game;
    // Not owned, and taken once in the constructor: it is not fetched again when a test loads the
    // scene a second time.
    CashRainComponent* rain = nullptr;
};

TEST(UICashRain, TheRestoredBoostsReachTheOpenPropScreenOnlyAndItsStartCostsAnAdvertAfterTheFirstPlay) {
    Screens s;
    s.Arrive(3, 1);
    auto* prop = UICashRainGameProp::Instance.Get();
    ASSERT_NE(prop, nullptr) << "plays are left: the prop screen opens";
    EXPECT_EQ(prop->CountTxt->GetText(), "2/3");
    EXPECT_TRUE(prop->StartBtn->GetTransform()->GetChild(0)->GetGameObject()->ActiveSelf()) << "this start costs an advert";
    EXPECT_EQ(s.game.FindText("GradeTxt1"), "500");

    // A shield bought for this event earlier: the restore tells the open screen, whose icon hides its advert marks.
    s.rain->SetProtect();
    // Feeding the component its own stored configuration repeats the restore, now with the shield
    // set.
    s.rain->InitConfig(*s.rain->_cashRain);
    EXPECT_TRUE(prop->icon0AD);
    EXPECT_FALSE(Screens::Shown(prop->Icon0, "Image1"));
    EXPECT_FALSE(Screens::Shown(prop->Icon0, "bg"));
    EXPECT_TRUE(Screens::Shown(prop->Icon1, "Image1"));

    // Closed, the screen hears nothing more: a later restore calls into no dead view.
    Screens::Stack()->Remove(fw::_UIType::UICashRainGameProp);
    s.game.Frames(1);
    ASSERT_FALSE(UICashRainGameProp::Instance);
    s.rain->InitConfig(*s.rain->_cashRain);
    EXPECT_EQ(s.rain->gameInitCallBack.Count(), 0) << "the closed screen's listener was dropped";
}

TEST(UICashRain, TheFirstPlayStartsFromTheStartMaskWithoutAnAdvertAndEndsInTheResult) {
    Screens s;
    s.Arrive(1, 0);
    Screens::Stack()->Remove(fw::_UIType::UICashRainGameProp);
    s.game.Frames(1);
    auto* screen = UICashRain::Instance.Get();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->startMask->ActiveSelf());
    EXPECT_EQ(screen->CountTxt->GetText(), "Plays left: 1/1");
    ASSERT_TRUE(s.game.TapObject("startBtn"));
    EXPECT_FALSE(screen->startMask->ActiveSelf()) << "the count-down begins at once";
    EXPECT_EQ(s.game.FindText("cdTxt"), "3");
    s.game.Step(1);
    EXPECT_EQ(s.game.FindText("cdTxt"), "2");
    // The play ends without its request (no SDK here); the result with no plays left has no "again".
    s.rain->gameCount = 0;
    screen->localGrade = 40;
    // The texts below are read with no frame in between, so gameCount and localGrade have to be
    // set before this call.
    s.rain->gameOverCallBack.Invoke(0);
    auto* result = games::UICashRainGameOver::Instance.Get();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GradeTxt->GetText(), "40");
    EXPECT_FALSE(result->AgainBtn->ActiveSelf());
    EXPECT_TRUE(screen->startMask->ActiveSelf());
    EXPECT_EQ(screen->CountTxt->GetText(), "No plays left");
}

// Pools outlive scenes: an item whose object died with its scene is made anew.
TEST(UICashRain, APooledItemWhoseObjectDiedWithItsSceneIsMadeAnew) {
    std::shared_ptr<games::DropObj> first;
    {
        Screens s;
        s.Arrive(3, 0);
        first = fw::ObjectPoolUtils<games::DropObj>::GetObj();
        first->Init({0, 100, 0}, {0, -100, 0}, 2, 10, UICashRain::Instance->TweenParent.Get(), nullptr, nullptr);
        fw::ObjectPoolUtils<games::DropObj>::Recycle(first);
        EXPECT_EQ(fw::ObjectPoolUtils<games::DropObj>::GetSize(), 1);
        // The second load destroys the item's object along with the old scene, while the pool
        // still holds the C++ item that pointed to it.
        s.game.LoadScene("CashRain");
        s.game.Frames(2);
        EXPECT_TRUE(first->IsDestroyed());
        auto again = fw::ObjectPoolUtils<games::DropObj>::GetObj();
        // `first` keeps the old item alive, so a new one cannot reuse its address and unequal
        // pointers prove a new item.
        EXPECT_NE(again, first);
        ASSERT_TRUE(again->item);
    }
}

} // namespace
