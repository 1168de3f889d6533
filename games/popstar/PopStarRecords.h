#pragma once
#include <cstdint>

namespace games {

// What the next tap on a star does; the HUD's prop buttons set it.
enum class PopStarDownType : std::int32_t { Elimination = 0, Bomb = 1, Brush = 2 };

// One cell of a level's authored layout (the `config` list of a TablePopStarGameConfig row).
struct PopStarBubbleColor {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t color = 0;
    template <class V> void Json(V& v) { v("x", x); v("y", y); v("color", color); }
};

// One star of the saved board, in the stored text's member order: keep it, old saves rely on it.
struct _PopStarBubble {
    std::int32_t posX = 0;
    std::int32_t posY = 0;
    std::int32_t _color = 0;
    std::int32_t _box = 0;
    template <class V> void Json(V& v) { v("posX", posX); v("posY", posY); v("_color", _color); v("_box", _box); }
};

} // namespace games
