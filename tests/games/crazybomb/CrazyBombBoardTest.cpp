// The crazy-bomb board's rules on bubbles laid by hand (frozen where the test puts them), tapped as
// a player taps them.
#include "tests/games/crazybomb/CrazyBombGame.h"

#include "engine/core/GameObject.h"
#include "framework/Data.h"
#include "framework/JsonHelper.h"
#include "games/crazybomb/BubbleType.h"
#include "games/tables/GameTables.h"
#include "sdk/core/SDKViewLifeListener.h"
#include "sdk/pages/BubbleModel.h"
#include "sdk/pages/FloatModel.h"
#include "sdk/pages/PopupBoxModel.h"
#include "sdk/pages/ScratchCardModel.h"
#include "tests/support/LogCapture.h"
#include "tests/support/sdk/ScriptedPageModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using crazytest::CrazyBombGame;
using crazytest::Placed;
using fw::Data;
using games::BubbleType;
using games::DownType;

constexpr BubbleType R = BubbleType::red, G = BubbleType::green, B = BubbleType::blue;

// A null reference counts as inactive, so a panel that was never found fails a check for being
// shown.
bool Active(const engine::Ref<engine::GameObject>& go) { return go && go->ActiveSelf(); }

// Touching includes a distance of exactly 88 and excludes 88.5. A chain passes from neighbour to
// neighbour: in A-B-C the ends are 176 apart, yet tapping one takes both others through the
// middle. In the last case the green bubble touches the middle red one and still stays, so five of
// six go.
TEST(CrazyBombBoard, ATapClearsTheChainOfTouchingBubblesOfItsColourOnly) {
    struct Case {
        const char* name;
        std::vector<Placed> bubbles;  // the first is tapped
        int cleared;
        int points;
    };
    const std::vector<Case> cases = {
        {"alone", {{0, 0, R}, {88, 0, G}}, 0, 0},
        {"a pair at exactly twice the touch radius", {{0, 0, R}, {88, 0, R}}, 2, 25},
        {"just beyond the touch distance", {{0, 0, R}, {88.5f, 0, R}}, 0, 0},
        {"A-B-C where A and C do not touch", {{0, 0, R}, {88, 0, R}, {176, 0, R}}, 3, 50},
        {"the chain broken by another colour", {{0, 0, R}, {88, 0, G}, {176, 0, R}}, 0, 0},
        {"five in a row", {{-176, 0, R}, {-88, 0, R}, {0, 0, R}, {88, 0, R}, {176, 0, R}, {0, 88, G}}, 5, 130},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new game for each case starts from fresh saved data, so the score and EliminateCount
        // can be compared with absolute values.
        CrazyBombGame game;
        auto laid = game.Lay(c.bubbles);
        const int counter = Data::PopBox1Count();
        game.Tap(*laid[0]);
        EXPECT_EQ(static_cast<int>(game.Board().bubbles.size()), static_cast<int>(c.bubbles.size()) - c.cleared);
        EXPECT_EQ(Data::Now(), c.points);
        EXPECT_EQ(Data::PopBox1Count(), counter + (c.cleared > 0 ? 1 : 0)) << "only a clearing tap counts";
        EXPECT_EQ(Data::EliminateCount(), c.cleared > 0 ? 1 : 0);
        EXPECT_EQ(Active(game.Hud().tipsList[0]), c.cleared == 5) << "praise from five";
        // The mark has to be off on whatever stays, including the tapped bubble of a case that
        // clears nothing.
        for (const auto& bubble : game.Board().bubbles) EXPECT_FALSE(bubble->willElimination);
    }
}

TEST(CrazyBombBoard, GroupScoresAndEndBonusesFollowTheirTables) {
    CrazyBombGame game(crazytest::Screen(720, 1280), false);
    auto& board = game.Board();
    // The group points fit 5 * n * n + 5: two bubbles give 25, five give 130 and twenty give 2005.
    const std::pair<int, int> groups[] = {{1, 10}, {2, 25}, {3, 50}, {5, 130}, {8, 325}, {11, 610}, {15, 1130}, {20, 2005}};
    for (auto [n, points] : groups) EXPECT_EQ(board.Fraction(n), points) << n;
    // The bonus starts at 1150 for an empty jar. The first bubble left costs 40 and each further
    // one 10 more than the last, so one left gives 1110, two 1060 and twelve 10. From thirteen on
    // it stays at 0 rather than going negative.
    const int bonus[] = {1150, 1110, 1060, 1000, 930, 850, 760, 660, 550, 430, 300, 160, 10, 0, 0};
    for (int c = 0; c < 15; ++c) EXPECT_EQ(games::BubbleComponent::Score(c), bonus[c]) << c;
    // A negative count is answered with -1, which keeps it apart from the 0 of a jar with too many
    // left.
    EXPECT_EQ(games::BubbleComponent::Score(-1), -1);
}

TEST(CrazyBombBoard, TheBombClearsEveryBubbleNearerThan155AndTakesOneBomb) {
    CrazyBombGame game;
    // The three colours near the tap show that the bomb ignores colour. The limit is strict: 154.9
    // goes and 155 stays.
    auto laid = game.Lay({{0, 0, R}, {154.9f, 0, G}, {-155, 0, B}, {0, 109.6f, B}, {0, -200, R}});
    game.Board().downType = DownType::Bomb;
    game.Tap(*laid[0]);
    game.harness.Step(0.2f);
    ASSERT_EQ(game.Board().bubbles.size(), 2u);
    EXPECT_EQ(game.Board().bubbles[0], laid[2]) << "155 away stays";
    EXPECT_EQ(game.Board().bubbles[1], laid[4]);
    EXPECT_EQ(Data::Now(), 50) << "the tapped bubble and two near it";
    EXPECT_EQ(Data::BombCount(), 2);
    EXPECT_EQ(Data::UseProp1(), 1);
    // Arming lasts for one bomb, so the board is back to ordinary taps and has to be armed again
    // for the next round below.
    EXPECT_EQ(game.Board().downType, DownType::Elimination);
    EXPECT_EQ(Data::PopBox1Count(), 0) << "a bomb does not count toward the boxes";

    // With nothing else in range the bomb still takes the tapped bubble for the 10 points of a
    // group of one, where an ordinary tap on a lone bubble clears nothing.
    auto alone = game.Lay({{0, 0, R}, {0, -200, R}});
    game.Board().downType = DownType::Bomb;
    Data::SetNow(0);
    game.Tap(*alone[0]);
    EXPECT_EQ(game.Board().bubbles.size(), 1u);
    EXPECT_EQ(Data::Now(), 10);
}

TEST(CrazyBombBoard, TheBrushSendsALinkToEachBubbleOfTheColourThenClearsThemAll) {
    CrazyBombGame game;
    // The reds lie about 320 from the tapped one, far beyond the touch distance of 88, so an
    // ordinary tap would clear none of them.
    auto laid = game.Lay({{0, 0, R}, {250, 200, R}, {-250, -200, R}, {0, 100, G}});
    game.Board().downType = DownType::Brush;
    game.Tap(*laid[0]);
    EXPECT_FALSE(games::BubbleComponent::canProp) << "no refill of refresh or windmill while it runs";
    // The bubble of another colour is locked as well while the links fly, and is released once the
    // reds are gone.
    EXPECT_FALSE(laid[3]->canTouch);
    EXPECT_EQ(game.Board().bubbles.size(), 4u) << "the links are still flying";
    game.harness.Step(1.5f);
    ASSERT_EQ(game.Board().bubbles.size(), 1u);
    EXPECT_EQ(game.Board().bubbles[0], laid[3]);
    EXPECT_TRUE(games::BubbleComponent::canProp);
    EXPECT_TRUE(laid[3]->canTouch);
    // The three reds are scored together as one group, 5 * 9 + 5 = 50, not one by one.
    EXPECT_EQ(Data::Now(), 50);
    EXPECT_EQ(Data::BrushCount(), 2);
    EXPECT_EQ(Data::UseProp3(), 1);
}

TEST(CrazyBombBoard, ALevelEndsWhenNoTwoTouchingBubblesShareAColourWithTheBonusForWhatIsLeft) {
    struct Case { int left; int bonus; };
    // Twelve and thirteen lie on either side of the point where the bonus runs out; forty checks
    // that the sweep does not stop after a few rows.
    for (const Case c : {Case{12, 10}, Case{13, 0}, Case{40, 0}}) {
        SCOPED_TRACE(c.left);
        CrazyBombGame game;
        std::vector<Placed> spaced;
        // Rows of seven at a spacing of 100 keep neighbours out of the touch distance of 88, so
        // all bubbles can be red and still leave no move. Bubble 7 starts the second row at (-300,
        // -200).
        for (int i = 0; i < c.left; ++i)
            spaced.push_back({-300.0f + 100.0f * static_cast<float>(i % 7), -300.0f + 100.0f * static_cast<float>(i / 7), R});
        game.Lay(spaced);
        // Set after the jar is laid and high enough to pass the first goal, so that the level goes
        // up and the next-game button leads on.
        Data::SetNow(2000);
        // No tap has been made, so the check for remaining moves is started by hand.
        game.Board().Inspect();
        game.harness.Step(2.0f);
        EXPECT_EQ(static_cast<int>(game.Board().bubbles.size()), c.left) << "the test waits 2.5 s";
        // The sweep is given 0.02 s for each bubble on top of the rest of the wait: 0.84 s for
        // twelve and 1.4 s for forty, after the 2 s already run.
        game.harness.Step(0.6f + 0.02f * static_cast<float>(c.left));
        EXPECT_TRUE(game.Board().bubbles.empty()) << "the rest is swept, however many";
        EXPECT_EQ(Data::Now(), 2000 + c.bonus);
        EXPECT_EQ(Data::Level(), 1) << "the goal of level 1 (" << games::TableCrazyLevelList::inst().Goal(0) << ") is met";
        EXPECT_TRUE(Active(game.Hud().Score));
        EXPECT_EQ(game.Hud().CountTxt->GetText().find(std::to_string(c.left)) != std::string::npos, true);
        EXPECT_TRUE(game.Hud().PropsLocked()) << "no prop behind the score panel";
        game.TapHud("Score/NextGameBtn");
        game.harness.Step(0.2f);
        EXPECT_EQ(game.Board().bubbles.size(), 75u);
        EXPECT_FALSE(Active(game.Hud().Score));
        EXPECT_FALSE(game.Hud().PropsLocked());
    }
}

TEST(CrazyBombBoard, ATouchingPairOfOneColourKeepsTheLevelGoing) {
    CrazyBombGame game;
    game.Lay({{0, 0, R}, {88, 0, R}, {-200, 0, G}});
    game.Board().Inspect();
    // Six seconds is well past the 2.5 s wait, so an end that was wrongly begun would have swept
    // the jar by now.
    game.harness.Step(6);
    EXPECT_EQ(game.Board().bubbles.size(), 3u);
    EXPECT_FALSE(game.Board().isOver);
}

TEST(CrazyBombBoard, ClearingTheJarByTapsCreditsTheBonusThePanelShows) {
    CrazyBombGame game;
    auto laid = game.Lay({{0, 0, R}, {88, 0, R}});
    game.Tap(*laid[0]);
    EXPECT_EQ(Data::Now(), 25);
    // The clearing tap itself leads to the end of the level; nothing here calls Inspect. An empty
    // jar brings the full 1150 on top of the pair's 25.
    game.harness.Step(4);
    EXPECT_EQ(Data::Now(), 25 + 1150);
    EXPECT_TRUE(Active(game.Hud().Score));
    EXPECT_NE(game.Hud().ScoreTxt->GetText().find("1150"), std::string::npos);
    EXPECT_EQ(Data::Level(), 1);
}

TEST(CrazyBombBoard, AMissedGoalFallsBackToTheLastPassedScoreAndAgainLaysTheSameLevel) {
    CrazyBombGame game;
    // Set_Now and SetNow write two different values: this one is the score to fall back to, the
    // other the running score of the level.
    Data::Set_Now(40);
    std::vector<Placed> spaced;  // thirteen left: no bonus
    for (int i = 0; i < 13; ++i)
        spaced.push_back({-300.0f + 100.0f * static_cast<float>(i % 7), -300.0f + 100.0f * static_cast<float>(i / 7), G});
    game.Lay(spaced);
    Data::SetNow(100);
    game.Board().Inspect();
    game.harness.Step(3);
    EXPECT_EQ(Data::Now(), 40);
    // The score reached in the failed try is kept apart in localNow, while Now has already gone
    // back to 40.
    EXPECT_EQ(game.Board().localNow, 100);
    EXPECT_EQ(Data::Level(), 0);
    EXPECT_TRUE(Active(game.Hud().AgainBtn));
    EXPECT_EQ(Data::Revival(), 1);
    game.TapHud("Score/AgainBtn");
    game.harness.Step(0.2f);
    EXPECT_EQ(game.Board().bubbles.size(), 75u);
    EXPECT_EQ(Data::Revival(), 0);
    EXPECT_EQ(Data::Level(), 0);
}

TEST(CrazyBombBoard, TheLastRowOfTheLevelTableIsPlayedAgainAndAgain) {
    CrazyBombGame game;
    const int last = static_cast<int>(games::TableCrazyLevelList::inst().list.size()) - 1;
    Data::SetLevel(last);
    Data::SetNow(100000000);
    // Target still reports a pass on the last row, but the level index stays where it is instead
    // of running off the table.
    EXPECT_TRUE(game.Board().Target(false));
    EXPECT_EQ(Data::Level(), last);
}

TEST(CrazyBombBoard, PassingIntoLevelIndexFiveAndNoOtherAsksForTheRatingGuide) {
    // Levels 3 and 5 are the neighbours of the one step that asks: passing from 4 makes the index
    // 5.
    for (int from : {3, 4, 5}) {
        SCOPED_TRACE(from);
        CrazyBombGame game;
        // Capturing begins after the scene has started, so messages from start-up are not counted.
        testsupport::LogCapture log;
        Data::SetLevel(from);
        Data::SetNow(100000000);
        ASSERT_TRUE(game.Board().Target(false));
        EXPECT_EQ(Data::Level(), from + 1);
        // Without a login the guide's configuration request fails at once, once per ask.
        EXPECT_EQ(log.Count("获取评分引导配置失败"), from == 4 ? 1 : 0);
    }
}

TEST(CrazyBombBoard, TheWindmillEmptiesAFullJarAndItsBonusIsNotAddedTwice) {
    CrazyBombGame game;
    ASSERT_EQ(game.Board().bubbles.size(), 75u);
    // The sweep is complete when the call returns; the jar is checked without running a frame.
    game.Board().Windmill(false);
    EXPECT_TRUE(game.Board().bubbles.empty());
    EXPECT_EQ(Data::Now(), 1150);
    game.harness.Step(2);
    // The 75 bubbles bring no group points, only the bonus of an empty jar. If the end of the
    // level credited it again, the score would be 2300.
    EXPECT_EQ(Data::Now(), 1150);
    EXPECT_NE(game.Hud().CountTxt->GetText().find("0"), std::string::npos);
    EXPECT_NE(game.Hud().ScoreTxt->GetText().find("1150"), std::string::npos);
    EXPECT_EQ(Data::UseProp4(), 1);
}

TEST(CrazyBombBoard, AShortLayoutRowColoursTheMissingCellsAsABoardWithoutALayout) {
    CrazyBombGame game(crazytest::Screen(720, 1280), false);
    auto& table = games::TableCrazyGameConfigList::inst();
    // The row to edit is the one the board draws for itself, and a negative result would mean
    // there is none to edit.
    const int row = game.Board().LvRandom();
    ASSERT_GE(row, 0);
    // Only two of the 75 cells are given. Colour 3 is blue, and the cells without an entry come
    // out red.
    table.list[static_cast<size_t>(row)].config = R"([{"index":0,"color":3},{"index":1,"color":3}])";
    game.Board().NewGame(false);
    ASSERT_EQ(game.Board().bubbles.size(), 75u);
    EXPECT_EQ(game.Board().bubbles[0]->bubbleType, B);
    EXPECT_EQ(game.Board().bubbles[1]->bubbleType, B);
    for (size_t k = 2; k < 75; ++k) EXPECT_EQ(game.Board().bubbles[k]->bubbleType, R) << k;
    // A layout that cannot be parsed still has to give a full jar.
    table.list[static_cast<size_t>(row)].config = "not a list";
    game.Board().NewGame(false);
    EXPECT_EQ(game.Board().bubbles.size(), 75u);
}

TEST(CrazyBombBoard, SaveAndRestoreKeepColourPlaceAndBoxButNotRotationAndPopNothing) {
    CrazyBombGame game;
    // Two pops first: their pieces wait in the pool with the pop of their last life.
    auto popped = game.Lay({{0, 0, R}, {88, 0, R}});
    game.Tap(*popped[0]);
    game.harness.Step(0.3f);
    auto laid = game.Lay({{-100, 50, G}, {100, 50, B}, {0, 200, R}});
    for (const auto& bubble : laid) EXPECT_FALSE(bubble->isD) << "the pop flag is cleared on every take";
    laid[1]->_box = 1;
    // Turned so that there is a rotation to lose: it is written to posZ as 30, but the restored
    // bubble stands at 0.
    laid[2]->bubbleGo->GetTransform()->SetLocalEulerAngles({0, 0, 30});
    game.Board().Save();
    auto saved = fw::JsonHelper::FromJson<std::vector<games::_Bubble>>(Data::Bubbles());
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->size(), 3u);
    EXPECT_NEAR((*saved)[2].posZ, 30, 1e-3);

    // Bursts are taken from this pool, so an unchanged size across Recovery shows that none was
    // started.
    const int bursts = fw::ObjectPoolUtils<games::RedBurst>::GetSize();
    game.Board().Recovery();
    EXPECT_EQ(fw::ObjectPoolUtils<games::RedBurst>::GetSize(), bursts) << "the live bubbles leave silently";
    auto& restored = game.Board().bubbles;
    ASSERT_EQ(restored.size(), 3u);
    const Placed expected[] = {{-100, 50, G}, {100, 50, B}, {0, 200, R}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(restored[i]->bubbleType, expected[i].colour);
        EXPECT_NEAR(restored[i]->GetPos().x, expected[i].x, 1e-3);
        EXPECT_NEAR(restored[i]->GetPos().y, expected[i].y, 1e-3);
        EXPECT_EQ(restored[i]->_box, i == 1 ? 1 : 0);
        // Restored ids count from 1 in the saved order, so the first bubble has id 1 and the third
        // id 3.
        EXPECT_EQ(restored[i]->id, static_cast<int>(i) + 1);
        EXPECT_NEAR(restored[i]->bubbleGo->GetTransform()->LocalEulerAngles().z, 0, 1e-3);
    }
    EXPECT_TRUE(Active(restored[1]->box));
}

TEST(CrazyBombBoard, ABoardSavedEmptyOrUnreadableRestoresAsANewBoard) {
    // The last text is valid JSON with a string where a number belongs, so the failure comes from
    // the field's type and not from the syntax.
    for (const char* saved : {"", "{not json", "[]", "[{\"posX\": \"left\"}]"}) {
        SCOPED_TRACE(saved);
        CrazyBombGame game(crazytest::Screen(720, 1280), false);
        // Written before Play, because pressing it is what reads the saved board.
        Data::SetBubbles(saved);
        game.Play();
        EXPECT_EQ(game.Board().bubbles.size(), 75u);
    }
}

// Every box answers the clearing tap that reaches its threshold with one life code; each counter
// starts again only on the codes of its own listener, and otherwise asks again on the next tap.
TEST(CrazyBombBoard, EachRewardBoxCounterAsksAtItsThresholdAndIsResetOnlyByItsCodes) {
    for (int code = 0; code <= 4; ++code) {
        SCOPED_TRACE(code);
        CrazyBombGame game;
        testsupport::ScriptedPageModel<sdk::PopupBoxModel> popup({code});
        testsupport::ScriptedPageModel<sdk::ScratchCardModel> card({code});
        testsupport::ScriptedPageModel<sdk::BubbleModel> bubble({code});
        testsupport::ScriptedPageModel<sdk::FloatModel> floatBox({code});
        // Each counter stands one short of its threshold (11, 20, 5 and 8), so a single clearing
        // tap sets off all four.
        Data::SetPopBox1Count(10);
        Data::SetPopBoxCount(19);
        Data::SetBubbleBoxCount(4);
        Data::SetFloatBoxCount(7);
        // Two separate pairs allow a second clearing tap, which shows whether a counter really
        // started again.
        auto laid = game.Lay({{0, 0, R}, {88, 0, R}, {-200, -200, G}, {-112, -200, G}});
        game.Tap(*laid[0]);
        EXPECT_EQ(popup->shows, 1) << "the eleventh clearing tap";
        EXPECT_EQ(card->shows, 1) << "the twentieth";
        EXPECT_EQ(bubble->shows, 1) << "the fifth";
        EXPECT_EQ(floatBox->shows, 1) << "the eighth";
        EXPECT_EQ(Data::PopBox1Count(), code <= 2 ? 0 : 11);
        EXPECT_EQ(Data::PopBoxCount(), code == 0 ? 0 : 20);
        EXPECT_EQ(Data::BubbleBoxCount(), code == 0 ? 0 : 5);
        EXPECT_EQ(Data::FloatBoxCount(), code == 0 ? 0 : 8);
        game.Tap(*laid[2]);
        // With codes 0 to 2 the counter went back to 0 and now stands at 1, far from asking. With
        // 3 or 4 it goes from 11 to 12 and asks again.
        EXPECT_EQ(popup->shows, code <= 2 ? 1 : 2);
        EXPECT_EQ(card->shows, code == 0 ? 1 : 2) << "a counter not reset asks on every clearing tap";
        EXPECT_EQ(bubble->shows, code == 0 ? 1 : 2);
        EXPECT_EQ(floatBox->shows, code == 0 ? 1 : 2);
    }
}

TEST(CrazyBombBoard, APoppedBoxBubbleOpensThePopUpBoxAtTheTap) {
    CrazyBombGame game;
    testsupport::ScriptedPageModel<sdk::PopupBoxModel> popup({4});
    auto laid = game.Lay({{0, 0, R}, {88, 0, R}});
    laid[1]->_box = 1;
    // Lay has already run Init with the bubble as it was, so it is run again once _box is set.
    laid[1]->Init();
    game.Tap(*laid[0]);
    // The tap counter is only at 1 of the 11 it needs, so this one showing comes from the box
    // bubble.
    EXPECT_EQ(popup->shows, 1);
}

TEST(CrazyBombBoard, OnlyOneJoltLoopRunsWhateverAsksForMore) {
    CrazyBombGame game;
    auto laid = game.Lay({{0, 0, R}});
    // Lay froze the body; it is returned to the physics here so that a jolt can act on it.
    if (auto* body = laid[0]->rigidbody2D.Get()) body->SetSimulated(true);
    game.Board().Dong();
    game.Board().Dong();
    int jolts = 0;
    for (int i = 0; i < 45 * 11; ++i) {
        game.harness.Frames(1);
        // A gravity scale of 2 is how a jolt is recognised.
        if (auto* body = laid[0]->rigidbody2D.Get(); body && body->GravityScale() == 2) {
            ++jolts;
            // Running on past the rest of the jolt keeps it from being counted again on each
            // following frame.
            game.harness.Step(0.3f);
        }
    }
    EXPECT_LE(jolts, 2) << "two periods of 5 s, one loop";
}

} // namespace
