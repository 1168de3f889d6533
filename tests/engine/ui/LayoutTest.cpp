/*
 * Builds small panels under a canvas and checks where the layout groups put their children. Two
 * helpers carry the tests: one makes a child with a set of size wishes, the other turns a child's
 * finished rectangle into offsets from its parent's top-left corner and compares them. The first
 * three tests force a rebuild of the panel and read the result at once. The last two only run a
 * frame, so they also check that a changed layout gets rebuilt without being asked. Sizes and
 * offsets must be read after one of these steps, since the setters alone promise no new layout.
 */
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

// The cast is unchecked, so pass only objects whose transform is a RectTransform, such as those
// made by the ui builders.
RectTransform* RT(GameObject* o) { return static_cast<RectTransform*>(o->GetTransform()); }

// A child's place as a player reads a layout: offset of its left and top edges from its parent's
// top-left corner, and its size.
struct Placed {
    float left, top, width, height;
};
// Rect values are relative to a rectangle's own pivot and y grows upwards, while Placed counts
// down from the top. So the child's top edge, p.y + yMax, is taken from the parent's yMax. A 100
// high child centred in a 300 high parent, both with central pivots, gives 150 - (0 + 50) = 100.
Placed PlaceOf(GameObject* child) {
    RectTransform* rt = RT(child);
    const Rect parent = rt->ParentRect();
    const Rect own = rt->GetRect();
    const Vector3 p = rt->LocalPosition();
    return {p.x + own.xMin() - parent.xMin(), parent.yMax() - (p.y + own.yMax()), own.width, own.height};
}
void ExpectPlaced(GameObject* child, Placed expected) {
    SCOPED_TRACE(child->Name());
    const Placed got = PlaceOf(child);
    EXPECT_NEAR(got.left, expected.left, 1e-3);
    EXPECT_NEAR(got.top, expected.top, 1e-3);
    EXPECT_NEAR(got.width, expected.width, 1e-3);
    EXPECT_NEAR(got.height, expected.height, 1e-3);
}

// The minimum is half the preferred height, so the two totals differ and a test can tell them
// apart. With the default flexible height of -1 a row takes no share of the surplus. The starting
// size of 50 x 50 matches no expected result, so a row the group failed to size would show up.
GameObject* Row(GameObject* parent, const char* name, float preferredHeight, float flexibleHeight = -1) {
    GameObject* row = ui::MakeRect(parent, name, {}, {50, 50});
    auto* element = row->AddComponent<LayoutElement>();
    element->SetPreferredHeight(preferredHeight);
    element->SetMinHeight(preferredHeight / 2);
    element->SetFlexibleHeight(flexibleHeight);
    element->SetPreferredWidth(80);
    return row;
}

class LayoutTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared, so the harness is up before the canvas
    // root is created. Keep it first.
    engine::testing::Harness game;
    GameObject* canvas = ui::MakeCanvasRoot("Canvas");
};

TEST_F(LayoutTest, AVerticalGroupStacksRowsWithPaddingSpacingAndTheSurplusByFlexibleSize) {
    GameObject* panel = ui::MakeRect(canvas, "Panel", {}, {300, 500});
    auto* group = panel->AddComponent<VerticalLayoutGroup>();
    group->SetPadding({10, 20, 30, 40});
    group->SetSpacing(5);
    // With forced expansion off, only rows with a flexible height share the surplus, and A stays
    // at its preferred 100. Width expansion is left alone, so the rows fill 300 - 10 - 20 = 270
    // instead of taking their preferred 80.
    group->SetChildForceExpandHeight(false);
    GameObject* a = Row(panel, "A", 100);
    GameObject* b = Row(panel, "B", 100, 1);
    GameObject* c = Row(panel, "C", 50, 3);
    LayoutRebuilder::ForceRebuildLayoutImmediate(RT(panel));
    // Inner height 500 - 70 = 430, preferred 250 + 10 spacing: 170 of surplus, split 1 : 3.
    ExpectPlaced(a, {10, 30, 270, 100});
    // B starts at 30 + 100 + 5 = 135 and gets 100 + 170 / 4 = 142.5. C starts at 135 + 142.5 + 5 =
    // 282.5 and gets 50 + 127.5 = 177.5, which ends at 460, exactly the bottom padding of 40 above
    // the panel's edge.
    ExpectPlaced(b, {10, 135, 270, 142.5f});
    ExpectPlaced(c, {10, 282.5f, 270, 177.5f});
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(RT(panel)), 30 + 250 + 10 + 40);
    EXPECT_FLOAT_EQ(LayoutUtility::GetMinHeight(RT(panel)), 30 + 125 + 10 + 40);
}

TEST_F(LayoutTest, WithoutChildControlTheGroupOnlyPlacesChildrenAlignedInTheirCells) {
    GameObject* panel = ui::MakeRect(canvas, "Panel", {}, {300, 300});
    auto* group = panel->AddComponent<HorizontalLayoutGroup>();
    group->SetChildControlWidth(false);
    group->SetChildControlHeight(false);
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    group->SetChildAlignment(TextAnchor::LowerRight);
    group->SetSpacing(10);
    GameObject* a = ui::MakeRect(panel, "A", {}, {40, 60});
    GameObject* b = ui::MakeRect(panel, "B", {}, {50, 100});
    // At 500 wide this child would push the others far off if it were counted, so the expected
    // places also prove that inactive children are skipped.
    GameObject* hidden = ui::MakeRect(panel, "Hidden", {}, {500, 500});
    hidden->SetActive(false);
    GameObject* free = ui::MakeRect(panel, "Free", {7, 7}, {20, 20});
    free->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    LayoutRebuilder::ForceRebuildLayoutImmediate(RT(panel));
    // The counted children take 40 + 10 + 50 = 100 of the 300 width, so the right-aligned run
    // starts at 200 and B at 250. Each sits on the bottom edge by its own height: 300 - 60 = 240
    // and 300 - 100 = 200.
    ExpectPlaced(a, {200, 240, 40, 60});
    ExpectPlaced(b, {250, 200, 50, 100});
    EXPECT_EQ(RT(free)->AnchoredPosition(), Vector2(7, 7)) << "an ignoring child stays where it was";
}

TEST_F(LayoutTest, AGridFillsCellsFromItsStartCornerAlongItsStartAxis) {
    struct Case {
        GridLayoutGroup::Corner corner;
        GridLayoutGroup::Axis axis;
        Placed fifth;  // index 4 of 5 children, 2 columns of 100 x 50 with 10 spacing
    };
    const Case cases[] = {
        {GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Horizontal, {0, 120, 100, 50}},
        {GridLayoutGroup::Corner::UpperRight, GridLayoutGroup::Axis::Horizontal, {110, 120, 100, 50}},
        {GridLayoutGroup::Corner::LowerLeft, GridLayoutGroup::Axis::Horizontal, {0, 0, 100, 50}},
        {GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Vertical, {110, 60, 100, 50}},
    };
    for (const auto& c : cases) {
        // The panel is exactly as large as the full grid, 2 x 100 + 10 by 3 x 50 + 2 x 10, so the
        // start corner moves cells without any slack to align.
        GameObject* panel = ui::MakeRect(canvas, "Grid", {}, {210, 170});
        auto* grid = panel->AddComponent<GridLayoutGroup>();
        grid->SetCellSize({100, 50});
        grid->SetSpacing({10, 10});
        grid->SetStartCorner(c.corner);
        grid->SetStartAxis(c.axis);
        grid->SetConstraint(c.axis == GridLayoutGroup::Axis::Horizontal ? GridLayoutGroup::Constraint::FixedColumnCount
                                                                         : GridLayoutGroup::Constraint::FixedRowCount);
        // Both constraints give a grid of 2 columns by 3 rows. Filled by rows, index 4 lands in
        // the third row, first column; filled by columns, it lands in the second column, second
        // row, at left 110 and top 60.
        grid->SetConstraintCount(c.axis == GridLayoutGroup::Axis::Horizontal ? 2 : 3);
        GameObject* last = nullptr;
        for (int i = 0; i < 5; ++i) last = ui::MakeRect(panel, "Cell" + std::to_string(i), {}, {10, 10});
        LayoutRebuilder::ForceRebuildLayoutImmediate(RT(panel));
        SCOPED_TRACE(static_cast<int>(c.corner) * 10 + static_cast<int>(c.axis));
        ExpectPlaced(last, c.fifth);
        EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(RT(panel)), 170) << "three rows of 50 with 10 between";
        Object::DestroyImmediate(panel);
    }
}

TEST_F(LayoutTest, AFitterMakesScrollContentAsTallAsItsRows) {
    GameObject* content = ui::MakeRect(canvas, "Content", {}, {300, 0});
    // With the pivot on the top edge, the content grows downwards from a fixed top as its height
    // changes.
    RT(content)->SetPivot({0.5f, 1});
    auto* group = content->AddComponent<VerticalLayoutGroup>();
    group->SetSpacing(10);
    group->SetChildForceExpandHeight(false);
    auto* fitter = content->AddComponent<ContentSizeFitter>();
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 4; ++i) Row(content, ("Row" + std::to_string(i)).c_str(), 60);
    game.Frames(1);
    EXPECT_FLOAT_EQ(RT(content)->GetRect().height, 4 * 60 + 3 * 10) << "rebuilt before the frame was drawn";
    EXPECT_FLOAT_EQ(RT(content)->GetRect().width, 300) << "the unconstrained axis keeps its size";
}

TEST_F(LayoutTest, ADirtyLayoutIsRebuiltByTheNextFrameWhenChildrenComeGoOrChange) {
    GameObject* panel = ui::MakeRect(canvas, "Panel", {}, {300, 400});
    auto* group = panel->AddComponent<VerticalLayoutGroup>();
    group->SetChildForceExpandHeight(false);
    GameObject* a = Row(panel, "A", 100);
    game.Frames(1);
    ExpectPlaced(a, {0, 0, 300, 100});

    GameObject* first = Row(panel, "First", 50);
    // Row appends the new child at the end, so it has to be moved to the front before A is pushed
    // down by its 50.
    RT(first)->SetAsFirstSibling();
    game.Frames(1);
    ExpectPlaced(a, {0, 50, 300, 100});

    first->SetActive(false);
    game.Frames(1);
    ExpectPlaced(a, {0, 0, 300, 100});

    a->GetComponent<LayoutElement>()->SetPreferredHeight(150);
    game.Frames(1);
    ExpectPlaced(a, {0, 0, 300, 150});

    // A text row sized by its text: the layout follows the text.
    GameObject* label = ui::MakeText(panel, "Label", {}, {10, 10}, 20, "one line");
    game.Frames(1);
    const float oneLine = PlaceOf(label).height;
    EXPECT_GT(oneLine, 0);
    label->GetComponent<Text>()->SetText("one line\nand another\nand a third");
    game.Frames(1);
    // Three lines need more than twice the height of one. The loose bound avoids depending on the
    // font's exact line height.
    EXPECT_GT(PlaceOf(label).height, 2 * oneLine);
}

} // namespace
