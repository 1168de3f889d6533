// The pop-star start screen, HUD, pause dialog and tutorial as a player meets them: taps on the
// real buttons and stars, through each view's camera, on a phone and on tablets.
#include "tests/games/popstar/PopStarGame.h"

#include "engine/anim/Tweens.h"
#include "engine/device/Screen.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/AnimationPlayer.h"
#include "framework/Data.h"
#include "framework/SoundComponent.h"
#include "games/guide/GuideMaskComponent.h"
#include "games/popstar/UIPopStarGuide.h"
#include "games/tables/GameTables.h"
#include "sdk/core/LanguagesTool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

using fw::_UIType;
using fw::Data;
using games::PopStarDownType;
using popstartest::PopStarGame;

// Every star of the board in one colour but the lower-left one: a first tap of the big group ends
// nothing, and the lone star stays.
void OneColourBut(PopStarGame& game, int lone) {
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 10; ++y) {
            if (auto star = game.Board().At(x, y)) {
                star->color = x == 0 && y == 0 ? lone : 0;
                star->Init();
            }
        }
    }
}

// The tutorial by taps alone: each step's hand points at the one thing a tap reaches, and a tap
// elsewhere does nothing. The app closed while the brush waits for its star starts again at the
// brush button, with stock to use it; once done, no later start shows the tutorial again.
TEST(PopStarTutorial, RunsFromTheFirstStartByTapsResumesAtTheBrushAfterARestartAndNeverComesBack) {
    PopStarGame game;
    EXPECT_EQ(Data::PopStarBombCount(), 3) << "the start screen seeds the stocks";
    game.Play();
    ASSERT_TRUE(PopStarGame::Open(_UIType::UIPopStarGuide));
    EXPECT_EQ(Data::PopStarGuideDazi(), 0);
    game.TapHud("RefreshBtn");
    EXPECT_EQ(Data::PopStarGuideDazi(), 0) << "the dim layer keeps taps off everything but the bomb";
    EXPECT_EQ(Data::PopStarRefreshCount(), 3);

    game.TapHud("BombBtn");
    ASSERT_EQ(Data::PopStarGuideDazi(), 1);
    ASSERT_TRUE(game.Hud()._guidePopStarBubble);
    game.TapStar(*game.Hud()._guidePopStarBubble);
    EXPECT_EQ(Data::PopStarGuideDazi(), 2);
    EXPECT_EQ(Data::PopStarBombCount(), 2);
    game.harness.Step(2);

    game.TapHud("RefreshBtn");
    EXPECT_EQ(Data::PopStarGuideDazi(), 3);
    game.TapHud("BrushBtn");
    ASSERT_EQ(Data::PopStarGuideDazi(), 4);
    EXPECT_EQ(game.Board().popStarDownType, PopStarDownType::Brush);

    // The app is closed here, with the brush armed and its star not yet tapped.
    Data::SetPopStarBrushCount(0);
    game.Load();
    EXPECT_EQ(Data::PopStarGuideDazi(), 3) << "back to the brush button";
    EXPECT_EQ(Data::PopStarBrushCount(), 3);
    game.Play();
    ASSERT_TRUE(PopStarGame::Open(_UIType::UIPopStarGuide));
    EXPECT_EQ(game.Board().popStarDownType, PopStarDownType::Elimination);
    game.TapHud("BrushBtn");
    ASSERT_EQ(Data::PopStarGuideDazi(), 4);
    ASSERT_TRUE(game.Hud()._guidePopStarBubble);
    const int colour = game.Hud()._guidePopStarBubble->color;
    game.TapStar(*game.Hud()._guidePopStarBubble);
    EXPECT_EQ(Data::PopStarGuideDazi(), 5);
    EXPECT_FALSE(PopStarGame::Open(_UIType::UIPopStarGuide)) << "the tutorial's last step closes the overlay";
    game.harness.Step(6);
    EXPECT_EQ(Data::PopStarBrushCount(), 2);
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 10; ++y) {
            if (auto star = game.Board().At(x, y)) {
                EXPECT_NE(star->color, colour) << "the brush took every star of its colour";
            }
        }
    }

    // Further prop uses step on past the SDK entrances, which this build keeps hidden; the
    // tutorial ends instead of waiting for a button nobody can see.
    game.TapHud("BombBtn");
    EXPECT_EQ(Data::PopStarGuideDazi(), -1);
    EXPECT_FALSE(PopStarGame::Open(_UIType::UIPopStarGuide));
    const int bombs = Data::PopStarBombCount();
    game.Load();
    EXPECT_EQ(Data::PopStarBombCount(), bombs) << "no seeding once the tutorial is done";
    game.Play();
    game.harness.Step(1.5f);
    EXPECT_FALSE(PopStarGame::Open(_UIType::UIPopStarGuide));
    EXPECT_EQ(Data::PopStarGuideDazi(), -1);
}

// The start screen's seeding table: the step to resume gets stock for its prop and those after it.
TEST(PopStarTutorial, TheStartScreenSeedsTheStocksOfTheStepToResume) {
    struct Case { int step, bomb, refresh, brush, after; };
    const Case cases[] = {{0, 3, 3, 3, 0}, {1, 3, 3, 3, 0}, {2, 0, 3, 3, 2}, {3, 0, 0, 3, 3},
                          {4, 0, 0, 3, 3}, {5, 0, 0, 0, 5}, {-1, 0, 0, 0, -1}, {8, 0, 0, 0, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        PopStarGame game({}, [&c] {
            Data::SetPopStarGuideDazi(c.step);
            Data::SetPopStarBombCount(0);
            Data::SetPopStarRefreshCount(0);
            Data::SetPopStarBrushCount(0);
            Data::SetPopStarWindmillCount(0);
        });
        EXPECT_EQ(Data::PopStarBombCount(), c.bomb);
        EXPECT_EQ(Data::PopStarRefreshCount(), c.refresh);
        EXPECT_EQ(Data::PopStarBrushCount(), c.brush);
        EXPECT_EQ(Data::PopStarWindmillCount(), c.step >= 0 && c.step <= 5 ? 3 : 0);
        EXPECT_EQ(Data::PopStarGuideDazi(), c.after);
    }
}

// The overlay's square holes: one fitted to a button, and one spanning two buttons with the hand
// gliding from the first to the second; lifted buttons get their sorting back when it closes.
TEST(PopStarTutorial, TheSquareHolesFitOneButtonOrSpanTwoAndTheHandGlidesBetweenThem) {
    PopStarGame game({}, [] { Data::SetPopStarGuideDazi(-1); });
    game.Play();
    auto* stack = fw::UIComponent::instance.Get();
    ASSERT_TRUE(stack);
    stack->Add(_UIType::UIPopStarGuide);
    game.harness.Frames(1);
    auto* guide = games::UIPopStarGuide::Instance.Get();
    auto* holes = games::GuideMaskComponent::Instance.Get();
    ASSERT_TRUE(guide && holes);
    auto* bomb = game.Hud().BombBtn.Get();
    auto* brush = game.Hud().BrushBtn.Get();

    guide->MaskToFang(bomb);
    EXPECT_EQ(holes->maskType, 1);
    EXPECT_FLOAT_EQ(holes->width, 60) << "half the button's 120";
    EXPECT_FLOAT_EQ(holes->_width, 210) << "150 wider at first";
    game.harness.Step(2);
    EXPECT_NEAR(holes->_width, 60, 1) << "shrunk to the button";
    EXPECT_EQ(guide->mask->GetMaterial(), guide->materialF);
    const auto handAt = guide->hand->Position() - bomb->GetTransform()->Position();
    EXPECT_NEAR(handAt.x, 0.3f, 1e-3);
    EXPECT_NEAR(handAt.y, -0.3f, 1e-3);
    game.TapHud("RefreshBtn");
    EXPECT_EQ(Data::PopStarRefreshCount(), 3) << "outside the hole";
    game.TapHud("BombBtn");
    EXPECT_EQ(game.Board().popStarDownType, PopStarDownType::Bomb) << "through the hole";
    game.TapHud("BombBtn");

    guide->MaskToFang(bomb, brush);
    EXPECT_FLOAT_EQ(holes->width, (200 + 200 + 160) / 2.0f);
    EXPECT_FLOAT_EQ(holes->height, 160 / 2.0f);
    EXPECT_FLOAT_EQ(holes->_width, 200 + 200 + 160 + 150) << "this form starts from the full size";
    const auto middle = games::GuideMaskComponent::WordToCanvasPos(
        guide->canvas.Get(), game.Hud().RefreshBtn->GetTransform()->Position());
    EXPECT_NEAR(holes->material->GetVector("_Center").x, middle.x, 0.5f) << "centred between the two";
    EXPECT_NEAR(holes->material->GetVector("_Center").y, middle.y, 0.5f);
    EXPECT_NEAR((guide->hand->Position() - bomb->GetTransform()->Position()).Magnitude(), 0, 1e-3);
    game.harness.Step(0.5f);
    const float halfway = guide->hand->Position().x;
    EXPECT_NEAR(halfway, (bomb->GetTransform()->Position().x + brush->GetTransform()->Position().x) / 2, 0.05f);
    game.harness.Step(0.6f);
    EXPECT_LT(guide->hand->Position().x, halfway) << "started again from the bomb";
    game.harness.Step(2);
    game.TapHud("RefreshBtn");
    EXPECT_EQ(Data::PopStarRefreshCount(), 2) << "the refresh lies inside the wide hole";
    auto* bombCanvas = bomb->GetComponent<engine::Canvas>();
    ASSERT_TRUE(bombCanvas);
    EXPECT_TRUE(bombCanvas->OverrideSorting());

    stack->Remove(_UIType::UIPopStarGuide);
    game.harness.Frames(2);
    EXPECT_FALSE(bombCanvas->OverrideSorting()) << "the lifted button draws with its view again";
    EXPECT_FALSE(brush->GetComponent<engine::Canvas>()->OverrideSorting());
}

TEST(PopStarStartScreen, TheSettingsFoldOutOpensByTapIgnoresItsSwitchesWhileItMovesAndFoldsAgain) {
    PopStarGame game({}, [] { Data::SetPopStarGuideDazi(-1); });
    auto* start = games::UIPopStarInit::Instance.Get();
    auto* sound = fw::SoundComponent::Instance.Get();
    ASSERT_TRUE(start && sound);
    game.harness.Frames(1);
    EXPECT_FLOAT_EQ(start->VibrationBtn->GetTransform()->LocalScale().x, 0) << "folded at first";
    const int vibration = Data::Vibration();
    game.TapView(start, start->SetBtn);
    game.harness.Step(0.25f);
    ASSERT_GT(start->VibrationBtn->GetTransform()->LocalScale().x, 0.3f);
    game.TapView(start, start->VibrationBtn);
    game.TapView(start, start->SetBtn);
    EXPECT_EQ(Data::Vibration(), vibration) << "a switch tapped while the fold-out moves does nothing";
    EXPECT_TRUE(start->isSet) << "nor does the fold-out's own button";
    game.harness.Step(0.6f);
    EXPECT_FALSE(start->isAnination);
    EXPECT_NEAR(start->SoundBtn->GetTransform()->LocalScale().x, 1, 1e-3);

    game.TapView(start, start->VibrationBtn);
    EXPECT_EQ(Data::Vibration(), vibration == 0 ? 1 : 0);
    EXPECT_EQ(start->Vibration->ActiveSelf(), Data::Vibration() == 0) << "the off mark";
    sound->SetIsOpenBGM(false);  // the two apart, as an older build could leave them
    game.TapView(start, start->SoundBtn);
    EXPECT_EQ(sound->IsOpenSe(), sound->IsOpenBGM()) << "set together to one new value";
    EXPECT_EQ(start->Sound->ActiveSelf(), Data::Sound() == 0);

    game.TapView(start, start->SetBtn);
    game.harness.Step(1);
    EXPECT_FALSE(start->isSet);
    EXPECT_FLOAT_EQ(start->SoundBtn->GetTransform()->LocalScale().x, 0);
    EXPECT_FLOAT_EQ(start->VibrationBtn->GetTransform()->LocalScale().x, 0);
}

TEST(PopStarStartScreen, ARowOfTheLanguageListStoresItsCodeAndRelabelsBothScreens) {
    PopStarGame game({}, [] {
        Data::SetPopStarGuideDazi(-1);
        Data::SetLanguagesToolKey(11);  // the player chose Indonesian before
    });
    auto* start = games::UIPopStarInit::Instance.Get();
    ASSERT_TRUE(start);
    game.harness.Frames(1);
    auto* list = start->dropdown.Get();
    ASSERT_EQ(list->Options().size(), 10u);
    EXPECT_EQ(list->Value(), 1) << "the stored code's row, ID";
    game.TapView(start, start->LanguageBtn);
    game.harness.Frames(1);
    ASSERT_TRUE(game.harness.TapObject("Item 3: TH"));
    game.harness.Frames(1);
    EXPECT_EQ(list->Value(), 3);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("languages_save_key", 0), 7);
    EXPECT_EQ(Data::LanguagesToolKey(), 7);
    const auto* tool = sdk::LanguagesTool::Ins();
    EXPECT_EQ(start->PlayBtnTxt->GetText(), tool->GetTextByKey("Play"));
    EXPECT_EQ(start->HomeTxt->GetText(), tool->GetTextByKey("Home"));
    EXPECT_EQ(game.Hud().NowDesTxt->GetText(), tool->GetTextByKey("Now"));
    EXPECT_NE(tool->GetTextByKey("Play"), "Play") << "a sheet other than the English one";
}

TEST(PopStarStartScreen, AStoredCodeThatNoRowHasLeavesTheListAsItWas) {
    PopStarGame game({}, [] { engine::PlayerPrefs::SetInt("languages_save_key", 99); });
    game.harness.Frames(1);
    EXPECT_EQ(games::UIPopStarInit::Instance->dropdown->Value(), 0);
}

// A missed goal: the panel's failure form with the goal, the score and Again; Again by tap sets
// the score back to the one kept at the last passed level and lays a new board of the same level.
TEST(PopStarHud, AgainAfterAMissedGoalSetsTheScoreBackAndLaysTheSameLevelAnew) {
    PopStarGame game({}, [] {
        Data::SetPopStarGuideDazi(-1);
        Data::SetPopStarLevel(2);
        Data::SetPopStarNow(400);
        Data::Set_PopStarNow(400);
    });
    game.Play();
    game.harness.Step(1);
    // Two colours in a chequer but a pair of a third at the top of the first column: its tap leaves no pair,
    // and 98 stars left are far from any goal.
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 10; ++y) {
            auto star = game.Board().At(x, y);
            ASSERT_TRUE(star);
            star->color = (x + y) % 2;
            star->Init();
        }
    }
    for (int y : {8, 9}) {
        game.Board().At(0, y)->color = 2;
        game.Board().At(0, y)->Init();
    }
    game.TapStar(*game.Board().At(0, 9));
    game.harness.Step(12);
    ASSERT_TRUE(game.Hud().Score->ActiveSelf());
    const auto* tool = sdk::LanguagesTool::Ins();
    const int goal = games::TablePopStarLevelList::inst().Goal(2);
    EXPECT_EQ(game.Hud().CountTxt->GetText(), tool->GetTextByKey("Goal") + std::to_string(goal));
    EXPECT_EQ(game.Hud().ScoreTxt->GetText(), tool->GetTextByKey("Now") + "420");
    EXPECT_EQ(Data::PopStarNow(), 420);
    EXPECT_TRUE(game.Hud().AgainBtn->ActiveSelf());
    EXPECT_FALSE(game.Hud().NextGameBtn->ActiveSelf());
    EXPECT_EQ(Data::PopStarRevival(), 1);

    game.TapView(&game.Hud(), game.Hud().AgainBtn);
    EXPECT_FALSE(game.Hud().Score->ActiveSelf());
    EXPECT_EQ(Data::PopStarRevival(), 0);
    EXPECT_EQ(Data::PopStarNow(), 400);
    EXPECT_EQ(Data::PopStarLevel(), 2);
    game.harness.Step(2);
    EXPECT_EQ(game.harness.FindText("NowTxt"), "400");
    EXPECT_EQ(game.harness.FindText("LvTxt"), "3");
    int stars = 0;
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 10; ++y) stars += game.Board().At(x, y) ? 1 : 0;
    }
    EXPECT_EQ(stars, 100);
}

// A passed level with the lucky wheel switched off (this build's switch): Next at once. The wheel
// page's answers: closed, failed or hidden show Next and forget the saved board; opened and shown
// change nothing.
TEST(PopStarHud, APassedLevelShowsNextAtOnceOrWhenTheLuckyWheelPageEnds) {
    PopStarGame game({}, [] { Data::SetPopStarGuideDazi(-1); });
    game.Play();
    game.Hud().Slot(false);
    EXPECT_TRUE(game.Hud().NextGameBtn->ActiveSelf());
    for (int code = 0; code <= 4; ++code) {
        SCOPED_TRACE(code);
        game.Hud().NextGameBtn->SetActive(false);
        Data::SetPopStarStarts("[]");
        auto& wheel = *game.Hud().listener;
        switch (code) {
            case 0: wheel.OnDestroy(); break;
            case 1: wheel.OnFail("closed"); break;
            case 2: wheel.OnHide(); break;
            case 3: wheel.OnOpen(); break;
            default: wheel.OnShow(); break;
        }
        EXPECT_EQ(game.Hud().NextGameBtn->ActiveSelf(), code <= 2);
        EXPECT_EQ(Data::PopStarStarts().empty(), code <= 2);
    }
}

// Each points star that reaches the score plays the flash's frames again; the last hides it soon
// after.
TEST(PopStarHud, TheFlashOnTheScorePlaysItsFramesAsEachPointsStarArrives) {
    PopStarGame game({}, [] { Data::SetPopStarGuideDazi(-1); });
    game.Play();
    OneColourBut(game, 1);
    auto* flash = game.Hud().eff.Get();
    auto* frames = game.Hud().animationPlayer.Get();
    ASSERT_TRUE(flash && frames);
    ASSERT_EQ(frames->sprit_arr.size(), 5u);
    game.TapStar(*game.Board().At(5, 5));
    EXPECT_FALSE(flash->ActiveSelf());
    game.harness.Step(1.0f);  // the tapped star's points arrive after their 1 s flight, each ring's 0.1 s later
    std::set<const engine::Sprite*> seen;
    for (int frame = 0; frame < 30; ++frame) {
        game.harness.Frames(1);
        ASSERT_TRUE(flash->ActiveSelf());
        seen.insert(flash->GetComponent<engine::Image>()->GetSprite().get());
    }
    EXPECT_GE(seen.size(), 3u) << "the frames move on";
    game.harness.Step(2);
    EXPECT_FALSE(flash->ActiveSelf()) << "hidden after the last star";
}

// On a phone and on 4:3 tablets of any density, the whole board and the HUD are on the screen:
// the top bar, the props, the grid's corners and the score panel's button.
TEST(PopStarHud, TheWholeBoardAndTheHudAreOnTheScreenOfAPhoneAndOfTablets) {
    struct Device { const char* name; int width, height, dpi; };
    for (const Device d : {Device{"phone", 720, 1280, 320}, Device{"narrow phone", 1080, 2340, 400},
                           Device{"tablet", 1536, 2048, 320}, Device{"dense 4:3", 1200, 1600, 320}}) {
        SCOPED_TRACE(d.name);
        PopStarGame game(popstartest::Screen(d.width, d.height), [&d] {
            engine::Screen::Configure(d.width, d.height, static_cast<float>(d.dpi));
            Data::SetPopStarGuideDazi(-1);
        });
        game.Play();
        auto& hud = game.Hud();
        auto inside = [&](const engine::GameObject* object, const char* what) {
            auto* rect = dynamic_cast<const engine::RectTransform*>(object->GetTransform());
            ASSERT_TRUE(rect) << what;
            const auto corners = rect->GetWorldCorners();
            for (const auto& corner : {corners[0], corners[2]}) {
                const auto p = engine::RectTransformUtility::WorldToScreenPoint(
                    hud.GetGameObject()->GetComponent<engine::Canvas>()->WorldCamera(), corner);
                EXPECT_GE(p.x, -0.5f) << what;
                EXPECT_GE(p.y, -0.5f) << what;
                EXPECT_LE(p.x, static_cast<float>(d.width) + 0.5f) << what;
                EXPECT_LE(p.y, static_cast<float>(d.height) + 0.5f) << what;
            }
        };
        inside(hud.PauseBtn.Get(), "pause");
        inside(hud.LvTxt->GetGameObject(), "level");
        inside(hud.coinText->GetGameObject(), "coins");
        inside(hud.BrushBtn.Get(), "brush");
        inside(game.Board().At(0, 0)->icon->GetGameObject(), "star 0 0");
        inside(game.Board().At(9, 9)->icon->GetGameObject(), "star 9 9");
        inside(game.Board().At(9, 0)->icon->GetGameObject(), "star 9 0");
        inside(hud.Score.Get(), "score panel");
        const auto bottom = game.PointOf(hud, *game.Board().At(0, 0)->icon->GetGameObject());
        const auto top = game.PointOf(hud, *game.Board().At(0, 9)->icon->GetGameObject());
        EXPECT_GT(top.y - bottom.y, 0.4f * static_cast<float>(d.height)) << "the grid is not shrunk to a corner";
        auto* start = games::UIPopStarInit::Instance.Get();
        EXPECT_FALSE(start) << "Play reached its button on this screen";
    }
}

} // namespace
