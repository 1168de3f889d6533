/*
 * Checks the crossword's board rules as plain functions, with no scene or window. Tables of small
 * cases cover line detection and reading a cell. The other tests feed short literal boards and
 * banks to the export, fitting, import and bank-reading functions and compare whole results or the
 * messages for refused input.
 */
#include "tools/crossword/ChenYuBoard.h"

#include <gtest/gtest.h>

namespace {

using namespace crossword;

TEST(ChenYuBoard, FourCellsMakeALineWhenEveryNeighbouringPairDiffersByOneOrTen) {
    struct Case { std::vector<int> picked; std::vector<int> order; };
    const Case cases[] = {
        {{3, 1, 4, 2}, {4, 3, 2, 1}},         // a row fills from its highest cell, the leftmost
        {{34, 4, 24, 14}, {4, 14, 24, 34}},   // a column from the top
        {{1, 2, 12, 22}, {22, 12, 2, 1}},     // an L shape passes the pairwise rule
        {{9, 10, 11, 12}, {12, 11, 10, 9}},   // 10 and 11 differ by 1
        {{1, 2, 4, 5}, {}},                   // a gap
        {{1, 12, 23, 34}, {}},                // a diagonal
        {{1, 2, 3}, {}},
    };
    for (const auto& c : cases) {
        // Names the picked cells in a failure message, since all cases share the same expectation
        // line.
        SCOPED_TRACE(::testing::PrintToString(c.picked));
        EXPECT_EQ(LineOrder(c.picked), c.order);
    }
}

TEST(ChenYuBoard, ACellsCharacterLosesEveryLeadingUnderscoreAndACellWithoutOneExportsNothing) {
    struct Case { const char* text; const char* character; bool given; };
    // A lone "_" gives a set mark with an empty character, so the two fields have to be checked
    // separately.
    const Case cases[] = {{"字", "字", false}, {"_字", "字", true}, {"__字", "字", true}, {"_", "", true}, {"", "", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto cell = ReadCell(c.text);
        EXPECT_EQ(cell.character, c.character);
        EXPECT_EQ(cell.given, c.given);
    }
    // Index 0 is row 0, column 0 and index 11 is row 1, column 1. Index 1 holds only a mark, so it
    // must leave neither an entry nor a stray "|" in the line.
    std::array<std::string, kCellCount> texts{};
    texts[0] = std::string("__一");
    texts[1] = std::string(1, '_');
    texts[11] = std::string("心");
    EXPECT_EQ(Export(texts), "0,0,一,1|1,1,心,0");
    EXPECT_EQ(Export({}), "");
}

TEST(ChenYuBoard, OnlyFourCharacterIdiomsWithTheKnownCharactersFit) {
    const std::vector<TableTiKu> bank = {{1, 1, "一心一意"}, {2, 1, "不倒翁"}, {3, 1, "桃李满天下"}, {4, 1, "一帆风顺"},
                                         {5, 1, "三心二意"}};
    // The results are indices into the bank, not ids: ids 1 and 4 sit at indices 0 and 3.
    EXPECT_EQ(Fitting(bank, {{0, "一"}}), (std::vector<int>{0, 3}));
    EXPECT_EQ(Fitting(bank, {{1, "心"}, {3, "意"}}), (std::vector<int>{0, 4}));
    EXPECT_EQ(Fitting(bank, {{0, "不"}}), std::vector<int>{}) << "three characters never fit";
    EXPECT_EQ(Fitting(bank, {{0, "桃"}}), std::vector<int>{}) << "nor five";
}

TEST(ChenYuBoard, AnImportSkipsEveryBadEntryAndSaysWhich) {
    // Entries 1 and 8 are good, 2 to 7 each break one rule, and the closing "|" must not count as
    // a ninth. Cell 100 comes from 9 * 10 + 9 + 1.
    const auto board = Import("0,0,一,1|12,0,x,0|0,1,心|1,-1,y,0|2,2,ab,0|3,3,_,0|4,4,z,2|9,9,水,0|");
    ASSERT_EQ(board.entries.size(), 2u);
    EXPECT_EQ(board.entries[0].cell, 1);
    EXPECT_EQ(board.entries[0].character, "一");
    EXPECT_TRUE(board.entries[0].given);
    EXPECT_EQ(board.entries[1].cell, 100);
    ASSERT_EQ(board.skipped.size(), 6u);
    EXPECT_EQ(board.skipped[0], "entry 2 \"12,0,x,0\": row and column must be 0 to 9");
    EXPECT_EQ(board.skipped[1], "entry 3 \"0,1,心\": 3 fields instead of 4 (row,col,char,flag)");
    // Messages count entries from 1, so the sixth one skipped is entry 7, refused for its flag 2.
    EXPECT_NE(board.skipped[5].find("entry 7"), std::string::npos);
}

TEST(ChenYuBoard, ADamagedBankIsRefusedWithItsBadRowsNamed) {
    const auto good = ReadBank(R"({"list": [{"id": 1, "Lv": 1, "Ti": "一心一意"}]})");
    ASSERT_TRUE(good);
    EXPECT_EQ(good->size(), 1u);
    // One good row does not save the bank: rows 2 to 4 are refused for an empty idiom, an id of 0
    // and a "_".
    const auto bad = ReadBank(R"({"list": [{"id": 1, "Lv": 1, "Ti": "一心一意"}, {"id": 2, "Lv": 1, "Ti": ""},
                                            {"id": 0, "Lv": 1, "Ti": "一帆风顺"}, {"id": 4, "Lv": 1, "Ti": "_一帆"}]})");
    ASSERT_FALSE(bad);
    EXPECT_NE(bad.error().find("row 2 (id 2"), std::string::npos) << bad.error();
    EXPECT_NE(bad.error().find("row 3 (id 0"), std::string::npos);
    EXPECT_NE(bad.error().find("row 4 (id 4"), std::string::npos);
    EXPECT_FALSE(ReadBank("{\"list\": [{\"id\": \"one\"}]}"));
    EXPECT_FALSE(ReadBank("not json"));
}

} // namespace
