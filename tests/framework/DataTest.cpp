/*
 * Checks that the typed properties of Data read and write the stored preferences directly, with
 * the right key, type and default. The fixture points the storage at a new temporary folder for
 * each test, so each one begins with an empty store. Tests that cover all properties expand the
 * FW_DATA_PROPERTIES list with a macro of their own, which brings a newly listed property under
 * test without further code.
 */
#include "framework/Data.h"

#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::PlayerPrefs;
using fw::Data;

class DataTest : public ::testing::Test {
protected:
    void SetUp() override { engine::DataFolder::Set(dir_.Path()); }
    // Runs before dir_ is destroyed, so the store is closed while its folder still exists. The
    // store is static and would otherwise stay open into the next test.
    void TearDown() override { PlayerPrefs::Close(); }

    testsupport::TempDir dir_;
};

TEST_F(DataTest, FreshInstallReadsTheDefaults) {
    // The getters run while the table is filled; the name only labels a failure. Text properties
    // don't fit the integer columns and are checked after the loop.
    struct Case { const char* name; std::int32_t value; std::int32_t expected; };
    const Case cases[] = {
        {"Level", Data::Level(), -1},
        {"GuideDazi", Data::GuideDazi(), -1},
        {"PopStarGuideDazi", Data::PopStarGuideDazi(), 0},
        {"BombCount", Data::BombCount(), 3},
        {"RefreshCount", Data::RefreshCount(), 3},
        {"BrushCount", Data::BrushCount(), 3},
        {"WindmillCount", Data::WindmillCount(), 3},
        {"PopStarBombCount", Data::PopStarBombCount(), 3},
        {"PopStarRefreshCount", Data::PopStarRefreshCount(), 3},
        {"PopStarBrushCount", Data::PopStarBrushCount(), 3},
        {"PopStarWindmillCount", Data::PopStarWindmillCount(), 1},
        {"HowToPlay", Data::HowToPlay(), 0},
        {"PopStarHowToPlay", Data::PopStarHowToPlay(), 1},
        {"Music", Data::Music(), 1},
        {"GameDay", Data::GameDay(), 1},
        {"_Year", Data::_Year(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value, c.expected);
    }
    EXPECT_EQ(Data::Coin(), "0");
    EXPECT_EQ(Data::PropGuide(), "0,0,0,0");
    EXPECT_EQ(Data::Bubbles(), "");
}

TEST_F(DataTest, ReadingCreatesNoKey) {
// The list calls this macro once per property, which turns each entry into a call of its getter.
// Were a getter to store the default it returns, the key would show up in the loop below.
#define READ(kind, name, key, defaultValue) (void)Data::name();
    FW_DATA_PROPERTIES(READ)
#undef READ
    for (const auto& property : Data::Properties()) {
        SCOPED_TRACE(std::string(property.name));
        EXPECT_FALSE(PlayerPrefs::HasKey(property.key));
    }
}

// Distinct values for all 82 properties, read back after the store was closed: two properties sharing
// a key, or a value kept in memory, would show here.
TEST_F(DataTest, EveryPropertyKeepsItsOwnStoredValue) {
    // One counter runs through all properties and makes each value unique: the entry at position 5
    // gets 1005 or "text 5", depending on its kind.
    int n = 0;
#define WRITE_Int(name) Data::Set##name(1000 + n++);
#define WRITE_Text(name) Data::Set##name("text " + std::to_string(n++));
// Pasting the kind onto the name picks the integer or the text version. A new kind in the list
// doesn't compile until it has a WRITE_ and a CHECK_ macro here.
#define WRITE(kind, name, key, defaultValue) WRITE_##kind(name)
    FW_DATA_PROPERTIES(WRITE)
#undef WRITE
#undef WRITE_Text
#undef WRITE_Int
    PlayerPrefs::Close();
    // The list expands in the same order again, so counting from 0 gives each property the number
    // it was written with.
    n = 0;
// Only the second line advances n, so both lines expect the same value: with n at 7 both want
// 1007, and n is 8 afterwards. Reading by the raw key as well proves that the value lies under the
// listed key.
#define CHECK_Int(name, key) \
    EXPECT_EQ(Data::name(), 1000 + n) << #name; \
    EXPECT_EQ(PlayerPrefs::GetInt(key), 1000 + n++) << #name;
#define CHECK_Text(name, key) \
    EXPECT_EQ(Data::name(), "text " + std::to_string(n)) << #name; \
    EXPECT_EQ(PlayerPrefs::GetString(key), "text " + std::to_string(n++)) << #name;
#define CHECK(kind, name, key, defaultValue) CHECK_##kind(name, key)
    FW_DATA_PROPERTIES(CHECK)
#undef CHECK
#undef CHECK_Text
#undef CHECK_Int
    EXPECT_EQ(n, static_cast<int>(Data::Properties().size()));
}

TEST_F(DataTest, PropGuideIsStoredUnderBoxReward) {
    Data::SetPropGuide("1,0,2,0");
    EXPECT_EQ(PlayerPrefs::GetString("BoxReward"), "1,0,2,0");
    EXPECT_FALSE(PlayerPrefs::HasKey("PropGuide"));
    // A write that goes past Data shows in the next read, so the getter holds no copy of its own.
    PlayerPrefs::SetString("BoxReward", "1,1,1,1");
    EXPECT_EQ(Data::PropGuide(), "1,1,1,1");
}

TEST_F(DataTest, CoinIsKeptAsText) {
    // An abbreviated amount like this would not survive being stored as a number.
    Data::SetCoin("1.99K");
    EXPECT_EQ(Data::Coin(), "1.99K");
    EXPECT_EQ(PlayerPrefs::GetString("Coin"), "1.99K");
}

// The lucky-draw page keeps its sign date under the same keys, as plain integers.
TEST_F(DataTest, SignDateIsSharedWithOtherReadersOfItsKeys) {
    Data::Set_Year(2024);
    Data::Set_Month(2);
    Data::Set_Day(29);
    EXPECT_EQ(PlayerPrefs::GetInt("_Year", 0), 2024);
    EXPECT_EQ(PlayerPrefs::GetInt("_Month", 0), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("_Day", 0), 29);
    EXPECT_FALSE(PlayerPrefs::HasKey("Day"));

    // The other direction: a value written by another user of the key is what Data returns, and
    // the year beside it stays as it was.
    PlayerPrefs::SetInt("_Day", 0);
    EXPECT_EQ(Data::_Day(), 0);
    EXPECT_EQ(Data::_Year(), 2024);
}

} // namespace
