/*
 * Exercises a pool that is static for each element type, so its objects and its created count
 * outlive a test; the tests therefore end by cleaning up the pool they used. GetObj resets what it
 * hands out and Recycle cleans up what it takes back. IsDestroyed tells the pool which objects are
 * no longer fit for use, and Bubble ties that answer to the life of a real scene object.
 */
#include "framework/ObjectPoolUtils.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

namespace {

// Counts its calls, so a test can tell a fresh object from a reused one and a first return from a
// repeated one.
struct Piece : fw::IObject {
    int resets = 0, cleanups = 0;
    void Reset() override { ++resets; }
    void Cleanup() override { ++cleanups; }
    bool IsDestroyed() const override { return false; }
};
using Pool = fw::ObjectPoolUtils<Piece>;

// No test takes one of these, so its pool has to stay at zero created while the Piece pool counts
// up.
struct Burst : fw::IObject {
    void Reset() override {}
    void Cleanup() override {}
    bool IsDestroyed() const override { return false; }
};

// A pooled piece as the boards have them: it makes its scene object the first time it is handed
// out, shows it while in use and hides it while it waits in the pool.
struct Bubble : fw::IObject {
    engine::Ref<engine::GameObject> go;
    bool made = false;
    void Reset() override {
        // The object is made once only. A bubble whose scene object died does not make another but
        // reports itself destroyed.
        if (!made) go = engine::Ref<engine::GameObject>(engine::GameObject::Create("Bubble"));
        made = true;
        if (auto* object = go.Get()) object->SetActive(true);
    }
    void Cleanup() override {
        if (auto* object = go.Get()) object->SetActive(false);
    }
    // The reference is also empty before the first Reset, so made is what tells "not made yet"
    // from "died".
    bool IsDestroyed() const override { return made && !go; }
};
using Bubbles = fw::ObjectPoolUtils<Bubble>;

TEST(ObjectPoolUtils, CreatesWhenEmptyAndHandsBackTheLastObjectGivenBack) {
    auto a = Pool::GetObj();
    auto b = Pool::GetObj();
    EXPECT_NE(a, b);
    EXPECT_EQ(Pool::GetTotalCreated(), 2);
    // A newly created object is reset too, not just a reused one.
    EXPECT_EQ(a->resets, 1);
    Pool::Recycle(b);
    EXPECT_EQ(b->cleanups, 1);
    EXPECT_EQ(Pool::GetSize(), 1);
    auto again = Pool::GetObj();
    EXPECT_EQ(again, b);
    EXPECT_EQ(b->resets, 2);
    EXPECT_EQ(Pool::GetSize(), 0);
    EXPECT_EQ(fw::ObjectPoolUtils<Burst>::GetTotalCreated(), 0);  // one pool per type

    Pool::Cleanup();
    EXPECT_EQ(Pool::GetTotalCreated(), 0);
}

TEST(ObjectPoolUtils, KeepsEveryObjectGivenBackWhateverTheMaxCount) {
    EXPECT_EQ(Pool::maxCount(), 50);
    std::vector<std::shared_ptr<Piece>> out;
    for (int i = 0; i < 60; ++i) out.push_back(Pool::GetObj());
    for (auto& p : out) Pool::Recycle(p);
    EXPECT_EQ(Pool::GetSize(), 60);
    Pool::Cleanup();
    EXPECT_EQ(Pool::GetSize(), 0);
}

TEST(ObjectPoolUtils, GivingAnObjectBackTwiceNeverHandsItOutTwice) {
    auto a = Pool::GetObj();
    Pool::Recycle(a);
    // Were the second return accepted, the pool would hold the same object twice and the two
    // GetObj calls below would hand it to two users.
    Pool::Recycle(a);
    Pool::Recycle(nullptr);
    EXPECT_EQ(Pool::GetSize(), 1);
    EXPECT_EQ(a->cleanups, 1);
    auto first = Pool::GetObj();
    auto second = Pool::GetObj();
    EXPECT_NE(first, second);
    Pool::Cleanup();
}

TEST(ObjectPoolUtils, AnObjectWhoseSceneObjectDiedWithItsSceneIsNeverHandedOutAgain) {
    engine::testing::Harness game;
    engine::SceneManager::RegisterScene("Board", 0, [] {});
    engine::SceneManager::RegisterScene("Other", 1, [] {});
    game.LoadScene("Board");
    auto kept = Bubbles::GetObj();
    auto waiting = Bubbles::GetObj();
    Bubbles::Recycle(waiting);
    Bubbles::Recycle(kept);
    EXPECT_EQ(Bubbles::GetSize(), 2);

    game.LoadScene("Other");  // both bubbles' scene objects go with the board
    // Both waiting bubbles are dead by now, so this one call drops them and creates a third.
    auto fresh = Bubbles::GetObj();
    EXPECT_EQ(Bubbles::GetSize(), 0);
    EXPECT_NE(fresh, kept);
    EXPECT_NE(fresh, waiting);
    // Two from the board plus the fresh one: dropped objects stay in the count.
    EXPECT_EQ(Bubbles::GetTotalCreated(), 3);
    ASSERT_TRUE(fresh->go);
    EXPECT_TRUE(fresh->go->ActiveSelf());

    // Given back after its scene object died, an object is dropped, not kept for later.
    engine::Object::DestroyImmediate(fresh->go.Get());
    Bubbles::Recycle(fresh);
    EXPECT_EQ(Bubbles::GetSize(), 0);
    auto next = Bubbles::GetObj();
    EXPECT_NE(next, fresh);
    EXPECT_TRUE(next->go);
    Bubbles::Cleanup();
}

} // namespace
