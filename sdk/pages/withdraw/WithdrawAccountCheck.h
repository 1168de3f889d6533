#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace sdk {

// The account checks of the payout pages. Every check takes the whole trimmed text and refuses a
// text longer than the field allows before it looks at a single character, so no input costs more
// than a bounded walk.
class WithdrawAccountCheck {
public:
    // What the input fields take; longer texts are refused outright.
    static constexpr std::size_t MaxEmailLength = 254;
    static constexpr std::size_t MaxAccountLength = 64;

    // White space cut from both ends.
    static std::string Trim(std::string_view text);

    // ^\w+([-+.]\w+)*@\w+([-.]\w+)*\.\w+([-.]\w+)*$ where \w is a letter or digit of any script or
    // "_" (every byte of a character outside ASCII counts as one).
    static bool IsEmail(std::string_view text);
    // `prefix` followed by between `minDigits` and `maxDigits` digits 0-9, nothing else.
    static bool IsPrefixedDigits(std::string_view text, std::string_view prefix, std::size_t minDigits,
                                 std::size_t maxDigits);

    static bool IsThaiAccount(std::string_view text) { return IsPrefixedDigits(text, "0", 9, 9); }
    static bool IsRussianAccount(std::string_view text) { return IsPrefixedDigits(text, "", 11, 20); }
    static bool IsNigerianAccount(std::string_view text) { return IsPrefixedDigits(text, "234", 10, 10); }
    static bool IsIndonesianAccount(std::string_view text) {
        return IsPrefixedDigits(text, "08", 7, 12) || IsPrefixedDigits(text, "8", 8, 13);
    }
    // ^08[0-9]{7,12}$: a DANA number that needs no "0" in front.
    static bool IsIndonesianAccountWithZero(std::string_view text) { return IsPrefixedDigits(text, "08", 7, 12); }
    static bool IsIndonesianName(std::string_view text);
    static bool IsPhilippineAccount(std::string_view text) { return IsPrefixedDigits(text, "09", 9, 9) || IsEmail(text); }
};

} // namespace sdk
