/*
 * Checks a scrolling grid that shows long lists with a small pool of reused cells. Setting the
 * count sizes the content and builds the pool; scrolling then moves cells that left one edge to
 * the other and calls the listeners to fill them with their new item. The tests move the content
 * and raise the scroll event by hand, then compare cell positions and fill records with what the
 * viewport should show. Several odd sizes are used because rounding decides how many columns fit
 * and which rows are visible.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/testing/Harness.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIBuilder.h"
#include "sdk/core/JQScrollGridVertical.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

namespace {

using sdk::JQScrollGridVertical;

// A 600 x 800 list of 200 x 90 cells with 10 of spacing: 3 columns, 8 rows that fit.
JQScrollGridVertical* MakeGrid(float width = 600, float height = 800) {
    // The template lies under the page root and not under the list, far outside the view. Spacing
    // is added to the row height alone, so a cell takes 200 x 100 and three columns fill the 600
    // exactly.
    auto* root = engine::ui::MakeCanvasRoot("Page");
    auto* list = engine::ui::MakeRect(root, "List", {0, 0}, {width, height});
    list->AddComponent<engine::ScrollRect>();
    auto* grid = list->AddComponent<JQScrollGridVertical>();
    // The page's own row, filled before it is handed over, as the invite page does.
    grid->tempCell = engine::ui::MakeText(root, "Cell", {10000, 10000}, {200, 90}, 24, "row");
    grid->spacing = 10;
    return grid;
}

// Pooled cells that are not needed stay in the list inactive, so the list's size does not tell how
// many items are shown.
int ActiveCells(const JQScrollGridVertical& grid) {
    int active = 0;
    for (const auto& cell : grid.cellList)
        if (cell && cell->ActiveSelf()) ++active;
    return active;
}

TEST(JQScrollGridVertical, ThePoolHoldsOneRowMoreThanFitsWhateverTheCount) {
    engine::testing::Harness game;
    auto* grid = MakeGrid();
    grid->SetCellCount(1000);
    EXPECT_EQ(grid->col, 3);
    EXPECT_EQ(grid->row, 8);
    // Eight rows and one spare, times three columns. The spare row covers the moment when the top
    // and the bottom row are both partly visible.
    EXPECT_EQ(grid->cellList.size(), 27u);
    // 1000 / 3 is rounded up, so the last row holds a single item.
    EXPECT_EQ(grid->allRow(), 334);
    EXPECT_FLOAT_EQ(grid->Content()->GetRect().height, 334 * 100.0f);

    grid->SetCellCount(4);
    EXPECT_EQ(grid->cellList.size(), 27u) << "the pool never shrinks";
    EXPECT_EQ(ActiveCells(*grid), 4);
    // A negative count is taken as zero.
    grid->SetCellCount(-5);
    EXPECT_EQ(grid->cellCount, 0);
    EXPECT_EQ(ActiveCells(*grid), 0);
    EXPECT_FLOAT_EQ(grid->Content()->GetRect().height, 800.0f) << "never shorter than the viewport";
}

TEST(JQScrollGridVertical, AListenerAddedLaterFillsTheVisibleCellsAtOnce) {
    engine::testing::Harness game;
    auto* grid = MakeGrid();
    grid->SetCellCount(5);
    std::set<int> filled;
    // The cells already exist, so the listener has to be called for them at once; otherwise they
    // would stay unfilled until the next scroll.
    grid->AddCellListener([&](sdk::JQScrollGridCell& cell) { filled.insert(cell.index()); });
    EXPECT_EQ(filled, (std::set<int>{0, 1, 2, 3, 4}));

    EXPECT_FALSE(grid->tempCell->ActiveSelf()) << "the template is hidden";
    engine::GameObject* first = grid->cellList.front().Get();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->ActiveInHierarchy());
    EXPECT_EQ(first->Parent(), grid->Content()->GetGameObject());
    EXPECT_EQ(first->GetComponent<engine::Text>()->GetText(), "row") << "a cell starts as the template is";
    // Cells are placed by their centre: half of the 200 wide first column.
    EXPECT_FLOAT_EQ(dynamic_cast<engine::RectTransform*>(first->GetTransform())->AnchoredPosition().x, 100);
}

// At 120 wide not even one 200 wide cell fits, yet one column is kept, since zero columns would
// leave no way to divide items into rows.
TEST(JQScrollGridVertical, ANarrowViewportStillHasOneColumnAndScrollingMovesCellsToTheOtherEdge) {
    engine::testing::Harness game;
    auto* grid = MakeGrid(120, 300);
    grid->SetCellCount(50);
    EXPECT_EQ(grid->col, 1);
    EXPECT_EQ(grid->row, 3);
    ASSERT_EQ(grid->cellList.size(), 4u);
    std::set<int> shown;
    grid->AddCellListener([&](sdk::JQScrollGridCell& cell) { shown.insert(cell.index()); });
    // Forgets the fill made when the listener was added, so the set holds just what scrolling
    // causes.
    shown.clear();
    // Scroll down by two and a half cells: the two top cells move below the others.
    auto* content = grid->Content();
    // Raising the content by 250 with rows of 100 hides items 0 and 1. The view now spans rows 2
    // to 5, so those two cells take items 4 and 5.
    content->SetAnchoredPosition({content->AnchoredPosition().x, content->AnchoredPosition().y + 250});
    // Setting the position directly does not stand for a user's scroll, so the event is raised
    // here. The grid works from the content's position; the value passed plays no part.
    grid->GetComponent<engine::ScrollRect>()->onValueChanged.Invoke({0, 0});
    EXPECT_EQ(shown, (std::set<int>{4, 5}));
}

// Every item whose row reaches into the viewport is shown by exactly one active cell, at its own
// column and row, and that cell was last filled with that item.
void ExpectEveryVisibleItemOnceInOrder(JQScrollGridVertical& grid, const std::map<const void*, int>& filled,
                                       float top, float viewportHeight) {
    std::map<int, int> shownBy;
    for (const auto& ref : grid.cellList) {
        if (!ref || !ref->ActiveSelf()) continue;
        auto* record = ref->GetComponent<sdk::JQScrollGridCell>();
        ASSERT_NE(record, nullptr);
        const int index = record->index();
        ++shownBy[index];
        auto* rect = dynamic_cast<engine::RectTransform*>(ref->GetTransform());
        const engine::Vector2 p = rect->AnchoredPosition();
        // Column is the remainder and row the quotient of index by column count: with three
        // columns, item 4 is in column 1, row 1. The y is negative because rows run downwards.
        EXPECT_NEAR(p.x, grid.cellWidth * (static_cast<float>(index % grid.col) + 0.5f), 0.5f) << "item " << index;
        EXPECT_NEAR(p.y, -grid.cellHeight * (static_cast<float>(index / grid.col) + 0.5f), 0.5f) << "item " << index;
        // Keyed by the cell's address, so a cell that was moved without calling the listener shows
        // its old item here.
        auto it = filled.find(record);
        ASSERT_NE(it, filled.end()) << "item " << index << " never filled";
        EXPECT_EQ(it->second, index) << "the cell shows what it was last filled with";
    }
    // The small tolerance leaves out rows that merely touch an edge. With top 0, height 800 and
    // rows of 100, the last row is ceil(7.999) - 1 = 7, not 8.
    const int firstRow = static_cast<int>(std::floor(top / grid.cellHeight + 1e-3f));
    const int lastRow = static_cast<int>(std::ceil((top + viewportHeight) / grid.cellHeight - 1e-3f)) - 1;
    for (int r = std::max(0, firstRow); r <= std::min(lastRow, grid.allRow() - 1); ++r) {
        for (int c = 0; c < grid.col; ++c) {
            const int index = r * grid.col + c;
            // The last row may be partly filled: 100 items in three columns leave item 99 alone in
            // it.
            if (index >= grid.cellCount) break;
            EXPECT_EQ(shownBy[index], 1) << "item " << index << " at top " << top;
        }
    }
    // Also covers cells outside the viewport, such as the spare row, which must not repeat an
    // item.
    for (const auto& [index, times] : shownBy) EXPECT_EQ(times, 1) << "item " << index << " shown twice";
}

TEST(JQScrollGridVertical, EveryItemIsShownOnceInOrderForAnyCellSizeSpacingAndScroll) {
    // Widths 519.9 and 450.3 are exactly three cells of 173.3 and 150.1, where float division can
    // land just below 3 and lose a column.
    struct Case { engine::Vector2 cell; float spacing; float viewportWidth; };
    const engine::Vector2 cell173{173.3f, 91.1f}, cell150{150.1f, 70.3f}, cell200{200, 90};
    const Case cases[] = {
        {cell173, 0, 600}, {cell173, 33.3f, 600}, {cell173, 33.3f, 519.9f}, {cell150, 0, 600},
        {cell150, 33.3f, 600}, {cell150, 0, 450.3f}, {cell200, 0, 600}, {cell200, 33.3f, 600},
    };
    constexpr float viewportHeight = 800;
    constexpr int count = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "cell " << c.cell.x << " x " << c.cell.y << " spacing " << c.spacing
                                        << " width " << c.viewportWidth);
        engine::testing::Harness game;
        auto* grid = MakeGrid(c.viewportWidth, viewportHeight);
        // Replaces the template from MakeGrid before the first count is set, since the cell size
        // is taken from it when the pool is built.
        grid->tempCell = engine::ui::MakeText(grid->GetGameObject()->Parent(), "Cell", {10000, 10000}, c.cell, 24, "");
        grid->spacing = c.spacing;
        std::map<const void*, int> filled;
        // Added before the count, so the very first fill is recorded too.
        grid->AddCellListener([&](sdk::JQScrollGridCell& cell) { filled[&cell] = cell.index(); });
        grid->SetCellCount(count);
        EXPECT_EQ(grid->col, 3) << "a viewport of exactly three cells holds three";
        auto* content = grid->Content();
        auto* scroll = grid->GetComponent<engine::ScrollRect>();
        const float end = content->GetRect().height - viewportHeight;
        // Scroll distances are counted from where the content rests at the start.
        const float startY = content->AnchoredPosition().y;
        auto scrollTo = [&](float top) {
            content->SetAnchoredPosition({content->AnchoredPosition().x, startY + top});
            scroll->onValueChanged.Invoke({0, 0});
        };
        {
            SCOPED_TRACE("at the start");
            ExpectEveryVisibleItemOnceInOrder(*grid, filled, 0, viewportHeight);
        }
        // A drag: many small changes, down to the end and back.
        for (float top = 0; top <= end; top += 37.7f) scrollTo(top);
        scrollTo(end);
        {
            SCOPED_TRACE("at the end after a drag");
            ExpectEveryVisibleItemOnceInOrder(*grid, filled, end, viewportHeight);
        }
        for (float top = end; top >= 0; top -= 41.3f) scrollTo(top);
        scrollTo(end / 2);
        {
            SCOPED_TRACE("mid-way");
            ExpectEveryVisibleItemOnceInOrder(*grid, filled, end / 2, viewportHeight);
        }
        // A jump, as a fling or a scroll bar gives: from the start straight to the end and back.
        scrollTo(0);
        // Crosses many rows in one event, so the pool must be placed anew for the target position;
        // moving a single row per event would leave gaps.
        scrollTo(end);
        {
            SCOPED_TRACE("at the end after a jump");
            ExpectEveryVisibleItemOnceInOrder(*grid, filled, end, viewportHeight);
        }
        scrollTo(0);
        {
            SCOPED_TRACE("back at the start after a jump");
            ExpectEveryVisibleItemOnceInOrder(*grid, filled, 0, viewportHeight);
        }
    }
}

// A missing template logs an error and leaves the grid unbuilt, without locking it: the same call
// with the same count succeeds once the template is back.
TEST(JQScrollGridVertical, WithoutACellTemplateItStaysUnsetAndTriesAgainLater) {
    engine::testing::Harness game;
    testsupport::LogCapture log;
    auto* grid = MakeGrid();
    auto cell = grid->tempCell;
    grid->tempCell.Reset();
    grid->SetCellCount(10);
    EXPECT_FALSE(grid->inited);
    EXPECT_EQ(log.Count("tempCell不能为空！"), 1);
    grid->tempCell = cell;
    grid->SetCellCount(10);
    EXPECT_TRUE(grid->inited);
    // Ten items need just ten cells, although the viewport's full pool would be 27.
    EXPECT_EQ(grid->cellList.size(), 10u);
}

} // namespace
