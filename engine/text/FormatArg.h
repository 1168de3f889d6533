#pragma once
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// One argument of Format, with its type erased: an integer (and its width, which hexadecimal output
// needs for negatives), a float, a double, a bool or text. Text is borrowed, never copied: an argument
// lives only for the call that formats it.
class FormatArg {
public:
    enum class Kind { Bool, Signed, Unsigned, Float, Double, Text };

    FormatArg(bool value) : kind_(Kind::Bool), bool_(value) {}
    // A char is a character of text, as in the system's own formatting; int8_t and uint8_t are numbers.
    FormatArg(char value) : kind_(Kind::Text), char_(value), isChar_(true) {}
    template <std::signed_integral T>
        requires(!std::same_as<T, char>)
    FormatArg(T value) : kind_(Kind::Signed), signed_(value), bits_(static_cast<int>(sizeof(T) * 8)) {}
    template <std::unsigned_integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char>)
    FormatArg(T value) : kind_(Kind::Unsigned), unsigned_(value), bits_(static_cast<int>(sizeof(T) * 8)) {}
    FormatArg(float value) : kind_(Kind::Float), float_(value) {}
    FormatArg(double value) : kind_(Kind::Double), double_(value) {}
    FormatArg(const char* text) : kind_(Kind::Text), signed_(0), text_(text ? std::string_view(text) : std::string_view()) {}
    FormatArg(char* text) : FormatArg(static_cast<const char*>(text)) {}
    FormatArg(std::string_view text) : kind_(Kind::Text), signed_(0), text_(text) {}
    FormatArg(const std::string& text) : kind_(Kind::Text), signed_(0), text_(text) {}
    // Any other pointer would silently become a bool.
    template <class T>
    FormatArg(T*) = delete;

    Kind Type() const { return kind_; }
    bool IsInteger() const { return kind_ == Kind::Signed || kind_ == Kind::Unsigned; }
    bool IsFloating() const { return kind_ == Kind::Float || kind_ == Kind::Double; }

    bool BoolValue() const { return bool_; }
    std::int64_t SignedValue() const { return signed_; }
    std::uint64_t UnsignedValue() const { return unsigned_; }
    float FloatValue() const { return float_; }
    double DoubleValue() const { return double_; }
    // The width in bits of an integer argument's type.
    int Bits() const { return bits_; }
    std::string_view Text() const { return isChar_ ? std::string_view(&char_, 1) : text_; }

private:
    Kind kind_;
    union {
        bool bool_;
        std::int64_t signed_;
        std::uint64_t unsigned_;
        float float_;
        double double_;
        char char_;
    };
    std::string_view text_;
    int bits_ = 0;
    bool isChar_ = false;
};

} // namespace engine
