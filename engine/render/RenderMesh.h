#pragma once
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture;

// One vertex of the single drawing path: a position, a colour that tints the texture and texture
// coordinates (0..1, v up).
struct RenderVertex {
    Vector3 position;
    Color32 color;
    Vector2 uv;
};

// Triangles (three vertices each) with one picture. A placeholder picture is named instead of given:
// the renderer draws the art for `placeholder` at the on-screen size of `placeholderRect` (in the
// same space as the vertices), so the art fills the shape however it is stretched.
struct RenderMesh {
    std::vector<RenderVertex> triangles;
    std::shared_ptr<const Texture> texture;  // null and no placeholder: plain colour
    std::string placeholder;
    Rect placeholderRect;
    void Clear() {
        triangles.clear();
        texture.reset();
        placeholder.clear();
        placeholderRect = {};
    }
};

} // namespace engine
