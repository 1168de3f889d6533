/*
 * Feeds withdrawal account numbers, e-mail addresses and names to static yes-or-no checks and
 * compares the verdicts with a table. The checks keep no state between rows, so cases can be added
 * or reordered freely. A second test covers input far longer than a form field takes, and the
 * trimming of surrounding white space.
 */
#include "sdk/pages/withdraw/WithdrawAccountCheck.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using sdk::WithdrawAccountCheck;

// Rows sit on both sides of a limit. A Russian account passes with 11 and with 20 digits and fails
// with 10 and 21; an Indonesian name fails with two letters and passes with three.
TEST(WithdrawAccountCheck, EachPagesPatternTakesTheWholeTextAndNothingElse) {
    // A plain function pointer is enough because the checks are static and share one signature.
    struct Case { bool (*check)(std::string_view); const char* text; bool ok; };
    const Case cases[] = {
        {&WithdrawAccountCheck::IsThaiAccount, "0812345678", true},
        {&WithdrawAccountCheck::IsThaiAccount, "812345678", false},
        {&WithdrawAccountCheck::IsThaiAccount, "08123456789", false},
        {&WithdrawAccountCheck::IsRussianAccount, "12345678901", true},
        {&WithdrawAccountCheck::IsRussianAccount, "12345678901234567890", true},
        {&WithdrawAccountCheck::IsRussianAccount, "1234567890", false},
        {&WithdrawAccountCheck::IsRussianAccount, "123456789012345678901", false},
        {&WithdrawAccountCheck::IsNigerianAccount, "2348012345678", true},
        {&WithdrawAccountCheck::IsNigerianAccount, "08012345678", false},
        {&WithdrawAccountCheck::IsNigerianAccount, "234801234567a", false},
        {&WithdrawAccountCheck::IsIndonesianAccount, "081234567", true},        // 08 and 7 digits
        {&WithdrawAccountCheck::IsIndonesianAccount, "0812345678901234", false}, // 08 and 14 digits
        {&WithdrawAccountCheck::IsIndonesianAccount, "8123456789", true},       // ten digits from 8
        {&WithdrawAccountCheck::IsIndonesianAccount, "81234567", false},
        {&WithdrawAccountCheck::IsIndonesianName, "Al", false},
        {&WithdrawAccountCheck::IsIndonesianName, "Ali", true},
        {&WithdrawAccountCheck::IsIndonesianName, "Siti Aminah", true},
        {&WithdrawAccountCheck::IsIndonesianName, "Agus2", false},
        {&WithdrawAccountCheck::IsPhilippineAccount, "09123456789", true},
        {&WithdrawAccountCheck::IsPhilippineAccount, "juan.cruz@mail.ph", true},
        {&WithdrawAccountCheck::IsPhilippineAccount, "0912345678", false},
        {&WithdrawAccountCheck::IsEmail, "a.b-c+d@mail.example.org", true},
        {&WithdrawAccountCheck::IsEmail, "josé@correo.es", true},
        {&WithdrawAccountCheck::IsEmail, "player@localhost", false},  // no dot in the domain
        {&WithdrawAccountCheck::IsEmail, "a..b@mail.com", false},
        {&WithdrawAccountCheck::IsEmail, "a@b@mail.com", false},
        {&WithdrawAccountCheck::IsEmail, "@mail.com", false},
        {&WithdrawAccountCheck::IsEmail, "a@mail.com.", false},
        {&WithdrawAccountCheck::IsEmail, "a b@mail.com", false},
    };
    for (const auto& c : cases) {
        // The rows share one expectation, so the trace is what tells which text failed.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.check(c.text), c.ok);
    }
}

TEST(WithdrawAccountCheck, TextsLongerThanAFieldTakesAreRefusedBeforeAnyMatching) {
    // 300 letters plus "@mail.com" make 309 characters in the shape of an address, so the length
    // alone is the reason for refusal.
    const std::string longEmail = std::string(300, 'a') + "@mail.com";
    EXPECT_FALSE(WithdrawAccountCheck::IsEmail(longEmail));
    EXPECT_FALSE(WithdrawAccountCheck::IsRussianAccount(std::string(100, '1')));
    // What is left after trimming is the ten-digit text that the table above accepts as a Thai
    // account.
    EXPECT_EQ(WithdrawAccountCheck::Trim("  \t0812345678\n "), "0812345678");
}

} // namespace
