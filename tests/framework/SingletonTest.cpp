/*
 * Covers three ways of reaching a shared object: a component that registers itself and drops
 * duplicates, a plain object made on first use, and a component that is created on a GameManager
 * object when asked for. The component tests run frames in a harness because destruction takes
 * effect there, and they watch objects through Ref, which turns false when its object is gone.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/testing/Harness.h"
#include "framework/SingerMonoObject.h"
#include "framework/SingerObject.h"
#include "framework/Singleton.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::Ref;

class Director : public fw::Singleton<Director> {};

TEST(Singleton, ASecondOneRemovesItselfAndEachDestructionClearsTheInstance) {
    engine::testing::Harness game;
    testsupport::LogCapture log;
    auto* first = GameObject::Create("A")->AddComponent<Director>();
    EXPECT_EQ(Director::Instance(), first);

    auto* other = GameObject::Create("B");
    Ref<Director> duplicate(other->AddComponent<Director>());
    game.Frames(1);
    EXPECT_FALSE(duplicate);
    EXPECT_FALSE(other->IsDestroyed()) << "only the component goes";
    EXPECT_EQ(log.Count("Director destroyed"), 1);

    // The duplicate's destruction cleared the instance: the next call looks again, and finds none
    // while the first one's object is inactive.
    first->GetGameObject()->SetActive(false);
    EXPECT_EQ(Director::Instance(), nullptr);
    EXPECT_EQ(log.Count("Director is needed in the scene, but no scene object carries it"), 1);
    // Once the object is active again the lookup finds the same component, so nothing had to be
    // registered anew.
    first->GetGameObject()->SetActive(true);
    EXPECT_EQ(Director::Instance(), first);

    engine::Object::Destroy(first);
    game.Frames(1);
    // One message came from the duplicate and this second one from the first component. With the
    // instance cleared, the next Director can take its place.
    EXPECT_EQ(log.Count("Director destroyed"), 2);
    auto* next = GameObject::Create("C")->AddComponent<Director>();
    EXPECT_EQ(Director::Instance(), next);
}

struct Settings { int opened = 0; };

// Settings is a plain struct outside any scene, so no harness is needed. The value 3 survives
// because both later calls return the same object.
TEST(SingerObject, MadeOnFirstUseAndKept) {
    auto* settings = fw::SingerObject<Settings>::Instance();
    settings->opened = 3;
    EXPECT_EQ(fw::SingerObject<Settings>::Instance(), settings);
    EXPECT_EQ(fw::SingerObject<Settings>::Instance()->opened, 3);
}

class Hub : public fw::SingerMonoObject<Hub> {};

TEST(SingerMonoObject, LivesOnGameManagerMadeWhenMissingAndIsRemadeWhenGone) {
    engine::testing::Harness game;
    Hub* hub = Hub::Instance();
    ASSERT_TRUE(hub);
    GameObject* manager = hub->GetGameObject();
    EXPECT_EQ(manager->Name(), "GameManager");
    EXPECT_EQ(Hub::go.Get(), manager);
    EXPECT_EQ(Hub::Instance(), hub);

    // Only the component is destroyed here; its GameManager object stays, so the next Instance
    // call reuses it.
    Ref<Hub> old(hub);
    engine::Object::Destroy(hub);
    game.Frames(1);
    EXPECT_FALSE(old);
    Hub* remade = Hub::Instance();
    ASSERT_TRUE(remade);
    EXPECT_EQ(remade->GetGameObject(), manager) << "the existing GameManager carries the new one";
}

TEST(SingerMonoObject, AddsANewOneEvenWhenGameManagerCarriesOneAlready) {
    engine::testing::Harness game;
    auto* manager = GameObject::Create("GameManager");
    auto* placed = manager->AddComponent<Hub>();
    // Instance does not adopt the component placed by hand: it adds its own to the same object, so
    // two end up there.
    Hub* hub = Hub::Instance();
    EXPECT_NE(hub, placed);
    EXPECT_EQ(hub->GetGameObject(), manager);
    EXPECT_EQ(manager->GetComponents<Hub>().size(), 2u);
}

} // namespace
