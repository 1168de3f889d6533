// The crazy-bomb HUD, start screen, pause dialog and tutorial as a player meets them: taps on the
// real buttons, on a jar laid by hand where the rule needs exact places, or on the real pile.
#include "tests/games/crazybomb/CrazyBombGame.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/device/Screen.h"
#include "engine/math/Random.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Dropdown.h"
#include "framework/Data.h"
#include "framework/JsonHelper.h"
#include "framework/SoundComponent.h"
#include "framework/UIComponent.h"
#include "games/crazybomb/GuidelinesComponent.h"
#include "games/shell/GamePlayerComponent.h"
#include "engine/ui/EventTrigger.h"
#include "sdk/core/AdModel.h"
#include "sdk/core/FrameConst.h"
#include "sdk/core/LanguagesTool.h"
#include "sdk/core/LoginInfo.h"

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

int PropState(int i) { return games::GamePlayerComponent::Instance->GetPropGuideState(i); }

// Level index 5 with no prop learnt: every prop's tutorial follows the last, each step tapped
// through the overlay's hole on the real button or on the bubble it points at.
TEST(CrazyBombHud, AtLevelIndexFiveThePropTutorialsChainFromBombToWindmill) {
    CrazyBombGame game(crazytest::Screen(720, 1280), true, [] { Data::SetLevel(5); });
    game.harness.Step(1);
    EXPECT_EQ(Data::GuideDazi(), 0) << "the bomb's button first";
    EXPECT_TRUE(Open(fw::_UIType::UICrazyGuide));
    auto tapGuideBubble = [&game] {
        ASSERT_TRUE(game.Hud().guideBubble);
        game.Tap(*game.Hud().guideBubble);
    };
    struct Step { const char* tap; int stepAfter; std::vector<int> states; float wait; };
    const Step steps[] = {
        {"BombBtn", 1, {2, 0, 0, 0}, 0.3f},      // armed; a bubble to bomb
        {nullptr, 2, {2, 2, 0, 0}, 0.5f},        // the bomb went off; the refresh's button
        {"RefreshBtn", 3, {2, 2, 1, 0}, 0.5f},   // recoloured; the brush's button
        {"BrushBtn", 4, {2, 2, 2, 0}, 0.3f},     // armed; a bubble to brush
        {nullptr, 5, {2, 2, 2, 2}, 5.0f},        // its colour went; the windmill's button
        {"WindmillBtn", -1, {2, 2, 2, 2}, 0.5f}, // the jar swept: the tutorial is over
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.tap ? step.tap : "the bubble it points at");
        if (step.tap) {
            game.TapHud(step.tap);
        } else {
            tapGuideBubble();
        }
        game.harness.Step(step.wait);
        EXPECT_EQ(Data::GuideDazi(), step.stepAfter);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(PropState(i), step.states[static_cast<size_t>(i)]) << "prop " << i;
    }
    EXPECT_FALSE(Open(fw::_UIType::UICrazyGuide));
    EXPECT_EQ(Data::BombCount(), 2);
    EXPECT_EQ(Data::RefreshCount(), 2);
    EXPECT_EQ(Data::BrushCount(), 2);
    EXPECT_EQ(Data::WindmillCount(), 2);
}

// The SDK's entrances stay hidden while their features are switched off, which every switch is
// here; their taps still move the guide flags the HUD keeps.
TEST(CrazyBombHud, TheSdkButtonsStayHiddenWithTheirFeaturesOffAndTheirTapsMoveTheGuideFlags) {
    CrazyBombGame game;
    game.harness.Step(0.5f);
    auto& hud = game.Hud();
    ASSERT_EQ(hud.sdkBtns.size(), 5u);
    ASSERT_TRUE(hud.sdkBtn);
    for (const auto& button : hud.sdkBtns) EXPECT_FALSE(button->ActiveSelf()) << button->Name();
    EXPECT_FALSE(hud.sdkBtn->ActiveSelf());
    struct Case {
        int button;  // -1: the integral wall's
        std::function<void()> before;
        std::function<bool()> after;
    };
    const Case cases[] = {
        {0, [] { Data::SetGuideDazi(11); }, [] { return Data::GuideDazi() == 12; }},
        {1, [] { Data::SetSDKBtnGuideDazi(0); }, [] { return Data::SDKBtnGuideDazi() == 1 && Data::GuideDazi() == -1; }},
        {2, [] { Data::SetIsShowBonus(0); }, [] { return Data::IsShowBonus() == 1 && Data::GuideDazi() == -1; }},
        {3, [] { Data::SetNewPTask(0); }, [] { return Data::NewPTask() == 1 && Data::GuideDazi() == -1; }},
        {4, [] { Data::SetIsDailyBonus(0); Data::SetSDKBtnGuideDazi(2); },
         [] { return Data::IsDailyBonus() == 1 && Data::SDKBtnGuideDazi() == 0 && Data::GuideDazi() == -1; }},
        {-1, [] { Data::SetSDKBtnGuideDazi(1); }, [] { return Data::SDKBtnGuideDazi() == 2 && Data::GuideDazi() == -1; }},
        {-1, [] { Data::SetSDKBtnGuideDazi(0); }, [] { return Data::SDKBtnGuideDazi() == 0; }},  // not its turn
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        Data::SetGuideDazi(c.button == 0 ? 11 : 2);
        c.before();
        if (c.button < 0) {
            hud.SdkBtnClick();
        } else {
            hud.SdkBtnClick(c.button);
        }
        game.harness.Step(0.2f);
        EXPECT_TRUE(c.after());
        for (const auto& button : hud.sdkBtns) EXPECT_FALSE(button->ActiveSelf()) << button->Name();
        EXPECT_FALSE(hud.sdkBtn->ActiveSelf());
    }
    EXPECT_EQ(game.Hud().guideBubble, game.Board().bubbles[10]) << "step 12 points at the eleventh bubble";

    auto* welfare = dynamic_cast<engine::RectTransform*>(hud.sdkBtns[3]->GetTransform());
    hud.SetSdkHLG(true);
    EXPECT_FALSE(hud.sdkBtnHLG->Enabled());
    EXPECT_EQ(welfare->SizeDelta(), engine::Vector2(100, 100));
    EXPECT_NEAR(welfare->LocalPosition().x, 50, 1e-3) << "no daily bonus beside it";
    hud.SetSdkHLG(false);
    EXPECT_TRUE(hud.sdkBtnHLG->Enabled());
}

TEST(CrazyBombScreens, TheStartScreensSdkButtonsFollowTheirGuideFlag) {
    struct Case { int flag; bool first, second, third, wall; };
    // The second follows its feature switch as well (off here); the wall's button too.
    for (const Case c : {Case{-1, false, false, false, false}, Case{0, true, false, false, false},
                         Case{1, true, false, false, false}, Case{2, true, false, true, false}}) {
        SCOPED_TRACE(c.flag);
        CrazyBombGame game(crazytest::Screen(720, 1280), false);
        auto* start = games::UICrazyInit::Instance.Get();
        ASSERT_NE(start, nullptr);
        ASSERT_EQ(start->sdkBtns.size(), 3u);
        Data::SetSDKBtnGuideDazi(c.flag);
        start->SetSDKBtn();
        EXPECT_EQ(start->sdkBtns[0]->ActiveSelf(), c.first);
        EXPECT_EQ(start->sdkBtns[1]->ActiveSelf(), c.second);
        EXPECT_EQ(start->sdkBtns[2]->ActiveSelf(), c.third);
        EXPECT_EQ(start->sdkBtn->ActiveSelf(), c.wall);
    }
}

// The login's "Balance": 0 hides the cash button; 1 gives both buttons their (empty) handlers; any
// other value leaves them as the template has them, without handlers.
TEST(CrazyBombScreens, TheBalanceSwitchDecidesTheCashButtonAndTheBalanceHandlers) {
    struct Case { int balance; bool cashShown, handlers; };
    for (const Case c : {Case{0, false, false}, Case{1, true, true}, Case{2, true, false}}) {
        SCOPED_TRACE(c.balance);
        CrazyBombGame game(crazytest::Screen(720, 1280), false, [&c] {
            sdk::FrameConst::loginInfo = std::make_shared<sdk::LoginInfo>();
            sdk::FrameConst::loginInfo->configDto.gameScenesMap.Balance = c.balance;
        });
        auto* start = games::UICrazyInit::Instance.Get();
        ASSERT_NE(start, nullptr);
        EXPECT_EQ(start->CashBtn->ActiveSelf(), c.cashShown);
        EXPECT_EQ(start->CoinBtn->GetComponent<engine::EventTrigger>() != nullptr, c.handlers);
        EXPECT_EQ(start->CashBtn->GetComponent<engine::EventTrigger>() != nullptr, c.handlers);
        game.TapView(start, start->CoinBtn.Get());
        EXPECT_TRUE(Open(fw::_UIType::UICrazyInit)) << "a tap on the balance does nothing";
    }
}

// Under a notch (the safe area ends below the screen's top) both screens move their top down.
TEST(CrazyBombScreens, UnderANotchTheHudsTopBarAndTheStartScreenMoveDown) {
    for (float notch : {0.0f, 80.0f}) {
        SCOPED_TRACE(notch);
        CrazyBombGame game(crazytest::Screen(720, 1280), false,
                           [notch] { engine::Screen::SetSafeArea({0, 0, 720, 1280 - notch}); });
        game.harness.Frames(1);
        auto* top = dynamic_cast<engine::RectTransform*>(game.Hud().GetTransform()->Find("UI/Root"));
        auto* stage = dynamic_cast<engine::RectTransform*>(games::UICrazyInit::Instance->GetTransform()->Find("Bg/Root"));
        ASSERT_TRUE(top && stage);
        EXPECT_EQ(top->OffsetMax().y, notch > 0 ? -55 : 0);
        EXPECT_EQ(stage->OffsetMax().y, notch > 0 ? -50 : 0);
        EXPECT_EQ(game.Hud().PauseBtn->GetTransform()->Parent(), top) << "the pause button is in the top bar";
    }
}

// The HUD's mascot is drawn by the HUD's camera inside the HUD only: the start screen above it
// hides it, and the HUD shows it once Play has closed that screen.
TEST(CrazyBombScreens, TheHudsMascotShowsOnlyInTheHud) {
    auto options = crazytest::Screen(720, 1280);
    options.render = true;
    CrazyBombGame game(options, false);
    game.harness.Frames(2);
    auto* canvas = game.Hud().GetGameObject()->GetComponent<engine::Canvas>();
    const engine::Vector2 point = engine::RectTransformUtility::WorldToScreenPoint(
        canvas->WorldCamera(), game.Hud().armature->GetTransform()->Position());
    const auto covered = game.harness.PixelAt(point);
    const auto beside = game.harness.PixelAt(point + engine::Vector2{-160, 0});
    EXPECT_EQ(covered, beside) << "the start screen's backdrop, not the mascot";
    game.Play();
    game.harness.Frames(2);
    EXPECT_NE(game.harness.PixelAt(point), covered);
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
    // A pop first, so that pieces with a pop behind them wait in the pool. A large group's last
    // bursts end about 2.4 s after the tap: all are back in their pool before the pile is counted.
    game.Tap(*game.Board().bubbles[0]);
    game.harness.Step(3.0f);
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
