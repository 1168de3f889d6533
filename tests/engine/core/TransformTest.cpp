/*
 * Builds small object trees whose positions, rotations and scales can be worked out by hand, then
 * compares them with what the transforms report. Local values go in on parent and child, and world
 * values are read back through the chain, or a world value goes in and the local one is read. The
 * quaternion test fixes the order in which the three Euler angles act, which the hierarchy results
 * rest on too.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

// Compares each axis with a tolerance, because rotated values pass through float trigonometry and
// rarely come out exact.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

TEST(Transform, WorldValuesFollowTheParentChain) {
    auto* parent = GameObject::Create("P");
    auto* child = GameObject::Create("C", parent);
    parent->GetTransform()->SetLocalPosition({10, 0, 0});
    parent->GetTransform()->SetLocalEulerAngles({0, 0, 90});
    parent->GetTransform()->SetLocalScale({2, 2, 1});
    child->GetTransform()->SetLocalPosition({1, 0, 0});

    // Scale, then rotate, then move: (1,0,0) doubles to (2,0,0), turns 90 degrees about Z to
    // (0,2,0), and the parent's (10,0,0) makes it (10,2,0).
    ExpectNear(child->GetTransform()->Position(), {10, 2, 0});
    ExpectNear(child->GetTransform()->LossyScale(), {2, 2, 1});
    ExpectNear(parent->GetTransform()->InverseTransformPoint({10, 2, 0}), {1, 0, 0});
    child->GetTransform()->SetPosition({10, 4, 0});
    // The same steps undone: (10,4,0) less (10,0,0) is (0,4,0), turned back is (4,0,0), halved is
    // (2,0,0).
    ExpectNear(child->GetTransform()->LocalPosition(), {2, 0, 0});
}

TEST(Transform, ReparentingKeepsWorldOrLocalValuesOnRequest) {
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B");
    b->GetTransform()->SetLocalPosition({5, 5, 0});
    auto* item = GameObject::Create("Item", a);
    item->GetTransform()->SetLocalPosition({1, 1, 0});

    item->GetTransform()->SetParent(b->GetTransform(), true);
    ExpectNear(item->GetTransform()->Position(), {1, 1, 0});
    // The world place (1,1,0) is kept, so the local one becomes 1 - 5 = -4 on both axes.
    ExpectNear(item->GetTransform()->LocalPosition(), {-4, -4, 0});

    item->GetTransform()->SetParent(a->GetTransform(), false);
    ExpectNear(item->GetTransform()->LocalPosition(), {-4, -4, 0});
    EXPECT_EQ(a->GetTransform()->ChildCount(), 1);
    EXPECT_EQ(b->GetTransform()->ChildCount(), 0);

    // A cycle is refused.
    a->GetTransform()->SetParent(item->GetTransform());
    EXPECT_EQ(a->GetTransform()->Parent(), nullptr);
}

TEST(Transform, SiblingOrderAndInactiveParents) {
    auto* root = GameObject::Create("Root");
    auto* first = GameObject::Create("First", root);
    auto* second = GameObject::Create("Second", root);
    second->GetTransform()->SetAsFirstSibling();
    EXPECT_EQ(root->GetTransform()->GetChild(0), second->GetTransform());
    // Second moved to index 0, which pushes First from 0 to 1.
    EXPECT_EQ(first->GetTransform()->GetSiblingIndex(), 1);

    auto* off = GameObject::Create("Off");
    off->SetActive(false);
    first->GetTransform()->SetParent(off->GetTransform());
    // The object's own flag is untouched; only the value that takes the parents into account turns
    // false.
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_FALSE(first->ActiveInHierarchy());
}

TEST(Quaternion, EulerAnglesRoundTripInZxyOrder) {
    const Vector3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 45, 0}, {0, 0, 270}, {10, 20, 30}, {80, 190, 5}};
    for (Vector3 e : cases) {
        SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
        Quaternion q = Quaternion::Euler(e);
        // Compares rotations and not angles, since different Euler triples can describe the same
        // rotation.
        EXPECT_TRUE(Quaternion::Euler(q.EulerAngles()) == q);
    }
    // Z is applied first, then X, then Y.
    Vector3 v = Quaternion::Euler(90, 90, 0) * Vector3{0, 0, 1};
    // X turns (0,0,1) to (0,-1,0), and Y leaves that alone. With Y first the result would be
    // (1,0,0).
    ExpectNear(v, {0, -1, 0});
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3{1, 0, 0}, {0, 1, 0});
}

} // namespace
