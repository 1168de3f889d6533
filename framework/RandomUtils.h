#pragma once
#include "engine/core/Result.h"

#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace fw {

// Random picks from split configuration texts, by accumulated weights or by a threshold.
// Each form calls its callback with the pick (nothing when no entry meets the rule, or when the
// callback is empty) and returns a failure when the text cannot be read as the form needs.
class RandomUtils {
public:
    using Status = engine::Result<std::monostate>;

    // Weighted over the first row of type_chance_value entries: r in [startValue, endValue); each
    // entry adds its Chance truncated toward zero; the first entry at which the sum reaches r.
    // Callback: (Type, Chance, Value, entry index).
    static Status RandomToDoSomething(std::string_view str, char char1, char char2, char char3, int startValue,
                                      int endValue, const std::function<void(int, float, int, int)>& toDoEvent);
    // Threshold in every row: r in [startValue, endValue], drawn anew per row; the first entry with
    // r <= Chance. Callback per row with a pick: (row index, entry index, Type, Chance, Value).
    static Status RandomToDoSomething(std::string_view str, char char1, char char2, char char3, float startValue,
                                      float endValue, const std::function<void(int, int, int, float, int)>& toDoEvent);
    // Threshold over text rows: r in [startValue, endValue); the first row whose second field, as an
    // integer, is at least r.
    static Status RandomToDoSomething(std::string_view str, char char1, char char2, int startValue, int endValue,
                                      const std::function<void(const std::vector<std::string>&)>& toDoEvent);
    // Weighted over text rows: r in [startValue, endValue]; each row adds its second field as a
    // float; the first row at which the sum reaches r.
    static Status RandomToDoSomething(std::string_view str, char char1, char char2, float startValue, float endValue,
                                      const std::function<void(const std::vector<std::string>&)>& toDoEvent);
};

} // namespace fw
