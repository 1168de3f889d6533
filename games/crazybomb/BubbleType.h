#pragma once
#include <cstdint>

namespace games {

// A bubble's colour; the number + 1 names its sprite ("bubble1" .. "bubble5").
enum class BubbleType : std::int32_t { green = 0, red = 1, yellow = 2, blue = 3, purple = 4 };

// What the next tap on a bubble does.
enum class DownType : std::int32_t { Elimination = 0, Bomb = 1, Brush = 2 };

// One cell of a level's colour layout in the game tables; cells are taken by position.
struct BubbleColor {
    std::int32_t index = 0;
    std::int32_t color = 0;
    template <class V> void Json(V& v) { v("index", index); v("color", color); }
};

// One bubble of the saved board. The rotation is written but never read back.
struct _Bubble {
    double posX = 0;
    double posY = 0;
    double posZ = 0;
    std::int32_t _color = 0;
    std::int32_t _box = 0;
    template <class V> void Json(V& v) { v("posX", posX); v("posY", posY); v("posZ", posZ); v("_color", _color); v("_box", _box); }
};

} // namespace games
