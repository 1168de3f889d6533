#pragma once
#include "engine/core/Result.h"
#include "engine/text/Culture.h"
#include "engine/text/FormatArg.h"

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// Composite formatting as the system's texts are written: "{index[,alignment][:format]}" items,
// "{{" and "}}" for braces. A positive alignment pads on the left, a negative one on the right,
// counted in characters. Numbers follow the culture given, or Culture::Current().
//
// TryFormat reports a bad format string (an unclosed brace, a stray '}', an index beyond the
// arguments, a format the argument's type does not take) as a failure. Format never fails: on a bad
// format string it logs one error and returns the format string unchanged, so a broken language
// sheet shows a wrong text, never a crash.
Result<std::string> TryFormatArgs(const Culture& culture, std::string_view format, std::span<const FormatArg> args);
std::string FormatArgs(const Culture& culture, std::string_view format, std::span<const FormatArg> args);

template <class... Args>
Result<std::string> TryFormat(const Culture& culture, std::string_view format, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return TryFormatArgs(culture, format, list);
}

template <class... Args>
Result<std::string> TryFormat(std::string_view format, const Args&... args) {
    return TryFormat(Culture::Current(), format, args...);
}

template <class... Args>
std::string Format(const Culture& culture, std::string_view format, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return FormatArgs(culture, format, list);
}

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    return Format(Culture::Current(), format, args...);
}

// A value's text with no format string, as a format item without one shows it: integers in full,
// doubles with up to 15 significant digits (0.1 + 0.2 is "0.3", 1e21 is "1E+21"), floats with up
// to 7, bools as "True"/"False".
std::string ToText(double value, const Culture& culture = Culture::Current());
std::string ToText(float value, const Culture& culture = Culture::Current());
std::string ToText(bool value);
std::string ToText(std::int64_t value, const Culture& culture = Culture::Current());
std::string ToText(std::uint64_t value);

template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, std::int64_t> &&
             !std::same_as<T, std::uint64_t>)
std::string ToText(T value, const Culture& culture = Culture::Current()) {
    if constexpr (std::is_signed_v<T>) return ToText(static_cast<std::int64_t>(value), culture);
    else return ToText(static_cast<std::uint64_t>(value));
}

} // namespace engine
