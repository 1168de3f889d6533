/*
 * Joins, formats and splits text, and runs the score count-up. The joining calls reduce their
 * items to texts and assemble them in one shared string, returning a copy. The splitting calls cut
 * the outer level with Split, walk the pieces with ListDoSomething, and cut or parse each piece
 * inside the walk. The two that return a Result give either every row or an error, never a partial
 * table.
 */
#include "framework/StringUtils.h"

#include "engine/anim/Tweens.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/text/Parse.h"
#include "framework/UtilsCollections.h"

namespace fw {

// The value becomes text here, at construction, so the joining calls handle strings and nulls
// only.
StringUtils::Item::Item(bool value) : text_(engine::ToText(value)) {}
StringUtils::Item::Item(int value) : text_(engine::ToText(value)) {}
StringUtils::Item::Item(long value) : text_(engine::ToText(value)) {}
StringUtils::Item::Item(long long value) : text_(engine::ToText(value)) {}
StringUtils::Item::Item(unsigned value) : text_(engine::ToText(value)) {}
StringUtils::Item::Item(float value) : text_(engine::ToText(value)) {}
StringUtils::Item::Item(double value) : text_(engine::ToText(value)) {}

std::vector<std::string> StringUtils::Split(std::string_view str, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        size_t at = str.find(separator, start);
        if (at == std::string_view::npos) {
            // The rest after the last separator is a piece even when empty: "5|" gives "5" and "",
            // and an empty input gives one empty piece.
            pieces.emplace_back(str.substr(start));
            return pieces;
        }
        pieces.emplace_back(str.substr(start, at - start));
        start = at + 1;
    }
}

std::string& StringUtils::Builder() {
    // Lives for the whole run and is shared by both joining calls, so each clears it before use.
    static std::string builder;
    return builder;
}

std::string StringUtils::StringSplit(std::initializer_list<Item> strs) { return StringSplit(std::vector<Item>(strs)); }

std::string StringUtils::StringSplit(const std::vector<Item>& strs) {
    std::string& builder = Builder();
    builder.clear();
    for (const auto& item : strs)
        if (!item.IsNull()) builder += item.Text();
    // Returned by value: the next call's clear does not touch a result already handed out.
    return builder;
}

std::string StringUtils::StringAppendFormat(std::initializer_list<Item> strs) {
    return StringAppendFormat(std::vector<Item>(strs));
}

std::string StringUtils::StringAppendFormat(const std::vector<Item>& strs) {
    std::string& builder = Builder();
    // Cleared before the checks, so the early returns below give the empty text and not the
    // previous result.
    builder.clear();
    if (strs.size() < 2 || strs.size() > 9) return builder;
    // All items are checked before any is used, because Text() on a null item would read an empty
    // optional.
    for (const auto& item : strs) {
        if (item.IsNull()) {
            engine::Log::Error("StringUtils.StringAppendFormat: a null item");
            return builder;
        }
    }
    std::vector<engine::FormatArg> args;
    // Numbering shifts by one: item 1 fills {0}. The items "{0} / {1}", 3 and 10 give "3 / 10".
    for (size_t i = 1; i < strs.size(); ++i) args.emplace_back(strs[i].Text());
    builder = engine::FormatArgs(engine::Culture::Current(), strs[0].Text(), args);
    return builder;
}

std::vector<std::string> StringUtils::StringSplitValue(std::string_view str, char cOne) {
    std::vector<std::string> out;
    UtilsCollections::ListDoSomething<std::string>(Split(str, cOne), [&](const std::string& piece, int) {
        out.push_back(piece);
    });
    return out;
}

std::vector<int> StringUtils::StringSplitIntValue(std::string_view str, char cOne) {
    std::vector<int> out;
    UtilsCollections::ListDoSomething<std::string>(Split(str, cOne), [&](const std::string& piece, int) {
        // A bad piece still takes its place, so positions match the input: "7,x,,9" split on a
        // comma gives 7, 0, 0, 9.
        out.push_back(engine::ParseInt(piece).value_or(0));
    });
    return out;
}

std::vector<std::vector<std::string>> StringUtils::StringSplitValue(std::string_view str, char cOne, char cTwo) {
    std::vector<std::vector<std::string>> out;
    UtilsCollections::ListDoSomething<std::string>(Split(str, cOne), [&](const std::string& piece, int) {
        // With '|' and ',' the text "1,2||3" gives two rows, {"1", "2"} and {"3"}, so row numbers
        // do not count empty pieces.
        if (!piece.empty()) out.push_back(Split(piece, cTwo));
    });
    return out;
}

engine::Result<std::vector<std::vector<int>>> StringUtils::StringSplitToIntValue(std::string_view str, char cOne,
                                                                               char cTwo) {
    std::vector<std::vector<int>> out;
    std::string error;
    UtilsCollections::ListDoSomething<std::string>(Split(str, cOne), [&](const std::string& piece, int) {
        if (piece.empty()) return;
        std::vector<int> row;
        for (const auto& part : Split(piece, cTwo)) {
            auto number = engine::ParseInt(part);
            if (!number) {
                error = number.error();
                // The return below leaves only this action; Break is what ends the walk over the
                // remaining pieces.
                UtilsCollections::Break();
                return;
            }
            row.push_back(*number);
        }
        out.push_back(std::move(row));
    });
    // A non-empty error text is the mark of failure, and the rows gathered before it are dropped.
    if (!error.empty()) return engine::Fail("StringSplitToIntValue: " + error);
    return out;
}

std::vector<std::vector<std::string>> StringUtils::StringSplitValue(std::string_view str, char cOne, char cTwo,
                                                                    std::string_view sOne) {
    std::vector<std::vector<std::string>> out;
    UtilsCollections::ListDoSomething<std::string>(Split(str, cOne), [&](const std::string& piece, int) {
        std::string text = piece;
        // The emptiness test matters: find with an empty sOne matches at 0, and the first
        // character would be lost. With "[" as sOne, "[1,2" becomes "1,2".
        if (auto at = text.find(sOne); !sOne.empty() && at != std::string::npos) text.erase(at, 1);
        if (!text.empty()) out.push_back(Split(text, cTwo));
    });
    return out;
}

// With '|', ';' and ',' the text "1,0.5,20;2,0.25,5|3,1,10" gives a row of two values and a row of
// one. The first bad entry fails the whole call.
engine::Result<std::vector<std::vector<TableValue>>> StringUtils::StringSplitValue(std::string_view str, char cOne,
                                                                                   char cTwo, char cThree) {
    std::vector<std::vector<TableValue>> out;
    std::string error;
    UtilsCollections::ListDoSomething<std::string>(Split(str, cOne), [&](const std::string& row, int) {
        if (row.empty()) return;
        std::vector<TableValue> values;
        for (const auto& entry : Split(row, cTwo)) {
            auto fields = Split(entry, cThree);
            // Guards the reads of fields 0 to 2 below; fields past the third are not read.
            if (fields.size() < 3) {
                error = "entry \"" + entry + "\" has fewer than three fields";
                // This leaves only the loop over entries, so the error is tested again after it to
                // end the walk and keep the unfinished row out.
                break;
            }
            auto type = engine::ParseInt(fields[0]);
            auto chance = engine::ParseFloat(fields[1]);
            auto value = engine::ParseInt(fields[2]);
            if (!type || !chance || !value) {
                // When several fields are bad, the first in field order is reported.
                error = !type ? type.error() : (!chance ? chance.error() : value.error());
                break;
            }
            values.emplace_back(*type, *chance, *value);
        }
        if (!error.empty()) {
            UtilsCollections::Break();
            return;
        }
        out.push_back(std::move(values));
    });
    if (!error.empty()) return engine::Fail("StringSplitValue: " + error);
    return out;
}

std::string StringUtils::TimeText(int time, bool flag) {
    // For 3725 seconds this is 62 % 60 = 2, and 5 seconds remain: "02:05" with flag, "01:02:05"
    // without. The short form drops whole hours.
    int minutes = time / 60 % 60;
    int seconds = time % 60;
    // Clock digits read the same in every culture.
    if (flag) return engine::Format(engine::Culture::Invariant(), "{0:D2}:{1:D2}", minutes, seconds);
    int hours = time / 3600 % 60;
    return engine::Format(engine::Culture::Invariant(), "{0:D2}:{1:D2}:{2:D2}", hours, minutes, seconds);
}

void StringUtils::DynamicDigital(float time, int sun, int totalSun, std::function<void(float)> action,
                                 std::function<void()> action1) {
    // Set before the tween is made, so that counting starts from the old total: sun 50 and
    // totalSun 100 run from 100 to 150.
    _totalAdd = static_cast<float>(totalSun);
    auto tween = engine::Tweens::To([] { return _totalAdd; }, [](float v) { _totalAdd = v; },
                                    static_cast<float>(sun + totalSun), time);
    // The callbacks are captured by copy because the tween runs on after this call returns; an
    // empty one is skipped, as calling it would throw.
    tween->OnUpdate([action] {
        if (action) action(_totalAdd);
    });
    tween->OnComplete([action1] {
        if (action1) action1();
    });
}

} // namespace fw
