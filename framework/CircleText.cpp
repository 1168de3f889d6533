/*
 * Moves a text mesh onto a circle one quad at a time, placing each character's centre and turning
 * its corners rigidly, so letters are not distorted.
 */
#include "framework/CircleText.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

#include <cmath>

namespace fw {

void CircleText::ModifyMesh(engine::VertexHelper& vh) {
    if (!IsActiveAndEnabled() || radius == 0) return;  // no circle to bend onto
    const int count = vh.CurrentVertCount();
    const float r = static_cast<float>(radius);
    // Trailing vertices that do not fill a quad are left alone.
    for (int q = 0; q + 4 <= count; q += 4) {
        engine::UIVertex quad[4];
        for (int k = 0; k < 4; ++k) vh.PopulateUIVertex(quad[k], q + k);
        const engine::Vector3 centre = (quad[0].position + quad[2].position) * 0.5f;
        // With radius 100 and spaceCoff 1, a centre at x = 50 lands near (47.9, 87.8), turned 0.5
        // radians clockwise.
        const float theta = engine::Mathf::PI / 2 - centre.x * spaceCoff / r;
        const float turn = theta - engine::Mathf::PI / 2;  // theta * 180 / pi - 90 degrees, in radians
        const float c = std::cos(turn), s = std::sin(turn);
        const engine::Vector3 place{std::cos(theta) * r, std::sin(theta) * r, 0};
        for (int k = 0; k < 4; ++k) {
            const engine::Vector3 p = quad[k].position - centre;
            // The centre's own y and z are dropped, so every line of text lands on the same
            // circle.
            quad[k].position = {p.x * c - p.y * s + place.x, p.x * s + p.y * c + place.y, p.z + place.z};
            vh.SetUIVertex(quad[k], q + k);
        }
    }
}

} // namespace fw
