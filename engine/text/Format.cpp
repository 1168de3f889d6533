/*
 * Expands composite format strings in one left-to-right pass. Literal bytes are copied and doubled
 * braces collapse to one; an item is parsed into index, alignment and format, its argument becomes
 * text through NumberFormatter, and the result is padded. The first error ends the pass and
 * discards the output built so far. FormatArgs turns that failure into a log line and the raw
 * format string.
 */
#include "engine/text/Format.h"

#include "engine/core/Log.h"
#include "engine/text/NumberFormatter.h"

namespace engine {

namespace {

// Limits that keep a mistyped number in a format string from allocating without end.
constexpr int kMaxIndex = 1000000;
constexpr int kMaxAlignment = 100000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Characters, not bytes: UTF-8 continuation bytes do not count.
std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (char c : text) {
        // The bytes 0xC3 0xA9, one accented letter, count once: 0xA9 & 0xC0 is 0x80, so the second
        // is skipped.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    }
    return count;
}

void SkipSpaces(std::string_view format, std::size_t& i) {
    while (i < format.size() && format[i] == ' ') ++i;
}

// Reads digits at i; false when there are none or the number passes `limit`.
bool ReadNumber(std::string_view format, std::size_t& i, int limit, int& value) {
    if (i >= format.size() || !IsDigit(format[i])) return false;
    value = 0;
    while (i < format.size() && IsDigit(format[i])) {
        value = value * 10 + (format[i] - '0');
        // Checked after each digit, so value is within the limit before the next multiplication
        // and cannot overflow an int. On failure i stays on the digit that passed the limit, and
        // the caller's error position points there.
        if (value > limit) return false;
        ++i;
    }
    return true;
}

std::string At(std::size_t position) { return " at " + std::to_string(position); }

} // namespace

Result<std::string> TryFormatArgs(const Culture& culture, std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16 * args.size());
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            return Fail("unexpected '}'" + At(i));
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        // Tested before an item is parsed, so "{{0}}" yields the literal {0}, while "{{{0}}}" with
        // the argument 5 yields {5}.
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }

        const std::size_t itemStart = i;
        ++i;
        int index = 0;
        // No spaces are skipped before the index, so "{ 0}" fails, while "{0 }" is accepted.
        if (!ReadNumber(format, i, kMaxIndex, index)) return Fail("expected an argument index" + At(i));
        SkipSpaces(format, i);
        int alignment = 0;
        if (i < format.size() && format[i] == ',') {
            ++i;
            SkipSpaces(format, i);
            bool left = false;
            if (i < format.size() && format[i] == '-') { left = true; ++i; }
            if (!ReadNumber(format, i, kMaxAlignment, alignment)) return Fail("expected an alignment" + At(i));
            if (left) alignment = -alignment;
            SkipSpaces(format, i);
        }
        std::string_view itemFormat;
        if (i < format.size() && format[i] == ':') {
            // Text after the colon is taken verbatim, spaces included, up to the closing brace;
            // braces cannot be escaped inside it.
            const std::size_t start = ++i;
            while (i < format.size() && format[i] != '}' && format[i] != '{') ++i;
            if (i < format.size() && format[i] == '{') return Fail("unexpected '{' in a format item" + At(i));
            itemFormat = format.substr(start, i - start);
        }
        if (i >= format.size()) return Fail("unclosed '{'" + At(itemStart));
        if (format[i] != '}') return Fail("unexpected '" + std::string(1, format[i]) + "' in a format item" + At(i));
        ++i;
        // Checked once the whole item has parsed, so a syntax error is reported ahead of a bad
        // index.
        if (static_cast<std::size_t>(index) >= args.size()) {
            return Fail("argument index " + std::to_string(index) + " out of range (" + std::to_string(args.size()) +
                        " arguments)" + At(itemStart));
        }

        auto text = NumberFormatter::Format(args[static_cast<std::size_t>(index)], itemFormat, culture);
        if (!text) return Fail(text.error() + At(itemStart));
        const std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
        const std::size_t length = CharacterCount(*text);
        // The comparison guards the unsigned subtraction, and text wider than the field is not
        // cut. "42" under {0,5} gets three spaces in front, under {0,-5} three behind.
        const std::size_t padding = width > length ? width - length : 0;
        if (alignment > 0) out.append(padding, ' ');
        out += *text;
        if (alignment < 0) out.append(padding, ' ');
    }
    return out;
}

std::string FormatArgs(const Culture& culture, std::string_view format, std::span<const FormatArg> args) {
    auto text = TryFormatArgs(culture, format, args);
    // The string sits inside the Result, so it needs an explicit move to avoid a copy.
    if (text) return std::move(*text);
    Log::Error("Format: " + text.error() + " in \"" + std::string(format) + "\"");
    return std::string(format);
}

std::string ToText(double value, const Culture& culture) { return NumberFormatter::Default(FormatArg(value), culture); }
std::string ToText(float value, const Culture& culture) { return NumberFormatter::Default(FormatArg(value), culture); }
std::string ToText(bool value) { return value ? "True" : "False"; }
std::string ToText(std::int64_t value, const Culture& culture) { return NumberFormatter::Default(FormatArg(value), culture); }
// Takes no culture because plain unsigned digits have no sign or separator to adapt.
std::string ToText(std::uint64_t value) { return std::to_string(value); }

} // namespace engine
