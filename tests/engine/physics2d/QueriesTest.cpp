/*
 * Checks the physics queries: raycasts, point and circle overlaps, the point-in-polygon test and
 * layer filtering. Most tests place colliders and query them without a simulation step, so they
 * also show that queries use the current transforms. Only the layer collision test lets bodies
 * fall, and it checks where they end up. The expected results come from simple geometry, which the
 * numbers in the comments follow.
 */
#include "PhysicsFixture.h"

#include "engine/physics2d/PolygonCollider2D.h"

#include <gtest/gtest.h>

namespace {
using namespace physicstest;
using engine::Physics2D;
using engine::Vector2;

TEST(Physics2DQueries, RaycastFindsTheNearestColliderInTheMask) {
    World w;
    auto* near = World::Box("Near", {2, 0}, {1, 1});
    auto* far = World::Box("Far", {5, 0}, {1, 1});
    far->SetLayer(8);

    auto hit = Physics2D::Raycast({0, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider.Get(), near->GetComponent<engine::BoxCollider2D>());
    // The box is 1 wide and centred at 2, so its near face is at 1.5.
    EXPECT_NEAR(hit.point.x, 1.5f, 0.015f);  // polygons carry a skin of about a centimetre
    EXPECT_NEAR(hit.normal.x, -1, 1e-4);
    EXPECT_NEAR(hit.distance, 1.5f, 0.015f);
    EXPECT_EQ(hit.GetTransform(), near->GetTransform());

    // A reach of 1 ends before the face at 1.5; the next two rays point away from the boxes or
    // have no direction at all.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 1));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}));
    // The mask has one bit per layer, so 1 << 8 selects Far on layer 8 and the ray passes through
    // Near.
    auto masked = Physics2D::Raycast({0, 0}, {1, 0}, 10, 1 << 8);
    ASSERT_TRUE(masked);
    EXPECT_EQ(masked.collider.Get(), far->GetComponent<engine::BoxCollider2D>());

    // A ray that starts inside a collider hits it at distance 0, with a normal opposite to the
    // ray: direction (0, 1) gives normal.y = -1.
    auto inside = Physics2D::Raycast({2, 0}, {0, 1});
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside.collider.Get(), near->GetComponent<engine::BoxCollider2D>());
    EXPECT_FLOAT_EQ(inside.distance, 0);
    EXPECT_NEAR(inside.normal.y, -1, 1e-6);
}

TEST(Physics2DQueries, OverlapsSeeCollidersWhereTheTransformsAreNow) {
    World w;
    auto* a = World::Circle("A", {0, 0}, 0.5f, false);
    auto* b = World::Circle("B", {0.6f, 0}, 0.5f, false);
    a->GetTransform()->SetPosition({0, 0, 5});  // B is nearer the camera
    // The point is 0.3 from both centres, so both circles contain it and depth decides: B at z 0
    // wins over A at z 5.
    EXPECT_EQ(Physics2D::OverlapPoint({0.3f, 0}), b->GetComponent<engine::CircleCollider2D>());
    EXPECT_EQ(Physics2D::OverlapPointAll({0.3f, 0}).size(), 2u);
    EXPECT_EQ(Physics2D::OverlapPointAll({-0.4f, 0}).size(), 1u);
    EXPECT_EQ(Physics2D::OverlapPoint({2, 0}), nullptr);

    // A's centre is 1.2 away. Radii of 0.8 + 0.5 = 1.3 reach it, while 0.6 + 0.5 = 1.1 on the next
    // line do not.
    EXPECT_EQ(Physics2D::OverlapCircleAll({-1.2f, 0}, 0.8f).size(), 1u);
    EXPECT_EQ(Physics2D::OverlapCircle({-1.2f, 0}, 0.6f), nullptr);
    EXPECT_EQ(Physics2D::OverlapCircleAll({0.3f, 2}, 2).size(), 2u);

    b->GetTransform()->SetPosition({10, 0, 0});  // moved by code, no step in between
    EXPECT_EQ(Physics2D::OverlapPointAll({0.3f, 0}).size(), 1u);
    EXPECT_EQ(Physics2D::OverlapPoint({10, 0}), b->GetComponent<engine::CircleCollider2D>());

    b->GetTransform()->SetLocalScale({2, 2, 1});
    // Scale 2 turns the radius of 0.5 into 1, so the circle now reaches x = 11.
    EXPECT_EQ(Physics2D::OverlapPoint({10.9f, 0}), b->GetComponent<engine::CircleCollider2D>());
    b->GetComponent<engine::CircleCollider2D>()->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({10, 0}), nullptr);
    // A still lies at the origin, but a mask of 0 selects no layer.
    EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, 0.1f, 0).empty());
}

TEST(Physics2DQueries, PointInPolygonFollowsTheEvenOddRule) {
    const std::vector<Vector2> notch{{0, 0}, {100, 0}, {100, 100}, {50, 40}, {0, 100}};  // concave
    struct Case { Vector2 p; bool inside; };
    // From (50, 60) a line to the right crosses the notch's slope at about x = 66.7 and the right
    // side at x = 100: two crossings, so outside. From (50, 39), just below the notch's tip, it
    // crosses only the right side, so inside.
    const Case cases[] = {{{10, 10}, true}, {{50, 60}, false}, {{90, 80}, true}, {{-1, 50}, false}, {{50, 39}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
        EXPECT_EQ(Physics2D::IsPointInPolygon(c.p, notch), c.inside);
    }
    // Two points enclose no area.
    EXPECT_FALSE(Physics2D::IsPointInPolygon({0, 0}, std::vector<Vector2>{{0, 0}, {1, 1}}));
}

TEST(Physics2DQueries, AConcavePolygonColliderIsSolidOnlyInsideItsOutline) {
    World w;
    auto* go = engine::GameObject::Create("Notch");
    go->GetTransform()->SetPosition({1, 1, 0});
    auto* polygon = go->AddComponent<engine::PolygonCollider2D>();
    polygon->SetPoints({{0, 0}, {1, 0}, {1, 1}, {0.5f, 0.4f}, {0, 1}});
    for (Vector2 p : {Vector2{1.1f, 1.1f}, Vector2{1.9f, 1.8f}}) {
        EXPECT_TRUE(polygon->OverlapPoint(p));
        EXPECT_EQ(Physics2D::OverlapPoint(p), polygon);
    }
    // Relative to the object this is (0.5, 0.6), above the notch's tip at 0.4. A convex hull of
    // the points would wrongly contain it.
    EXPECT_FALSE(polygon->OverlapPoint({1.5f, 1.6f}));
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 1.6f}), nullptr);

    go->GetTransform()->SetEulerAngles({0, 0, 180});  // the outline turns about the object's origin
    // After the half turn this world point is (0.1, 0.1) in the outline's own coordinates.
    EXPECT_TRUE(polygon->OverlapPoint({0.9f, 0.9f}));
    EXPECT_EQ(Physics2D::OverlapPoint({0.9f, 0.9f}), polygon);
}

TEST(Physics2DQueries, IgnoredLayersPassThroughEachOther) {
    World w;
    engine::Physics2D::SetGravity({0, -9.81f});
    auto* ground = World::Box("Ground", {0, 0}, {10, 0.4f});
    ground->SetLayer(9);
    auto* ghost = World::Circle("Ghost", {-1, 1}, 0.3f);
    ghost->SetLayer(8);
    auto* solid = World::Circle("Solid", {1, 1}, 0.3f);
    Physics2D::IgnoreLayerCollision(8, 9);
    // Reading the pair in reverse order shows that the setting is symmetric.
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 8));
    World::Steps(60);
    EXPECT_LT(Xy(ghost).y, -1);
    // The ground's top is at 0.2 and the radius is 0.3, so the circle rests at 0.5.
    EXPECT_NEAR(Xy(solid).y, 0.5f, 0.02f);

    // A contact already made ends when its layers stop meeting.
    auto* recorder = solid->AddComponent<Recorder>();
    // The recorder was added after the landing, so the exit it counts comes from this change of
    // layer.
    solid->SetLayer(8);
    World::Steps(30);
    EXPECT_LT(Xy(solid).y, 0);
    EXPECT_EQ(recorder->exits, 1);
}

} // namespace
