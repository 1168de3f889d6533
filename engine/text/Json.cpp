/*
 * Parses JSON text under a nesting limit and supplies the checked number conversions and failure
 * texts that the templates in Json.h call. Text passes a flat bracket scan first and the parser
 * second, and a parser exception becomes a failed Result. When a built value is read into a
 * record, the Read functions here return false and fill the error string with a message that
 * starts with the path. Path nodes only point to their parents, so a message has to be built while
 * the callers that own those nodes are still running.
 */
#include "engine/text/Json.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace engine::json {

namespace detail {

namespace {

// Integer, unsigned and float are one "number" here, because the storage the library picked means
// nothing to whoever reads the message.
std::string Kind(const nlohmann::json& value) {
    switch (value.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return "bool";
    case nlohmann::json::value_t::string: return "string";
    case nlohmann::json::value_t::array: return "array";
    case nlohmann::json::value_t::object: return "object";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float: return "number";
    default: return "binary";
    }
}

// A failure at the root has no path text, so it also gets no ": " in front.
std::string Prefix(const Path& path) {
    std::string text = PathText(path);
    return text.empty() ? text : text + ": ";
}

// A float JSON number that is a whole number counts as an integer: some writers send 5.0 for 5.
bool WholeNumber(const nlohmann::json& value, double& out) {
    if (!value.is_number_float()) return false;
    out = value.get<double>();
    // Infinity equals its own truncation, so it has to be ruled out separately.
    return std::isfinite(out) && std::trunc(out) == out;
}

} // namespace

// Recurses up to the root, which adds no text, then appends on the way back: root, "data",
// "items", 2, "name" gives "data.items[2].name". The first member gets no dot because the text
// before it is still empty.
std::string PathText(const Path& path) {
    if (path.parent == nullptr) return {};
    std::string text = PathText(*path.parent);
    if (path.isIndex) return text + "[" + std::to_string(path.index) + "]";
    return text.empty() ? std::string(path.member) : text + "." + std::string(path.member);
}

// A float also shows its value, since "expected int, got number 5.5" explains what "got number"
// alone would not.
std::string Mismatch(const Path& path, std::string_view expected, const nlohmann::json& got) {
    std::string text = Prefix(path) + "expected " + std::string(expected) + ", got " + Kind(got);
    if (got.is_number_float()) text.append(" ").append(got.dump());
    return text;
}

std::string OutOfRange(const Path& path, const nlohmann::json& got, std::string_view type) {
    return Prefix(path) + got.dump() + " is out of range for " + std::string(type);
}

bool ReadSigned(const nlohmann::json& value, const Path& path, std::int64_t min, std::int64_t max,
                std::string_view type, std::int64_t& out, std::string& error) {
    // Must come before the integer test, which is also true for unsigned values: a number above
    // the int64 range would otherwise be read as a negative one. Comparing as unsigned keeps the
    // check exact, so 300 for an sbyte fails against 127.
    if (value.is_number_unsigned()) {
        const auto raw = value.get<std::uint64_t>();
        if (raw > static_cast<std::uint64_t>(max)) { error = OutOfRange(path, value, type); return false; }
        out = static_cast<std::int64_t>(raw);
        return true;
    }
    if (value.is_number_integer()) {
        out = value.get<std::int64_t>();
        if (out < min || out > max) { error = OutOfRange(path, value, type); return false; }
        return true;
    }
    double whole = 0;
    if (!WholeNumber(value, whole)) { error = Mismatch(path, type, value); return false; }
    // 2^63 is exactly representable; anything at or above it is out of every signed range.
    if (whole < -9223372036854775808.0 || whole >= 9223372036854775808.0) { error = OutOfRange(path, value, type); return false; }
    // The cast is defined only within the int64 range tested just before. The type's own limits
    // follow: 300.0 gets this far and still fails for an sbyte.
    out = static_cast<std::int64_t>(whole);
    if (out < min || out > max) { error = OutOfRange(path, value, type); return false; }
    return true;
}

bool ReadUnsigned(const nlohmann::json& value, const Path& path, std::uint64_t max, std::string_view type,
                  std::uint64_t& out, std::string& error) {
    if (value.is_number_unsigned()) {
        out = value.get<std::uint64_t>();
        if (out > max) { error = OutOfRange(path, value, type); return false; }
        return true;
    }
    if (value.is_number_integer()) {  // only negative integers are stored signed
        error = OutOfRange(path, value, type);
        return false;
    }
    double whole = 0;
    if (!WholeNumber(value, whole)) { error = Mismatch(path, type, value); return false; }
    // The upper bound is 2^64, the first double past the unsigned range. -0.0 is not below zero,
    // so it reads as 0.
    if (whole < 0 || whole >= 18446744073709551616.0) { error = OutOfRange(path, value, type); return false; }
    out = static_cast<std::uint64_t>(whole);
    if (out > max) { error = OutOfRange(path, value, type); return false; }
    return true;
}

bool ReadFloat(const nlohmann::json& value, const Path& path, float& out, std::string& error) {
    if (!value.is_number()) { error = Mismatch(path, "float", value); return false; }
    const auto number = value.get<double>();
    // Checked before narrowing, as casting a double beyond the float range is undefined: 1e39
    // fails here, while 0.1 simply loses precision.
    if (std::fabs(number) > static_cast<double>(std::numeric_limits<float>::max())) {
        error = OutOfRange(path, value, "float");
        return false;
    }
    out = static_cast<float>(number);
    return true;
}

std::string ParseFailure(const nlohmann::json::exception& e) {
    // "[json.exception.parse_error.101] parse error at line 1, column 8: syntax error ..." -> the part
    // after the position, which the byte offset already gives.
    std::string_view what = e.what();
    if (const auto tag = what.find("] "); tag != std::string_view::npos) what.remove_prefix(tag + 2);
    const auto* parseError = dynamic_cast<const nlohmann::json::parse_error*>(&e);
    if (parseError == nullptr) return "malformed JSON: " + std::string(what);  // e.g. a number overflow
    // Cuts up to the first ": " after the column, leaving "syntax error ..." in the example. If
    // either mark is absent, the text stays as it is.
    if (const auto column = what.find("column "); column != std::string_view::npos) {
        if (const auto colon = what.find(": ", column); colon != std::string_view::npos) what.remove_prefix(colon + 2);
    }
    return "malformed JSON at byte " + std::to_string(parseError->byte) + ": " + std::string(what);
}

double FloatAsWritten(float value) {
    // The double nearest the float's shortest text: 0.1f is written as 0.1, not 0.10000000149011612.
    if (!std::isfinite(value)) return static_cast<double>(value);
    // The shortest text of a finite float, such as "-3.4028235e+38", fits with room to spare, so
    // the conversion result is not checked.
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double number = 0;
    std::from_chars(buffer, written.ptr, number);
    return number;
}

} // namespace detail

namespace {

// The byte at which the text opens its (kMaxDepth + 1)th level, if it does. Only brackets outside
// strings count; the parser finds every other fault afterwards.
std::optional<std::size_t> TooDeepAt(std::string_view text) {
    // A loop with a counter, so the scan itself uses no stack per level. Stray closers can take
    // the depth below zero, but the parser stops at the first of them anyway.
    int depth = 0;
    bool inString = false, escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // An escape covers exactly one character, so in "\\" the second backslash is used up
            // and the quote after it closes the string.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::nullopt;
}

template <class J>
Result<J> ParseBounded(std::string_view text) {
    // Has to run before the parser builds anything. The offset becomes 1-based: 257 opening
    // brackets in a row fail at byte 257.
    if (auto at = TooDeepAt(text))
        return Fail("malformed JSON at byte " + std::to_string(*at + 1) + ": nested deeper than " +
                    std::to_string(kMaxDepth) + " levels");
    try {
        return J::parse(text.data(), text.data() + text.size());
    } catch (const nlohmann::json::exception& e) {
        return Fail(detail::ParseFailure(e));
    }
}

}  // namespace

Result<nlohmann::json> ParseValue(std::string_view text) { return ParseBounded<nlohmann::json>(text); }

Result<nlohmann::ordered_json> ParseOrderedValue(std::string_view text) {
    return ParseBounded<nlohmann::ordered_json>(text);
}

} // namespace engine::json
