#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateRegistration.h"
#include "engine/testing/Harness.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIBuilder.h"
#include "sdk/core/JQScrollGridVertical.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using sdk::JQScrollGridVertical;

engine::TemplateRegistration cellTemplate("Tests/Grid/Cell", [] {
    return engine::ui::MakeText(nullptr, "Cell", {0, 0}, {200, 90}, 24, "");
});

// A 600 x 800 list of 200 x 90 cells with 10 of spacing: 3 columns, 8 rows that fit.
JQScrollGridVertical* MakeGrid(float width = 600, float height = 800) {
    auto* root = engine::ui::MakeCanvasRoot("Page");
    auto* list = engine::ui::MakeRect(root, "List", {0, 0}, {width, height});
    list->AddComponent<engine::ScrollRect>();
    auto* grid = list->AddComponent<JQScrollGridVertical>();
    grid->tempCell = engine::Resources::Load<engine::GameObjectTemplate>("Tests/Grid/Cell");
    grid->spacing = 10;
    return grid;
}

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
    EXPECT_EQ(grid->cellList.size(), 27u);
    EXPECT_EQ(grid->allRow(), 334);
    EXPECT_FLOAT_EQ(grid->Content()->GetRect().height, 334 * 100.0f);

    grid->SetCellCount(4);
    EXPECT_EQ(grid->cellList.size(), 27u) << "the pool never shrinks";
    EXPECT_EQ(ActiveCells(*grid), 4);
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
    grid->AddCellListener([&](sdk::JQScrollGridCell& cell) { filled.insert(cell.index()); });
    EXPECT_EQ(filled, (std::set<int>{0, 1, 2, 3, 4}));
}

TEST(JQScrollGridVertical, ANarrowViewportStillHasOneColumnAndScrollingMovesCellsToTheOtherEdge) {
    engine::testing::Harness game;
    auto* grid = MakeGrid(120, 300);
    grid->SetCellCount(50);
    EXPECT_EQ(grid->col, 1);
    EXPECT_EQ(grid->row, 3);
    ASSERT_EQ(grid->cellList.size(), 4u);
    std::set<int> shown;
    grid->AddCellListener([&](sdk::JQScrollGridCell& cell) { shown.insert(cell.index()); });
    shown.clear();
    // Scroll down by two and a half cells: the two top cells move below the others.
    auto* content = grid->Content();
    content->SetAnchoredPosition({content->AnchoredPosition().x, content->AnchoredPosition().y + 250});
    grid->GetComponent<engine::ScrollRect>()->onValueChanged.Invoke({0, 0});
    EXPECT_EQ(shown, (std::set<int>{4, 5}));
}

TEST(JQScrollGridVertical, WithoutACellTemplateItStaysUnsetAndTriesAgainLater) {
    engine::testing::Harness game;
    testsupport::LogCapture log;
    auto* grid = MakeGrid();
    auto cell = grid->tempCell;
    grid->tempCell.reset();
    grid->SetCellCount(10);
    EXPECT_FALSE(grid->inited);
    EXPECT_EQ(log.Count("tempCell不能为空！"), 1);
    grid->tempCell = cell;
    grid->SetCellCount(10);
    EXPECT_TRUE(grid->inited);
    EXPECT_EQ(grid->cellList.size(), 10u);
}

} // namespace
