/*
 * Turns cell texts into board lines and back, and picks idioms that fit a line of four cells.
 * Everything that looks at characters goes through one UTF-8 splitter, so positions count code
 * points and not bytes. Export reads each cell through the same mark rule that ReadCell applies,
 * while Import and ReadBank check outside text and explain what they refuse. Import keeps the good
 * entries beside the bad ones; ReadBank accepts a bank whole or not at all. The functions hold no
 * state between calls.
 */
#include "tools/crossword/ChenYuBoard.h"

#include "engine/text/Json.h"
#include "engine/text/Parse.h"

#include <algorithm>
#include <fmt/format.h>

namespace crossword {

namespace {

struct Bank {
    std::vector<TableTiKu> list;
    template <class V> void Json(V& v) { v("list", list); }
};

// Returns one piece more than there are separators, so empty pieces survive: "a||b" gives "a", ""
// and "b", and an empty text gives one empty piece. The pieces are views into the caller's text,
// which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

} // namespace

std::vector<std::string> Characters(std::string_view text) {
    std::vector<std::string> characters;
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the sequence length: 心 starts with 0xE5, whose top four
        // bits are 0xE, so it takes three bytes. A stray continuation byte matches no pattern and
        // counts as one.
        size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
        if (i + length > text.size()) length = 1;
        // A byte that is not of the form 10xxxxxx breaks the sequence. Setting the length to 1
        // also ends this loop, and the next byte is then tried as a lead of its own, so the outer
        // loop moves on by at least one byte each time.
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2) length = 1;
        characters.emplace_back(text.substr(i, length));
        i += length;
    }
    return characters;
}

CellChar ReadCell(std::string_view text) {
    CellChar cell;
    size_t marks = 0;
    while (marks < text.size() && text[marks] == '_') ++marks;
    cell.given = marks > 0;
    const auto characters = Characters(text.substr(marks));
    // Characters after the first are dropped, as a cell holds just one.
    if (!characters.empty()) cell.character = characters.front();
    return cell;
}

std::vector<int> LineOrder(std::vector<int> cells) {
    if (cells.size() != 4) return {};
    std::sort(cells.begin(), cells.end());
    // Sorting makes each step zero or positive, so a cell picked twice gives a step of 0 and is
    // refused.
    for (size_t i = 1; i < cells.size(); ++i) {
        const int step = cells[i] - cells[i - 1];
        if (step != 1 && step != kBoardSide) return {};
    }
    // Columns count from the board's right edge, so a row read left to right is descending.
    if (cells[1] - cells[0] == 1) std::reverse(cells.begin(), cells.end());
    return cells;
}

std::vector<int> Fitting(const std::vector<TableTiKu>& bank, const std::vector<std::pair<int, std::string>>& known) {
    std::vector<int> found;
    for (size_t i = 0; i < bank.size(); ++i) {
        const auto characters = Characters(bank[i].Ti);
        if (characters.size() != 4) continue;
        // With nothing known yet, all_of is true and each four-character idiom fits. The range
        // check has to come before the index, and a position outside 0 to 3 makes nothing fit.
        const bool fits = std::all_of(known.begin(), known.end(), [&](const auto& k) {
            return k.first >= 0 && k.first < 4 && characters[static_cast<size_t>(k.first)] == k.second;
        });
        if (fits) found.push_back(static_cast<int>(i));
    }
    return found;
}

std::string Export(const std::array<std::string, kCellCount>& texts) {
    std::string line;
    for (int n = 1; n <= kCellCount; ++n) {
        const CellChar cell = ReadCell(texts[static_cast<size_t>(n - 1)]);
        if (cell.character.empty()) continue;
        if (!line.empty()) line += '|';
        // Cell numbers start at 1, hence the n - 1: cell 12 becomes row 1, column 1. However many
        // marks the text had, the flag is just 1.
        line += fmt::format("{},{},{},{}", (n - 1) / kBoardSide, (n - 1) % kBoardSide, cell.character, cell.given ? 1 : 0);
    }
    return line;
}

ImportResult Import(std::string_view text) {
    ImportResult result;
    if (text.empty()) return result;
    const auto entries = Split(text, '|');
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string_view entry = entries[i];
        // A "|" at the very end leaves an empty last piece: nothing to read, nothing lost.
        if (entry.empty() && i + 1 == entries.size()) continue;
        auto skip = [&](const std::string& why) {
            result.skipped.push_back(fmt::format("entry {} \"{}\": {}", i + 1, entry, why));
        };
        const auto fields = Split(entry, ',');
        if (fields.size() != 4) {
            skip(fmt::format("{} fields instead of 4 (row,col,char,flag)", fields.size()));
            continue;
        }
        const auto row = engine::ParseInt(fields[0]);
        const auto col = engine::ParseInt(fields[1]);
        // Each number is tested for having been read before it is dereferenced, so the order of
        // these conditions matters.
        if (!row || *row < 0 || *row >= kBoardSide || !col || *col < 0 || *col >= kBoardSide) {
            skip("row and column must be 0 to 9");
            continue;
        }
        const auto characters = Characters(fields[2]);
        // An empty field gives no characters and "ab" gives two. A lone "_" is refused as well,
        // because in a cell's text it is the given mark and not a character.
        if (characters.size() != 1 || characters.front() == "_") {
            skip("the character must be one character");
            continue;
        }
        if (fields[3] != "0" && fields[3] != "1") {
            skip("the flag must be 0 or 1");
            continue;
        }
        // The reverse of Export's numbering: row 1, column 1 is 1 * 10 + 1 + 1 = 12. Two entries
        // for the same cell are both kept, in the order of the text.
        result.entries.push_back({*row * kBoardSide + *col + 1, characters.front(), fields[3] == "1"});
    }
    return result;
}

engine::Result<std::vector<TableTiKu>> ReadBank(std::string_view text) {
    auto parsed = engine::json::Parse<Bank>(text);
    if (!parsed) return engine::Fail("TableTiKu: " + parsed.error());
    std::vector<std::string> bad;
    for (size_t i = 0; i < parsed->list.size(); ++i) {
        const auto& row = parsed->list[i];
        std::string why;
        if (row.id <= 0) why = "no id";
        else if (row.Ti.empty()) why = "no idiom";
        else if (row.Ti.find_first_of("_,|") != std::string::npos) why = "the idiom holds \"_\", \",\" or \"|\"";
        if (!why.empty()) bad.push_back(fmt::format("row {} (id {}, \"{}\"): {}", i + 1, row.id, row.Ti, why));
    }
    if (!bad.empty()) {
        std::string message = "TableTiKu: the bank was kept; bad rows:";
        for (const auto& b : bad) message += " " + b + ";";
        // Removes the ";" after the last bad row.
        message.pop_back();
        return engine::Fail(message);
    }
    return std::move(parsed->list);
}

} // namespace crossword
