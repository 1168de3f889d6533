#pragma once
#include "engine/math/Vector2.h"
#include "engine/physics2d/RaycastHit2D.h"

#include <limits>
#include <span>
#include <vector>

namespace engine {

class Collider2D;

// The 2D physics world: settings and queries. One world unit is one metre of simulation: a piece of
// 70 canvas pixels on the games' camera canvas (100 pixels a world unit) is a body of 0.7 m, inside
// the 0.1 to 10 m that the simulation is tuned for, and gravity, speeds and forces read as written.
// The world steps once per fixed step (Time::FixedDeltaTime) in the frame's physics phase and sends
// contact messages right after; it is made on first use and again after each Runtime::Reset, with
// the settings back at their defaults. Queries see the transforms as they are now. Main thread only.
class Physics2D {
public:
    static constexpr int kAllLayers = -1;
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);

    // In world units (metres) per second squared; by default 9.81 downward.
    static Vector2 Gravity();
    static void SetGravity(Vector2 unitsPerSecondSquared);

    // Colliders on these two layers (0 to 31) stop meeting; contacts between them end at the next step.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    // The first collider along the ray within `distance`, triggers included. A ray that starts inside
    // a collider hits it at the origin, its normal against the ray.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction,
                                float distance = std::numeric_limits<float>::infinity(),
                                int layerMask = kDefaultRaycastLayers);
    // Colliders whose area holds the point or meets the circle. The single forms answer the collider
    // nearest the camera side (lowest z), the All forms every one, ordered by z.
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = kDefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = kDefaultRaycastLayers);
    static Collider2D* OverlapCircle(Vector2 point, float radius, int layerMask = kDefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius, int layerMask = kDefaultRaycastLayers);

    // Even-odd test of a point against a closed outline (any winding, concave allowed).
    static bool IsPointInPolygon(Vector2 point, std::span<const Vector2> polygon);

    // Runs one physics step of `seconds` and its contact messages now (tests, tools). The frame loop
    // steps on its own.
    static void Simulate(float seconds);
};

} // namespace engine
