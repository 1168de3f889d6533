/*
 * Checks the rules of the star board on small fixed boards: what a tap clears, what it scores, how
 * stars fall and close up, and when a level ends. A test lays stars straight into the board's
 * cells, taps one through its own click handler, steps simulated time and reads back the grid and
 * the counters. Points are counted at the tap, while popping, falling and the sweep at a level's
 * end need time to pass, so the order of reads and steps matters. Score, level, prop stocks and
 * the saved board live in Data, and the lock canProp is a static of the board class, so both are
 * reached without going through a board object.
 */
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "framework/Data.h"
#include "framework/DelayComponent.h"
#include "framework/ObjectPoolUtils.h"
#include "games/popstar/PopStarBubble.h"
#include "games/popstar/PopStarBubbleComponent.h"
#include "games/tables/GameTables.h"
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

using fw::Data;
using games::PopStarBubble;
using games::PopStarBubbleComponent;

// A board of the scene without its HUD: the rules alone, on small fixed boards. Rows are given top
// first, one character a column: '0' to '3' a colour, '.' an empty cell; row 0 is the last string.
struct BoardScene {
    // As a member, the harness is up before the constructor body runs, so the objects created
    // there already have a running engine.
    engine::testing::Harness game;
    PopStarBubbleComponent* board = nullptr;

    BoardScene() {
        auto* global = engine::GameObject::Create("Global");
        global->AddComponent<fw::DelayComponent>();
        board = global->AddComponent<PopStarBubbleComponent>();
    }

    // A second board set up in the same scene, as the next start of the game sets one up.
    void SetUpAgain() { board = engine::GameObject::Create("Board")->AddComponent<PopStarBubbleComponent>(); }

    // Writes into the grid without clearing it: a '.' skips its cell, so whatever stood there
    // stays. Rows come top first while y counts from the bottom, hence y = height - 1 - r: of
    // three rows, the last string (r = 2) lands on y = 0.
    void Lay(const std::vector<std::string>& rows) {
        const int height = static_cast<int>(rows.size());
        for (int r = 0; r < height; ++r) {
            const std::string& row = rows[static_cast<size_t>(r)];
            for (int x = 0; x < static_cast<int>(row.size()); ++x) {
                if (row[static_cast<size_t>(x)] == '.') continue;
                auto star = fw::ObjectPoolUtils<PopStarBubble>::GetObj();
                star->color = row[static_cast<size_t>(x)] - '0';
                star->x = x;
                star->y = height - 1 - r;
                // The pool can hand back a star that was cleared before, so both flags are set
                // here instead of being taken as found.
                star->canTouch = true;
                star->willElimination = false;
                board->bubbles[static_cast<size_t>(x)][static_cast<size_t>(star->y)] = star;
            }
        }
    }

    // The grid as rows of `height` lines and `width` columns, top first.
    std::vector<std::string> Rows(int width, int height) const {
        // Cells are read through the board on the call, so the answer shows the grid at this
        // moment; a clearing still in progress shows up half done unless time is stepped first.
        std::vector<std::string> rows;
        for (int y = height - 1; y >= 0; --y) {
            std::string row;
            for (int x = 0; x < width; ++x) {
                auto star = board->At(x, y);
                row += star ? static_cast<char>('0' + star->color) : '.';
            }
            rows.push_back(row);
        }
        return rows;
    }

    // ASSERT_TRUE returns from this helper only, which must therefore return void. After a missing
    // star the test is marked failed but carries on with its next line.
    void Tap(int x, int y) {
        auto star = board->At(x, y);
        ASSERT_TRUE(star) << "no star at " << x << ", " << y;
        star->OnClick();
    }
};

// In the pair case the tap takes (0,0) and (1,0). The 1 above drops to the bottom of column 0,
// column 1 is empty, and columns 2 to 4 each move one to the left, giving "1324." with the second
// 4 still on top of its column.
TEST(PopStarBoard, ATapClearsTheGroupScoresFiveNSquaredAndTheBoardFallsAndClosesUp) {
    struct Case {
        const char* what;
        std::vector<std::string> before;
        int x, y;
        int score;
        std::vector<std::string> after;  // 5 columns, 3 rows
    };
    // Column 4 holds a pair of a fifth colour in each case, so no case ends the level.
    const std::vector<Case> cases = {
        {"a lone star changes nothing", {".....", "....4", "01014"}, 0, 0, 0, {".....", "....4", "01014"}},
        {"stars touching at a corner are no group", {".....", "01..4", "10..4"}, 0, 0, 0, {".....", "01..4", "10..4"}},
        {"a pair scores 20, the star above falls, the columns close up in order",
         {".....", "1...4", "00324"}, 1, 0, 20, {".....", "...4.", "1324."}},
        {"three in a column score 45", {"0....", "0...4", "01234"}, 0, 2, 45, {".....", "...4.", "1234."}},
        {"an L of five scores 125", {"1...4", "0...4", "0000."}, 3, 0, 125, {".....", ".4...", "14..."}},
        {"a column emptied in the middle moves the right ones left", {".2...", "121.4", "12134"}, 2, 0, 20,
         {".2...", "12.4.", "1234."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BoardScene scene;
                scene.Lay(c.before);
        // Starting from zero makes the total read after the tap equal to the points of that tap
        // alone.
        Data::SetPopStarNow(0);
        scene.Tap(c.x, c.y);
        EXPECT_EQ(Data::PopStarNow(), c.score) << "the points are counted when the clearing is scheduled";
        scene.game.Step(2);
        EXPECT_EQ(scene.Rows(5, 3), c.after);
        EXPECT_TRUE(PopStarBubbleComponent::canProp) << "a pair is left: the board is unlocked";
        // The expected count is 1 in each scoring case, not a running total, so it relies on the
        // harness of a new scene starting with fresh saved state.
        EXPECT_EQ(Data::PopStarEliminateCount(), c.score > 0 ? 1 : 0) << "a clearing counts, a lone tap does not";
    }
}

TEST(PopStarBoard, AGroupOfNScoresFiveNSquared) {
    for (int n : {2, 3, 5, 7, 10, 20}) {
        SCOPED_TRACE(n);
        BoardScene scene;
        std::string low(10, '.'), high(10, '.');
        // The first ten stars fill the bottom row from the left and the rest go on the row above,
        // so the group stays connected and contains the tapped corner. For n = 7 only the bottom
        // row is used, and the score is 5 x 49 = 245.
        for (int i = 0; i < n; ++i) (i < 10 ? low : high)[static_cast<size_t>(i % 10)] = '0';
        std::vector<std::string> rows(10, std::string(10, '.'));
        // This pair of another colour, apart from the group, keeps a move on the board after the
        // group has gone.
        rows[0] = "11........";
        rows[8] = high;
        rows[9] = low;
        scene.Lay(rows);
        Data::SetPopStarNow(0);
        scene.Tap(0, 0);
        EXPECT_EQ(Data::PopStarNow(), 5 * n * n);
    }
}

TEST(PopStarBoard, AStraightLineOfFourPopsOneStarATenthOfASecond) {
    BoardScene scene;
    // In a straight line tapped at its end, each distance from the tap holds exactly one star, so
    // the pool's growth counts the rings. The pair of 4s remains, so no sweep adds stars of its
    // own.
    scene.Lay({"44..", "0000"});
    scene.Tap(0, 0);
    scene.game.Frames(2);
    EXPECT_FALSE(scene.board->At(0, 0)) << "the tapped star leaves its cell at once";
    // A baseline taken after the tapped star has left; the checks below compare against it. After
    // 0.12 s the ring due at 0.1 s is back, and after 0.32 s in all so are those due at 0.2 s and
    // 0.3 s.
    auto last = fw::ObjectPoolUtils<PopStarBubble>::GetSize();
    scene.game.Step(0.12f);
    EXPECT_EQ(fw::ObjectPoolUtils<PopStarBubble>::GetSize(), last + 1) << "ring 1 after 0.1 s";
    scene.game.Step(0.2f);
    EXPECT_EQ(fw::ObjectPoolUtils<PopStarBubble>::GetSize(), last + 3) << "rings 2 and 3";
}

TEST(PopStarBoard, TheEndBonusShrinksWithTheStarsLeft) {
    // The steps down grow by ten: 40, 50, 60 and so on, which is 1150 - 35c - 5c². For c = 12 that
    // gives 1150 - 420 - 720 = 10; from 13 on it would be negative, and the bonus stays at 0.
    const int expected[] = {1150, 1110, 1060, 1000, 930, 850, 760, 660, 550, 430, 300, 160, 10, 0, 0};
    for (int c = 0; c <= 14; ++c) EXPECT_EQ(PopStarBubbleComponent::Score(c), expected[c]) << c;
    // A count of -1 comes back as -1, which keeps it distinct from a bonus of 0.
    EXPECT_EQ(PopStarBubbleComponent::Score(-1), -1);
}

TEST(PopStarBoard, ALevelEndsWithoutAPairAddsTheBonusAndPassesOnTheGoalExactly) {
    testsupport::LogCapture log;
    BoardScene scene;
    // After the pair goes: two lone stars are left, worth 1060; 20 + 1060 + 0 start = 1080.
    const int goal = games::TablePopStarLevelList::inst().Goal(0);
    // The score starts short of the goal by exactly the pair's 20 and the bonus of 1060, so a
    // comparison that demanded more than the goal would fail here.
    Data::SetPopStarNow(goal - 20 - 1060);
    scene.Lay({"1...", "002."});
    scene.Tap(0, 0);
    scene.game.Step(3);
    EXPECT_EQ(Data::PopStarNow(), goal);
    EXPECT_EQ(Data::PopStarLevel(), 1) << "reaching the goal exactly passes";
    EXPECT_EQ(Data::_PopStarNow(), goal) << "the score kept at the pass";
    EXPECT_EQ(log.Count("上报事件：game_pass"), 2) << "two reports per level-up, as ever";
    EXPECT_EQ(scene.Rows(4, 2), (std::vector<std::string>{"....", "...."})) << "the stars left are swept";
    EXPECT_FALSE(PopStarBubbleComponent::canProp) << "the ended level stays locked";
}

TEST(PopStarBoard, AMissedGoalKeepsTheScoreAndTheLastLevelIsPlayedAgain) {
    {
        // The inner braces destroy this scene and its harness before the next one is built.
        BoardScene scene;
        Data::SetPopStarNow(0);
        scene.Lay({"33.....", "0101010", "1010101"});  // 14 lone stars are left: no bonus
        scene.Tap(0, 2);
        scene.game.Step(3);
        EXPECT_FALSE(scene.board->isSatisfy);
        EXPECT_EQ(Data::PopStarNow(), 20);
        EXPECT_EQ(Data::PopStarLevel(), 0);
    }
    {
        BoardScene scene;
        const int last = static_cast<int>(games::TablePopStarLevelList::inst().list.size()) - 1;
        Data::SetPopStarLevel(last);
        // Far above what the goal needs, so the level counts as satisfied; what is tested is that
        // the level index stays at the last row of the table instead of running past it.
        Data::SetPopStarNow(10000000);
        scene.Lay({"1...", "002."});
        scene.Tap(0, 0);
        scene.game.Step(3);
        EXPECT_TRUE(scene.board->isSatisfy);
        EXPECT_EQ(Data::PopStarLevel(), last);
    }
}

TEST(PopStarBoard, AStarBeingClearedTakesNoFurtherTap) {
    BoardScene scene;
    scene.Lay({"44..", "000."});
    Data::SetPopStarNow(0);
    // Fetched before the tap, because the star leaves its cell while the clearing runs and could
    // then no longer be found through the board.
    auto middle = scene.board->At(1, 0);
    scene.Tap(0, 0);
    middle->canTouch = true;  // even when something unlocks it meanwhile
    middle->OnClick();
    // The second click goes by the bomb's path, so the refusal is checked for props as well as for
    // plain taps. The score must stay at 5 x 3 x 3 = 45.
    scene.board->popStarDownType = games::PopStarDownType::Bomb;
    middle->OnClick();
    EXPECT_EQ(Data::PopStarNow(), 45);
    scene.game.Step(2);
    // The pair of 4s keeps the level going, so nothing is swept and only the three cleared stars
    // reach the pool. A star returned twice would make this 4 or more.
    EXPECT_EQ(fw::ObjectPoolUtils<PopStarBubble>::GetSize(), 3) << "each star went back to its pool once";
}

TEST(PopStarBoard, TheBombClearsTheRoundAreaOfTwentyOneStarsAndDoesNotLock) {
    BoardScene scene;
    // A full board in a checker of four colours, so no colour groups.
    std::vector<std::string> rows;
    for (int r = 0; r < 10; ++r) {
        std::string row;
        // Neighbours in a row differ by 1 and neighbours in a column by 2, modulo 4, so no two
        // touching stars match and a plain tap would clear nothing.
        for (int x = 0; x < 10; ++x) row += static_cast<char>('0' + (x + 2 * r) % 4);
        rows.push_back(row);
    }
    scene.Lay(rows);
    Data::SetPopStarNow(0);
    Data::SetPopStarBombCount(3);
    scene.board->popStarDownType = games::PopStarDownType::Bomb;
    scene.Tap(5, 5);
    EXPECT_EQ(Data::PopStarNow(), 2205) << "21 stars, 5 x 21 x 21";
    EXPECT_EQ(scene.board->_count, 21) << "the praise saw the 20 others";
    EXPECT_EQ(Data::PopStarBombCount(), 2);
    // One use disarms the bomb: the next tap is a plain one again. This and the lock are read
    // before time is stepped, while the stars are still on their way out.
    EXPECT_EQ(scene.board->popStarDownType, games::PopStarDownType::Elimination);
    EXPECT_TRUE(PopStarBubbleComponent::canProp);
    scene.game.Step(2);
    int left = 0;
    for (const auto& row : scene.Rows(10, 10)) left += static_cast<int>(std::count_if(row.begin(), row.end(), [](char c) { return c != '.'; }));
    EXPECT_EQ(left, 79);
}

TEST(PopStarBoard, ABrushThatEndsTheLevelLeavesTheBoardLocked) {
    BoardScene scene;
    Data::SetPopStarBrushCount(1);
    // One column, from the bottom 2, 0, 1, 0. The tapped 0 and the one at the top do not touch,
    // yet the brush takes both, as it goes by colour and not by group; the 1 and the 2 then have
    // no partner.
    scene.Lay({"0", "1", "0", "2"});
    scene.board->popStarDownType = games::PopStarDownType::Brush;
    scene.Tap(0, 1);
    scene.game.Step(3);
    EXPECT_EQ(Data::PopStarBrushCount(), 0);
    EXPECT_EQ(scene.board->count, 2) << "the 1 and the 2 were left without a pair and swept";
    EXPECT_FALSE(PopStarBubbleComponent::canProp);
    EXPECT_FALSE(scene.board->Refresh());
}

TEST(PopStarBoard, RefreshIsRefusedWhileLockedAndABoardLeftWithoutAPairEnds) {
    {
        BoardScene scene;
        scene.Lay({"0101", "1010"});
        // Holding the stars themselves lets their colours be read after the refresh even if the
        // board has by then let go of them.
        std::vector<std::shared_ptr<PopStarBubble>> stars;
        for (int x = 0; x < 4; ++x) {
            for (int y = 0; y < 2; ++y) stars.push_back(scene.board->At(x, y));
        }
        // Sets the lock by hand, as a running clearing would leave it. The refusal must also leave
        // the use counter alone, which the line after next checks.
        PopStarBubbleComponent::canProp = false;
        EXPECT_FALSE(scene.board->Refresh());
        EXPECT_EQ(Data::PopStarUseProp2(), 0);
        PopStarBubbleComponent::canProp = true;
        // The two-colour rule holds for the first refresh only, so the test stops here if one has
        // already been counted.
        ASSERT_EQ(Data::PopStarRefresh(), 0);
        ASSERT_TRUE(scene.board->Refresh());
        for (const auto& star : stars) EXPECT_LE(star->color, 1) << "the first refresh of an install uses two colours";
        EXPECT_EQ(Data::PopStarRefresh(), 1);
    }
    // A board that cannot get a pair: one star. (The random colours above may have left no pair,
    // ending that level and locking the board.)
    PopStarBubbleComponent::canProp = true;
    BoardScene lone;
    lone.Lay({"2"});
    ASSERT_TRUE(lone.board->Refresh());
    lone.game.Step(2);
    EXPECT_FALSE(lone.board->At(0, 0)) << "no pair left after the refresh: the level ended";
    EXPECT_FALSE(lone.board->Refresh()) << "and a refresh is refused on the ended level";
}

TEST(PopStarBoard, TheTutorialsStarIsNoneOnAnEmptyBoard) {
    BoardScene scene;
    EXPECT_FALSE(scene.board->GetBubble());
    // With a single star on the board there is only one possible answer, so the check does not
    // depend on how a star is picked.
    scene.Lay({"3"});
    EXPECT_EQ(scene.board->GetBubble(), scene.board->At(0, 0));
}

TEST(PopStarBoard, SaveAndRestoreKeepEveryStarAndABadSaveIsDropped) {
    BoardScene scene;
    scene.Lay({"2.", "01"});
    scene.board->Save();
    // Stars are written column by column, from the bottom up, and empty cells are left out: (0,0),
    // (0,1), then (1,0).
    EXPECT_EQ(Data::PopStarStarts(),
              R"([{"posX":0,"posY":0,"_color":0,"_box":0},{"posX":0,"posY":1,"_color":2,"_box":0},{"posX":1,"posY":0,"_color":1,"_box":0}])");
    // The new board reads the save while it is being set up, with no frame stepped, and from here
    // on the scene's helpers look at that board.
    scene.SetUpAgain();
    EXPECT_EQ(scene.Rows(2, 2), (std::vector<std::string>{"2.", "01"}));
    EXPECT_TRUE(scene.board->At(0, 0)->dataOnly) << "read, not laid yet";
    // Text that does not parse, a column outside 0 to 9, and two stars in one cell. In the last
    // case the first star is valid by itself, but the save is refused as a whole.
    for (const char* bad : {"not json", R"([{"posX":10,"posY":0,"_color":0,"_box":0}])",
                            R"([{"posX":1,"posY":1,"_color":0,"_box":0},{"posX":1,"posY":1,"_color":2,"_box":0}])"}) {
        SCOPED_TRACE(bad);
        Data::SetPopStarStarts(bad);
        scene.SetUpAgain();
        EXPECT_EQ(scene.Rows(2, 2), (std::vector<std::string>{"..", ".."}));
        EXPECT_EQ(Data::PopStarStarts(), "") << "the next board is a new one";
    }
    scene.board->Save();
    EXPECT_EQ(Data::PopStarStarts(), "") << "an empty board saves nothing";
}

TEST(PopStarBoard, ALayoutWithARepeatedCellOrTooFewCellsIsRefused) {
    std::string cells;
    for (int k = 0; k < 100; ++k) {
        if (k) cells += ',';
        // k runs through the 10 x 10 cells: k = 37 gives x = 3, y = 7.
        cells.append(R"({"x":)").append(std::to_string(k / 10)).append(R"(,"y":)").append(std::to_string(k % 10)).append(R"(,"color":0})");
    }
    EXPECT_TRUE(PopStarBubbleComponent::ReadLayout("[" + cells + "]"));
    // Cutting at the last ",{" removes cell (9,9), and (0,0) is added a second time. There are
    // still 100 entries, so a check of the count alone would let this through.
    const std::string repeated = "[" + cells.substr(0, cells.rfind(",{")) + R"(,{"x":0,"y":0,"color":1}])";
    EXPECT_FALSE(PopStarBubbleComponent::ReadLayout(repeated));
    EXPECT_FALSE(PopStarBubbleComponent::ReadLayout("[" + cells.substr(0, cells.rfind(",{")) + "]"));
    for (const auto& row : games::TablePopStarGameConfigList::inst().list) {
        EXPECT_TRUE(PopStarBubbleComponent::ReadLayout(row.config)) << "authored layout " << row.id;
    }
}

// The reward boxes ask their models at 20 (scratch card), 5 (bubble box), 10 (float box) and 13
// (pop-up box) clearings; every answer of destroyed, failed or hidden sets the counter back, opened
// and shown do not, so the next clearing asks again.
TEST(PopStarBoard, TheRewardBoxCountersAskAtTheirThresholdsAndResetOnTheEndCodes) {
    for (int code = 0; code <= 4; ++code) {
        SCOPED_TRACE(code);
        BoardScene scene;
        testsupport::ScriptedPageModel<sdk::ScratchCardModel> card({code});
        testsupport::ScriptedPageModel<sdk::BubbleModel> bubble({code});
        testsupport::ScriptedPageModel<sdk::FloatModel> floatBox({code});
        testsupport::ScriptedPageModel<sdk::PopupBoxModel> popup({code});
        // The codes run destroyed, failed, hidden, opened, shown, so 0 to 2 are the answers that
        // end a page.
        const bool resets = code <= 2;
        for (int i = 1; i <= 4; ++i) scene.board->ClickCount();
        EXPECT_EQ(bubble->shows, 0);
        scene.board->ClickCount();
        EXPECT_EQ(bubble->shows, 1) << "the fifth clearing";
        EXPECT_EQ(Data::PopStarBubbleBoxCount(), resets ? 0 : 5);
        // The sixth clearing separates the two outcomes: a counter set back stands at 1 and stays
        // quiet, while one left alone stands at 6, still at or over its threshold of 5, and asks
        // again.
        scene.board->ClickCount();
        EXPECT_EQ(bubble->shows, resets ? 1 : 2) << "a counter not set back asks at every clearing";
        // The loops number the clearings from the start of the case, and each box is checked right
        // at its threshold, since a counter not set back would ask again at the very next
        // clearing. One clearing advances all four counters, each with its own reset.
        for (int i = 7; i <= 10; ++i) scene.board->ClickCount();
        EXPECT_EQ(floatBox->shows, 1);
        EXPECT_EQ(Data::PopStarFloatBoxCount(), resets ? 0 : 10);
        for (int i = 11; i <= 13; ++i) scene.board->ClickCount();
        EXPECT_EQ(popup->shows, 1);
        EXPECT_EQ(Data::PopStarPopupBoxCount(), resets ? 0 : 13);
        for (int i = 14; i <= 20; ++i) scene.board->ClickCount();
        EXPECT_EQ(card->shows, 1);
        EXPECT_EQ(Data::PopStarPopBoxCount(), resets ? 0 : 20);
        EXPECT_EQ(Data::PopStarEliminateCount(), 20);
    }
}

TEST(PopStarBoard, TheStandInModelsRefuseAndSoSetTheCountersBack) {
    BoardScene scene;
    for (int i = 0; i < 5; ++i) scene.board->ClickCount();
    EXPECT_EQ(Data::PopStarBubbleBoxCount(), 0) << "a model that declines answers failed at once";
    // The float box asks at 10, so after five clearings its counter simply stands at 5; the reset
    // of the bubble box does not touch it.
    EXPECT_EQ(Data::PopStarFloatBoxCount(), 5);
}

} // namespace
