#pragma once

namespace engine {

// Where text (and a layout group's children) sit in their rectangle, with the engine family's values.
enum class TextAnchor {
    UpperLeft = 0, UpperCenter = 1, UpperRight = 2,
    MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
    LowerLeft = 6, LowerCenter = 7, LowerRight = 8,
};

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

// 0 left, 0.5 centre, 1 right; 0 top, 0.5 middle, 1 bottom.
constexpr float HorizontalFactor(TextAnchor a) { return static_cast<int>(a) % 3 * 0.5f; }
constexpr float VerticalFactor(TextAnchor a) { return static_cast<int>(a) / 3 * 0.5f; }

} // namespace engine
