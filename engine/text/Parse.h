#pragma once
#include "engine/core/Result.h"
#include "engine/text/Culture.h"

#include <cstdint>
#include <string_view>

namespace engine {

// Reading numbers from text the way the system's stored and received texts were written: white space
// around the number and a leading '+' or '-' are allowed. Integers are plain decimal digits (no group
// separators, no hex) and fail when out of range. Floats take a decimal point and an exponent, and
// "Infinity", "-Infinity" and "NaN" in any letter case; a value beyond the type's range fails, one too
// small to represent becomes zero. Group separators are refused for floats too: in a culture that
// groups with '.', accepting them would read "0.5" as 5.
// Failures read like: not an integer: "12x"
Result<std::int32_t> ParseInt(std::string_view text);
Result<std::int64_t> ParseLong(std::string_view text);
Result<float> ParseFloat(std::string_view text);
Result<double> ParseDouble(std::string_view text);
// The culture's decimal separator and negative sign instead of '.' and '-'.
Result<double> ParseDouble(std::string_view text, const Culture& culture);

} // namespace engine
