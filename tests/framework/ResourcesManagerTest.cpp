/*
 * Exercises ResourcesManager through a live scene: how its instance appears and goes, how its
 * cache fills and empties, and how a sprite is read out of a template. TemplateRegistration
 * objects bind a path to a factory function, so a load needs no prefab file. The harness is built
 * first in both tests, because the manager is added to a scene object and the root count is read
 * from the active scene.
 */
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateRegistration.h"
#include "engine/testing/Harness.h"
#include "framework/ResourcesComponent.h"
#include "framework/ResourcesManager.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using fw::ResourcesManager;

TEST(ResourcesManager, InstanceIsOnlyWhatASetUpComponentStored) {
    engine::testing::Harness game;
    EXPECT_EQ(ResourcesManager::Instance(), nullptr);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->RootCount(), 0) << "the getter makes nothing";
    auto* manager = GameObject::Create("Init")->AddComponent<ResourcesManager>();
    EXPECT_EQ(ResourcesManager::Instance(), manager);

    // Its own cache, apart from ResourcesComponent's.
    engine::TemplateRegistration reg("Prefabs/Test/Box", [] { return GameObject::Create("Box"); });
    // The load fills the manager's own Cache under the path; the entry compared below is the same
    // template that was returned, while the ResourcesComponent cache stays empty.
    auto box = manager->Load<engine::GameObjectTemplate>("Prefabs/Test/Box");
    ASSERT_TRUE(box);
    EXPECT_EQ(manager->Cache.at("Prefabs/Test/Box"), box);
    EXPECT_TRUE(fw::ResourcesComponent::Instance()->Cache.empty());
    manager->ClearCache();
    EXPECT_TRUE(manager->Cache.empty());

    // A frame is run after Destroy so that the destruction has been carried out before Instance is
    // read again.
    engine::Object::Destroy(manager);
    game.Frames(1);
    EXPECT_EQ(ResourcesManager::Instance(), nullptr);
}

TEST(ResourcesManager, LoadSpriteReadsTheTemplatesSpriteRenderer) {
    engine::testing::Harness game;
    testsupport::LogCapture log;
    auto star = engine::Sprite::MakePlaceholder("star");
    engine::TemplateRegistration withSprite("Prefabs/Test/Star", [star] {
        auto* root = GameObject::Create("Star");
        root->AddComponent<engine::SpriteRenderer>()->SetSprite(star);
        return root;
    });
    engine::TemplateRegistration bare("Prefabs/Test/Bare", [] { return GameObject::Create("Bare"); });
    auto* manager = GameObject::Create("Init")->AddComponent<ResourcesManager>();

    EXPECT_EQ(manager->LoadSprite("Prefabs/Test/Star"), star);
    // The one root is "Init"; a leftover "Star" would make it 2.
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->RootCount(), 1) << "nothing of the template is left in the scene";

    EXPECT_EQ(manager->LoadSprite("Prefabs/Test/Missing"), nullptr);
    EXPECT_EQ(log.Count("不存在这个对象，请检查路径！"), 1);
    // Here the template exists but its root has no SpriteRenderer, so the result is null again but
    // the log names the path, unlike the missing path above.
    EXPECT_EQ(manager->LoadSprite("Prefabs/Test/Bare"), nullptr);
    EXPECT_EQ(log.Count("Prefabs/Test/Bare has no SpriteRenderer"), 1);
}

} // namespace
