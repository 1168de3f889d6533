/*
 * Checks how a sprite lookup by name and atlas remembers its answers, and which ResourcesComponent
 * does its loading. The fixture writes a small asset tree into a temporary directory and points
 * the engine's resource root at it, so lookups read real files. The tests create "Global", add the
 * manager to "Init" and run one frame before the first lookup, because the manager sets itself up
 * when it starts.
 */
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/testing/Harness.h"
#include "framework/ResourcesComponent.h"
#include "framework/SpriteAtlasManager.h"
#include "tests/support/AssetFiles.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using fw::ResourcesComponent;
using fw::SpriteAtlasManager;

class SpriteAtlasManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetRoot(root);
        // Same sprite name in two atlases, told apart by size.
        testsupport::WritePng(root / "Texture/PopStar_Bubble_L/bubble1.png", 1, 1, [](int, int) { return engine::Color32{}; });
        testsupport::WritePng(root / "Texture/CrazyBoom_Bubble_L/bubble1.png", 2, 2, [](int, int) { return engine::Color32{}; });
        testsupport::WriteFile(root / "Texture/CrazyBoom_Bubble_L/ghost.txt", "not a sprite");
    }
    void TearDown() override { engine::Resources::SetRoot({}); }

    testsupport::TempDir dir;
    // Must stay declared after dir: members are initialised in declaration order, and this path is
    // built from dir.
    std::filesystem::path root = dir.Path() / "assets";
    engine::testing::Harness game;
};

TEST_F(SpriteAtlasManagerTest, TheFirstAtlasAskedForANameDecidesItsSprite) {
    GameObject::Create("Global");
    auto* atlases = GameObject::Create("Init")->AddComponent<SpriteAtlasManager>();
    game.Frames(1);
    auto popStar = atlases->GetSprite("bubble1", "PopStar_Bubble_L");
    ASSERT_TRUE(popStar);
    EXPECT_EQ(popStar->rect.width, 1);
    // Asks for the 2 x 2 bubble1 but gets the 1 x 1 sprite already handed out, so the atlas
    // argument has no effect once a name is known.
    EXPECT_EQ(atlases->GetSprite("bubble1", "CrazyBoom_Bubble_L"), popStar);

    auto before = engine::Resources::LoadCount();
    EXPECT_EQ(atlases->GetSprite("ghost", "CrazyBoom_Bubble_L"), nullptr);
    EXPECT_EQ(atlases->GetSprite("ghost", "CrazyBoom_Bubble_L"), nullptr);
    EXPECT_EQ(engine::Resources::LoadCount() - before, 1u) << "a miss is remembered";
}

TEST_F(SpriteAtlasManagerTest, SetWhenItStartsAndKeepsTheResourcesItTookThen) {
    GameObject::Create("Global");
    auto* atlases = GameObject::Create("Init")->AddComponent<SpriteAtlasManager>();
    EXPECT_FALSE(SpriteAtlasManager::Instance) << "set up is not started";
    game.Frames(1);
    EXPECT_EQ(SpriteAtlasManager::Instance.Get(), atlases);
    ResourcesComponent* taken = ResourcesComponent::Instance();

    // The newer component takes over Instance(), so a manager that looked it up at every call
    // would fill later's Cache instead of taken's.
    auto* later = GameObject::Create("Later")->AddComponent<ResourcesComponent>();
    ASSERT_EQ(ResourcesComponent::Instance(), later);
    atlases->GetSprite("bubble1", "PopStar_Bubble_L");
    EXPECT_TRUE(taken->Cache.count("Texture/PopStar_Bubble_L/bubble1"));
    EXPECT_TRUE(later->Cache.empty());
}

} // namespace
