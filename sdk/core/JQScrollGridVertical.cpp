#include "sdk/core/JQScrollGridVertical.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Instantiate.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

namespace sdk {
namespace {

// Cell sizes and positions are floats that are rarely whole numbers (173.3 wide, 33.3 of spacing): a
// quotient that is meant to be whole comes out a hair above or below it. Indices are taken with this
// tolerance, never by the raw floor or ceiling of a float division.
constexpr float kTolerance = 1e-3f;

int Nearest(float value) { return static_cast<int>(std::lround(value)); }

engine::RectTransform* RectOf(engine::GameObject* object) {
    return object ? dynamic_cast<engine::RectTransform*>(object->GetTransform()) : nullptr;
}

void Stretch(engine::RectTransform* rect) {
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    rect->SetLocalScale({1, 1, 1});
}

} // namespace

engine::RectTransform* JQScrollGridVertical::Content() const { return content_.Get(); }

int JQScrollGridVertical::AddCellListener(CellAction action) {
    const int id = nextListenerId_++;
    onCellUpdateList_.push_back({id, std::move(action)});
    RefreshAllCells();
    return id;
}

void JQScrollGridVertical::RemoveCellListener(int id) {
    std::erase_if(onCellUpdateList_, [id](const Listener& l) { return l.id == id; });
}

bool JQScrollGridVertical::Init() {
    if (!tempCell) {
        engine::Log::Error("tempCell不能为空！");
        return false;
    }
    auto* scroll = GetComponent<engine::ScrollRect>();
    if (!scroll) {
        engine::Log::Error("JQScrollGridVertical: no scroll view on " + GetGameObject()->Name());
        return false;
    }
    inited = true;
    tempCell->SetActive(false);
    scrollRect_ = scroll;
    scroll->SetVertical(true);
    scroll->SetHorizontal(false);

    auto* viewportObject = engine::GameObject::Create<engine::RectTransform>("viewport", GetGameObject());
    auto* viewport = RectOf(viewportObject);
    Stretch(viewport);
    viewportObject->AddComponent<engine::Image>();
    viewportObject->AddComponent<engine::Mask>()->SetShowMaskGraphic(false);
    scroll->SetViewport(viewport);
    viewport_ = viewport;

    auto* contentObject = engine::GameObject::Create<engine::RectTransform>("content", viewportObject);
    auto* content = RectOf(contentObject);
    Stretch(content);
    scroll->SetContent(content);
    content_ = content;

    engine::Vector2 size{100, 100};
    if (auto* rect = RectOf(tempCell.Get())) size = rect->SizeDelta();
    cellWidth = std::max(1.0f, size.x);
    cellHeight = std::max(1.0f, size.y + spacing);
    const engine::Rect area = viewport->GetRect();
    col = std::max(1, static_cast<int>(std::floor(area.width / cellWidth + kTolerance)));
    row = std::max(0, static_cast<int>(std::ceil(area.height / cellHeight - kTolerance)));

    auto self = engine::Ref<JQScrollGridVertical>(this);
    scroll->onValueChanged.Add(self, [self](engine::Vector2) {
        if (auto* grid = self.Get()) grid->OnValueChange();
    });
    CreateCells();
    return true;
}

void JQScrollGridVertical::SetCellCount(int count) {
    cellCount = std::max(0, count);
    if (!inited && !Init()) return;
    auto* content = content_.Get();
    auto* viewport = viewport_.Get();
    if (!content || !viewport) return;
    const int rows = allRow();
    const float top = content->OffsetMax().y;
    const float height = viewport->GetRect().height;
    content->SetOffsetMin({content->OffsetMin().x,
                           std::min(top, top + height - (static_cast<float>(rows) * cellHeight + bottom))});
    CreateCells();
}

void JQScrollGridVertical::CreateCells() {
    auto* content = content_.Get();
    if (!content || !tempCell) return;
    for (int r = 0; r <= row; ++r) {
        for (int c = 0; c < col; ++c) {
            const int i = r * col + c;
            if (i >= cellCount || static_cast<int>(cellList.size()) > i) continue;
            engine::GameObject* cell = engine::Instantiate(tempCell.Get(), content, false);
            if (!cell) return;
            cell->SetActive(true);
            if (auto* rect = RectOf(cell)) {
                rect->SetAnchorMin({0, 1});
                rect->SetAnchorMax({0, 1});
                rect->SetLocalScale({1, 1, 1});
                rect->SetAnchoredPosition({cellWidth * 0.5f + cellWidth * static_cast<float>(c),
                                           -cellHeight * static_cast<float>(r) - cellHeight * 0.5f});
            }
            cell->AddComponent<JQScrollGridCell>()->SetObjIndex(i);
            cellList.push_back(cell);
        }
    }
    // A list that grows while scrolled: the new cells join the rows in view before they are filled.
    PlaceCells(false);
    RefreshAllCells();
}

float JQScrollGridVertical::RowCentre(int r) const { return -cellHeight * static_cast<float>(r) - cellHeight * 0.5f; }

int JQScrollGridVertical::FirstPoolRow() const {
    const auto* content = content_.Get();
    if (!content || cellHeight <= 0) return 0;
    // The first row whose lower edge is below the viewport's top edge; the pool then runs `row` rows
    // further, and at the end of the list it holds the last rows, the last one included.
    const float top = content->OffsetMax().y;
    int first = static_cast<int>(std::floor(top / cellHeight + kTolerance));
    const int last = std::max(0, allRow() - (row + 1));
    return std::clamp(first, 0, last);
}

void JQScrollGridVertical::PlaceCells(bool update) {
    const int poolRows = row + 1;
    const int first = FirstPoolRow();
    for (auto& ref : cellList) {
        auto* cell = ref.Get();
        auto* rect = RectOf(cell);
        auto* record = cell ? cell->GetComponent<JQScrollGridCell>() : nullptr;
        if (!rect || !record) continue;
        // A pool cell keeps its column and its slot among the pool's rows; its row is the one of the
        // rows in view that falls on its slot, however far the list jumped since the last change.
        const int slot = record->objIndex() / col;
        const int column = record->objIndex() % col;
        const int r = first + ((slot - first) % poolRows + poolRows) % poolRows;
        const engine::Vector2 target{cellWidth * 0.5f + cellWidth * static_cast<float>(column), RowCentre(r)};
        const engine::Vector2 p = rect->AnchoredPosition();
        if (Nearest(-(p.y + cellHeight * 0.5f) / cellHeight) == r && std::abs(p.x - target.x) < 0.5f) continue;
        rect->SetAnchoredPosition(target);
        if (update) UpdateCell(cell);
    }
}

void JQScrollGridVertical::RefreshAllCells() {
    for (auto& ref : cellList)
        if (auto* cell = ref.Get()) UpdateCell(cell);
}

void JQScrollGridVertical::UpdateCell(engine::GameObject* cell) {
    auto* rect = RectOf(cell);
    auto* record = cell->GetComponent<JQScrollGridCell>();
    if (!rect || !record) return;
    const engine::Vector2 p = rect->AnchoredPosition();
    const int x = std::max(0, Nearest((p.x - cellWidth * 0.5f) / cellWidth));
    const int y = std::abs(Nearest((p.y + cellHeight * 0.5f) / cellHeight));
    const int index = col * y + x;
    record->UpdatePos(x, y, index);
    if (index < cellCount && y < allRow()) {
        if (!cell->ActiveSelf()) cell->SetActive(true);
        // A copy: a listener may add or remove listeners.
        auto listeners = onCellUpdateList_;
        for (auto& listener : listeners)
            if (listener.action) listener.action(*record);
    } else {
        cell->SetActive(false);
    }
}

void JQScrollGridVertical::OnValueChange() {
    // The position itself is not used: the rows in view follow from the content's top offset.
    PlaceCells(true);
}

} // namespace sdk
