#pragma once
#include "engine/core/Result.h"
#include "engine/text/Culture.h"
#include "engine/text/FormatArg.h"

#include <string>
#include <string_view>

namespace engine {

// Writes one argument as text for a format item: the standard numeric formats (D, N, F, X, G, E, P, R
// with an optional precision) and custom patterns ("0.00", "#,##0", "0.##", "0%", sections with ';').
// Bools and text ignore the format, as in the system's own formatting.
class NumberFormatter {
public:
    // Fails on an unknown format letter, one the type does not take ("D" or "X" on a double, "R" on an
    // integer), or a precision above 99.
    static Result<std::string> Format(const FormatArg& value, std::string_view format, const Culture& culture);
    // The text with no format: integers in full, doubles with 15 significant digits, floats with 7.
    static std::string Default(const FormatArg& value, const Culture& culture);

private:
    static Result<std::string> Standard(const FormatArg& value, char letter, int precision, const Culture& culture);
    static Result<std::string> Custom(const FormatArg& value, std::string_view format, const Culture& culture);
};

} // namespace engine
