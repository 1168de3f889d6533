/*
 * Tests how lists and dictionaries are kept as text in PlayerPrefs. Every entry ends with "|", and
 * a dictionary entry puts "/" between key and value. The tests first feed hand-written text to the
 * readers, then check the exact text the writer produces, and finally send tables through both.
 * Each test stores its data in a temporary folder of its own.
 */
#include "framework/UtilsTableData.h"

#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::PlayerPrefs;
using fw::OrderedDict;
using fw::UtilsTableData;

// Copies the entries into a vector of pairs, so that comparing them also compares their order.
template <class K, class V>
std::vector<std::pair<K, V>> EntriesOf(const OrderedDict<K, V>& dic) {
    return {dic.begin(), dic.end()};
}

class UtilsTableDataTest : public ::testing::Test {
protected:
    // The folder has to be chosen before the first PlayerPrefs call of the test, or values would
    // go to another place.
    void SetUp() override { engine::DataFolder::Set(dir_.Path()); }
    // Runs before dir_ is destroyed, so the store is closed while its folder still exists.
    void TearDown() override { PlayerPrefs::Close(); }

    testsupport::TempDir dir_;
};

TEST_F(UtilsTableDataTest, ListsReadFromStoredText) {
    struct Case { const char* text; std::vector<std::int32_t> ints; std::vector<std::int64_t> longs; };
    // A piece that is not a whole number reads as 0 instead of being dropped, so positions are
    // kept: "|5|" has an empty first piece and gives 0, 5. Spaces around a number and a plus sign
    // are accepted. 5000000000 does not fit 32 bits and becomes 0 there, while the 64-bit reader
    // keeps it.
    const Case cases[] = {
        {"", {}, {}},
        {"1|2|", {1, 2}, {1, 2}},
        {"1|2", {1}, {1}},  // the last piece is dropped whatever it holds
        {"|5|", {0, 5}, {0, 5}},
        {"x|3|", {0, 3}, {0, 3}},
        {" 7 |+8|-9|1.5|", {7, 8, -9, 0}, {7, 8, -9, 0}},
        {"5000000000|-2147483648|", {0, -2147483648}, {5000000000, -2147483648}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        PlayerPrefs::SetString("list", c.text);
        EXPECT_EQ(UtilsTableData::GetIntListFromCache("list"), c.ints);
        EXPECT_EQ(UtilsTableData::GetLongListFromCache("list"), c.longs);
    }
    EXPECT_TRUE(UtilsTableData::GetIntListFromCache("never stored").empty());
    // Having no key at all is accepted and gives an empty list, just like a key that was never
    // stored.
    EXPECT_TRUE(UtilsTableData::GetLongListFromCache(std::nullopt).empty());
}

TEST_F(UtilsTableDataTest, IntegerKeyedDictionariesReadFromStoredText) {
    using IntInt = std::vector<std::pair<std::int32_t, std::int32_t>>;
    struct Case { const char* text; IntInt entries; };
    // Only the first two fields of an entry are used, so "5/1/9" is 5 and 1. An unreadable key or
    // value becomes 0, and "1/2" without a closing bar is the dropped last piece.
    const Case cases[] = {
        {"", {}},
        {"3/1|x/2|4|", {{3, 1}, {0, 2}}},  // "4" has no "/" and is skipped
        {"3/1|3/0|", {{3, 0}}},            // a later entry replaces, in place
        {"5/1/9|", {{5, 1}}},
        {"9/1|2/y|", {{9, 1}, {2, 0}}},    // enumeration follows the text, not the keys
        {"1/2", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        PlayerPrefs::SetString("dic", c.text);
        EXPECT_EQ(EntriesOf(UtilsTableData::GetIntIntDatasFromCache("dic")), c.entries);
    }

    // One text read with two value types: "a" is kept as a string but is 0 as a number, and the
    // empty value after "4/" becomes "" or 0.
    PlayerPrefs::SetString("dic", "3/a/b|4/|7/5000000000|");
    EXPECT_EQ(EntriesOf(UtilsTableData::GetIntStringDatasFromCache("dic")),
              (std::vector<std::pair<std::int32_t, std::string>>{{3, "a"}, {4, ""}, {7, "5000000000"}}));
    EXPECT_EQ(EntriesOf(UtilsTableData::GetIntLongDatasFromCache("dic")),
              (std::vector<std::pair<std::int32_t, std::int64_t>>{{3, 0}, {4, 0}, {7, 5000000000}}));
    EXPECT_TRUE(UtilsTableData::GetIntIntDatasFromCache(std::nullopt).empty());
    EXPECT_TRUE(UtilsTableData::GetIntStringDatasFromCache("never stored").empty());
}

TEST_F(UtilsTableDataTest, TextDictionaryFailsOnARepeatedKey) {
    // The third field "c" is ignored, an empty key is allowed, and "k" without a slash is skipped.
    PlayerPrefs::SetString("dic", "a/b/c|/x|k|");
    auto read = UtilsTableData::GetStringStringDatasFromCache("dic");
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(EntriesOf(*read), (std::vector<std::pair<std::string, std::string>>{{"a", "b"}, {"", "x"}}));

    // The integer readers let a later entry replace an earlier one; here the same text makes the
    // whole read fail, with the key named in the error.
    PlayerPrefs::SetString("dic", "3/1|3/0|");
    auto repeated = UtilsTableData::GetStringStringDatasFromCache("dic");
    ASSERT_FALSE(repeated);
    EXPECT_NE(repeated.error().find("\"3\""), std::string::npos) << repeated.error();

    auto none = UtilsTableData::GetStringStringDatasFromCache(std::nullopt);
    // A missing key is no failure: the result holds an empty dictionary.
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
}

TEST_F(UtilsTableDataTest, SaveDatasWritesTheBarAndSlashEncoding) {
    // An old value is stored first, so a save that appended or did nothing would be noticed.
    PlayerPrefs::SetString("t", "old|");
    UtilsTableData::SaveDatas("t", OrderedDict<int, int>{{3, 1}, {5, 0}});
    EXPECT_EQ(PlayerPrefs::GetString("t"), "3/1|5/0|");

    UtilsTableData::SaveDatas("t", OrderedDict<int, int>{{5, 0}, {3, 1}});  // in enumeration order
    EXPECT_EQ(PlayerPrefs::GetString("t"), "5/0|3/1|");
    // A std::map enumerates by sorted key, so "a" is written before "b" although it was given
    // second.
    UtilsTableData::SaveDatas("t", std::map<std::string, std::int64_t>{{"b", -5000000000}, {"a", 2}});
    EXPECT_EQ(PlayerPrefs::GetString("t"), "a/2|b/-5000000000|");
    UtilsTableData::SaveDatas("t", std::vector<int>{7, 8});
    EXPECT_EQ(PlayerPrefs::GetString("t"), "7|8|");
    // An empty string still gets its closing bar, which keeps it as an entry of its own.
    UtilsTableData::SaveDatas("t", std::vector<std::string>{"a", ""});
    EXPECT_EQ(PlayerPrefs::GetString("t"), "a||");

    PlayerPrefs::SetString("t", "old|");
    UtilsTableData::SaveDatas("t", OrderedDict<int, int>{});
    // The default "absent" tells an empty stored value from a deleted key: saving an empty table
    // stores "" and keeps the key.
    EXPECT_EQ(PlayerPrefs::GetString("t", "absent"), "");
    PlayerPrefs::SetString("t", "old|");
    // A null table is saved like an empty one. The cast only supplies the element type for the
    // template.
    UtilsTableData::SaveDatas("t", static_cast<const std::vector<int>*>(nullptr));
    EXPECT_EQ(PlayerPrefs::GetString("t", "absent"), "");
}

TEST_F(UtilsTableDataTest, SavedTablesReadBackUnchanged) {
    // The unsorted keys, a negative one among them, and the largest 32-bit value must survive both
    // directions.
    const OrderedDict<std::int32_t, std::int32_t> marks{{12, 1}, {-3, 0}, {7, 2147483647}};
    UtilsTableData::SaveDatas("marks", marks);
    EXPECT_EQ(UtilsTableData::GetIntIntDatasFromCache("marks"), marks);

    const OrderedDict<std::int32_t, std::int64_t> times{{1, 1700000000123}, {2, -1}};
    UtilsTableData::SaveDatas("times", times);
    EXPECT_EQ(UtilsTableData::GetIntLongDatasFromCache("times"), times);

    // Non-ASCII text, a space and an empty key pass through unchanged. None of these strings
    // contains "|" or "/", which the format uses as separators.
    const OrderedDict<std::string, std::string> names{{"guide", "步骤 2"}, {"", "empty key"}};
    UtilsTableData::SaveDatas("names", names);
    auto read = UtilsTableData::GetStringStringDatasFromCache("names");
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, names);

    const std::vector<std::int64_t> list{0, -1, 9000000000};
    UtilsTableData::SaveDatas("list", list);
    EXPECT_EQ(UtilsTableData::GetLongListFromCache("list"), list);
}

} // namespace
