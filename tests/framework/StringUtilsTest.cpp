/*
 * Runs the splitters, formatters and time texts on short literals and compares whole results, then
 * checks the weighted picks built on the same table format. Calls that can fail return a value
 * that tests false, so success is asserted before the content is read. Where a pick must succeed,
 * the range leaves a single possible draw: integer ranges exclude their upper end, as in 31 to 32,
 * and float ranges have equal ends.
 */
#include "engine/core/Runtime.h"
#include "engine/text/Culture.h"
#include "framework/RandomUtils.h"
#include "framework/StringUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using fw::RandomUtils;
using fw::StringUtils;
using fw::TableValue;
using Rows = std::vector<std::vector<std::string>>;

TEST(StringUtils, JoinsAndFormatsThroughTheSharedBuilder) {
    // Fixes the culture until the test ends, so that 2.5 prints with a point whatever the
    // machine's locale.
    engine::ScopedCulture invariant("");
    EXPECT_EQ(StringUtils::StringSplit({"a", 1, nullptr, "b"}), "a1b");
    EXPECT_EQ(StringUtils::StringAppendFormat({"{0}", 7}), "7");
    EXPECT_EQ(StringUtils::StringAppendFormat({"{0}"}), "");
    EXPECT_EQ(StringUtils::StringAppendFormat({"{0}{1}{2}{3}{4}{5}{6}{7}", 1, 2, 3, 4, 5, 6, 7, 8}), "12345678");
    // Eight arguments after the format still work, as the line above shows; a ninth empties the
    // result even though the format uses just {0}.
    EXPECT_EQ(StringUtils::StringAppendFormat({"{0}", 1, 2, 3, 4, 5, 6, 7, 8, 9}), "");
    EXPECT_EQ(StringUtils::StringAppendFormat({"Level {0}: {1}", 3, 2.5}), "Level 3: 2.5");
    EXPECT_EQ(StringUtils::StringAppendFormat({"{0}", nullptr}), "");
}

TEST(StringUtils, SplitsOnOneTwoAndThreeSeparators) {
    EXPECT_EQ(StringUtils::StringSplitValue("a,,b", ','), (std::vector<std::string>{"a", "", "b"}));
    // Empty and unreadable entries become 0 and keep their place, so the positions of later
    // numbers don't shift.
    EXPECT_EQ(StringUtils::StringSplitIntValue("1,,x,2", ','), (std::vector<int>{1, 0, 0, 2}));
    EXPECT_EQ(StringUtils::StringSplitValue("a:b;;c", ';', ':'), (Rows{{"a", "b"}, {"c"}}));
    // The "#" marks are removed from the text, and the middle row, which holds nothing else, is
    // dropped like the empty row in the case above.
    EXPECT_EQ(StringUtils::StringSplitValue("#a:b;#;c", ';', ':', "#"), (Rows{{"a", "b"}, {"c"}}));

    auto ints = StringUtils::StringSplitToIntValue("1:2;3:4;", ';', ':');
    ASSERT_TRUE(ints);
    EXPECT_EQ(*ints, (std::vector<std::vector<int>>{{1, 2}, {3, 4}}));
    // Here an unreadable number fails the whole call, unlike StringSplitIntValue, which puts 0 in
    // its place.
    EXPECT_FALSE(StringUtils::StringSplitToIntValue("1:x", ';', ':'));
}

TEST(StringUtils, TableValueSplitSkipsEmptyRowsButNotEmptyEntries) {
    // The separators go from the outside in: '|' between rows, ',' between entries, '_' between
    // the three fields of an entry. This text has no '|', so both entries land in one row.
    auto rows = StringUtils::StringSplitValue("1_50_3,2_50_4", '|', ',', '_');
    ASSERT_TRUE(rows) << rows.error();
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ((*rows)[0], (std::vector<TableValue>{{1, 50, 3}, {2, 50, 4}}));

    EXPECT_TRUE(StringUtils::StringSplitValue("1_50_3|", '|', ',', '_'));
    EXPECT_FALSE(StringUtils::StringSplitValue("1_50_3,", '|', ',', '_'));   // the empty entry is parsed
    EXPECT_FALSE(StringUtils::StringSplitValue("1_50", '|', ',', '_'));      // too few fields
    EXPECT_FALSE(StringUtils::StringSplitValue("1_5x_3", '|', ',', '_'));
}

TEST(StringUtils, TimeTextKeepsHoursModuloSixty) {
    struct Case { int seconds; bool flag; const char* text; };
    // 3725 is 1 h, 2 min and 5 s; the flag drops the hours and keeps 02:05. Sixty hours wrap to
    // 00.
    const Case cases[] = {{3725, false, "01:02:05"}, {3725, true, "02:05"}, {60 * 3600, false, "00:00:00"},
                          {59, true, "00:59"}, {0, false, "00:00:00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(StringUtils::TimeText(c.seconds, c.flag), c.text);
    }
}

TEST(StringUtils, DynamicDigitalCountsUpAndReportsTheEnd) {
    engine::Runtime::Reset();
    std::vector<float> seen;
    bool finished = false;
    // Runs for 0.3 s and adds 50 to a start of 100, so the last value reported is 150, not 100.
    StringUtils::DynamicDigital(0.3f, 50, 100, [&](float v) { seen.push_back(v); }, [&] { finished = true; });
    // Twenty steps of 1/45 s make about 0.44 s, enough to pass the 0.3 s and reach the end
    // callback.
    for (int i = 0; i < 20; ++i) engine::Runtime::Step(1.0f / 45);
    ASSERT_FALSE(seen.empty());
    EXPECT_GT(seen.front(), 100.0f);
    EXPECT_FLOAT_EQ(seen.back(), 150.0f);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_TRUE(finished);
}

TEST(RandomUtils, WeightedIntegerPickTruncatesChances) {
    int chosen = -1;
    auto record = [&](int, float, int, int index) { chosen = index; };
    // The draw is 31. Running sums are 30, 60 and 100, and 60 is the first that reaches it, which
    // gives index 1.
    ASSERT_TRUE(RandomUtils::RandomToDoSomething("1_30_5,2_30_6,3_40_7", '|', ',', '_', 31, 32, record));
    EXPECT_EQ(chosen, 1);

    chosen = -1;
    // Both chances of 0.9 truncate to 0, so the sums never reach the draw of 1. The call still
    // succeeds; the callback is just not run.
    ASSERT_TRUE(RandomUtils::RandomToDoSomething("1_0.9_5,2_0.9_6", '|', ',', '_', 1, 2, record));
    EXPECT_EQ(chosen, -1);

    EXPECT_FALSE(RandomUtils::RandomToDoSomething("", '|', ',', '_', 0, 10, record));
}

TEST(RandomUtils, AWeightedPickTakesTheEntryWhoseRunningSumEqualsTheDraw) {
    int chosen = -1;
    auto record = [&](int, float, int, int index) { chosen = index; };
    ASSERT_TRUE(RandomUtils::RandomToDoSomething("1_30_5,2_30_6,3_40_7", '|', ',', '_', 30, 31, record));
    EXPECT_EQ(chosen, 0) << "draw 30, running sum 30";
    ASSERT_TRUE(RandomUtils::RandomToDoSomething("1_30_5,2_30_6,3_40_7", '|', ',', '_', 60, 61, record));
    EXPECT_EQ(chosen, 1) << "draw 60, running sum 60";

    std::string picked;
    auto take = [&](const std::vector<std::string>& row) { picked = row[0]; };
    ASSERT_TRUE(RandomUtils::RandomToDoSomething("a:0.25;b:0.5;c:0.25", ';', ':', 0.75f, 0.75f, take));
    EXPECT_EQ(picked, "b") << "draw 0.75, running sum 0.25 + 0.5";
    ASSERT_TRUE(RandomUtils::RandomToDoSomething("a:10;b:20;c:30", ';', ':', 10, 11, take));
    EXPECT_EQ(picked, "a") << "a threshold equal to the draw takes its row";
}

TEST(RandomUtils, ThresholdPicksPerRowAndOverTextRows) {
    std::vector<std::pair<int, int>> picks;
    // The draw of 0.6 is compared within each row: 0.5 is too low and the chance of 1 is enough,
    // giving row 0, entry 1.
    ASSERT_TRUE(RandomUtils::RandomToDoSomething("1_0.5_1,2_1_2|3_0.2_3", '|', ',', '_', 0.6f, 0.6f,
                                                 [&](int row, int entry, int, float, int) {
                                                     picks.emplace_back(row, entry);
                                                 }));
    EXPECT_EQ(picks, (std::vector<std::pair<int, int>>{{0, 1}}));  // the second row has no chance that high

    std::string picked;
    auto take = [&](const std::vector<std::string>& row) { picked = row[0]; };
    ASSERT_TRUE(RandomUtils::RandomToDoSomething("a:10;b:20;c:30", ';', ':', 15, 16, take));
    EXPECT_EQ(picked, "b");
    // 0.7 is above each single chance, so b can be picked only because the float form adds them
    // up: 0.25, then 0.75.
    ASSERT_TRUE(RandomUtils::RandomToDoSomething("a:0.25;b:0.5;c:0.25", ';', ':', 0.7f, 0.7f, take));
    EXPECT_EQ(picked, "b");
    // Row "a" has no chance field, which fails the call although b's row is well formed.
    EXPECT_FALSE(RandomUtils::RandomToDoSomething("a;b:1", ';', ':', 0, 5, take));
}

} // namespace
