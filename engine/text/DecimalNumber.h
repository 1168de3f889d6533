#pragma once
#include <cstdint>
#include <string>

namespace engine {

// A finite number as decimal digits: value = 0.Digits() x 10^Scale(), no leading or trailing zeros
// (zero has no digits). Built from the exact binary value of a double, so rounding decides on the
// true digits (1.005 is 1.00499... and rounds down) and a real midpoint rounds away from zero.
class DecimalNumber {
public:
    static DecimalNumber FromDouble(double value);         // value must be finite
    static DecimalNumber ShortestFromDouble(double value); // the fewest digits that read back the same
    static DecimalNumber ShortestFromFloat(float value);
    static DecimalNumber FromInteger(bool negative, std::uint64_t magnitude);

    bool Negative() const { return negative_; }
    bool IsZero() const { return digits_.empty(); }
    const std::string& Digits() const { return digits_; }
    int Scale() const { return scale_; }
    // The power of ten of the first digit, as scientific notation shows it (0 for zero).
    int Exponent() const { return IsZero() ? 0 : scale_ - 1; }

    void RoundToSignificant(int count);
    void RoundToDecimals(int decimals);
    void MultiplyByPowerOfTen(int power) { if (!IsZero()) scale_ += power; }

    // Digits before the point ("0" when there are none) and the first `decimals` digits after it.
    std::string IntegerDigits() const;
    std::string FractionDigits(int decimals) const;

private:
    static DecimalNumber FromScientific(const char* begin, const char* end);
    void RoundAt(int keep);

    std::string digits_;
    int scale_ = 0;
    bool negative_ = false;
};

} // namespace engine
