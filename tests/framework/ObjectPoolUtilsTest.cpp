#include "framework/ObjectPoolUtils.h"

#include <gtest/gtest.h>

namespace {

struct Piece : fw::IObject {
    int resets = 0, cleanups = 0;
    void Reset() override { ++resets; }
    void Cleanup() override { ++cleanups; }
};
using Pool = fw::ObjectPoolUtils<Piece>;

struct Burst : fw::IObject {
    void Reset() override {}
    void Cleanup() override {}
};

TEST(ObjectPoolUtils, CreatesWhenEmptyAndHandsBackTheLastObjectGivenBack) {
    auto a = Pool::GetObj();
    auto b = Pool::GetObj();
    EXPECT_NE(a, b);
    EXPECT_EQ(Pool::GetTotalCreated(), 2);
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
    Pool::Recycle(a);
    Pool::Recycle(nullptr);
    EXPECT_EQ(Pool::GetSize(), 1);
    EXPECT_EQ(a->cleanups, 1);
    auto first = Pool::GetObj();
    auto second = Pool::GetObj();
    EXPECT_NE(first, second);
    Pool::Cleanup();
}

} // namespace
