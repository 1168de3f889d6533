// The crazy-bomb HUD, start screen, pause dialog and tutorial as a player meets them: taps on the
// real buttons, on a jar laid by hand where the rule needs exact places, or on the real pile.
#include "tests/games/crazybomb/CrazyBombGame.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/math/Random.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Dropdown.h"
#include "framework/Data.h"
#include "framework/JsonHelper.h"
#include "framework/SoundComponent.h"
#include "framework/UIComponent.h"
#include "games/crazybomb/GuidelinesComponent.h"
#include "games/shell/GamePlayerComponent.h"
#include "sdk/core/AdModel.h"
#include "sdk/core/LanguagesTool.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using crazytest::CrazyBombGame;
using crazytest::Placed;
using fw::Data;
using games::BubbleType;
using games::DownType;

constexpr BubbleType R = BubbleType::red, G = BubbleType::green;

bool Open(fw::_UIType type) {
    auto* stack = fw::UIComponent::instance.Get();
    return stack && stack->HaveUI(type);
}

TEST(CrazyBombHud, TheBombsFirstTapShowsItsTutorialTheNextArmsItAndTheBubbleStepFollows) {
    CrazyBombGame game;
    game.harness.Step(1);
    game.TapHud("BombBtn");
    EXPECT_EQ(Data::GuideDazi(), 0);
    EXPECT_TRUE(Open(fw::_UIType::UICrazyGuide)) << "the overlay points at the button";
    EXPECT_EQ(game.Board().downType, DownType::Elimination) << "the tutorial tap does not arm";
    EXPECT_EQ(games::GamePlayerComponent::Instance->GetPropGuideState(0), 1);

    game.harness.Step(0.5f);
    game.TapHud("BombBtn");  // through the hole
    EXPECT_EQ(game.Board().downType, DownType::Bomb);
    EXPECT_EQ(Data::GuideDazi(), 1) << "now a bubble";
    ASSERT_TRUE(game.Hud().guideBubble);
    EXPECT_EQ(Data::BombCount(), 3) << "arming takes nothing";

    game.harness.Step(0.5f);
    game.Tap(*game.Hud().guideBubble);
    game.harness.Step(0.3f);
    EXPECT_EQ(Data::BombCount(), 2);
    EXPECT_EQ(Data::GuideDazi(), -1);
    EXPECT_FALSE(Open(fw::_UIType::UICrazyGuide));

    game.TapHud("BombBtn");
    EXPECT_EQ(game.Board().downType, DownType::Bomb);
    game.harness.Step(0.5f);
    game.TapHud("BombBtn");
    EXPECT_EQ(game.Board().downType, DownType::Elimination) << "armed, then disarmed";
    EXPECT_EQ(Data::BombCount(), 2);
}

TEST(CrazyBombHud, ABubbleStepWithoutABubbleIsSkipped) {
    CrazyBombGame game;
    game.Lay({});
    Data::SetGuideDazi(4);
    game.Hud().SetGuideDazi();
    EXPECT_EQ(Data::GuideDazi(), -1);
    EXPECT_FALSE(Open(fw::_UIType::UICrazyGuide));
}

TEST(CrazyBombHud, AGroupOfSixShowsTheFirstTipAndTheMascotLaughsThenIdles) {
    CrazyBombGame game;
    auto laid = game.Lay({{-220, 0, R}, {-132, 0, R}, {-44, 0, R}, {44, 0, R}, {132, 0, R}, {220, 0, R}, {0, 150, G}});
    game.Tap(*laid[0]);
    EXPECT_TRUE(game.Hud().tipsList[0]->ActiveSelf());
    EXPECT_FALSE(game.Hud().tipsList[1]->ActiveSelf());
    game.harness.Step(1.0f);
    EXPECT_EQ(game.Hud().armature->CurrentAnimationName(), "laugh");
    game.harness.Step(1.5f);
    EXPECT_EQ(game.Hud().armature->CurrentAnimationName(), "idle");
    EXPECT_TRUE(game.Hud().idle);
    EXPECT_EQ(Data::Now(), 185);
}

TEST(CrazyBombScreens, HomeFromThePauseDialogThenPlayLaysTheSameBubblesAgainWithoutAPop) {
    CrazyBombGame game;
    game.harness.Step(1);
    // A pop first, so that pieces with a pop behind them wait in the pool.
    game.Tap(*game.Board().bubbles[0]);
    game.harness.Step(1.5f);
    game.TapHud("PauseBtn");
    game.harness.Step(0.3f);
    auto* pause = games::UICrazyPauseComponent::Instance.Get();
    ASSERT_NE(pause, nullptr);
    game.TapView(pause, pause->HomeBtn.Get());
    game.harness.Step(0.3f);
    ASSERT_TRUE(Open(fw::_UIType::UICrazyInit));
    EXPECT_FALSE(Open(fw::_UIType::UICrazyPause));
    auto saved = fw::JsonHelper::FromJson<std::vector<games::_Bubble>>(Data::Bubbles());
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->size(), game.Board().bubbles.size());

    const int bursts = fw::ObjectPoolUtils<games::RedBurst>::GetSize();
    auto* start = games::UICrazyInit::Instance.Get();
    game.TapView(start, start->PlayBtn.Get());
    EXPECT_EQ(fw::ObjectPoolUtils<games::RedBurst>::GetSize(), bursts) << "nothing bursts on a restore";
    EXPECT_FALSE(Open(fw::_UIType::UICrazyInit));
    const auto& after = game.Board().bubbles;
    ASSERT_EQ(after.size(), saved->size());
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(static_cast<int>(after[i]->bubbleType), (*saved)[i]._color);
        // Two frames of the physics after the restore: a resting pile has not moved.
        EXPECT_NEAR(after[i]->GetPos().x, (*saved)[i].posX, 3);
        EXPECT_NEAR(after[i]->GetPos().y, (*saved)[i].posY, 3);
        EXPECT_FALSE(after[i]->isD);
    }
}

TEST(CrazyBombScreens, SoundAndMusicAreSwitchedTogetherToOneNewValue) {
    CrazyBombGame game;
    auto* sound = fw::SoundComponent::Instance.Get();
    ASSERT_NE(sound, nullptr);
    game.TapHud("PauseBtn");
    game.harness.Step(0.3f);
    auto* pause = games::UICrazyPauseComponent::Instance.Get();
    ASSERT_NE(pause, nullptr);
    sound->SetIsOpenBGM(false);  // the two apart, as an older build could leave them
    pause->SoundBtnClickEvent();
    EXPECT_FALSE(sound->IsOpenSe());
    EXPECT_FALSE(sound->IsOpenBGM());
    EXPECT_TRUE(pause->Sound->ActiveSelf()) << "the off mark";
    pause->SoundBtnClickEvent();
    EXPECT_TRUE(sound->IsOpenSe());
    EXPECT_TRUE(sound->IsOpenBGM());
    pause->VibrationBtnClickEvent();
    EXPECT_EQ(Data::Vibration(), 0);
    EXPECT_TRUE(pause->Vibration->ActiveSelf());
}

TEST(CrazyBombScreens, TheLanguageListStoresTheChosenCodeAndBothScreensRelabel) {
    CrazyBombGame game(crazytest::Screen(720, 1280), false);
    game.harness.Frames(2);
    auto* start = games::UICrazyInit::Instance.Get();
    ASSERT_NE(start, nullptr);
    ASSERT_EQ(start->dropdown->Options().size(), 10u);
    EXPECT_EQ(start->dropdown->Options()[9].text, "ES");
    start->dropdown->SetValue(9);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("languages_save_key", 0), 8);
    EXPECT_EQ(Data::LanguagesToolKey(), 8);
    EXPECT_EQ(start->PlayBtnTxt->GetText(), sdk::LanguagesTool::Ins()->GetTextByKey("Play"));
    EXPECT_EQ(game.Hud().NowDesTxt->GetText(), sdk::LanguagesTool::Ins()->GetTextByKey("Now"));
}

TEST(CrazyBombScreens, TheSettingsFoldOutIgnoresTapsWhileItMoves) {
    CrazyBombGame game(crazytest::Screen(720, 1280), false);
    auto* start = games::UICrazyInit::Instance.Get();
    ASSERT_NE(start, nullptr);
    game.harness.Frames(1);
    start->SetBtnClickEvent();
    start->SetBtnClickEvent();
    EXPECT_TRUE(start->isSet) << "the second tap came while it unfolded";
    start->VibrationBtnClickEvent();
    EXPECT_EQ(Data::Vibration(), 1) << "switches wait too";
    game.harness.Step(0.8f);
    EXPECT_FALSE(start->isAnination);
    EXPECT_NEAR(start->PrivacyAgreementBtn->GetTransform()->LocalScale().x, 1, 1e-3);
    start->VibrationBtnClickEvent();
    EXPECT_EQ(Data::Vibration(), 0);
}

// The pile as the physics leaves it: a new board at its fullest comes to rest inside the jar.
TEST(CrazyBombJar, AFullJarSettlesInsideItsWallsOnAPhoneAndATablet) {
    struct Device { const char* name; int width, height; };
    for (const Device d : {Device{"phone", 720, 1280}, Device{"tablet", 1536, 2048}}) {
        SCOPED_TRACE(d.name);
        // A tutorial step pending: the HUD starts no jolts, and the pile is left to itself.
        // The layout's jitter is drawn from a fixed seed, so that the same pile is judged every run.
        CrazyBombGame game(crazytest::Screen(d.width, d.height), true, [] {
            Data::SetGuideDazi(10);
            engine::Random::InitState(19);
        });
        auto& bubbles = game.Board().bubbles;
        ASSERT_EQ(bubbles.size(), 75u);
        game.harness.Step(5);
        const float halfWidth = game.Hud().rectT->GetRect().width / 2;
        const float floor = game.Hud().Point1->LocalPosition().y;
        for (const auto& b : bubbles) {
            auto* body = b->rigidbody2D.Get();
            ASSERT_NE(body, nullptr);
            EXPECT_LT(body->Velocity().Magnitude(), 0.02f) << b->_name;
            EXPECT_LE(std::abs(b->GetPos().x), halfWidth - 40) << b->_name;
            EXPECT_GE(b->GetPos().y, floor + 40) << b->_name;
        }
    }
}

} // namespace
