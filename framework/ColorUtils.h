#pragma once
#include "engine/core/Result.h"
#include "engine/math/Color.h"

#include <string>
#include <string_view>

namespace fw {

// Colours as texts: "RRGGBBAA" without "#" both ways, and HTML colour texts.
class ColorUtils {
public:
    // Each channel times 255 to the nearest integer (halves to even), clamped to 0..255.
    static std::string ColorToHex(engine::Color color);
    // At least eight hexadecimal characters, no "#"; anything else is an error.
    static engine::Result<engine::Color> HexToColor(std::string_view hex);
    // "#RGB", "#RRGGBB", "#RRGGBBAA" or a colour name; a text the parser rejects is logged and gives
    // opaque black.
    static engine::Color String2Color(std::string_view colorStr);
};

} // namespace fw
