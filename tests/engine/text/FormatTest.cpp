/*
 * Pins the exact text that format strings, standard numeric formats, custom patterns and cultures
 * produce, and the errors that bad format strings give. Tables of cases go through ExpectAll,
 * which passes a culture explicitly, so they do not depend on the current one. Calls to Format and
 * ToText without a culture follow the current culture, which ScopedCulture changes for one block.
 * LogCapture takes over the process-wide log sink while it lives, so it has to exist before the
 * call whose log lines are checked.
 */
#include "engine/text/Format.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using engine::Culture;
using engine::Format;
using engine::FormatArg;
using engine::ToText;
using engine::TryFormat;

// Captures what reaches the log, so a test can see the one line a bad format string leaves.
class LogCapture {
public:
    // The sink keeps a raw pointer to this object, so the capture must stay at one address for as
    // long as the sink is installed.
    LogCapture() {
        engine::Log::SetSink([this](const std::string& message, const std::string&, engine::LogType type) {
            lines_.push_back({message, type});
        });
    }
    // The destructor body runs before lines_ is destroyed, so the sink is gone before its storage
    // is. It installs an empty sink instead of the previous one, so captures must not be nested.
    ~LogCapture() { engine::Log::SetSink({}); }
    struct Line { std::string message; engine::LogType type; };
    const std::vector<Line>& Lines() const { return lines_; }

private:
    std::vector<Line> lines_;
};

// The value converts to FormatArg from its own C++ type, and that type matters: -1 as int prints
// FFFFFFFF under X, while -1 as int8_t prints FF.
struct Case { const char* format; FormatArg value; const char* text; };

// The span covers a single argument, so {0} is the one valid index in these tables. A failed
// ASSERT_TRUE returns from this helper: later cases of the table are skipped, but the calling test
// goes on. The trace names the format that failed.
void ExpectAll(const std::vector<Case>& cases, const Culture& culture = Culture::Invariant()) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        auto text = engine::TryFormatArgs(culture, c.format, std::span<const FormatArg>(&c.value, 1));
        ASSERT_TRUE(text) << text.error();
        EXPECT_EQ(*text, c.text);
    }
}

TEST(Format, PlaceholdersEscapesAndAlignment) {
    EXPECT_EQ(Format("{1} has {0} coins, {1}!", 12, std::string("Ana")), "Ana has 12 coins, Ana!");
    // Doubled braces are literals, read from left to right: "{{" gives "{", "{0}" gives "x", "}}"
    // gives "}", and the second pair gives "{}".
    EXPECT_EQ(Format("{{{0}}} {{}}", "x"), "{x} {}");
    // A positive width pads on the left and a negative one on the right. The format applies before
    // the padding: 7 becomes "07" under D2, then "  07" at width 4. Spaces around the alignment
    // are allowed.
    EXPECT_EQ(Format("[{0,5}][{0,-5}][{1, 4 :D2}]", "ab", 7), "[   ab][ab   ][  07]");
    // Width counts characters, not UTF-8 bytes.
    EXPECT_EQ(Format("[{0,4}]", "\xE9\x87\x91\xE5\xB8\x81"), "[  \xE9\x87\x91\xE5\xB8\x81]");
    // The width is a minimum, so longer text is never cut.
    EXPECT_EQ(Format("[{0,2}]", "longer"), "[longer]");
    // A null C string prints as empty text, which is why the result ends in a space.
    EXPECT_EQ(Format("{0} {1} {2} {3}", true, false, 'c', static_cast<const char*>(nullptr)), "True False c ");
    // Text and bools ignore a numeric format.
    EXPECT_EQ(Format("{0:N2}{1:X}", "a", true), "aTrue");
    EXPECT_EQ(Format("no items"), "no items");
}

TEST(Format, BadFormatStringsFailAndFormatReturnsThemUnchanged) {
    struct Bad { const char* format; const char* error; };
    // Positions count from 0. Syntax errors point at the character that broke the item, as in "{0
    // x}" at 3, while a bad index, format or precision points at the item's opening brace. The
    // argument is the double 1.5, so D is refused for its type.
    const Bad cases[] = {
        {"coins: {0", "unclosed '{' at 7"},
        {"{1}", "argument index 1 out of range (1 arguments) at 0"},
        {"a } b", "unexpected '}' at 2"},
        {"{x}", "expected an argument index at 1"},
        {"{0,}", "expected an alignment at 3"},
        {"{0 x}", "unexpected 'x' in a format item at 3"},
        {"{0:D}", "format \"D\" takes an integer at 0"},
        {"{0:Z}", "unknown format \"Z\" at 0"},
        {"{0:F100}", "precision above 99 in \"F100\" at 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        auto text = TryFormat(c.format, 1.5);
        ASSERT_FALSE(text);
        EXPECT_EQ(text.error(), c.error);

        // Created after TryFormat has run, and anew for each case, so the single line expected
        // below can only come from Format.
        LogCapture log;
        EXPECT_EQ(Format(c.format, 1.5), c.format);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].type, engine::LogType::Error);
        EXPECT_NE(log.Lines()[0].message.find(c.error), std::string::npos) << log.Lines()[0].message;
    }
}

TEST(Format, StandardFormatsOfIntegers) {
    // The precision of D counts digits without the sign, so -42 under D5 has five digits after the
    // minus. G2 turns to scientific form because 12345 has exponent 4, which is not below the
    // precision 2. G writes at least two exponent digits and E at least three.
    ExpectAll({
        {"{0:D}", -42, "-42"},
        {"{0:D5}", -42, "-00042"},
        {"{0:d3}", std::uint64_t{18446744073709551615u}, "18446744073709551615"},
        {"{0:X}", 255, "FF"},
        {"{0:x4}", 255, "00ff"},
        // Negatives show the two's complement of their own type's width.
        {"{0:X}", -1, "FFFFFFFF"},
        {"{0:X}", std::int8_t{-1}, "FF"},
        {"{0:x}", std::int64_t{-2}, "fffffffffffffffe"},
        {"{0:N}", 1234567, "1,234,567.00"},
        {"{0:N0}", -1234, "-1,234"},
        {"{0:F1}", 5, "5.0"},
        {"{0:G}", std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
        {"{0:G2}", 12345, "1.2E+04"},
        {"{0:E2}", 12345, "1.23E+004"},
        {"{0:P0}", 1, "100 %"},
    });
    // R is accepted for doubles but refused for an integer.
    EXPECT_FALSE(TryFormat("{0:R}", 5));
}

TEST(Format, StandardFormatsOfDoublesRoundTheExactValueHalfAwayFromZero) {
    // Rounding comes before grouping and the sign: -999.96 under N1 carries to -1,000.0, and
    // -0.001 under F2 loses its minus because no nonzero digit is left. G keeps plain notation
    // down to exponent -4, so 0.00012345 stays plain while 0.0000123 becomes 1.2e-05. A float
    // shows its own stored value, hence the final 1 of 0.1f under F9.
    ExpectAll({
        // 0.125 and 2.5 are exact midpoints; 1.005, 2.675 and 1.45 are stored just below theirs, 1.55 above.
        {"{0:F2}", 0.125, "0.13"},
        {"{0:F2}", -0.125, "-0.13"},
        {"{0:F0}", 2.5, "3"},
        {"{0:F0}", 0.5, "1"},
        {"{0:F2}", 1.005, "1.00"},
        {"{0:F2}", 2.675, "2.67"},
        {"{0:F1}", 1.45, "1.4"},
        {"{0:F1}", 1.55, "1.6"},
        {"{0:F}", 9.999, "10.00"},
        {"{0:F2}", -0.001, "0.00"},
        {"{0:F0}", 1e21, "1000000000000000000000"},
        {"{0:F3}", 5e-324, "0.000"},
        {"{0:N}", 1234567.891, "1,234,567.89"},
        {"{0:N1}", -999.96, "-1,000.0"},
        {"{0:E}", 1234.5678, "1.234568E+003"},
        {"{0:e2}", -0.00012345, "-1.23e-004"},
        {"{0:E0}", 0.0, "0E+000"},
        {"{0:G}", 0.1 + 0.2, "0.3"},
        {"{0:G3}", 1234.5, "1.23E+03"},
        {"{0:G3}", 0.00012345, "0.000123"},
        {"{0:g2}", 0.0000123, "1.2e-05"},
        {"{0:G17}", 0.1, "0.10000000000000001"},
        {"{0:R}", 0.1 + 0.2, "0.30000000000000004"},
        {"{0:R}", 1e300, "1E+300"},
        {"{0:P}", 0.1234, "12.34 %"},
        {"{0:P0}", 0.125, "13 %"},
        {"{0:P1}", -0.5, "-50.0 %"},
        {"{0:F2}", std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {"{0:N}", -std::numeric_limits<double>::infinity(), "-Infinity"},
        {"{0:F2}", 0.125f, "0.13"},
        {"{0:F8}", 0.1f, "0.10000000"},
        {"{0:F9}", 0.1f, "0.100000001"},
    });
}

TEST(Format, DefaultTextIsTheShortFormWithFifteenDigitsForDoublesAndSevenForFloats) {
    struct DoubleCase { double value; const char* text; };
    // Rounding to 15 digits happens before the notation is chosen: 999999999999999.9 rounds up to
    // 1000000000000000, whose exponent 15 calls for scientific form. 1e14 is still below that
    // limit and prints in full. Negative zero prints without its sign.
    const DoubleCase doubles[] = {
        {0.1 + 0.2, "0.3"},    {1e21, "1E+21"},         {0.0001, "0.0001"},
        {1e-05, "1E-05"},      {1e15, "1E+15"},         {1e14, "100000000000000"},
        {100.0, "100"},        {-0.0, "0"},             {1.0 / 3.0, "0.333333333333333"},
        {-1.5, "-1.5"},        {123456789012345678.0, "1.23456789012346E+17"},
        {999999999999999.9, "1E+15"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {std::nan(""), "NaN"},
    };
    for (const auto& c : doubles) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ToText(c.value), c.text);
    }
    struct FloatCase { float value; const char* text; };
    // With seven digits the limit is exponent 7: 16777216 rounds to 1.677722 and prints with E+07.
    const FloatCase floats[] = {{0.1f, "0.1"}, {1.0f / 3.0f, "0.3333333"}, {16777216.0f, "1.677722E+07"}, {2.5f, "2.5"}};
    for (const auto& c : floats) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ToText(c.value), c.text);
    }
    EXPECT_EQ(ToText(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(ToText(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615");
    EXPECT_EQ(ToText(static_cast<short>(-7)), "-7");
    EXPECT_EQ(ToText(true), "True");
    EXPECT_EQ(Format("{0}|{1}", 0.1 + 0.2, 0.1f), "0.3|0.1");
}

TEST(Format, CustomPatterns) {
    // Each comma right before the decimal point, or at the end of the integer digits, divides by
    // 1000: 123456 under "0,.0K" becomes 123.456 and prints 123.5K. Semicolons part the positive,
    // negative and zero sections. A negative section supplies its own sign, so the parentheses
    // appear without a minus. The section depends on the rounded value: 0.01 under "0.0" rounds to
    // zero and takes the third. Rounding can also shift an exponent: 0.000995 is 9.95e-4, which
    // rounds to 10.0e-4 and is rewritten as 1.0e-3.
    ExpectAll({
        {"{0:00}", 5, "05"},
        {"{0:000}", 1234, "1234"},
        // A custom pattern rounds the 15-digit value, not the binary 1.00499999...: as players read it.
        {"{0:0.00}", 1.005, "1.01"},
        {"{0:0.00}", 2.675, "2.68"},
        {"{0:0.0}", 0.1 + 0.2, "0.3"},
        {"{0:0.000000000000000}", 0.1, "0.100000000000000"},
        {"{0:0.00}", 0.125, "0.13"},
        {"{0:0.00}", -3, "-3.00"},
        {"{0:#,##0}", 1234567, "1,234,567"},
        {"{0:#,##0}", 0, "0"},
        {"{0:#,##0.00}", 1234.5, "1,234.50"},
        {"{0:#,#}", 1234567.8, "1,234,568"},
        {"{0:0.##}", 1.5, "1.5"},
        {"{0:0.##}", 2.0, "2"},
        {"{0:0.##}", 2.999, "3"},
        {"{0:#.##}", 0.5, ".5"},
        {"{0:0.0#}", 1.0, "1.0"},
        {"{0:0.0}", -0.04, "0.0"},
        {"{0:0%}", 0.256, "26%"},
        {"{0:0,,}", 1234567890, "1235"},
        {"{0:0,.0K}", 123456, "123.5K"},
        {"{0:#,##0.00;(#,##0.00)}", -1234.5, "(1,234.50)"},
        {"{0:#,##0.00;(#,##0.00)}", 1234.5, "1,234.50"},
        {"{0:0;-0;zero}", 0, "zero"},
        {"{0:0.0;-0.0;zero}", 0.01, "zero"},
        {"{0:'#'0 'items'}", 3, "#3 items"},
        {"{0:\\#0}", 3, "#3"},
        {"{0:0.00E+00}", 12345, "1.23E+04"},
        {"{0:0.0e0}", 0.000995, "1.0e-3"},
        {"{0:00.0E+0}", 9.99, "99.9E-1"},
        {"{0:00 x}", -5, "-05 x"},
    });
}

TEST(Format, CulturesChangeSeparatorsAndPercent) {
    const Culture& indonesian = Culture::Get("id");
    // F never groups digits, in this culture either, and the exponent part keeps its usual form.
    // The percent sign follows without the space that the invariant culture puts there.
    ExpectAll({
        {"{0:N2}", 1234567.891, "1.234.567,89"},
        {"{0:F2}", 1234567.891, "1234567,89"},
        {"{0}", 0.5, "0,5"},
        {"{0:P1}", 0.1234, "12,3%"},
        {"{0:#,##0.00}", 1234.5, "1.234,50"},
        {"{0:E1}", 1234.0, "1,2E+003"},
    }, indonesian);
    ExpectAll({{"{0:N2}", 1234567.891, "1,234,567.89"}, {"{0:P0}", 0.5, "50%"}}, Culture::Get("zh-CN"));

    EXPECT_EQ(Format("{0}", 1.5), "1.5");
    {
        // The region is dropped when the name is looked up: "id-ID" gives the culture named "id".
        // Leaving the block restores the former culture, which the check after it confirms.
        engine::ScopedCulture scoped("id-ID");
        EXPECT_EQ(Culture::Current().Name(), "id");
        EXPECT_EQ(Format("{0:N1}", 1234.56), "1.234,6");
        EXPECT_EQ(ToText(2.5), "2,5");
        // An explicit culture wins over the current one.
        EXPECT_EQ(Format(Culture::Invariant(), "{0}", 2.5), "2.5");
    }
    EXPECT_EQ(Format("{0:N1}", 1234.56), "1,234.6");
}

TEST(Format, UnknownCultureIsInvariantWithAWarning) {
    LogCapture log;
    const Culture& culture = Culture::Get("xx-YY");
    // The fallback is the shared invariant object itself, so callers always get a valid reference.
    EXPECT_EQ(&culture, &Culture::Invariant());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].type, engine::LogType::Warning);
    EXPECT_NE(log.Lines()[0].message.find("xx-YY"), std::string::npos);
    // Both spellings must lead to one culture object. This stands after the log checks so that
    // these lookups cannot affect the line count.
    EXPECT_EQ(&Culture::Get("ID"), &Culture::Get("in"));
}

} // namespace
