/*
 * Checks how money amounts become short display text and how amount texts from the server become
 * numbers. Formatting depends on two pieces of ambient state, the current culture and the currency
 * in the static login data, so the tests pin the culture for their scope and set or clear the
 * login where the currency matters. Parsing is checked under a foreign culture to show that it
 * does not depend on that state.
 */
#include "engine/text/Culture.h"
#include "sdk/core/DoubleExtensions.h"
#include "sdk/core/FrameConst.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using sdk::DoubleExtensions;

struct Case { double amount; const char* text; };

// Replaces the whole login object, so nothing from an earlier login remains, and leaves it set
// after the test.
void LogInWithCurrency(const char* currency) {
    sdk::FrameConst::loginInfo = std::make_shared<sdk::LoginInfo>();
    sdk::FrameConst::loginInfo->accountDto.currency = currency;
}

// Amounts from 1000 up to the trillions are cut, so 12345 gives 12.34K, while the Q range rounds,
// so 1.239e18 gives 1.24Q. Q is the last unit, which is why 1e21 stays 1000Q. Below 0.001 the text
// is rounded to six decimals, but 0.0056 is cut to 0.005.
TEST(DoubleExtensions, ShortensPerPowerOfThousandAndCutsToTwoDecimals) {
    const Case cases[] = {
        {0.0005, "0.0005"}, {0.00012345678, "0.000123"}, {-3.5, "-3.5"}, {0, "0"},
        {0.0056, "0.005"}, {0.01, "0.01"}, {0.999, "0.99"}, {12.5, "12.5"}, {999.999, "999.99"},
        {1000, "1K"}, {1999, "1.99K"}, {12345, "12.34K"}, {999999, "999.99K"},
        {1e6, "1M"}, {2.5e6, "2.5M"}, {999999999, "999.99M"}, {1e9, "1B"}, {1e12, "1T"},
        {1e15, "1q"}, {1e18, "1Q"}, {1.239e18, "1.24Q"}, {1e21, "1000Q"},
        // Taken to 15 significant digits before rounding: the binary 1.00499999... is the 1.005 the
        // amount says, and rounds up.
        {1.005e18, "1.01Q"}, {2.675e18, "2.68Q"},
        {0.0001235, "0.000124"}, {0.0009995, "0.001"}, {0.0000005, "0.000001"}, {-0.0000015, "-0.000002"},
    };
    engine::ScopedCulture invariant("");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(DoubleExtensions::ToCurrencyString(c.amount, true), c.text);
    }
}

TEST(DoubleExtensions, UsesTheCurrentCulturesDecimalSeparatorWithoutGrouping) {
    {
        engine::ScopedCulture indonesian("id");
        EXPECT_EQ(DoubleExtensions::ToCurrencyString(12345, true), "12,34K");
        EXPECT_EQ(DoubleExtensions::ToCurrencyString(999.999, true), "999,99");
        EXPECT_EQ(DoubleExtensions::ToCurrencyString(1e21, true), "1000Q") << "no thousands group";
    }
    engine::ScopedCulture chinese("zh");
    EXPECT_EQ(DoubleExtensions::ToCurrencyString(2.5e6, true), "2.5M");
}

// Here the point groups thousands and the comma marks decimals, even under another current
// culture. Milyar is the largest unit, so 1.259e12 reads 1259milyar. The clamped result 21474836
// is the whole part of 2147483647 / 100.
TEST(DoubleExtensions, RupiahAccountsGetTheIndonesianForm) {
    const Case cases[] = {
        {0.5, "0,5"}, {250000, "250.000"}, {999999.9, "999.999"}, {1.5e6, "1,5juta"},
        {1234567, "1,23juta"}, {2e9, "2milyar"}, {1.259e12, "1259milyar"},
        {0.1234565, "0,123457"}, {0.5000005, "0,500001"},
        // Beyond the 32-bit range the cut value is clamped, not undefined.
        {1e20, "21474836milyar"},
    };
    engine::ScopedCulture invariant("");
    LogInWithCurrency("IDR");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(DoubleExtensions::ToCurrencyString(c.amount, true), c.text);
        // The direct call must agree with the currency-driven one for the same amount.
        EXPECT_EQ(DoubleExtensions::ToIDRString(c.amount), c.text);
    }
    EXPECT_EQ(DoubleExtensions::ToCurrencyString(1.5e6, false), "1.5M") << "only with the adjustment";
}

TEST(DoubleExtensions, OtherOrMissingCurrenciesTakeTheShortForm) {
    engine::ScopedCulture invariant("");
    sdk::FrameConst::loginInfo.reset();
    EXPECT_EQ(DoubleExtensions::ToCurrencyString(1.5e6, true), "1.5M") << "before the login";
    LogInWithCurrency("");
    EXPECT_EQ(DoubleExtensions::ToCurrencyString(1.5e6, true), "1.5M");
    LogInWithCurrency("idr");
    EXPECT_EQ(DoubleExtensions::ToCurrencyString(1.5e6, true), "1.5M") << "the currency compares case-sensitively";
}

// NaN has no defined conversion to an integer, so just a non-empty text is required of it;
// positive infinity ends at the same clamp as 1e20.
TEST(DoubleExtensions, BrokenAmountsGiveATextNotACrash) {
    engine::ScopedCulture invariant("");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(DoubleExtensions::ToCurrencyString(nan, true).empty());
    EXPECT_FALSE(DoubleExtensions::ToCurrencyString(inf, true).empty());
    EXPECT_FALSE(DoubleExtensions::ToIDRString(nan).empty());
    EXPECT_EQ(DoubleExtensions::ToIDRString(inf), "21474836milyar");
}

// Commas group and the point marks decimals, with outer blanks, a sign and an exponent accepted. A
// comma after the point, a leading comma, a second point or trailing letters reject the whole text
// instead of yielding the part that reads.
TEST(DoubleExtensions, ParsesServerAmountsInTheChineseNumberFormat) {
    engine::ScopedCulture indonesian("id");  // the current culture plays no part
    struct Parsed { const char* text; double value; };
    const Parsed good[] = {{"12.5", 12.5}, {"  -3 ", -3}, {"+0.25", 0.25}, {"1,234.5", 1234.5},
                           {"1,234,567", 1234567}, {"1.5e3", 1500}, {"2E-2", 0.02}};
    for (const auto& c : good) {
        SCOPED_TRACE(c.text);
        auto parsed = DoubleExtensions::ParseToDouble(c.text);
        // Stops here on a failed parse, because the next line dereferences the result.
        ASSERT_TRUE(parsed) << parsed.error();
        EXPECT_DOUBLE_EQ(*parsed, c.value);
    }
    for (const char* bad : {"", "   ", "abc", "12,5.0.1", "1.5,0", ",5", "12x"}) {
        SCOPED_TRACE(bad);
        auto parsed = DoubleExtensions::ParseToDouble(bad);
        ASSERT_FALSE(parsed);
        EXPECT_NE(parsed.error().find("not an amount"), std::string::npos);
    }
}

} // namespace
