#include "sdk/core/DoubleExtensions.h"

#include "engine/text/Format.h"
#include "engine/text/NumberFormatter.h"
#include "engine/text/Parse.h"
#include "sdk/core/FrameConst.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>

namespace sdk {

const engine::Culture& DoubleExtensions::idCultureInfo = engine::Culture::Get("id");
const engine::Culture& DoubleExtensions::zhCultureInfo = engine::Culture::Get("zh");

namespace {

// Cuts to `decimals` decimals the way the shown amounts always were: scaled in double, truncated to
// a 32-bit integer, divided in single precision. The integer is clamped so that a huge or broken
// amount gives a wrong-looking text rather than undefined behaviour.
double Cut(double value, int decimals) {
    const double scale = decimals == 3 ? 1000.0 : 100.0;
    const double scaled = value * scale;
    if (std::isnan(scaled)) return scaled;
    constexpr double maxInt = std::numeric_limits<std::int32_t>::max();
    constexpr double minInt = std::numeric_limits<std::int32_t>::min();
    const auto whole = static_cast<std::int32_t>(scaled >= maxInt ? maxInt : scaled <= minInt ? minInt : scaled);
    return static_cast<double>(static_cast<float>(whole) / static_cast<float>(scale));
}

// The patterns are fixed and valid, so the formatter is called without a composite format to parse.
std::string Pattern(const engine::Culture& culture, double value, std::string_view format) {
    auto text = engine::NumberFormatter::Format(engine::FormatArg(value), format, culture);
    return text ? std::move(*text) : engine::ToText(value, culture);
}

} // namespace

std::string DoubleExtensions::ToCurrencyString(double amount, bool isAdjust) {
    if (isAdjust && FrameConst::loginInfo && FrameConst::loginInfo->accountDto.currency == "IDR")
        return ToIDRString(amount);
    const engine::Culture& culture = engine::Culture::Current();
    if (amount < 0.001) return Pattern(culture, amount, "0.######");
    if (amount < 0.01) return Pattern(culture, Cut(amount, 3), "0.###");
    if (amount < 1000) return Pattern(culture, Cut(amount, 2), "0.##");
    if (amount < 1e6) return Pattern(culture, Cut(amount / 1e3, 2), "#.##K");
    if (amount < 1e9) return Pattern(culture, Cut(amount / 1e6, 2), "#.##M");
    if (amount < 1e12) return Pattern(culture, Cut(amount / 1e9, 2), "#.##B");
    if (amount < 1e15) return Pattern(culture, Cut(amount / 1e12, 2), "#.##T");
    if (amount < 1e18) return Pattern(culture, Cut(amount / 1e15, 2), "#.##q");
    return Pattern(culture, amount / 1e18, "#.##Q");
}

std::string DoubleExtensions::ToIDRString(double amount) {
    const engine::Culture& culture = idCultureInfo;
    if (amount < 1) return Pattern(culture, amount, "0.######");
    if (amount < 1e6) return engine::Format(culture, "{0:N0}", static_cast<std::int32_t>(amount));
    if (amount < 1e9) return Pattern(culture, Cut(amount / 1e6, 2), "#.##juta");
    return Pattern(culture, Cut(amount / 1e9, 2), "#.##milyar");
}

engine::Result<double> DoubleExtensions::ParseToDouble(std::string_view amount) {
    // Group separators count only before the decimal point and the exponent; the engine's parser
    // refuses them everywhere, so they are taken out here.
    const std::string& group = zhCultureInfo.GroupSeparator();
    std::string text;
    text.reserve(amount.size());
    bool inInteger = true;
    for (std::size_t i = 0; i < amount.size(); ++i) {
        const char c = amount[i];
        if (c == '.' || c == 'e' || c == 'E') inInteger = false;
        if (inInteger && amount.compare(i, group.size(), group) == 0 && i > 0 &&
            std::isdigit(static_cast<unsigned char>(amount[i - 1]))) {
            i += group.size() - 1;
            continue;
        }
        text += c;
    }
    auto parsed = engine::ParseDouble(text, zhCultureInfo);
    if (!parsed) return engine::Fail("not an amount: \"" + std::string(amount) + "\"");
    return parsed;
}

} // namespace sdk
