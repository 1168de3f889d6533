/*
 * Checks that entries come out in the order their keys were first added, through replacement, a
 * refused add and a removal, and that look-ups by key still agree with that order.
 */
#include "framework/OrderedDict.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Entries = std::vector<std::pair<int, std::string>>;

Entries EntriesOf(const fw::OrderedDict<int, std::string>& dic) { return Entries(dic.begin(), dic.end()); }

TEST(OrderedDict, KeepsInsertionOrderThroughReplaceAndRemove) {
    fw::OrderedDict<int, std::string> dic{{5, "a"}, {3, "b"}, {9, "c"}};
    dic.Set(3, "B");  // replaced in place
    EXPECT_FALSE(dic.TryAdd(5, "x"));
    EXPECT_EQ(EntriesOf(dic), (Entries{{5, "a"}, {3, "B"}, {9, "c"}}));

    EXPECT_TRUE(dic.Remove(5));
    EXPECT_FALSE(dic.Remove(5));
    // Indexing a missing key adds it at the end, although 1 is the smallest key.
    dic[1] = "d";
    EXPECT_EQ(EntriesOf(dic), (Entries{{3, "B"}, {9, "c"}, {1, "d"}}));
    // Look-ups still find every entry after the removal moved them.
    ASSERT_NE(dic.Find(9), nullptr);
    EXPECT_EQ(*dic.Find(9), "c");
    EXPECT_EQ(dic[1], "d");
    EXPECT_EQ(dic.Find(5), nullptr);
}

} // namespace
