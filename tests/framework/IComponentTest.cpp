/*
 * Checks how a component adds, finds and removes its siblings, moves its object to another parent
 * and disposes of it. Destruction takes effect at the end of a frame, so the tests look at a weak
 * Ref before and after stepping the harness. A component also keeps a logical parent, which can
 * differ from the parent its object has in the scene.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "framework/IComponent.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

// Two separate types, so that a lookup by type can tell a component from its sibling.
class Service : public fw::IComponent {};
class Helper : public fw::IComponent {};

TEST(IComponent, AddComponentIsAddOrGetAndRemoveDestroysAtTheFrameEnd) {
    engine::testing::Harness game;
    auto* init = GameObject::Create("Init")->AddComponent<Service>();
    auto* helper = init->AddComponent<Helper>();
    EXPECT_EQ(init->AddComponent<Helper>(), helper);
    EXPECT_EQ(init->GetGameObject()->GetComponents<Helper>().size(), 1u);
    EXPECT_EQ(init->GetComponent<Helper>(), helper);

    // The Ref turns false when the component dies, whereas the plain helper pointer would dangle
    // after the frame.
    Ref<Helper> ref(helper);
    init->RemoveComponent<Helper>();
    EXPECT_TRUE(ref) << "removal waits for the end of the frame";
    game.Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(init->GetComponent<Helper>(), nullptr);
    init->RemoveComponent<Helper>();  // none left: nothing happens
    game.Frames(1);
    EXPECT_FALSE(init->GetGameObject()->IsDestroyed());
}

TEST(IComponent, ParentMovesTheObjectAndNullMovesItUnderGlobalKeepingTheOldParent) {
    engine::testing::Harness game;
    auto* global = GameObject::Create("Global");
    auto* board = GameObject::Create("Board");
    // The offset tells the two ways of reparenting apart: keeping the world position would turn
    // the piece's local x of 5 into -95.
    board->GetTransform()->SetLocalPosition({100, 0, 0});
    auto* piece = GameObject::Create("Piece")->AddComponent<Service>();
    piece->GetTransform()->SetLocalPosition({5, 0, 0});

    piece->SetParent(board);
    EXPECT_EQ(piece->Parent(), board);
    EXPECT_EQ(piece->GetGameObject()->Parent(), board);
    EXPECT_EQ(piece->GetTransform()->LocalPosition(), Vector3(5, 0, 0)) << "local placement kept, not world";
    EXPECT_EQ(piece->GetParent<GameObject>(), board);
    EXPECT_EQ(piece->GetParent<Service>(), nullptr);

    piece->SetParent(nullptr);
    EXPECT_EQ(piece->GetGameObject()->Parent(), global);
    EXPECT_EQ(piece->Parent(), board) << "the logical parent stays";
    EXPECT_EQ(piece->GetTransform()->LocalPosition(), Vector3(5, 0, 0));
}

TEST(IComponent, ParentNullWithoutGlobalLeavesTheObjectWhereItIs) {
    engine::testing::Harness game;
    auto* board = GameObject::Create("Board");
    auto* piece = GameObject::Create("Piece", board)->AddComponent<Service>();
    // The object already sits under the board through Create, but no SetParent call has recorded a
    // logical parent. That is why Parent() is null while the object's own parent is the board.
    piece->SetParent(nullptr);
    EXPECT_EQ(piece->GetGameObject()->Parent(), board);
    EXPECT_EQ(piece->Parent(), nullptr);
}

TEST(IComponent, DisposeDestroysTheObjectAndDoesNothingOnceItIsGone) {
    engine::testing::Harness game;
    auto* view = GameObject::Create("View")->AddComponent<Service>();
    Ref<GameObject> viewObject(view->GetGameObject());
    // Held past its object's death, as a late callback's owner might be.
    auto kept = std::static_pointer_cast<Service>(view->shared_from_this());
    view->Dispose();
    EXPECT_TRUE(viewObject) << "destroyed at the end of the frame";
    game.Frames(1);
    EXPECT_FALSE(viewObject);

    auto* bystander = GameObject::Create("Bystander");
    // The component outlives its object here, so Dispose has to notice that the object is gone and
    // leave others alone.
    kept->Dispose();
    game.Frames(1);
    EXPECT_FALSE(bystander->IsDestroyed());
}

} // namespace
