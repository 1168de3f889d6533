#pragma once
#include <string>
#include <string_view>

namespace engine {

// The number conventions of a language: separators, sign and where the percent sign goes. Format and
// the culture-aware parsers read them; cultures are immutable and live for the whole program, so a
// reference to one stays valid.
class Culture {
public:
    // Where the percent symbol stands relative to the number ("n" in the names).
    enum class PercentPattern { NumberSpacePercent, NumberPercent, PercentNumber };

    Culture(std::string name, std::string decimalSeparator, std::string groupSeparator,
            std::string negativeSign, PercentPattern percentPattern);

    const std::string& Name() const { return name_; }
    const std::string& DecimalSeparator() const { return decimalSeparator_; }
    const std::string& GroupSeparator() const { return groupSeparator_; }
    int GroupSize() const { return 3; }
    const std::string& NegativeSign() const { return negativeSign_; }
    const std::string& PercentSymbol() const { return percentSymbol_; }
    PercentPattern Percent() const { return percentPattern_; }

    // The culture that stored and exchanged texts use: "." decimals, "," groups. Its name is empty.
    static const Culture& Invariant();
    // By language code, case-insensitive; a region suffix is ignored ("id-ID", "zh_CN"). An unknown
    // code logs a warning and gives the invariant culture, so a device language never breaks numbers.
    static const Culture& Get(std::string_view name);
    // The culture Format uses when none is given; the invariant culture until SetCurrent is called.
    // Safe to read from any thread.
    static const Culture& Current();
    static void SetCurrent(std::string_view name);
    static void SetCurrent(const Culture& culture);  // must be one returned by Get or Invariant

private:
    std::string name_;
    std::string decimalSeparator_;
    std::string groupSeparator_;
    std::string negativeSign_;
    std::string percentSymbol_ = "%";
    PercentPattern percentPattern_;
};

// Sets the current culture for a scope and puts the previous one back: tests use it so that a test's
// culture never leaks into the next check.
class ScopedCulture {
public:
    explicit ScopedCulture(std::string_view name);
    ~ScopedCulture();
    ScopedCulture(const ScopedCulture&) = delete;
    ScopedCulture& operator=(const ScopedCulture&) = delete;

private:
    const Culture& previous_;
};

} // namespace engine
