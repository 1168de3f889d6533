/*
 * Two plain colour values: Color for arithmetic in floats and Color32 for compact storage.
 * FromBytes and ToColor go from bytes to floats and From goes back, and a byte sent through both
 * returns unchanged.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// An RGBA colour with float channels in 0..1.
struct Color {
    // The range is not enforced: scaling can push a channel above 1, and Color32::From clamps it.
    // The default is opaque black.
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1) : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    // Not pure yellow: green is 235/255 and blue 4/255, so it differs from "#FFFF00".
    static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }

    static Color Lerp(Color a, Color b, float t);
    static constexpr Color FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // "#RGB", "#RRGGBB", "#RRGGBBAA" or a colour name (red, green, blue, white, black, yellow, ...).
    static std::optional<Color> Parse(std::string_view text);

    // Multiplies channel by channel, as a tint does; white leaves the other colour unchanged.
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Scales alpha too, so halving an opaque colour also makes it half transparent.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    // Compares floats exactly, so computed colours that differ by rounding are unequal.
    constexpr bool operator==(const Color&) const = default;
};

// 8-bit channels, as textures store them.
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    constexpr bool operator==(const Color32&) const = default;
    static Color32 From(Color c);
    Color ToColor() const { return Color::FromBytes(r, g, b, a); }
};

} // namespace engine
