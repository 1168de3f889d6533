/*
 * Checks small helpers for JSON, Bezier curves, colours, scene objects and thrown motion against
 * values that can be worked out by hand. The JSON, curve and colour tests call plain functions and
 * need no game, while the scene tests build a harness first and create their objects in it.
 * Failing input is part of the contract: depending on the helper it gives an error result, an
 * empty list, null or a logged fallback.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBuilder.h"
#include "framework/Bezier.h"
#include "framework/ColorUtils.h"
#include "framework/EventTriggerListener.h"
#include "framework/Extensions.h"
#include "framework/GameObjectUtils.h"
#include "framework/JsonHelper.h"
#include "framework/TransformUtils.h"
#include "framework/parabola.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Vector2;
using engine::Vector3;

struct Row {
    std::string key;
    int level = 0;
    std::vector<float> weights;
    // One template serves as the field list for the mapper, which passes in its own visitor. The
    // order of the calls is the order of the keys in the written text, and a field left out here
    // would be lost in a clone.
    template <class V> void Json(V& v) { v("key", key); v("level", level); v("weights", weights); }
};

TEST(JsonHelper, WritesReadsAndClonesRecordsAndPassesMapperErrorsOn) {
    Row row{"a", 3, {0.5f, 2}};
    // The float 2 is written as 2.0 while the integer 3 has no decimal part, so the text keeps the
    // two kinds apart.
    EXPECT_EQ(fw::JsonHelper::ToJson(row), R"({"key":"a","level":3,"weights":[0.5,2.0]})");
    auto copy = fw::JsonHelper::Clone(row);
    ASSERT_TRUE(copy) << copy.error();
    EXPECT_EQ(copy->weights, row.weights);
    // The text is valid JSON but has a number where the record wants a string, so the mapper fails
    // and its message, which names the field, is passed on. The lone brace below fails already as
    // JSON.
    auto bad = fw::JsonHelper::FromJson<Row>(R"({"key":1})");
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.error(), "key: expected string, got number");
    EXPECT_FALSE(fw::JsonHelper::FromJson<Row>("{"));
    // Without a record type the call returns a generic value that is indexed by key and position.
    auto any = fw::JsonHelper::FromJson(R"({"list":[1]})");
    ASSERT_TRUE(any);
    EXPECT_EQ((*any)["list"][0], 1);
}

TEST(Bezier, CombinationsCurvesAndSegments) {
    EXPECT_EQ(fw::Bezier::calc_combination_number(4, 2), 6u);
    EXPECT_EQ(fw::Bezier::calc_combination_number(0, 0), 1u);
    // The result fits in 64 bits but 60! does not, nor does anything from 21! on, so a version
    // built on plain factorials would overflow here.
    EXPECT_EQ(fw::Bezier::calc_combination_number(60, 30), 118264581564861424ull);
    // Choosing more than there are gives 0, not an error.
    EXPECT_EQ(fw::Bezier::calc_combination_number(2, 3), 0u);

    const std::vector<Vector2> points = {{0, 0}, {1, 2}, {2, 0}};
    // A step of 0.5 samples t = 0, 0.5 and 1. The middle one is 0.5 * (1, 2) + 0.25 * (2, 0) = (1,
    // 1). The end point then follows once more, which is why there are four entries and the last
    // two are equal.
    auto curve = fw::Bezier::draw_bezier_curves(points, 3, 0.5f);
    ASSERT_EQ(curve.size(), 4u);
    EXPECT_EQ(curve[0], (Vector2{0, 0}));
    EXPECT_EQ(curve[1], (Vector2{1, 1}));
    EXPECT_EQ(curve[2], (Vector2{2, 0}));
    EXPECT_EQ(curve[3], (Vector2{2, 0}));
    EXPECT_EQ(fw::Bezier::draw_bezier_curves(points, 1, 0.5f).size(), 2u);
    EXPECT_TRUE(fw::Bezier::draw_bezier_curves(points, 3, 0).empty()) << "a step of 0 would never end";
    EXPECT_TRUE(fw::Bezier::draw_bezier_curves(points, 4, 0.5f).empty()) << "more points than given";

    // Four segments sample t = 0.25, 0.5, 0.75 and 1, so the start point is left out and index 1
    // is the middle of the curve. A count of 0 gives an empty list.
    auto list = fw::Bezier::GetBeizerList({0, 0, 0}, {1, 2, 0}, {2, 0, 0}, 4);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list.back(), (Vector3{2, 0, 0}));
    EXPECT_EQ(list[1], (Vector3{1, 1, 0}));
    EXPECT_TRUE(fw::Bezier::GetBeizerList({}, {}, {}, 0).empty());
}

TEST(ColorUtils, HexTextsBothWays) {
    EXPECT_EQ(fw::ColorUtils::ColorToHex(engine::Color::white()), "FFFFFFFF");
    // Scaled to 255 the channels are 127.5 and 0.5. Rounding halves to even gives 128, hex 80, and
    // 0, hex 00; rounding halves upwards would give 01 for the second.
    EXPECT_EQ(fw::ColorUtils::ColorToHex({127.5f / 255, 0.5f / 255, 0, 1}), "800000FF")
        << "halves go to the even neighbour";
    auto red = fw::ColorUtils::HexToColor("FF000080");
    ASSERT_TRUE(red);
    EXPECT_EQ(*red, (engine::Color{1, 0, 0, 128.0f / 255}));
    // HexToColor wants exactly eight hex digits: these lack the alpha pair, carry a leading # or
    // hold letters that are not hex.
    for (const char* bad : {"FF0000", "#FF000080", "GG000080"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(fw::ColorUtils::HexToColor(bad));
    }
    // Unlike HexToColor, this one takes the # form and returns a colour directly, so bad text
    // yields black and one log entry.
    EXPECT_EQ(fw::ColorUtils::String2Color("#00FF00"), engine::Color::green());
    testsupport::LogCapture log;
    EXPECT_EQ(fw::ColorUtils::String2Color("no colour"), engine::Color::black());
    EXPECT_EQ(log.Count("String2Color"), 1);
}

TEST(SceneShortcuts, PathsWalksParentsAndPositions) {
    engine::testing::Harness game;
    auto* a = engine::GameObject::Create("A");
    auto* b = engine::GameObject::Create("B", a);
    auto* c = engine::GameObject::Create("C", b);
    auto* d = engine::GameObject::Create("D", a);
    EXPECT_EQ(fw::GameObjectUtils::GetScenePath(c), "A/B/C");
    EXPECT_EQ(fw::GameObjectUtils::GetScenePath(nullptr), "");

    std::vector<std::string> seen;
    fw::TransformUtils::SetAllComponentItem<engine::Transform>(a->GetTransform(), [&](engine::Transform* t) {
        seen.push_back(t->GetGameObject()->Name());
    });
    // The walk leaves out the starting object and goes depth first: C, a grandchild, comes before
    // D, a direct child.
    EXPECT_EQ(seen, (std::vector<std::string>{"B", "C", "D"}));

    a->GetTransform()->SetLocalPosition({10, 0, 0});
    a->SetLayer(5);
    auto* e = engine::GameObject::Create("E");
    e->GetTransform()->SetLocalPosition({1, 2, 3});
    e->GetTransform()->SetLocalScale({2, 2, 2});
    fw::GameObjectUtils::SetParent(e, a, true);
    // The local values survive the move under A, so in the world E shifts by A's offset: 10 + 1 =
    // 11. It also takes over A's layer 5.
    EXPECT_EQ(e->GetTransform()->LocalPosition(), (Vector3{1, 2, 3}));
    EXPECT_EQ(e->GetTransform()->LocalScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(e->Layer(), 5);
    EXPECT_EQ(fw::GetPositionX(e->GetTransform()), 11);
    EXPECT_EQ(fw::GetLocalPositionX(e->GetTransform()), 1);
    // With false the position is a world position, so under a parent at x 10 the local x becomes 0
    // - 10 = -10.
    fw::GameObjectUtils::SetPosition(e, {0, 0, 0}, false);
    EXPECT_EQ(fw::GetLocalPositionX(e->GetTransform()), -10);
    fw::GameObjectUtils::SetActive(d->GetTransform(), false);
    EXPECT_FALSE(d->ActiveSelf());
    // The cast picks the GameObject overload; a bare nullptr would fit the Transform one as well
    // and be ambiguous.
    fw::GameObjectUtils::SetActive(static_cast<engine::GameObject*>(nullptr), true);  // nothing happens
}

TEST(GameObjectUtils, CloneCopiesUnderTheSameParentOrAtTheTop) {
    engine::testing::Harness game;
    auto* parent = engine::GameObject::Create("Parent");
    parent->GetTransform()->SetLocalPosition({100, 0, 0});
    auto* go = engine::GameObject::Create("Coin", parent);
    go->GetTransform()->SetLocalPosition({1, 2, 0});
    engine::GameObject::Create("Shine", go);

    auto* sibling = fw::GameObjectUtils::Clone(go, true);
    ASSERT_NE(sibling, nullptr);
    EXPECT_EQ(sibling->Name(), "Coin(Clone)");
    EXPECT_EQ(sibling->Parent(), parent);
    EXPECT_EQ(sibling->GetTransform()->LocalPosition(), (Vector3{1, 2, 0}));
    EXPECT_NE(sibling->GetTransform()->Find("Shine"), nullptr);

    auto* top = fw::GameObjectUtils::Clone(go, false);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->Parent(), nullptr);
    // A copy at the top keeps the world position, 100 + 1 = 101, whereas the sibling above keeps
    // the local one.
    EXPECT_EQ(top->GetTransform()->Position(), (Vector3{101, 2, 0}));
    auto* ofRoot = fw::GameObjectUtils::Clone(parent, true);
    ASSERT_NE(ofRoot, nullptr);
    EXPECT_EQ(ofRoot->Parent(), nullptr) << "no parent to share: at the top";
    EXPECT_EQ(fw::GameObjectUtils::Clone(nullptr, true), nullptr);

    // A row's tap callback is copied as it is and hears the copy's own object.
    auto* canvas = engine::ui::MakeCanvasRoot("Canvas");
    auto* row = engine::ui::MakeImage(canvas, "Row", "", {0, 0}, {300, 100});
    std::vector<std::string> tapped;
    fw::EventTriggerListener::Get(row)->onClick = [&tapped](engine::GameObject* o) { tapped.push_back(o->Name()); };
    auto* second = fw::GameObjectUtils::Clone(row, true);
    ASSERT_NE(second, nullptr);
    // Both rows are 100 high and the copy starts where the original is, so it is moved 300 away to
    // make the tap hit the copy alone.
    dynamic_cast<engine::RectTransform*>(second->GetTransform())->SetAnchoredPosition({0, 300});
    game.Frames(1);
    ASSERT_TRUE(game.TapObject("Canvas/Row(Clone)"));
    EXPECT_EQ(tapped, (std::vector<std::string>{"Row(Clone)"}));
}

TEST(parabola, FliesFromAToBInTheComputedTime) {
    engine::testing::Harness game;
    auto* thrown = engine::GameObject::Create("Coin")->AddComponent<fw::parabola>();
    thrown->pointA = {0, 0, 0};
    thrown->pointB = {0, 0, 10};
    thrown->isPlay = true;
    game.Frames(1);
    // The distance of 10 at a forward speed of 10 takes 1 s. Starting upwards at 5, the object is
    // back at its starting height after that second if gravity is 10, since 5 * 1 - 0.5 * 10 * 1 =
    // 0.
    EXPECT_FLOAT_EQ(thrown->time, 1.0f);
    EXPECT_EQ(thrown->speed, (Vector3{0, 5, 10}));
    // The first frame has already used up dTime of the flight, so only the rest is stepped; a full
    // second more would carry it past B.
    const float flown = 1.0f - thrown->dTime;
    game.Step(flown);
    const Vector3 at = thrown->GetTransform()->Position();
    // The motion advances in whole frames, hence the wide tolerance around B.
    EXPECT_NEAR(at.z, 10, 0.25f);
    EXPECT_NEAR(at.y, 0, 0.25f);
    EXPECT_GT(thrown->currentAngle.x, 0) << "pitched down on the way in";

    auto* still = engine::GameObject::Create("Still")->AddComponent<fw::parabola>();
    // Equal end points make a flight of zero length, and the object must simply stay at the point,
    // with no invalid position from a division by zero.
    still->pointA = still->pointB = {1, 1, 1};
    still->isPlay = true;
    game.Frames(3);
    EXPECT_EQ(still->GetTransform()->Position(), (Vector3{1, 1, 1}));
}

} // namespace
