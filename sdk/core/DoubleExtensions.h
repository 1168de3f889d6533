#pragma once
#include "engine/core/Result.h"
#include "engine/text/Culture.h"

#include <string>
#include <string_view>

namespace sdk {

// The short money and coin texts of every balance, reward and record line: a suffix per power of
// 1000 (K M B T q Q), two decimals cut, not rounded; rupiah accounts get their own form. Players
// compare these texts with the host app's, so the steps and the cutting must not change.
class DoubleExtensions {
public:
    // Indonesian numbers ("." groups, "," decimals) for the rupiah form.
    static const engine::Culture& idCultureInfo;
    // Chinese numbers ("," groups, "." decimals): how the servers write amounts as texts.
    static const engine::Culture& zhCultureInfo;

    // With isAdjust, a rupiah account ("IDR") gets ToIDRString; otherwise the short form in the
    // current culture's decimal separator.
    static std::string ToCurrencyString(double amount, bool isAdjust);
    // "0,5", "250.000", "1,5juta", "2milyar".
    static std::string ToIDRString(double amount);
    // A server's amount text: white space around it, a sign, "." decimals, "," groups in the
    // integer part and an exponent. Anything else is a failure naming the text.
    static engine::Result<double> ParseToDouble(std::string_view amount);
};

} // namespace sdk
