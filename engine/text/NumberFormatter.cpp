/*
 * Formats one argument by a standard format (a letter with up to two digits) or a custom digit
 * pattern, using the culture's signs and separators. Where digits must be rounded or laid out, the
 * value becomes a DecimalNumber that the helpers round in place, and the sign text is decided
 * after that, so a value rounded to zero shows none. A custom pattern is walked twice, by Analyse
 * to count its places and by Render to write them, and both walks must agree on what each
 * character means. NaN and the infinities are answered before any decimal is built.
 */
#include "engine/text/NumberFormatter.h"

#include "engine/text/DecimalNumber.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// Format enforces this through the length of the format, a letter and two digits, so the constant
// and that length test have to change together.
constexpr int kMaxPrecision = 99;

// Plain ASCII ranges do not depend on the C locale and accept the negative char values that UTF-8
// bytes can have, which the <cctype> functions do not.
bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
char ToUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// The result for INT64_MIN is 9223372036854775808, which has no int64_t counterpart; negating the
// signed value would overflow.
std::uint64_t Magnitude(std::int64_t value) {
    // Negating in unsigned arithmetic keeps INT64_MIN exact.
    return value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

// A float widens to double without loss, so its exact binary value goes in. Bool and text would
// give zero here, but Format sends them to Default before any decimal is made.
DecimalNumber ToDecimal(const FormatArg& value) {
    switch (value.Type()) {
    case FormatArg::Kind::Signed: return DecimalNumber::FromInteger(value.SignedValue() < 0, Magnitude(value.SignedValue()));
    case FormatArg::Kind::Unsigned: return DecimalNumber::FromInteger(false, value.UnsignedValue());
    case FormatArg::Kind::Float: return DecimalNumber::FromDouble(static_cast<double>(value.FloatValue()));
    case FormatArg::Kind::Double: return DecimalNumber::FromDouble(value.DoubleValue());
    default: return DecimalNumber::FromInteger(false, 0);
    }
}

double FloatingValue(const FormatArg& value) {
    return value.Type() == FormatArg::Kind::Float ? static_cast<double>(value.FloatValue()) : value.DoubleValue();
}

// NaN and the infinities have no digits: every numeric format shows them by name.
bool NonFiniteText(const FormatArg& value, const Culture& culture, std::string& text) {
    // False means the value is finite or an integer and `text` is untouched, so the caller may go
    // on to its digits.
    if (!value.IsFloating()) return false;
    const double number = FloatingValue(value);
    if (std::isnan(number)) text = "NaN";
    else if (std::isinf(number)) text = number < 0 ? culture.NegativeSign() + "Infinity" : "Infinity";
    else return false;
    return true;
}

// Call this after the rounding: -0.001 counts as zero only once it has been cut to two decimals.
std::string SignOf(const DecimalNumber& number, const Culture& culture) {
    // A value that rounds to zero shows no sign: "-0.00" is noise on a player's screen.
    return number.Negative() && !number.IsZero() ? culture.NegativeSign() : std::string();
}

// A separator follows a digit when the number of digits still to come is a multiple of the group
// size: with size 3, "1234567" breaks after the 1 (six left) and the 4 (three left). The group
// size is a divisor and must not be zero.
std::string Grouped(const std::string& digits, const Culture& culture) {
    const auto size = static_cast<int>(digits.size());
    std::string text;
    for (int i = 0; i < size; ++i) {
        text += digits[static_cast<std::size_t>(i)];
        const int fromRight = size - 1 - i;
        if (fromRight > 0 && fromRight % culture.GroupSize() == 0) text += culture.GroupSeparator();
    }
    return text;
}

// `minDigits` pads and never cuts: 5 with three digits and a plus gives "+005", while 120 with two
// digits stays "120".
std::string ExponentText(int exponent, int minDigits, bool plusSign, const Culture& culture) {
    std::string text = exponent < 0 ? culture.NegativeSign() : (plusSign ? "+" : "");
    std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
    if (static_cast<int>(digits.size()) < minDigits) text.append(static_cast<std::size_t>(minDigits) - digits.size(), '0');
    return text + digits;
}

// Rounds to `decimals` places and writes the magnitude; the sign is the caller's, since the percent
// pattern puts it elsewhere.
std::string FixedBody(DecimalNumber& number, int decimals, bool group, const Culture& culture) {
    // The rounding changes the caller's number, which is what lets SignOf see the final value.
    // With two decimals and grouping, 1234.567 gives 1,234.57 in a culture with those separators.
    number.RoundToDecimals(decimals);
    std::string text = group ? Grouped(number.IntegerDigits(), culture) : number.IntegerDigits();
    if (decimals > 0) text += culture.DecimalSeparator() + number.FractionDigits(decimals);
    return text;
}

// "d.ddd" + exponent, the mantissa padded to exactly `decimals` places (the E format).
std::string ScientificBody(DecimalNumber& number, int decimals, char e, const Culture& culture) {
    // One digit stands before the point, hence `decimals` + 1 significant ones. 1500 with two
    // decimals has the digits "15", padded to "150" and written as 1.50E+003.
    number.RoundToSignificant(decimals + 1);
    std::string digits = number.IsZero() ? "0" : number.Digits();
    digits.resize(static_cast<std::size_t>(decimals) + 1, '0');
    std::string text(1, digits[0]);
    if (decimals > 0) text += culture.DecimalSeparator() + digits.substr(1);
    return text + e + ExponentText(number.Exponent(), 3, true, culture);
}

// The G layout: fixed notation while the exponent is above -5 and below `threshold`, otherwise
// scientific with a two-digit exponent; never trailing zeros.
std::string GeneralBody(DecimalNumber& number, int significant, int threshold, char e, const Culture& culture) {
    // Zero for `significant` means keep every digit, as integers under a plain G and the R format
    // need.
    if (significant > 0) number.RoundToSignificant(significant);
    if (number.IsZero()) return "0";
    const int exponent = number.Exponent();
    const std::string& digits = number.Digits();
    // 0.0001 has exponent -4 and stays fixed, while 0.00001 becomes 1E-05. At the upper end, a
    // threshold of 15 turns 1e15 into 1E+15.
    if (exponent > -5 && exponent < threshold) {
        // Scale() is the number of digits before the point: "125" with scale 1 leaves two decimals
        // (1.25), and "5" with scale 3 would give -2, so it is held at zero (500).
        const int decimals = std::max(0, static_cast<int>(digits.size()) - number.Scale());
        std::string text = number.IntegerDigits();
        if (decimals > 0) text += culture.DecimalSeparator() + number.FractionDigits(decimals);
        return text;
    }
    std::string text(1, digits[0]);
    if (digits.size() > 1) text += culture.DecimalSeparator() + digits.substr(1);
    return text + e + ExponentText(exponent, 2, true, culture);
}

// The sign leads in all three patterns, even before a leading percent symbol: "-12.34 %",
// "-12.34%" or "-%12.34". This is why the body arrives without its sign.
std::string PercentText(const std::string& sign, const std::string& body, const Culture& culture) {
    switch (culture.Percent()) {
    case Culture::PercentPattern::NumberSpacePercent: return sign + body + " " + culture.PercentSymbol();
    case Culture::PercentPattern::NumberPercent: return sign + body + culture.PercentSymbol();
    case Culture::PercentPattern::PercentNumber: return sign + culture.PercentSymbol() + body;
    }
    return sign + body;
}

// Expects an integer argument. The mask below is skipped at 64 bits because shifting a 64-bit
// value by 64 is undefined.
std::string HexText(const FormatArg& value, bool upper, int precision) {
    std::uint64_t bits = value.Type() == FormatArg::Kind::Signed ? static_cast<std::uint64_t>(value.SignedValue())
                                                                 : value.UnsignedValue();
    // Negatives show their two's complement in the argument's own width: (int8_t)-1 is "FF".
    if (value.Bits() < 64) bits &= (std::uint64_t{1} << value.Bits()) - 1;
    const char* alphabet = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string text;
    // The body runs at least once, so zero comes out as "0" and not as empty text.
    do {
        text.insert(text.begin(), alphabet[bits & 0xF]);
        bits >>= 4;
    } while (bits != 0);
    // An omitted precision arrives as -1 and pads nothing; 10 with precision 4 gives "000A".
    if (static_cast<int>(text.size()) < precision) text.insert(0, static_cast<std::size_t>(precision) - text.size(), '0');
    return text;
}

// ---- custom patterns ----

// Length of an exponent marker at `at` ("E0", "e+00", "E-0"), or 0 when the letter is plain text.
int ExponentMarkerLength(std::string_view pattern, std::size_t at, int* zeros = nullptr, bool* plusSign = nullptr) {
    // At least one zero is required, so the E of a plain word stays text. "E+00" returns 4 with
    // two zeros and the plus set; a minus is accepted but only means that positive exponents show
    // no sign.
    if (pattern[at] != 'E' && pattern[at] != 'e') return 0;
    std::size_t i = at + 1;
    bool plus = false;
    if (i < pattern.size() && (pattern[i] == '+' || pattern[i] == '-')) { plus = pattern[i] == '+'; ++i; }
    const std::size_t firstZero = i;
    while (i < pattern.size() && pattern[i] == '0') ++i;
    if (i == firstZero) return 0;
    if (zeros) *zeros = static_cast<int>(i - firstZero);
    if (plusSign) *plusSign = plus;
    return static_cast<int>(i - at);
}

// Skips a quoted literal or an escaped character starting at `i`; returns false for any other char.
bool SkipLiteral(std::string_view pattern, std::size_t& i, std::string* out) {
    // `i` is left on the last character consumed, not after it, because the calling loops add one
    // themselves. With `out` null the literal is skipped without being copied.
    const char c = pattern[i];
    if (c == '\\') {
        // A backslash at the very end has nothing to escape; it is consumed and writes nothing.
        if (i + 1 < pattern.size()) {
            if (out) *out += pattern[i + 1];
            ++i;
        }
        return true;
    }
    if (c == '\'' || c == '"') {
        std::size_t end = pattern.find(c, i + 1);
        // An unclosed quote takes in the rest of the pattern, and `i` at the end stops the
        // caller's loop.
        if (end == std::string_view::npos) end = pattern.size();
        if (out) out->append(pattern.substr(i + 1, end - i - 1));
        i = end;
        return true;
    }
    return false;
}

// Gives one to three views into `pattern`, which must outlive them. Semicolons inside literals do
// not split, and after two splits a further one stays in the third section as plain text.
std::vector<std::string_view> SplitSections(std::string_view pattern) {
    std::vector<std::string_view> sections;
    std::size_t start = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (SkipLiteral(pattern, i, nullptr)) continue;
        if (pattern[i] == ';' && sections.size() < 2) {
            sections.push_back(pattern.substr(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(pattern.substr(start));
    return sections;
}

// What Render and FormatSection need to know about a section before its first character is
// written. Placeholders are counted over the whole section because digits are lined up from the
// right.
struct Layout {
    int integerPlaces = 0;
    int firstIntegerZero = -1;  // among the integer placeholders, from the left
    int fractionPlaces = 0;
    // Sets the fewest decimals shown: "0.0#" gives 0, so one decimal is kept even for 2 (2.0). -1
    // means that no decimal is forced.
    int lastFractionZero = -1;
    int percents = 0;
    int scalingCommas = 0;  // each divides by 1000
    bool grouping = false;
    bool scientific = false;
};

// "#,##0.0#" gives four integer places with the first zero at index 3, grouping on, two fraction
// places and the last forced one at index 0.
Layout Analyse(std::string_view section) {
    Layout layout;
    bool afterPoint = false;
    int commas = 0;
    for (std::size_t i = 0; i < section.size(); ++i) {
        if (SkipLiteral(section, i, nullptr)) continue;
        const char c = section[i];
        if (c == '0' || c == '#') {
            if (afterPoint) {
                if (c == '0') layout.lastFractionZero = layout.fractionPlaces;
                ++layout.fractionPlaces;
            } else {
                // A comma between integer placeholders turns grouping on.
                if (commas > 0) layout.grouping = true;
                commas = 0;
                if (c == '0' && layout.firstIntegerZero < 0) layout.firstIntegerZero = layout.integerPlaces;
                ++layout.integerPlaces;
            }
        } else if (c == ',') {
            // What a comma means depends on what follows, so it is only counted here. Another
            // integer placeholder makes it grouping; the point or the end of the section makes it
            // scaling, as in "0,,". Before the first placeholder or after the point it has no
            // effect.
            if (!afterPoint && layout.integerPlaces > 0) ++commas;
        } else if (c == '.') {
            if (!afterPoint) {
                afterPoint = true;
                layout.scalingCommas += commas;
                commas = 0;
            }
        } else if (c == '%') {
            ++layout.percents;
        } else if (!layout.scientific) {
            // The whole marker is stepped over, or its zeros would count as digit places. After
            // the first marker, a later E is plain text and zeros behind it are ordinary
            // placeholders.
            if (const int length = ExponentMarkerLength(section, i)) {
                layout.scientific = true;
                i += static_cast<std::size_t>(length) - 1;
            }
        }
    }
    if (!afterPoint) layout.scalingCommas += commas;
    return layout;
}

// Expects a number already scaled and rounded for this layout, and only writes it out. `exponent`
// matters only when the layout is scientific.
std::string Render(std::string_view section, const Layout& layout, const DecimalNumber& number, int exponent,
                   bool showSign, const Culture& culture) {
    std::string out;
    if (showSign) out += culture.NegativeSign();

    // A number below 1 starts with no integer digits, so "#.##" writes 0.5 as ".5". A zero
    // placeholder brings the digit back through `mandatory`: "#00" forces two, and 7 becomes "07".
    std::string integer = (!number.IsZero() && number.Scale() > 0) ? number.IntegerDigits() : std::string();
    const int mandatory = layout.firstIntegerZero < 0 ? 0 : layout.integerPlaces - layout.firstIntegerZero;
    const int width = std::max(static_cast<int>(integer.size()), mandatory);
    integer.insert(0, static_cast<std::size_t>(width) - integer.size(), '0');

    const int significantDecimals =
        number.IsZero() ? 0 : std::max(0, static_cast<int>(number.Digits().size()) - number.Scale());
    // Shows the digits the number really has, or more where a 0 placeholder demands them. After
    // the rounding this cannot exceed the fraction places of the section.
    const int decimals = std::max(significantDecimals, layout.lastFractionZero + 1);
    const std::string fraction = number.FractionDigits(decimals);

    auto emitIntegerDigit = [&](int index) {
        out += integer[static_cast<std::size_t>(index)];
        const int fromRight = width - 1 - index;
        if (layout.grouping && fromRight > 0 && fromRight % culture.GroupSize() == 0) out += culture.GroupSeparator();
    };

    int integerPlace = 0;
    int fractionPlace = 0;
    bool afterPoint = false;
    bool exponentDone = false;
    for (std::size_t i = 0; i < section.size(); ++i) {
        if (SkipLiteral(section, i, &out)) continue;
        const char c = section[i];
        if (c == '0' || c == '#') {
            if (afterPoint) {
                if (fractionPlace < decimals) out += fraction[static_cast<std::size_t>(fractionPlace)];
                ++fractionPlace;
                continue;
            }
            // Pairs placeholder and digit from the right. With "00-00" and 12345, the first
            // placeholder maps to index 1 and writes "12", and the rest follow one by one:
            // "123-45". When there are fewer digits than placeholders the index is negative and
            // nothing is written.
            const int fromRight = layout.integerPlaces - 1 - integerPlace;
            const int index = width - 1 - fromRight;
            // Digits beyond the placeholders all come out at the first one.
            for (int d = integerPlace == 0 ? 0 : index; d <= index; ++d) {
                if (d >= 0) emitIntegerDigit(d);
            }
            ++integerPlace;
        } else if (c == '.') {
            if (afterPoint) continue;
            afterPoint = true;
            // No integer placeholders: the integer digits still show, just before the point.
            if (layout.integerPlaces == 0) {
                for (int d = 0; d < width; ++d) emitIntegerDigit(d);
            }
            if (decimals > 0) out += culture.DecimalSeparator();
        } else if (c == ',') {
            // A flag (grouping or scaling), never shown itself.
        } else if (c == '%') {
            out += culture.PercentSymbol();
        } else {
            int zeros = 0;
            bool plus = false;
            // Follows the same rule as Analyse: only the first marker is an exponent. If the two
            // differed, the placeholder counts would no longer match the digits written.
            const int length = exponentDone ? 0 : ExponentMarkerLength(section, i, &zeros, &plus);
            if (length > 0 && layout.scientific) {
                exponentDone = true;
                out += c;
                out += ExponentText(exponent, zeros, plus, culture);
                i += static_cast<std::size_t>(length) - 1;
            } else {
                out += c;
            }
        }
    }
    return out;
}

// Scales, rounds and lays the number out for one section. Returns the rounded number through `number`.
std::string FormatSection(std::string_view section, DecimalNumber& number, bool showSignIfNegative,
                          const Culture& culture) {
    const Layout layout = Analyse(section);
    // Each percent sign multiplies by 100 and each scaling comma divides by 1000: 0.25 with "0%"
    // shows 25%, and 1234567 with "0,," becomes 1.234567 and shows 1.
    number.MultiplyByPowerOfTen(2 * layout.percents - 3 * layout.scalingCommas);
    int exponent = 0;
    if (layout.scientific && !number.IsZero()) {
        // Moves the point so that the integer places are just filled. 1234 with "0.00E+00" has
        // scale 4 and one place, so the exponent is 3 and 1.234 is rounded to 1.23, giving
        // 1.23E+03. Zero skips this and keeps exponent 0.
        exponent = number.Scale() - layout.integerPlaces;
        number.MultiplyByPowerOfTen(-exponent);
        number.RoundToDecimals(layout.fractionPlaces);
        // 9.99 with one decimal becomes 10.0: keep the integer places the pattern asks for.
        if (layout.integerPlaces > 0 && number.Scale() > layout.integerPlaces) {
            number.MultiplyByPowerOfTen(-1);
            ++exponent;
        }
    } else {
        number.RoundToDecimals(layout.fractionPlaces);
    }
    // Tested after the rounding, so -0.001 with "0.0" comes out unsigned.
    const bool showSign = showSignIfNegative && number.Negative() && !number.IsZero();
    return Render(section, layout, number, exponent, showSign, culture);
}

} // namespace

Result<std::string> NumberFormatter::Format(const FormatArg& value, std::string_view format, const Culture& culture) {
    // Bool and text ignore the format altogether, even one that would be refused for a number.
    if (!value.IsInteger() && !value.IsFloating()) return Default(value, culture);
    if (format.empty()) return Default(value, culture);
    // A letter followed by nothing but digits is a standard format, so "E0" is one while "E+0"
    // goes to Custom. An unknown letter such as "Q" therefore fails and is not printed as literal
    // text.
    if (IsAsciiLetter(format[0]) && std::all_of(format.begin() + 1, format.end(), IsAsciiDigit)) {
        if (format.size() > 3) return Fail("precision above " + std::to_string(kMaxPrecision) + " in \"" + std::string(format) + "\"");
        // At most two digits are left, so stoi can neither throw nor overflow. -1 stands for no
        // precision given and lets each format use its own default.
        const int precision = format.size() > 1 ? std::stoi(std::string(format.substr(1))) : -1;
        return Standard(value, format[0], precision, culture);
    }
    return Custom(value, format, culture);
}

std::string NumberFormatter::Default(const FormatArg& value, const Culture& culture) {
    switch (value.Type()) {
    case FormatArg::Kind::Bool: return value.BoolValue() ? "True" : "False";
    case FormatArg::Kind::Text: return std::string(value.Text());
    case FormatArg::Kind::Signed:
        return (value.SignedValue() < 0 ? culture.NegativeSign() : std::string()) + std::to_string(Magnitude(value.SignedValue()));
    case FormatArg::Kind::Unsigned: return std::to_string(value.UnsignedValue());
    case FormatArg::Kind::Float:
    case FormatArg::Kind::Double: {
        std::string text;
        if (NonFiniteText(value, culture, text)) return text;
        DecimalNumber number = ToDecimal(value);
        // These are the digits a float and a double hold reliably in decimal, and they hide binary
        // noise: 0.1f shows as 0.1. The same number is the point where scientific notation starts.
        const int digits = value.Type() == FormatArg::Kind::Float ? 7 : 15;
        text = GeneralBody(number, digits, digits, 'E', culture);
        return SignOf(number, culture) + text;
    }
    }
    return {};
}

// The letter is checked against the argument type before the value is looked at, so "D" fails for
// every floating argument, NaN included.
Result<std::string> NumberFormatter::Standard(const FormatArg& value, char letter, int precision, const Culture& culture) {
    const char kind = ToUpper(letter);
    const bool integer = value.IsInteger();
    switch (kind) {
    case 'D':
    case 'X':
        if (!integer) return Fail(std::string("format \"") + letter + "\" takes an integer");
        break;
    case 'R':
        if (integer) return Fail(std::string("format \"") + letter + "\" takes a float or a double");
        break;
    case 'F':
    case 'N':
    case 'E':
    case 'G':
    case 'P': break;
    default: return Fail(std::string("unknown format \"") + letter + "\"");
    }
    std::string text;
    if (NonFiniteText(value, culture, text)) return text;

    if (kind == 'X') return HexText(value, letter == 'X', precision);
    if (kind == 'D') {
        const bool negative = value.Type() == FormatArg::Kind::Signed && value.SignedValue() < 0;
        std::string digits = std::to_string(value.Type() == FormatArg::Kind::Signed ? Magnitude(value.SignedValue())
                                                                                     : value.UnsignedValue());
        // Zeros are added to the magnitude and the sign goes on afterwards, so -5 with D3 has
        // three digits after its sign: -005.
        if (static_cast<int>(digits.size()) < precision) digits.insert(0, static_cast<std::size_t>(precision) - digits.size(), '0');
        return (negative ? culture.NegativeSign() : std::string()) + digits;
    }

    const bool single = value.Type() == FormatArg::Kind::Float;
    const char e = (letter >= 'a' && letter <= 'z') ? 'e' : 'E';
    DecimalNumber number = ToDecimal(value);
    switch (kind) {
    case 'F':
    case 'N':
        text = FixedBody(number, precision < 0 ? 2 : precision, kind == 'N', culture);
        return SignOf(number, culture) + text;
    case 'E':
        text = ScientificBody(number, precision < 0 ? 6 : precision, e, culture);
        return SignOf(number, culture) + text;
    case 'G': {
        int significant = precision;
        int threshold = precision;
        // G0 behaves like a plain G. An integer then keeps all its digits and never turns
        // scientific, whereas G2 rounds 12345 to 12000 and writes 1.2E+04.
        if (precision <= 0) {
            significant = integer ? 0 : (single ? 7 : 15);
            threshold = integer ? INT_MAX : significant;
        }
        text = GeneralBody(number, significant, threshold, e, culture);
        return SignOf(number, culture) + text;
    }
    case 'R':
        // Replaces the exact expansion with the shortest digits that read back as the same value.
        // They are not rounded again; 7 and 15 only choose the notation, so 16777216.0f gives
        // 1.6777216E+07.
        number = single ? DecimalNumber::ShortestFromFloat(value.FloatValue())
                        : DecimalNumber::ShortestFromDouble(value.DoubleValue());
        text = GeneralBody(number, 0, single ? 7 : 15, e, culture);
        return SignOf(number, culture) + text;
    case 'P':
        // Multiplied before the rounding, so the precision counts decimals of the percentage:
        // 0.1234 becomes 12.34.
        number.MultiplyByPowerOfTen(2);
        text = FixedBody(number, precision < 0 ? 2 : precision, true, culture);
        return PercentText(SignOf(number, culture), text, culture);
    default: break;
    }
    return Fail(std::string("unknown format \"") + letter + "\"");
}

Result<std::string> NumberFormatter::Custom(const FormatArg& value, std::string_view format, const Culture& culture) {
    std::string text;
    if (NonFiniteText(value, culture, text)) return text;

    const std::vector<std::string_view> sections = SplitSections(format);
    DecimalNumber number = ToDecimal(value);
    // A custom pattern sees the value as its default text would show it (15 significant digits for a
    // double, 7 for a float), not its exact binary expansion: 1.005 rounds to 1.01 with two decimals,
    // as a player reading the amount expects, where the binary 1.00499999... would give 1.
    if (!value.IsInteger() && !number.IsZero())
        number.RoundToSignificant(value.Type() == FormatArg::Kind::Float ? 7 : 15);
    // Sections: positive;negative;zero. The negative section writes the magnitude (it carries its own
    // sign, if any); an empty section falls back to the first.
    std::size_t chosen = 0;
    // Chosen by the value before the section's own rounding. With two sections zero uses the
    // first, and an empty negative section sends negatives there too, where they get the culture's
    // sign.
    if (number.IsZero() && sections.size() == 3 && !sections[2].empty()) chosen = 2;
    else if (number.Negative() && !number.IsZero() && sections.size() >= 2 && !sections[1].empty()) chosen = 1;

    // Only the first section adds a sign by itself: -5 gives -5 with "0" but (5) with "0;(0)".
    text = FormatSection(sections[chosen], number, chosen == 0, culture);
    // A value that rounds to zero is written by the zero section when there is one.
    if (chosen != 2 && number.IsZero() && sections.size() == 3 && !sections[2].empty()) {
        // Starts from a fresh zero because the first pass has already scaled and rounded `number`.
        // With "0.0;-0.0;nil", -0.001 first goes to the negative section, rounds to zero there and
        // ends up as nil.
        DecimalNumber zero = DecimalNumber::FromInteger(false, 0);
        text = FormatSection(sections[2], zero, false, culture);
    }
    return text;
}

} // namespace engine
