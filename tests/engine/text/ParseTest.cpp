/*
 * Checks the parsers that turn text into integers, floats and doubles, each returning either a
 * value or an error text. Failures come in two kinds, malformed text and a value out of range, and
 * the error quotes the input unchanged, spaces included. Doubles can also be read with a culture,
 * which changes the decimal separator.
 */
#include "engine/text/Parse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using engine::ParseDouble;
using engine::ParseFloat;
using engine::ParseInt;
using engine::ParseLong;

TEST(Parse, IntegersAllowSpaceAndASignOnly) {
    struct Case { const char* text; std::int32_t value; };
    // Leading zeros do not mean octal, so "007" is 7. The smallest int comes from numeric_limits
    // because in C++ -2147483648 is a minus applied to a literal too big for int.
    const Case good[] = {{"0", 0},        {"  42  ", 42},   {"+7", 7},           {"-0", 0},
                         {"\t12\r\n", 12}, {"007", 7},       {"2147483647", 2147483647},
                         {"-2147483648", std::numeric_limits<std::int32_t>::min()}};
    for (const auto& c : good) {
        SCOPED_TRACE(c.text);
        auto value = ParseInt(c.text);
        ASSERT_TRUE(value) << value.error();
        EXPECT_EQ(*value, c.value);
    }
    for (const char* text : {"", "  ", "12x", "1,000", "0x10", "1.0", "--1", "+", "1 2", "1e3", "- 1"}) {
        SCOPED_TRACE(text);
        auto value = ParseInt(text);
        ASSERT_FALSE(value);
        EXPECT_EQ(value.error(), "not an integer: \"" + std::string(text) + "\"");
    }
    // These lie one step beyond each end of the range that the table above accepts.
    EXPECT_EQ(ParseInt("2147483648").error(), "out of range for int: \"2147483648\"");
    EXPECT_EQ(ParseInt("-2147483649").error(), "out of range for int: \"-2147483649\"");
    // A mistake is a format failure even when the digits would also overflow.
    EXPECT_EQ(ParseInt("99999999999x").error(), "not an integer: \"99999999999x\"");
}

TEST(Parse, LongsCoverTheWholeRange) {
    EXPECT_EQ(*ParseLong("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(*ParseLong(" -9223372036854775808"), std::numeric_limits<std::int64_t>::min());
    // Leading zeros do not count towards the range, so the length of the text alone cannot decide
    // an overflow.
    EXPECT_EQ(*ParseLong("00000000000000000000000000042"), 42);
    EXPECT_FALSE(ParseLong("9223372036854775808"));
    EXPECT_FALSE(ParseLong("-9223372036854775809"));
    EXPECT_FALSE(ParseLong("184467440737095516160"));  // wraps 2^64 if unchecked
}

TEST(Parse, DoublesTakePointExponentAndNamedValues) {
    struct Case { const char* text; double value; };
    // A value too small for a double, such as 1e-400, becomes zero without an error, while
    // 4.9e-324 still survives as a denormal. The long entry is the largest double written without
    // an exponent.
    const Case good[] = {{"1.5", 1.5},        {" -0.25 ", -0.25},  {".5", 0.5},         {"5.", 5.0},
                         {"1e3", 1000.0},     {"1E-3", 0.001},     {"+1.5e+2", 150.0},  {"0.1", 0.1},
                         {"1e-400", 0.0},     {"4.9e-324", 4.9e-324},
                         {"179769313486231570000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000.0",
                          std::numeric_limits<double>::max()},
                         {"Infinity", std::numeric_limits<double>::infinity()},
                         {"-infinity", -std::numeric_limits<double>::infinity()}};
    for (const auto& c : good) {
        SCOPED_TRACE(c.text);
        auto value = ParseDouble(c.text);
        ASSERT_TRUE(value) << value.error();
        // Compared exactly, with no tolerance, so the parser has to give the nearest double.
        EXPECT_EQ(*value, c.value);
    }
    // Kept out of the table because NaN equals nothing, not even itself. Likewise -0 equals 0, so
    // the next line looks at the sign bit.
    EXPECT_TRUE(std::isnan(*ParseDouble(" NaN ")));
    EXPECT_TRUE(std::signbit(*ParseDouble("-0")));

    for (const char* text : {"", ".", "e5", "1e", "1e+", "1,5", "1.2.3", "abc", "1.5f", "0x1p3", "- 1", "Inf"}) {
        SCOPED_TRACE(text);
        auto value = ParseDouble(text);
        ASSERT_FALSE(value);
        EXPECT_EQ(value.error(), "not a number: \"" + std::string(text) + "\"");
    }
    EXPECT_EQ(ParseDouble("1e400").error(), "out of range for double: \"1e400\"");
    // The exponent is itself too big for a 32-bit int. It must still count as huge, and in the
    // next line as tiny, instead of wrapping round.
    EXPECT_EQ(ParseDouble("-123456e999999999999").error(), "out of range for double: \"-123456e999999999999\"");
    EXPECT_EQ(*ParseDouble("0.000001e-999999999999"), 0.0);
}

// The long decimal is 1 + 2^-24, the midpoint between 1 and the next float, plus 1e-30. A double
// drops that last part and lands on the midpoint, which then rounds to even and gives 1.
TEST(Parse, FloatsRoundOnceToTheNearestFloat) {
    EXPECT_EQ(*ParseFloat("0.1"), 0.1f);
    EXPECT_EQ(*ParseFloat("3.4028235e38"), std::numeric_limits<float>::max());
    // Halfway between two floats but above it as a decimal: reading through a double would round twice.
    EXPECT_EQ(*ParseFloat("1.000000059604644775390625000001"), std::nextafter(1.0f, 2.0f));
    EXPECT_EQ(ParseFloat("3.5e38").error(), "out of range for float: \"3.5e38\"");
    EXPECT_EQ(*ParseFloat("1e-50"), 0.0f);
}

TEST(Parse, CultureDoublesUseItsDecimalSeparator) {
    const engine::Culture& indonesian = engine::Culture::Get("id");
    EXPECT_EQ(*ParseDouble("1,5", indonesian), 1.5);
    // The comma works together with surrounding spaces, a sign and an exponent: -0.25 times 10 is
    // -2.5.
    EXPECT_EQ(*ParseDouble(" -0,25e1 ", indonesian), -2.5);
    // Its group separator is refused rather than read as nothing: "0.5" is not 5.
    EXPECT_FALSE(ParseDouble("0.5", indonesian));
    // Refused even though the group separator stands in its proper place.
    EXPECT_FALSE(ParseDouble("1.234,5", indonesian));
    EXPECT_EQ(*ParseDouble("0.5", engine::Culture::Get("zh")), 0.5);
}

} // namespace
