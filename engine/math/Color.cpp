/*
 * Blends colours, packs them into bytes and reads them from text. Parse takes hex digits after a
 * '#' or else a known name, and answers nullopt for whatever fits neither.
 */
#include "engine/math/Color.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

namespace engine {

// A t outside 0..1 gives an end colour, never one beyond it; alpha is blended like the other
// channels.
Color Color::Lerp(Color a, Color b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color32 Color32::From(Color c) {
    // Clamped before the cast, because a value above 255 would not fit the byte. Rounds to
    // nearest: 0.5 gives 127.5 and so 128.
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

std::optional<Color> Color::Parse(std::string_view text) {
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        // The cast to unsigned char is needed because tolower is undefined for negative char
        // values.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    if (!text.empty() && text[0] == '#') {
        std::string_view digits = text.substr(1);
        std::array<int, 8> values{};
        // Stops at eight digits to stay inside the array; longer text is then rejected by the
        // switch on its size.
        for (size_t i = 0; i < digits.size() && i < values.size(); ++i) {
            values[i] = hex(digits[i]);
            if (values[i] < 0) return std::nullopt;
        }
        switch (digits.size()) {
            case 3:
            case 4: {
                // Times 17 doubles the digit, as in the short CSS form: 8 becomes 136, which is
                // hex 88, and F becomes 255.
                auto channel = [&](int i) { return (values[i] * 17) / 255.0f; };
                return Color{channel(0), channel(1), channel(2), digits.size() == 4 ? channel(3) : 1.0f};
            }
            case 6:
            case 8: {
                // Here i is the index of the high digit: "80" gives 8 * 16 + 0 = 128.
                auto channel = [&](int i) { return (values[i] * 16 + values[i + 1]) / 255.0f; };
                return Color{channel(0), channel(2), channel(4), digits.size() == 8 ? channel(6) : 1.0f};
            }
            default: return std::nullopt;
        }
    }
    // Names match in any letter case but must match whole; surrounding spaces are not trimmed.
    std::string name(text);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    if (name == "red") return red();
    if (name == "green") return green();
    if (name == "blue") return blue();
    if (name == "white") return white();
    if (name == "black") return black();
    if (name == "yellow") return yellow();
    if (name == "grey" || name == "gray") return gray();
    if (name == "clear") return clear();
    if (name == "orange") return Color::FromBytes(255, 165, 0);
    if (name == "cyan") return Color{0, 1, 1, 1};
    if (name == "magenta") return Color{1, 0, 1, 1};
    return std::nullopt;
}

} // namespace engine
