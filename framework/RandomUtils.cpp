/*
 * Splits a text into rows, draws a number and walks the entries until one meets it, then calls
 * back and stops. The separators and the type of the bounds choose the rule: with three
 * separators, integer bounds accumulate weights and float bounds compare thresholds; with two
 * separators it is the other way round. Changing a bound from 0 to 0.0f therefore changes how the
 * text is read. Finding no pick still counts as success.
 */
#include "framework/RandomUtils.h"

#include "engine/math/Random.h"
#include "engine/text/Parse.h"
#include "framework/StringUtils.h"

#include <cmath>

namespace fw {

using Status = RandomUtils::Status;

Status RandomUtils::RandomToDoSomething(std::string_view str, char char1, char char2, char char3, int startValue,
                                        int endValue, const std::function<void(int, float, int, int)>& toDoEvent) {
    auto rows = StringUtils::StringSplitValue(str, char1, char2, char3);
    if (!rows) return engine::Fail(rows.error());
    // Must come before front(), which is undefined on an empty list.
    if (rows->empty()) return engine::Fail("RandomToDoSomething: the text holds no row");
    int r = engine::Random::Range(startValue, endValue);
    int sum = 0;
    const auto& first = rows->front();
    for (size_t i = 0; i < first.size(); ++i) {
        // With Chances 30, 50 and 20 and r = 45 the sums run 30, 80, so the second entry is
        // picked. A Chance of 0.9 adds nothing, though the callback would still receive 0.9.
        sum += static_cast<int>(std::trunc(first[i].Chance));
        if (sum < r) continue;
        if (toDoEvent) toDoEvent(first[i].Type, first[i].Chance, first[i].Value, static_cast<int>(i));
        // Without the break, later entries would be called too, since the sum has already reached
        // r.
        break;
    }
    return std::monostate{};
}

Status RandomUtils::RandomToDoSomething(std::string_view str, char char1, char char2, char char3, float startValue,
                                        float endValue,
                                        const std::function<void(int, int, int, float, int)>& toDoEvent) {
    auto rows = StringUtils::StringSplitValue(str, char1, char2, char3);
    // The whole text is split before the first draw, so a failure here means no callback has run.
    if (!rows) return engine::Fail(rows.error());
    for (size_t row = 0; row < rows->size(); ++row) {
        float r = engine::Random::Range(startValue, endValue);
        const auto& entries = (*rows)[row];
        for (size_t i = 0; i < entries.size(); ++i) {
            // Chances act as upper bounds and should ascend: with 20, 60, 100 and r = 45 the
            // second entry is picked. An entry no larger than one before it can never be chosen.
            if (r > entries[i].Chance) continue;
            if (toDoEvent)
                toDoEvent(static_cast<int>(row), static_cast<int>(i), entries[i].Type, entries[i].Chance,
                          entries[i].Value);
            break;
        }
    }
    return std::monostate{};
}

namespace {

// The second field of a text row, or why it cannot be read.
template <class Parse>
auto SecondField(const std::vector<std::string>& row, Parse parse) -> decltype(parse(std::string_view{})) {
    // Guards row[1] below; the failure is passed on to the caller.
    if (row.size() < 2) return engine::Fail("RandomToDoSomething: a row has fewer than two fields");
    return parse(row[1]);
}

}  // namespace

Status RandomUtils::RandomToDoSomething(std::string_view str, char char1, char char2, int startValue, int endValue,
                                        const std::function<void(const std::vector<std::string>&)>& toDoEvent) {
    auto rows = StringUtils::StringSplitValue(str, char1, char2);
    // One draw serves all rows, unlike the three-separator threshold form, so at most one row is
    // picked.
    int r = engine::Random::Range(startValue, endValue);
    for (const auto& row : rows) {
        auto threshold = SecondField(row, [](std::string_view t) { return engine::ParseInt(t); });
        // Fields are parsed only as far as the pick, so an unreadable row after it goes
        // unreported. A failure returned here means the callback has not run.
        if (!threshold) return engine::Fail(threshold.error());
        if (*threshold < r) continue;
        if (toDoEvent) toDoEvent(row);
        break;
    }
    return std::monostate{};
}

Status RandomUtils::RandomToDoSomething(std::string_view str, char char1, char char2, float startValue, float endValue,
                                        const std::function<void(const std::vector<std::string>&)>& toDoEvent) {
    auto rows = StringUtils::StringSplitValue(str, char1, char2);
    float r = engine::Random::Range(startValue, endValue);
    float sum = 0;
    for (const auto& row : rows) {
        auto weight = SecondField(row, [](std::string_view t) { return engine::ParseFloat(t); });
        if (!weight) return engine::Fail(weight.error());
        // Weights 0.5 and 1.5 with r = 1.2 give sums 0.5 and 2.0, so the second row is picked.
        sum += *weight;
        if (sum < r) continue;
        if (toDoEvent) toDoEvent(row);
        break;
    }
    return std::monostate{};
}

} // namespace fw
