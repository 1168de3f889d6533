/*
 * Turns text into integers and floating-point numbers: the text is trimmed, at most one sign is
 * taken off, and the caller gets a value or a failure that quotes the input. Integers are
 * accumulated digit by digit in 64 bits, with a range check before each step. Floats are first
 * rewritten as a plain string with '.' and no sign, which std::from_chars converts, and the sign
 * is put back at the end. The public functions at the bottom only pick the type, its name for
 * messages and the culture.
 */
#include "engine/text/Parse.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace engine {

namespace {

// The range from tab to carriage return also takes in line feed, vertical tab and form feed.
// Unlike std::isspace, this does not depend on the locale and accepts a negative char.
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// The text as a failure message shows it; long inputs are cut so a message stays one readable line.
std::string Quoted(std::string_view text) {
    constexpr std::size_t kShown = 64;
    const std::string_view shown = text.substr(0, kShown);
    std::string quoted(1, '"');
    quoted.append(shown);
    if (shown.size() < text.size()) quoted.append("...");
    quoted.push_back('"');
    return quoted;
}

// Cuts the prefix off the front of text, or leaves text as it was and returns false. An empty
// prefix never matches; otherwise an empty negative sign would make every number negative.
bool ConsumePrefix(std::string_view& text, std::string_view prefix) {
    if (prefix.empty() || text.substr(0, prefix.size()) != prefix) return false;
    text.remove_prefix(prefix.size());
    return true;
}

bool EqualsIgnoringCase(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(text[i]) != lower(word[i])) return false;
    }
    return true;
}

// The sign must touch the digits: "+-5" and "- 5" both fail at the digit check.
template <class T>
Result<T> ParseInteger(std::string_view text, const char* typeName) {
    std::string_view rest = Trim(text);
    bool negative = false;
    if (ConsumePrefix(rest, "-")) negative = true;
    else ConsumePrefix(rest, "+");
    if (rest.empty()) return Fail("not an integer: " + Quoted(text));
    for (char c : rest) {
        if (!IsDigit(c)) return Fail("not an integer: " + Quoted(text));
    }
    using Unsigned = std::make_unsigned_t<T>;
    // The negative side reaches one further: for int, 2147483647 without a minus and 2147483648
    // with one.
    const std::uint64_t limit = negative ? std::uint64_t{static_cast<Unsigned>(std::numeric_limits<T>::max())} + 1
                                         : std::uint64_t{static_cast<Unsigned>(std::numeric_limits<T>::max())};
    std::uint64_t magnitude = 0;
    for (char c : rest) {
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tested before multiplying, so magnitude never passes limit and cannot wrap. For int,
        // after 214748364 a 7 gives (2147483647 - 7) / 10 = 214748364 and passes, while an 8 gives
        // 214748363 and fails.
        if (magnitude > (limit - digit) / 10) return Fail(std::string("out of range for ") + typeName + ": " + Quoted(text));
        magnitude = magnitude * 10 + digit;
    }
    // In unsigned arithmetic, so that the most negative value converts exactly.
    return static_cast<T>(negative ? 0 - magnitude : magnitude);
}

template <class T>
Result<T> ParseFloating(std::string_view text, const Culture& culture, const char* typeName) {
    auto notANumber = [&] { return Fail("not a number: " + Quoted(text)); };
    std::string_view rest = Trim(text);
    bool negative = false;
    if (ConsumePrefix(rest, culture.NegativeSign())) negative = true;
    else ConsumePrefix(rest, "+");
    const T sign = negative ? T(-1) : T(1);
    // The words are tested once the sign is gone, so "-infinity" works; a sign before NaN is
    // dropped.
    if (EqualsIgnoringCase(rest, "Infinity")) return sign * std::numeric_limits<T>::infinity();
    if (EqualsIgnoringCase(rest, "NaN")) return std::numeric_limits<T>::quiet_NaN();

    // Rewritten with '.' so that the conversion, which is exact and locale-free, can read it.
    std::string plain;
    // Counted because the out-of-range branch needs to know where the decimal point falls in
    // plain.
    std::size_t integerDigits = 0;
    while (!rest.empty() && IsDigit(rest.front())) {
        plain += rest.front();
        rest.remove_prefix(1);
        ++integerDigits;
    }
    std::size_t fractionDigits = 0;
    if (ConsumePrefix(rest, culture.DecimalSeparator())) {
        plain += '.';
        while (!rest.empty() && IsDigit(rest.front())) {
            plain += rest.front();
            rest.remove_prefix(1);
            ++fractionDigits;
        }
    }
    // One digit on either side is enough: "5." and ".5" are read, a lone "." is not.
    if (integerDigits + fractionDigits == 0) return notANumber();
    long long exponent = 0;
    if (!rest.empty() && (rest.front() == 'e' || rest.front() == 'E')) {
        rest.remove_prefix(1);
        bool negativeExponent = false;
        if (ConsumePrefix(rest, "-") || ConsumePrefix(rest, culture.NegativeSign())) negativeExponent = true;
        else ConsumePrefix(rest, "+");
        if (rest.empty() || !IsDigit(rest.front())) return notANumber();
        plain += negativeExponent ? "e-" : "e";
        while (!rest.empty() && IsDigit(rest.front())) {
            plain += rest.front();
            // Saturated: only the direction of a huge exponent matters below.
            if (exponent < 100000000) exponent = exponent * 10 + (rest.front() - '0');
            rest.remove_prefix(1);
        }
        if (negativeExponent) exponent = -exponent;
    }
    if (!rest.empty()) return notANumber();

    T value{};
    const auto result = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Out of range both ways: too large is a failure, too small to represent is zero.
        const std::size_t first = plain.find_first_of("123456789");
        // Works out the power of ten of the leading nonzero digit. "1e400" gives 400 + (1 - 0) - 1
        // = 400, too large; "0.001e-400" has its 1 at index 4, giving -400 - (4 - 1) = -403, so
        // zero.
        long long magnitude = exponent;
        if (first < integerDigits) magnitude += static_cast<long long>(integerDigits - first) - 1;
        else magnitude -= static_cast<long long>(first - integerDigits);  // the '.' sits at integerDigits
        if (magnitude > 0) return Fail(std::string("out of range for ") + typeName + ": " + Quoted(text));
        // Keeps the sign, so "-1e-400" becomes negative zero.
        return sign * T(0);
    }
    if (result.ec != std::errc() || result.ptr != plain.data() + plain.size()) return notANumber();
    return sign * value;
}

} // namespace

Result<std::int32_t> ParseInt(std::string_view text) { return ParseInteger<std::int32_t>(text, "int"); }
Result<std::int64_t> ParseLong(std::string_view text) { return ParseInteger<std::int64_t>(text, "long"); }
Result<float> ParseFloat(std::string_view text) { return ParseFloating<float>(text, Culture::Invariant(), "float"); }
Result<double> ParseDouble(std::string_view text) { return ParseFloating<double>(text, Culture::Invariant(), "double"); }
Result<double> ParseDouble(std::string_view text, const Culture& culture) {
    return ParseFloating<double>(text, culture, "double");
}

} // namespace engine
