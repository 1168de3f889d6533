/*
 * Tests a scrolling list that shows long data with a few item objects by moving those that leave
 * the view to the other end. Build sets up the scroll view, the list and its items, and a callback
 * records each object's name with the index it was told to show. Tests then set the data count,
 * scroll by moving the content directly, and run a frame in which the list moves its objects. The
 * last test does the same with a real drag and rendered rows.
 */
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/ControlBuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "framework/UIRecycleListForUGUI.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace engine;

// The cast is unchecked, so the object must have been made with a RectTransform, as the UI
// builders do.
RectTransform* RT(GameObject* o) { return static_cast<RectTransform*>(o->GetTransform()); }

// A vertical scroll view 400 x 600 whose content starts at the viewport's top (local y 300), with
// the list object at the content's top edge and `objects` item objects of 400 x 100.
class RecycleListTest : public ::testing::Test {
protected:
    // Has to be the first call in a test, since scroll and list are null until it has run.
    void Build(int objects, bool horizontal = false) {
        GameObject* canvas = ui::MakeCanvasRoot("Canvas");
        GameObject* view = ui::MakeScrollView(canvas, "View", {}, {400, 600}, !horizontal, horizontal, false);
        scroll = view->GetComponent<ScrollRect>();
        // The tests put the content at exact offsets; a clamped or elastic scroll view could pull
        // it back before the check.
        scroll->SetMovementType(ScrollRect::MovementType::Unrestricted);
        GameObject* holder = ui::MakeRect(scroll->Content()->GetGameObject(), "List", {}, {0, 0});
        // With anchors and pivot at the top centre, item positions count down from 0 at the
        // content's top edge: index i lies at y = -100 * i.
        RT(holder)->SetAnchorMin({0.5f, 1});
        RT(holder)->SetAnchorMax({0.5f, 1});
        RT(holder)->SetPivot({0.5f, 1});
        list = holder->AddComponent<fw::UIRecycleListForUGUI>();
        for (int i = 0; i < objects; ++i) ui::MakeRect(holder, "Item" + std::to_string(i), {0, -1000.0f - i}, {400, 100});
        list->OnUpdateItemEvent = [this](GameObject* item, int index) { updates.emplace_back(item->Name(), index); };
        game.Frames(1);
    }
    // Find passes over inactive objects, so this works only for items that are not culled.
    float Y(const std::string& item) const { return GameObject::Find("Canvas/View/Viewport/Content/List/" + item)->GetTransform()->LocalPosition().y; }
    // Moves the objects as if the list had been scrolled until the first one shows firstIndex:
    // Place(60) puts it at y = -6000. No callback runs, so the list can learn of the new start
    // only from the positions.
    void Place(int firstIndex) {
        for (size_t i = 0; i < list->mChildrens.size(); ++i)
            list->mChildrens[i]->GetTransform()->SetLocalPosition({0, -100.0f * static_cast<float>(firstIndex + static_cast<int>(i)), 0});
    }

    engine::testing::Harness game;
    ScrollRect* scroll = nullptr;
    fw::UIRecycleListForUGUI* list = nullptr;
    std::vector<std::pair<std::string, int>> updates;
};

TEST_F(RecycleListTest, AnObjectThatLeavesTheViewMovesOneSpanAndShowsItsNewIndex) {
    Build(8);
    EXPECT_EQ(list->CalculateInstantiateCount(), 8) << "600 / 100 + 2";
    list->UpdateCount(100, true);
    EXPECT_EQ(scroll->Content()->SizeDelta().y, 10000);
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(Y("Item" + std::to_string(i)), -100.0f * static_cast<float>(i));
    // Drops the calls made by the initial layout, so that only those caused by scrolling are
    // compared.
    updates.clear();

    // Scrolled up by 150: the first object is 450 above the viewport's centre, past the half span
    // of 400, and goes 800 down to show index 8.
    scroll->Content()->SetAnchoredPosition({0, 150});
    game.Frames(1);
    EXPECT_FLOAT_EQ(Y("Item0"), -800);
    // Item1 is 350 above the centre, still inside the half span of 400, so a single object moves.
    EXPECT_EQ(updates, (std::vector<std::pair<std::string, int>>{{"Item0", 8}}));
}

TEST_F(RecycleListTest, AtTheEndOfTheDataAnObjectStaysWhereItIs) {
    Build(8);
    list->UpdateCount(10, true);
    updates.clear();
    // The first three objects are now 700, 600 and 500 above the centre, all past 400, and would
    // become indices 8, 9 and 10. With ten entries the last valid index is 9, so Item2 stays put.
    // Item3, at exactly 400, is not past the limit.
    scroll->Content()->SetAnchoredPosition({0, 400});
    game.Frames(1);
    EXPECT_FLOAT_EQ(Y("Item0"), -800);
    EXPECT_FLOAT_EQ(Y("Item1"), -900);
    EXPECT_FLOAT_EQ(Y("Item2"), -200) << "index 10 is past the data";
    EXPECT_EQ(updates, (std::vector<std::pair<std::string, int>>{{"Item0", 8}, {"Item1", 9}}));
}

TEST_F(RecycleListTest, AShorterCountRestartsTheLayoutWithinTheData) {
    Build(8);
    list->UpdateCount(100, true);
    struct Case { int shownFirst; int newCount; int expectedFirst; };
    const Case cases[] = {
        {60, 50, 42},  // past the new end: the last screenful, 50 - 8
        {10, 20, 0},   // 10 + 20 - 100, raised to 0
        {2, 80, 0},    // fewer items: the start goes back by the 20 removed, here below 0
        {2, 120, 2},   // more items: the layout stays
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.newCount);
        // Restores the count of 100, from which each case's difference is measured.
        list->UpdateCount(100, true);
        Place(c.shownFirst);
        updates.clear();
        // With false the list works out its new start from where it stands. The second row gives
        // 10 - (100 - 20) = -70, which becomes 0.
        list->UpdateCount(c.newCount, false);
        EXPECT_EQ(list->mCurIndex, c.expectedFirst);
        // Guards the call to front() below.
        ASSERT_FALSE(updates.empty());
        EXPECT_EQ(updates.front().second, c.expectedFirst) << "relaid from the new start";
        EXPECT_EQ(list->mMaxIndex, c.newCount);
    }
}

TEST_F(RecycleListTest, ObjectsBeyondTheDataAreCulledOnlyWhenThereIsACallback) {
    Build(8);
    list->UpdateCount(3, true);
    // Find returns null for an inactive object, so this shows that exactly the first three items
    // stay active.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(GameObject::Find("Item" + std::to_string(i)) != nullptr, i < 3) << i;
    list->OnUpdateItemEvent = nullptr;
    // Five items were culled above; they are woken first so that the second update has something
    // it could cull.
    for (auto& item : list->mChildrens) item->SetActive(true);
    list->UpdateCount(3, true);
    for (auto& item : list->mChildrens) EXPECT_TRUE(item->ActiveSelf());
}

TEST_F(RecycleListTest, AGridPlacesIndicesInLinesAndMovesToALine) {
    Build(12);
    list->ColumnOrRowCount = 4;
    EXPECT_EQ(list->layoutType(), fw::UIRecycleListForUGUI::LayoutType::MultiColumn);
    // A grid needs one spare line where the single column has two spare items: 4 x 7 = 28.
    EXPECT_EQ(list->CalculateInstantiateCount(), 4 * (6 + 1));
    list->UpdateCount(40, true);
    EXPECT_EQ(scroll->Content()->SizeDelta().y, 1000) << "ten lines of 100";
    const Vector3 ninth = list->mChildrens[9]->GetTransform()->LocalPosition();
    EXPECT_FLOAT_EQ(ninth.x, 100);
    EXPECT_FLOAT_EQ(ninth.y, -200);
    EXPECT_EQ(list->GetIndex(ninth), 9);
    list->MoveToIndex(9);
    EXPECT_FLOAT_EQ(scroll->Content()->AnchoredPosition().y, 200);
    list->MoveToIndex(40);  // outside the data: ignored
    EXPECT_FLOAT_EQ(scroll->Content()->AnchoredPosition().y, 200);
}

TEST_F(RecycleListTest, GetIndexRoundsHalvesToEvenAlongEachLayout) {
    // No items are needed, because GetIndex works from the position it is handed.
    Build(0);
    struct Case { int columns; bool horizontal; Vector3 position; int index; };
    // 250 / 100 = 2.5 rounds to 2, while 3.5 rounds to 4 and 1.5 to 2. With three per line, (100,
    // -200) is column 1 and row 2: filled row by row that is 2 x 3 + 1 = 7, filled column by
    // column 1 x 3 + 2 = 5.
    const Case cases[] = {
        {1, false, {0, -250, 0}, 2}, {1, false, {0, -350, 0}, 4}, {1, true, {150, 0, 0}, 2},
        {3, false, {100, -200, 0}, 7}, {3, true, {100, -200, 0}, 5},
    };
    for (const auto& c : cases) {
        list->ColumnOrRowCount = c.columns;
        list->mHorizontal = c.horizontal;
        EXPECT_EQ(list->GetIndex(c.position), c.index);
    }
    // The cast picks the overload that takes an object; a null object counts as index 0.
    EXPECT_EQ(list->GetIndex(static_cast<const GameObject*>(nullptr)), 0);
}

TEST_F(RecycleListTest, ItemsSortByNameAsPeopleReadThem) {
    Build(0);
    for (const char* name : {"b", "A", "a", "C"}) ui::MakeRect(list->GetGameObject(), name, {}, {10, 10});
    list->UpdateCount(4, true);
    list->SortAlphabetically();
    std::vector<std::string> names;
    for (auto& item : list->mChildrens) names.push_back(item->Name());
    // Letters compare without case first, and lower case wins a tie. Plain byte order would give
    // A, C, a, b.
    EXPECT_EQ(names, (std::vector<std::string>{"a", "A", "b", "C"}));
    // Sorting also lays the items out again: "b" was created first, at y 0, and is now third.
    EXPECT_FLOAT_EQ(list->mChildrens[2]->GetTransform()->LocalPosition().y, -200);
}

TEST_F(RecycleListTest, ABadCellSizeOrAMissingScrollViewIsReported) {
    Build(4);
    testsupport::LogCapture log;
    list->ItemHeight = 0;
    list->WrapContent();
    EXPECT_EQ(log.Count("Item宽高值不能小于0"), 1);

    // This list has no scroll view above it, so it can neither measure a viewport nor lay anything
    // out.
    auto* loose = GameObject::Create<RectTransform>("Loose")->AddComponent<fw::UIRecycleListForUGUI>();
    EXPECT_EQ(loose->CalculateInstantiateCount(), 0);
    EXPECT_EQ(log.Count("获取ScrollRect组件失败"), 1);
    loose->UpdateCount(5, true);  // nothing to lay out
    loose->Dispose();
    // The update was refused as a whole, so even the count of 5 was not stored.
    EXPECT_EQ(loose->mMaxIndex, 0);
}

TEST(RecycleListLook, EightRowsShowAHundredItemsWhereverTheListIsScrolled) {
    engine::testing::HarnessOptions options;
    options.render = true;
    engine::testing::Harness game(options);
    GameObject* canvas = ui::MakeCanvasRoot("Canvas");
    GameObject* view = ui::MakeScrollView(canvas, "View", {}, {500, 600}, true, false, false);
    auto* scroll = view->GetComponent<ScrollRect>();
    GameObject* holder = ui::MakeRect(scroll->Content()->GetGameObject(), "List", {}, {0, 0});
    RT(holder)->SetAnchorMin({0.5f, 1});
    RT(holder)->SetAnchorMax({0.5f, 1});
    RT(holder)->SetPivot({0.5f, 1});
    auto* list = holder->AddComponent<fw::UIRecycleListForUGUI>();
    // The count follows from the viewport and cell size alone, so it can be asked for before any
    // row exists.
    const int count = list->CalculateInstantiateCount();
    for (int i = 0; i < count; ++i) {
        GameObject* row = ui::MakeButton(holder, "Row" + std::to_string(i), "", {}, {480, 90}, 30);
        // The pivot at the top edge makes a row's local y its top, which the visibility check
        // below relies on.
        RT(row)->SetPivot({0.5f, 1});
    }
    list->OnUpdateItemEvent = [](GameObject* item, int index) {
        item->GetTransform()->Find("Label")->GetGameObject()->GetComponent<Text>()->SetText("Item " + std::to_string(index + 1));
    };
    list->UpdateCount(100, true);
    game.Frames(1);
    game.Drag({360, 400}, {360, 1000}, 0.3f);  // a slow drag up of 600, then the finger lifts
    game.Step(2);
    if (const char* folder = std::getenv("MINIGAMES_KEEP_SHOTS")) game.Screenshot(std::string(folder) + "/recycle-list.png");
    // The rows in view show consecutive items, top to bottom.
    std::vector<int> shown;
    for (auto& ref : list->mChildrens) {
        GameObject* row = ref.Get();
        // The sum is the row's top edge in viewport coordinates, where the viewport reaches from
        // 300 down to -300.
        const float top = row->GetTransform()->LocalPosition().y + scroll->Content()->LocalPosition().y;
        // Only one end of the range is included, so rows spaced 100 apart put six tops inside the
        // 600-high viewport.
        if (top <= 300 && top > -300) {
            const std::string text = row->GetTransform()->Find("Label")->GetGameObject()->GetComponent<Text>()->GetText();
            // Skips the five characters of "Item " to leave the number.
            shown.push_back(std::stoi(text.substr(5)));
        }
    }
    ASSERT_GE(shown.size(), 6u);
    // After recycling, the order of mChildrens no longer matches the order on screen. Once sorted,
    // a gap or a repeated item shows up as a step other than 1.
    std::sort(shown.begin(), shown.end());
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_EQ(shown[i], shown[i - 1] + 1);
    EXPECT_GT(shown.front(), 5) << "the list was scrolled";
}

} // namespace
