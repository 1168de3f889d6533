/*
 * Checks that a sorting order passed in is added to the component's own offset before it reaches
 * the sprite renderer on the same object, and that an object without a renderer takes the call
 * without harm.
 */
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"
#include "framework/MeshRendererUtils.h"

#include <gtest/gtest.h>

namespace {

TEST(MeshRendererUtils, SetsItsRendererAtTheGivenOrderPlusItsOffset) {
    engine::testing::Harness game;
    auto* piece = engine::GameObject::Create("Piece");
    auto* renderer = piece->AddComponent<engine::SpriteRenderer>();
    auto* utils = piece->AddComponent<fw::MeshRendererUtils>();
    // The offset is 3, so asking for 10 has to put the renderer at 13.
    utils->sortingOrder = 3;
    utils->SetSortingOrder(10);
    EXPECT_EQ(renderer->SortingOrder(), 13);
    EXPECT_TRUE(utils->meshRenderer);
    auto* bare = engine::GameObject::Create("Bare")->AddComponent<fw::MeshRendererUtils>();
    bare->SetSortingOrder(5);  // no renderer: nothing to move
    EXPECT_FALSE(bare->meshRenderer);
}

} // namespace
