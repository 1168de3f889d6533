#include "engine/text/DecimalNumber.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace {

// Enough room for the longest exact expansion of a double (767 significant digits) and its exponent.
constexpr int kBufferSize = 800;

// Significant digits needed to write a double exactly: a value m * 2^-k with m odd has exactly k
// digits after the point, and at most 17 before the first of them matter.
int ExactPrecision(double magnitude) {
    int exponent = 0;
    const double fraction = std::frexp(magnitude, &exponent);  // magnitude = fraction * 2^exponent
    auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    int binaryExponent = exponent - 53;
    if (mantissa == 0) return 1;
    while ((mantissa & 1u) == 0) { mantissa >>= 1; ++binaryExponent; }
    if (binaryExponent >= 0) return 310;  // an integer below 1.8e308
    const int fractionDigits = -binaryExponent;
    return fractionDigits + 17 < 767 ? fractionDigits + 17 : 767;
}

} // namespace

DecimalNumber DecimalNumber::FromScientific(const char* begin, const char* end) {
    // "d.ddddde+XX" or "de-XX"
    DecimalNumber number;
    const char* p = begin;
    if (p != end && *p == '-') { number.negative_ = true; ++p; }
    for (; p != end && *p != 'e'; ++p) {
        if (*p != '.') number.digits_ += *p;
    }
    int exponent = 0;
    if (p != end) std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, exponent);
    const auto first = number.digits_.find_first_not_of('0');
    if (first == std::string::npos) {
        number.digits_.clear();
        return number;
    }
    // Only zero has leading zeros in scientific form.
    number.digits_.erase(number.digits_.find_last_not_of('0') + 1);
    number.scale_ = exponent + 1;
    return number;
}

DecimalNumber DecimalNumber::FromDouble(double value) {
    char buffer[kBufferSize];
    const auto result = std::to_chars(buffer, buffer + kBufferSize, value, std::chars_format::scientific,
                                      ExactPrecision(std::fabs(value)));
    return FromScientific(buffer, result.ptr);
}

DecimalNumber DecimalNumber::ShortestFromDouble(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    return FromScientific(buffer, result.ptr);
}

DecimalNumber DecimalNumber::ShortestFromFloat(float value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    return FromScientific(buffer, result.ptr);
}

DecimalNumber DecimalNumber::FromInteger(bool negative, std::uint64_t magnitude) {
    DecimalNumber number;
    if (magnitude == 0) return number;
    number.negative_ = negative;
    number.digits_ = std::to_string(magnitude);
    number.scale_ = static_cast<int>(number.digits_.size());
    number.digits_.erase(number.digits_.find_last_not_of('0') + 1);
    return number;
}

void DecimalNumber::RoundToSignificant(int count) { RoundAt(count); }

void DecimalNumber::RoundToDecimals(int decimals) { RoundAt(scale_ + decimals); }

// Keeps the first `keep` digits; the next digit decides, and 5 rounds the magnitude up. Since the digits
// are exact, a 5 followed by nothing is a true midpoint and a 4 followed by 9s is not one.
void DecimalNumber::RoundAt(int keep) {
    if (IsZero() || keep >= static_cast<int>(digits_.size())) return;
    if (keep < 0) {
        digits_.clear();
        return;
    }
    const bool up = digits_[static_cast<std::size_t>(keep)] >= '5';
    digits_.resize(static_cast<std::size_t>(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && digits_[static_cast<std::size_t>(i)] == '9') --i;
        if (i < 0) {
            digits_.assign(1, '1');
            ++scale_;
            return;
        }
        ++digits_[static_cast<std::size_t>(i)];
        digits_.resize(static_cast<std::size_t>(i) + 1);
    }
    digits_.erase(digits_.find_last_not_of('0') + 1);
}

std::string DecimalNumber::IntegerDigits() const {
    if (scale_ <= 0 || IsZero()) return "0";
    std::string text = digits_.substr(0, static_cast<std::size_t>(scale_));
    text.append(static_cast<std::size_t>(scale_) - text.size(), '0');
    return text;
}

std::string DecimalNumber::FractionDigits(int decimals) const {
    std::string text;
    text.reserve(static_cast<std::size_t>(decimals > 0 ? decimals : 0));
    for (int i = 0; i < decimals; ++i) {
        const int index = scale_ + i;  // position in digits_ of the (i+1)-th digit after the point
        const bool present = !IsZero() && index >= 0 && index < static_cast<int>(digits_.size());
        text += present ? digits_[static_cast<std::size_t>(index)] : '0';
    }
    return text;
}

} // namespace engine
