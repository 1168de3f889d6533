#pragma once
#include "engine/core/Result.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

// The idiom-crossword tool's rules apart from its scene: the characters of a text, a cell's
// character and given mark, whether four cells make a line, which idioms fit, and the board's text
// form for export and import. Texts are UTF-8 and a character is one code point, so that an idiom
// of four Chinese characters is four characters, not twelve bytes.
namespace crossword {

// One idiom of the question bank.
struct TableTiKu {
    int id = 0;
    int Lv = 0;
    std::string Ti;
    template <class V> void Json(V& v) { v("id", id); v("Lv", Lv); v("Ti", Ti); }
};

constexpr int kBoardSide = 10;
constexpr int kCellCount = kBoardSide * kBoardSide;

// The characters (code points) of a UTF-8 text; a broken sequence counts as one character a byte.
std::vector<std::string> Characters(std::string_view text);

// A cell's text read as the board holds it: any leading "_" marks the character as given.
struct CellChar {
    std::string character;  // empty: the cell holds no character
    bool given = false;
};
CellChar ReadCell(std::string_view text);

// Four cell numbers (1 to 100) in a line as the author picked them: sorted ascending, each
// neighbouring pair must differ by 1 or by 10. Returns the order in which an idiom fills them
// (descending when the first two differ by 1), or nothing when they are no line.
std::vector<int> LineOrder(std::vector<int> cells);

// Indices of the bank idioms of exactly four characters that have, at each given position (0 to 3),
// that character, in bank order.
std::vector<int> Fitting(const std::vector<TableTiKu>& bank, const std::vector<std::pair<int, std::string>>& known);

// The board as text: "row,col,char,flag" per cell holding a character, in cell order, joined by
// "|"; row and col from 0, flag 1 for a given character.
std::string Export(const std::array<std::string, kCellCount>& texts);

struct ImportEntry {
    int cell = 0;  // 1 to 100
    std::string character;
    bool given = false;
};
struct ImportResult {
    std::vector<ImportEntry> entries;
    std::vector<std::string> skipped;  // one message per entry left out
};
// Reads a board text; entries with a wrong number of fields, a row or column outside 0 to 9, no
// single character, or a flag other than 0 and 1 are left out with a message naming them.
ImportResult Import(std::string_view text);

// Reads a question bank ({"list": [rows]}): the rows, or a failure naming every bad row (no id, an
// idiom that is empty or starts with "_"), so that a damaged file never replaces a good bank.
engine::Result<std::vector<TableTiKu>> ReadBank(std::string_view text);

} // namespace crossword
