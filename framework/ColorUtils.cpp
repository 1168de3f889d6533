/*
 * Converts colours to and from text. Channel and Hex do the work for single channels and digits,
 * and the public methods put four channels together in the order red, green, blue, alpha.
 */
#include "framework/ColorUtils.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdio>

namespace fw {
namespace {

int Channel(float value) {
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    float scaled = std::nearbyint(value * 255.0f);
    // Clamping keeps the number within two hexadecimal digits: 0.5 gives 127.5, rounds to 128 and
    // prints as "80", while 1.2 gives 306 and becomes 255.
    return static_cast<int>(std::clamp(scaled, 0.0f, 255.0f));
}

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string ColorUtils::ColorToHex(engine::Color color) {
    // Eight digits and the terminating null.
    char buffer[9];
    std::snprintf(buffer, sizeof buffer, "%02X%02X%02X%02X", Channel(color.r), Channel(color.g), Channel(color.b),
                  Channel(color.a));
    return buffer;
}

engine::Result<engine::Color> ColorUtils::HexToColor(std::string_view hex) {
    // A longer text passes, and the characters after the eighth are ignored.
    if (hex.size() < 8) return engine::Fail("HexToColor: needs 8 hexadecimal digits, got '" + std::string(hex) + "'");
    float channels[4];
    for (int i = 0; i < 4; ++i) {
        int high = Hex(hex[2 * i]), low = Hex(hex[2 * i + 1]);
        if (high < 0 || low < 0) return engine::Fail("HexToColor: not hexadecimal: '" + std::string(hex) + "'");
        // "80" gives 8 * 16 + 0 = 128, then 128 / 255, about 0.502.
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return engine::Color(channels[0], channels[1], channels[2], channels[3]);
}

engine::Color ColorUtils::String2Color(std::string_view colorStr) {
    if (auto parsed = engine::Color::Parse(colorStr)) return *parsed;
    engine::Log::Error("String2Color: not a colour: '" + std::string(colorStr) + "'");
    return engine::Color::black();
}

} // namespace fw
