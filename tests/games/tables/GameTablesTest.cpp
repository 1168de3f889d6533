/*
 * Checks the board and cash rain tables in two ways: against the shipped assets, for the rules the
 * games depend on, and against small JSON files in a temporary root, for loading, logging and
 * caching. A table fills at its first inst() call and then stays for the whole process until
 * Forget(). So each test holds a ForgetTables guard, and a test with its own files sets the
 * resource root before it first asks for a table.
 */
#include "engine/resources/Resources.h"
#include "engine/testing/Harness.h"
#include "games/tables/GameTables.h"
#include "tests/support/AssetFiles.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <utility>

namespace {

using namespace games;

// Drops every table a test loaded, so the next test reads its own files.
struct ForgetTables {
    // Tests declare this guard first, so it is destroyed last, after the harness and the temporary
    // directory. Being a destructor, it also runs when a failed ASSERT leaves the test early.
    ~ForgetTables() {
        TableCrazyLevelList::Forget(); TableCrazyGameConfigList::Forget(); TablePopStarLevelList::Forget();
        TablePopStarGameConfigList::Forget(); TableGuideList::Forget(); TableCrazyBoxList::Forget();
        TableRainList::Forget(); TableRainConfigList::Forget(); TableRainRewardList::Forget();
    }
};

// Goals must rise strictly, so two equal neighbours fail. A failed ASSERT returns from this helper
// only, before list[0] is touched, and the calling test goes on with its next check.
template <class List>
void ExpectRisingGoals(const List& table) {
    ASSERT_GE(table.list.size(), 20u) << List::kName;
    for (size_t i = 1; i < table.list.size(); ++i) EXPECT_GT(table.list[i].Goal, table.list[i - 1].Goal) << List::kName << " row " << i;
    EXPECT_GT(table.list[0].Goal, 0);
}

// A layout row must sit at the list position its id names and hold its level's board: the boards
// look it up that way.
template <class List>
std::vector<nlohmann::json> LayoutsOf(const List& table, size_t cells) {
    std::vector<nlohmann::json> layouts;
    for (size_t i = 0; i < table.list.size(); ++i) {
        const auto& row = table.list[i];
        // Ids count from 0 but levels from 1: the row at position 3 must carry id 3 and Level 4.
        EXPECT_EQ(row.id, static_cast<int>(i)) << List::kName;
        EXPECT_EQ(row.Level, static_cast<int>(i) + 1) << List::kName;
        // The layout is JSON text inside a string field. With exceptions turned off, bad text
        // parses to a discarded value that is no array, so the row is reported by number instead
        // of ending the test with a throw.
        auto config = nlohmann::json::parse(row.config, nullptr, false);
        EXPECT_TRUE(config.is_array()) << List::kName << " row " << i;
        EXPECT_EQ(config.size(), cells) << List::kName << " row " << i;
        layouts.push_back(std::move(config));
    }
    return layouts;
}

TEST(GameTables, TheShippedBoardTablesGiveRisingGoalsAndPlayableLayoutsForTheFirstLevels) {
    ForgetTables forget;
    engine::testing::Harness game;
    ExpectRisingGoals(TableCrazyLevelList::inst());
    ExpectRisingGoals(TablePopStarLevelList::inst());

    const auto crazy = LayoutsOf(TableCrazyGameConfigList::inst(), 75);
    ASSERT_GE(crazy.size(), 5u);
    for (size_t level = 0; level < crazy.size(); ++level) {
        std::set<int> colours;
        for (const auto& cell : crazy[level]) {
            // A cell without a colour reads as -1 and fails the range check, so a missing member
            // can't pass for colour 0.
            const int colour = cell.value("color", -1);
            EXPECT_TRUE(colour >= 0 && colour <= 4) << "crazy level " << level;
            colours.insert(colour);
        }
        EXPECT_GE(colours.size(), 2u) << "a one-colour jar is cleared by one tap";
    }

    const auto pop = LayoutsOf(TablePopStarGameConfigList::inst(), 100);
    ASSERT_GE(pop.size(), 5u);
    for (size_t level = 0; level < pop.size(); ++level) {
        SCOPED_TRACE(level);
        int grid[10][10];
        // -1 marks a cell not laid yet, which is how a second cell on the same spot is noticed
        // below.
        for (auto& column : grid) for (int& cell : column) cell = -1;
        for (const auto& cell : pop[level]) {
            const int x = cell.value("x", -1), y = cell.value("y", -1), colour = cell.value("color", -1);
            // This is an ASSERT because x and y index the grid next: a missing coordinate reads as
            // -1 and must stop the test before it reaches outside the array.
            ASSERT_TRUE(x >= 0 && x < 10 && y >= 0 && y < 10);
            EXPECT_EQ(grid[x][y], -1) << "cell " << x << "," << y << " laid twice";
            EXPECT_TRUE(colour >= 0 && colour <= 3);
            grid[x][y] = colour;
        }
        bool pair = false;
        // Each cell is compared with its neighbours at x + 1 and y + 1 only, which covers every
        // adjoining pair once; the x < 9 and y < 9 tests come first to keep the index inside the
        // grid. A layout of 100 cells, none laid twice, fills the whole grid, so two empty cells
        // can't pass as a pair.
        for (int x = 0; x < 10; ++x)
            for (int y = 0; y < 10; ++y)
                pair = pair || (x < 9 && grid[x][y] == grid[x + 1][y]) || (y < 9 && grid[x][y] == grid[x][y + 1]);
        EXPECT_TRUE(pair) << "a board with no pair ends before the first tap";
    }
}

TEST(GameTables, TheShippedCashRainTablesCarryFourKindsAndThreeRisingGoals) {
    ForgetTables forget;
    engine::testing::Harness game;
    const auto& rain = TableRainList::inst();
    ASSERT_EQ(rain.list.size(), 4u);
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_GT(rain.FallTime(k), 0);
        // The first bound may equal the second, which gives a fixed interval, but must not exceed
        // it.
        EXPECT_LE(rain.refresh_interval1(k), rain.refresh_interval2(k));
        EXPECT_LE(rain.speed_interval1(k), rain.speed_interval2(k));
        EXPECT_LE(rain.speed_interval2(k), rain.refresh_interval2(k)) << "the gold boost never slows a kind";
    }
    EXPECT_LT(rain.score(3), 0) << "one kind costs points, so the shield has work";
    const auto& reward = TableRainRewardList::inst();
    // Sizes are asserted before rows are read, because an out-of-range read gives a default
    // instead of failing and a missing row would look like a goal of 0.
    ASSERT_EQ(reward.list.size(), 3u);
    EXPECT_LT(reward.goal(0), reward.goal(1));
    EXPECT_LT(reward.goal(1), reward.goal(2));
    ASSERT_EQ(TableRainConfigList::inst().list.size(), 1u);
    EXPECT_GT(TableRainConfigList::inst().game_time(0), 0);
    EXPECT_FALSE(TableGuideList::inst().list.empty());
    EXPECT_FALSE(TableCrazyBoxList::inst().list.empty());
}

TEST(GameTables, AnEmptyMissingOrBrokenTableReadsAsNoRowsAndOnlyTheBrokenOneIsLogged) {
    ForgetTables forget;
    testsupport::TempDir root;
    testsupport::WriteFile(root.Path() / "tablecs" / "TableCrazyLevel.json", R"({"list":[]})");
    // The file is valid JSON, but Goal holds text where a number belongs. That one field leaves
    // the table without rows, and the log names the table, the row and the field.
    testsupport::WriteFile(root.Path() / "tablecs" / "TablePopStarLevel.json", R"({"list":[{"Id":1,"Goal":"many"}]})");
    testsupport::WriteFile(root.Path() / "tablecs" / "TableRain.json", "");
    engine::Resources::SetRoot(root.Path());
    engine::testing::Harness game;
    testsupport::LogCapture log;

    EXPECT_TRUE(TableCrazyLevelList::inst().list.empty());
    EXPECT_TRUE(TablePopStarLevelList::inst().list.empty());
    EXPECT_TRUE(TableRainList::inst().list.empty());
    EXPECT_TRUE(TableGuideList::inst().list.empty());  // no file at all
    EXPECT_EQ(TableCrazyLevelList::inst().DataCount(), 0);
    EXPECT_EQ(log.Count("tablecs/TablePopStarLevel: list[0].Goal"), 1);
    // An empty list is a valid table, so it must leave no log line, although it reads the same as
    // the broken one.
    EXPECT_EQ(log.Count("tablecs/TableCrazyLevel"), 0);
    // Out-of-range reads give the field's default.
    EXPECT_EQ(TableCrazyLevelList::inst().Goal(0), 0);
    EXPECT_EQ(TableCrazyLevelList::inst().Goal(-1), 0);
}

TEST(GameTables, ATableIsReadOnceAndKeptAcrossScenes) {
    ForgetTables forget;
    testsupport::TempDir root;
    const auto file = root.Path() / "tablecs" / "TableCrazyLevel.json";
    testsupport::WriteFile(file, R"({"list":[{"Id":1,"Goal":700},{"Id":2,"Goal":1900}]})");
    engine::Resources::SetRoot(root.Path());
    // The pointer outlives the harness it was taken under, which is fine only because tables
    // belong to the process and not to the scene.
    const TableCrazyLevelList* first = nullptr;
    {
        engine::testing::Harness game;
        first = &TableCrazyLevelList::inst();
        ASSERT_EQ(first->list.size(), 2u);
    }
    // The new file has a single row, so a second read would show up as a size of 1 instead of 2.
    testsupport::WriteFile(file, R"({"list":[{"Id":1,"Goal":5}]})");
    engine::testing::Harness later;
    const auto& again = TableCrazyLevelList::inst();
    EXPECT_EQ(&again, first);
    ASSERT_EQ(again.list.size(), 2u);
    // Goal() takes the list position, not the Id: position 1 is the row with Id 2 and goal 1900.
    EXPECT_EQ(again.Goal(1), 1900);
    EXPECT_EQ(again.list[1].Id, 2) << "rows are kept in file order";
}

TEST(GameTables, InitSetsTheRawDataThatDataCountCounts) {
    ForgetTables forget;
    testsupport::TempDir root;
    engine::Resources::SetRoot(root.Path());
    engine::testing::Harness game;
    auto& table = TableRainRewardList::inst();
    EXPECT_EQ(table.DataCount(), 0);
    // The elements are bare numbers, not rows with fields, so the count of 3 can come only from
    // the raw array handed to Init.
    table.Init(nlohmann::json::array({1, 2, 3}));
    EXPECT_EQ(table.DataCount(), 3);
}

} // namespace
