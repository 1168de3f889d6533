/*
 * Tests helpers that walk lists and dictionaries with an action, look up entries with a default,
 * and copy or generate lists. The walks share one static stop flag: Break sets it, a walk clears
 * it when it starts and reads it after each action call. Because the flag is shared, nested walks
 * affect each other, and several tests set it beforehand to see that it is cleared.
 */
#include "framework/UtilsCollections.h"

#include "framework/OrderedDict.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using fw::OrderedDict;
using fw::UtilsCollections;

TEST(UtilsCollections, BreakStopsTheWalkAfterTheCurrentCall) {
    const std::vector<int> list{10, 11, 12, 13, 14};
    const int array[] = {10, 11, 12, 13, 14};
    std::vector<int> seen;
    auto action = [&seen](const int& item, int index) {
        seen.push_back(index);
        // The values are offset from their indices by 10, so a mismatched pair would be noticed.
        EXPECT_EQ(item, 10 + index);
        if (index == 2) UtilsCollections::Break();
    };
    UtilsCollections::ListDoSomething(list, action);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
    seen.clear();
    UtilsCollections::ListDoSomething(array, action);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));

    // The keys are deliberately unsorted: the walk follows insertion order, reaches 7 and 1, and
    // stops before 4. A walk by sorted key would start with 1.
    const OrderedDict<int, int> dic{{7, 0}, {1, 0}, {4, 0}};
    std::vector<int> keys;
    UtilsCollections::DicDoSomething(dic, [&keys](const int& key, const int&) {
        keys.push_back(key);
        if (key == 1) UtilsCollections::Break();
    });
    EXPECT_EQ(keys, (std::vector<int>{7, 1}));
}

TEST(UtilsCollections, TheStopFlagIsSharedByNestedWalks) {
    const std::vector<int> outer{0, 1, 2, 3};
    const std::vector<int> inner{0, 1, 2};
    std::vector<std::string> calls;

    // A walk started after Break() in the same action clears the stop: the outer walk goes on.
    UtilsCollections::ListDoSomething(outer, [&](const int&, int i) {
        calls.push_back("o" + std::to_string(i));
        if (i == 0) {
            UtilsCollections::Break();
            // Starting this walk resets the shared flag, so by the time the outer walk looks at it
            // the request to stop is gone.
            UtilsCollections::ListDoSomething(inner, [](const int&, int) {});
        }
    });
    EXPECT_EQ(calls, (std::vector<std::string>{"o0", "o1", "o2", "o3"}));

    // Break() inside the inner walk ends it and, after its current call, the outer walk too.
    calls.clear();
    UtilsCollections::ListDoSomething(outer, [&](const int&, int i) {
        calls.push_back("o" + std::to_string(i));
        UtilsCollections::ListDoSomething(inner, [&](const int&, int j) {
            calls.push_back("i" + std::to_string(j));
            // The inner walk ends without resetting the flag, so the outer walk finds it set after
            // its call for index 1 and never reaches 2 or 3.
            if (i == 1 && j == 1) UtilsCollections::Break();
        });
    });
    EXPECT_EQ(calls, (std::vector<std::string>{"o0", "i0", "i1", "i2", "o1", "i0", "i1"}));
}

TEST(UtilsCollections, MissingListsAndActionsWalkNothingButClearTheFlag) {
    const std::vector<int> list{1, 2};
    const std::vector<int>* none = nullptr;
    const OrderedDict<int, int>* noDic = nullptr;
    int calls = 0;
    // Set before each call so that the checks can tell a cleared flag from one that was never set.
    UtilsCollections::Break();
    UtilsCollections::ListDoSomething(none, [&](const int&, int) { ++calls; });
    EXPECT_FALSE(UtilsCollections::isBreak);
    UtilsCollections::Break();
    // The list is present but the action is empty; this too must clear the flag without calling
    // anything.
    UtilsCollections::ListDoSomething(list, UtilsCollections::ItemAction<int>{});
    EXPECT_FALSE(UtilsCollections::isBreak);
    UtilsCollections::Break();
    UtilsCollections::DicDoSomething(noDic, [&](const int&, const int&) { ++calls; });
    EXPECT_FALSE(UtilsCollections::isBreak);
    EXPECT_EQ(calls, 0);
}

TEST(UtilsCollections, AListChangedByItsActionIsWalkedSafely) {
    std::vector<std::string> growing{"a", "b"};
    std::vector<std::string> seen;
    UtilsCollections::ListDoSomething(growing, [&](const std::string& item, int) {
        // The item is read after this insertion, so the walk has to hand out a copy; a reference
        // into the vector would be left dangling. At index 1 the walk then finds one of the
        // inserted strings.
        growing.insert(growing.begin(), 64, "new");  // moves the storage under the walk
        seen.push_back(item);
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "new"}));  // the count was read at the start

    std::vector<int> shrinking{1, 2, 3, 4};
    std::vector<int> indices;
    // Four elements shrink to two during index 0 and to none during index 1. The walk must compare
    // the index with the current size as well, or it would read past the end at index 2.
    UtilsCollections::ListDoSomething(shrinking, [&](const int&, int index) {
        indices.push_back(index);
        shrinking.pop_back();
        shrinking.pop_back();
    });
    EXPECT_EQ(indices, (std::vector<int>{0, 1}));
}

TEST(UtilsCollections, AnExceptionFromADictionaryActionPassesOn) {
    const std::map<int, int> dic{{1, 1}, {2, 2}};
    int calls = 0;
    // The exception has to reach the caller and end the walk, so the second entry is never
    // visited.
    EXPECT_THROW(UtilsCollections::DicDoSomething(dic, [&](const int&, const int&) {
        ++calls;
        throw std::runtime_error("action failed");
    }),
                 std::runtime_error);
    EXPECT_EQ(calls, 1);
}

TEST(UtilsCollections, LookUpsGiveTheDefaultOutsideTheCollection) {
    const std::vector<std::string> list{"a", "b"};
    const std::array<int, 2> array{5, 6};
    const std::vector<std::string>* none = nullptr;
    struct Case { int index; std::string fromList; int fromArray; };
    // One index below the range, both valid ones and one just past the end. Outside the range the
    // result is the element type's default: an empty string or 0.
    const Case cases[] = {{-1, "", 0}, {0, "a", 5}, {1, "b", 6}, {2, "", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(UtilsCollections::GetByIndex(list, c.index), c.fromList);
        EXPECT_EQ(UtilsCollections::GetByIndex(array, c.index), c.fromArray);
        // A null list gives the default at each of these indices, including the valid ones.
        EXPECT_EQ(UtilsCollections::GetByIndex(none, c.index), "");
    }

    const OrderedDict<std::string, int> dic{{"x", 3}};
    const std::map<int, std::string> map{{1, "one"}};
    const std::map<int, std::string>* noMap = nullptr;
    EXPECT_EQ(UtilsCollections::GetByKey(dic, "x"), 3);
    // A missing key gives the same 0 that a stored 0 would, so callers cannot tell the two apart
    // from the result.
    EXPECT_EQ(UtilsCollections::GetByKey(dic, "y"), 0);
    EXPECT_EQ(UtilsCollections::GetByKey(map, 1), "one");
    EXPECT_EQ(UtilsCollections::GetByKey(map, 2), "");
    EXPECT_EQ(UtilsCollections::GetByKey(noMap, 1), "");
}

TEST(UtilsCollections, DicToListKeepsEnumerationOrderAndClearsTheFlag) {
    const OrderedDict<int, std::string> dic{{9, "first"}, {2, "second"}};
    UtilsCollections::Break();
    // The values come in insertion order, with key 9 before key 2.
    EXPECT_EQ(UtilsCollections::DicToList(dic), (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(UtilsCollections::isBreak);
    EXPECT_TRUE(UtilsCollections::DicToList(static_cast<const OrderedDict<int, std::string>*>(nullptr)).empty());
}

TEST(UtilsCollections, GetSortIntArrayCountsFromZero) {
    EXPECT_EQ(UtilsCollections::GetSortIntArray(4), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(UtilsCollections::GetSortIntArray(0).empty());
    // A negative count is treated like zero and not as a size, which would turn into a huge
    // unsigned number.
    EXPECT_TRUE(UtilsCollections::GetSortIntArray(-3).empty());
}

} // namespace
