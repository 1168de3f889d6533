/*
 * Checks how a rectangle's anchors, pivot, offsets and size delta turn into a local position, and
 * the way back from written positions to anchored ones. Most tests hang children under one shared
 * 400 x 200 parent, whose rectangle runs from -200 to 200 and from -100 to 100 around its central
 * pivot; the expected numbers follow from that. A small counting component shows when a rectangle
 * reports a size change, which a mere move must not do. The later tests cover reparenting, writing
 * through a parent space read once, and replacing a plain transform by a RectTransform.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::Rect;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

// A null parent makes a root object. Only the size is set, so anchors and pivot keep their
// defaults, which the tests rely on being central.
RectTransform* MakeRect(const char* name, GameObject* parent, Vector2 size) {
    auto* rt = static_cast<RectTransform*>(GameObject::Create<RectTransform>(name, parent)->GetTransform());
    rt->SetSizeDelta(size);
    return rt;
}

// Counts the size changes its rectangle reports.
class SizeWatcher : public engine::UIBehaviour {
public:
    int changes = 0;
    void OnRectTransformDimensionsChange() override { ++changes; }
};

class RectTransformTest : public ::testing::Test {
protected:
    engine::testing::Harness harness;
    // Built after the harness because members are initialised in declaration order. The harness
    // has to come first.
    RectTransform* parent = MakeRect("Parent", nullptr, {400, 200});
};

TEST_F(RectTransformTest, AnchorsPivotAndOffsetsPlaceTheRectangle) {
    auto* corner = MakeRect("Corner", parent->GetGameObject(), {50, 30});
    corner->SetAnchorMin({0, 0});
    corner->SetAnchorMax({0, 0});
    corner->SetPivot({0, 0});
    corner->SetAnchoredPosition({10, 20});
    // The anchor is the parent's lower left corner at (-200, -100), and adding (10, 20) gives
    // (-190, -80). As the pivot is the child's own lower left corner, its rectangle starts at 0, 0
    // and OffsetMin equals the anchored position.
    ExpectNear(corner->LocalPosition(), {-190, -80, 0});
    ExpectRect(corner->GetRect(), 0, 0, 50, 30);
    EXPECT_EQ(corner->OffsetMin(), (Vector2{10, 20}));
    EXPECT_EQ(corner->OffsetMax(), (Vector2{60, 50}));

    auto* fill = MakeRect("Fill", parent->GetGameObject(), {0, 0});
    fill->SetAnchorMin({0, 0});
    fill->SetAnchorMax({1, 1});
    fill->SetOffsetMin({10, 10});
    fill->SetOffsetMax({-10, -10});
    // Stretched anchors make the size depend on the parent: 400 - 20 by 200 - 20. The insets are
    // equal on both sides, so the centre stays at the origin.
    ExpectRect(fill->GetRect(), -190, -90, 380, 180);
    ExpectNear(fill->LocalPosition(), {0, 0, 0});

    auto* top = MakeRect("Top", parent->GetGameObject(), {0, 0});
    top->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 5, 40);
    top->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 120);
    // From the parent's top at 100, go down the inset of 5 and half of the 40 height to reach the
    // central pivot at 75.
    ExpectNear(top->LocalPosition(), {0, 100 - 5 - 20, 0});
    ExpectRect(top->GetRect(), -60, -20, 120, 40);
}

TEST_F(RectTransformTest, ChildrenReanchorWhenTheParentRectChanges) {
    auto* fill = MakeRect("Fill", parent->GetGameObject(), {-20, -20});
    fill->SetAnchorMin({0, 0});
    fill->SetAnchorMax({1, 1});
    auto* pinned = MakeRect("Pinned", fill->GetGameObject(), {10, 10});
    pinned->SetAnchorMin({1, 1});
    pinned->SetAnchorMax({1, 1});
    auto* watcher = fill->GetGameObject()->AddComponent<SizeWatcher>();
    auto* pinnedWatcher = pinned->GetGameObject()->AddComponent<SizeWatcher>();
    // Counts before the resize are kept as a baseline, so calls made while setting up do not
    // disturb the check for exactly one report.
    const int before = watcher->changes;

    parent->SetSizeDelta({600, 300});
    // The size delta of -20 stays, so the new size is 600 - 20 by 300 - 20. The pinned child
    // follows the upper right corner of that rectangle to (290, 140), though its own size does not
    // change.
    ExpectRect(fill->GetRect(), -290, -140, 580, 280);
    ExpectNear(pinned->Position(), {290, 140, 0});
    EXPECT_EQ(watcher->changes, before + 1);
    EXPECT_EQ(pinnedWatcher->changes, 0) << "the pinned child keeps its own size";

    parent->SetAnchoredPosition({50, 0});  // a move changes no size
    EXPECT_EQ(watcher->changes, before + 1);
    ExpectNear(pinned->Position(), {340, 140, 0});
}

TEST_F(RectTransformTest, WritingPositionsMovesTheAnchoredPosition) {
    auto* child = MakeRect("Child", parent->GetGameObject(), {20, 20});
    child->SetAnchorMin({1, 0});
    child->SetAnchorMax({1, 0});
    child->SetLocalPosition({150, -50, 3});
    // The anchor is the parent's lower right corner at (200, -100), so a local (150, -50) lies 50
    // to its left and 50 above it.
    EXPECT_EQ(child->AnchoredPosition(), (Vector2{-50, 50}));
    EXPECT_NEAR(child->AnchoredPosition3D().z, 3, 1e-4f);

    parent->SetLocalScale({2, 2, 1});
    parent->SetLocalPosition({100, 0, 0});
    child->SetPosition({0, 0, 0});
    // The parent sits at x = 100 with scale 2, so the world origin is (0 - 100) / 2 = -50 in its
    // space. The 20 wide child is drawn 40 wide, which puts its corners 20 from the origin; index
    // 0 is the lower left one and index 2 the upper right.
    ExpectNear(child->LocalPosition(), {-50, 0, 0});
    const auto corners = child->GetWorldCorners();
    ExpectNear(corners[0], {-20, -20, 0});
    ExpectNear(corners[2], {20, 20, 0});
}

TEST_F(RectTransformTest, ReparentingKeepsTheWorldPlaceOrTheAnchoredPlace) {
    auto* other = MakeRect("Other", nullptr, {100, 100});
    other->SetAnchoredPosition({300, 0});
    auto* child = MakeRect("Child", parent->GetGameObject(), {20, 20});
    child->SetAnchoredPosition({10, 10});
    const Vector3 world = child->Position();

    child->SetParent(other, true);
    ExpectNear(child->Position(), world);
    // World (10, 10) seen from a parent at (300, 0) is (-290, 10). Keeping the world place
    // rewrites the anchored position, while the call with false below keeps that value and lets
    // the world place change.
    EXPECT_EQ(child->AnchoredPosition(), (Vector2{-290, 10}));

    child->SetParent(parent, false);
    EXPECT_EQ(child->AnchoredPosition(), (Vector2{-290, 10})) << "a template put under a parent keeps its layout";
}

// Children written through their parent's space read once (as the physics writes a pile back) land
// exactly where SetPosition and SetRotation put them, under turned, scaled and plain parents alike.
TEST_F(RectTransformTest, WritingThroughAParentSpaceGivesWhatSetPositionGives) {
    // An uneven scale combined with turned children gives a space that is more than a plain turn
    // and shift, the hardest case for two ways of computing the same position.
    parent->SetLocalScale({1.5f, 0.75f, 1});
    parent->SetLocalEulerAngles({0, 0, 30});
    parent->SetAnchoredPosition({40, -25});
    auto* turned = MakeRect("Turned", parent->GetGameObject(), {120, 90});
    turned->SetAnchorMin({0, 1});
    turned->SetAnchorMax({0, 1});
    turned->SetLocalEulerAngles({0, 0, -70});
    auto* plain = MakeRect("Plain", turned->GetGameObject(), {60, 60});
    plain->SetAnchoredPosition({7, 3});
    for (RectTransform* space : {parent, turned, plain}) {
        SCOPED_TRACE(space->GetGameObject()->Name());
        const RectTransform::ParentSpace read(space);
        for (const Vector3 world : {Vector3{0, 0, 0}, Vector3{123.25f, -48.5f, 2}, Vector3{-311, 97.125f, -1}}) {
            auto* through = MakeRect("Through", space->GetGameObject(), {20, 20});
            auto* direct = MakeRect("Direct", space->GetGameObject(), {20, 20});
            for (RectTransform* rt : {through, direct}) {
                // The anchors are apart in x and the pivot is off centre, so the anchored position
                // also depends on the parent's width, not just on its matrix.
                rt->SetAnchorMin({0.25f, 1});
                rt->SetAnchorMax({0.75f, 1});
                rt->SetPivot({0, 0.5f});
            }
            // Added after anchors and pivot are set, so the counter sees only what the position
            // and rotation writes cause.
            const auto* watcher = through->GetGameObject()->AddComponent<SizeWatcher>();
            const auto rotation = engine::Quaternion::Euler({0, 0, 47});
            // A read space is valid only while it matches the child's parent, so this is checked
            // before it is used. Creating children under the parent does not make it stale.
            ASSERT_TRUE(read.Matches(through->Parent()));
            through->SetPositionIn(read, world);
            through->SetRotationIn(read, rotation);
            direct->SetPosition(world);
            direct->SetRotation(rotation);
            // Compared for exact equality, not within a tolerance: both paths must give the same
            // bits, or switching between them would make objects drift.
            EXPECT_EQ(through->AnchoredPosition().x, direct->AnchoredPosition().x);
            EXPECT_EQ(through->AnchoredPosition().y, direct->AnchoredPosition().y);
            EXPECT_EQ(through->AnchoredPosition3D().z, direct->AnchoredPosition3D().z);
            const auto a = through->LocalRotation(), b = direct->LocalRotation();
            EXPECT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w);
            EXPECT_EQ(watcher->changes, 0) << "a move changes no size";
        }
    }
    const RectTransform::ParentSpace read(turned);
    turned->SetAnchoredPosition({1, 1});
    EXPECT_FALSE(read.Matches(turned)) << "a write to the parent makes the space stale";
    EXPECT_FALSE(RectTransform::ParentSpace(plain).Matches(turned));
}

TEST_F(RectTransformTest, UIComponentsUpgradeAPlainTransformInPlace) {
    GameObject* plain = GameObject::Create("Plain", parent->GetGameObject());
    plain->GetTransform()->SetLocalPosition({5, 6, 0});
    plain->GetTransform()->SetLocalScale({2, 2, 1});
    // The Ref and the raw pointer watch the same old transform in two ways: after the upgrade the
    // Ref reads as empty, while the raw pointer can still be read. That holds only for the current
    // frame, so no frame may run before the check.
    engine::Ref<engine::Transform> old(plain->GetTransform());
    engine::Transform* raw = plain->GetTransform();

    plain->AddComponent<engine::Image>();
    EXPECT_NEAR(raw->LocalPosition().x, 5, 1e-4f) << "a pointer taken before stays readable for the frame";
    // The upgrade replaces the transform object, so it has to be fetched again from its game
    // object.
    auto* rt = dynamic_cast<RectTransform*>(plain->GetTransform());
    ASSERT_NE(rt, nullptr);
    EXPECT_FALSE(old) << "the old transform counts as destroyed";
    ExpectNear(rt->LocalPosition(), {5, 6, 0});
    ExpectNear(rt->LocalScale(), {2, 2, 1});
    EXPECT_EQ(plain->GetComponents<engine::Transform>().size(), 1u);
    EXPECT_EQ(plain->AddComponent<RectTransform>(), rt) << "adding it again gives the one there";
}

} // namespace
