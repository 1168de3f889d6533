/*
 * Checks that prefabs are loaded through a static cache which remembers failures as well as
 * successes. New takes the template from that cache and instantiates it, so repeated calls give
 * separate objects from a single load.
 */
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateRegistration.h"
#include "engine/testing/Harness.h"
#include "framework/PrefabManager.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using fw::PrefabManager;

class PrefabManagerTest : public ::testing::Test {
protected:
    // The cache is static, so entries left by another test would hide loads or misses expected
    // here.
    void SetUp() override { PrefabManager::Prefabs.clear(); }
    engine::testing::Harness game;
    testsupport::LogCapture log;
};

TEST_F(PrefabManagerTest, NewMakesAFreshCopyOfATemplateLoadedOnce) {
    engine::TemplateRegistration reg("Prefabs/CrazyBomb/Bomb", [] { return GameObject::Create("Bomb"); });
    // The load count is a running total, so only the difference matters.
    auto before = engine::Resources::LoadCount();
    GameObject* first = PrefabManager::New("Prefabs/CrazyBomb/Bomb");
    GameObject* second = PrefabManager::New("Prefabs/CrazyBomb/Bomb");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->Name(), "Bomb");
    EXPECT_EQ(engine::Resources::LoadCount() - before, 1u);
}

TEST_F(PrefabManagerTest, APathMissingOnceStaysMissing) {
    EXPECT_EQ(PrefabManager::Load("Prefabs/CrazyBomb/Later"), nullptr);
    engine::TemplateRegistration reg("Prefabs/CrazyBomb/Later", [] { return GameObject::Create("Later"); });
    EXPECT_EQ(PrefabManager::Load("Prefabs/CrazyBomb/Later"), nullptr);
    // The miss is stored as an entry with a null value, which is why registering the template
    // afterwards changes nothing.
    EXPECT_TRUE(PrefabManager::Prefabs.count("Prefabs/CrazyBomb/Later"));
    EXPECT_EQ(PrefabManager::New("Prefabs/CrazyBomb/Later"), nullptr);
    // New passes the null on to Instantiate, whose message is the only sign of the failure.
    EXPECT_EQ(log.Count("Instantiate: the template is null"), 1);
}

} // namespace
