#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>
#include <vector>

namespace engine {
class GameObject;
class RectTransform;
class ScrollRect;
}

namespace sdk {

// The record of one cell of the recycling grid: its column, row and the item index it shows.
class JQScrollGridCell : public engine::Behaviour {
public:
    std::shared_ptr<engine::Component> CopyComponent() const override { return std::make_shared<JQScrollGridCell>(*this); }
    int x() const { return _x; }
    int y() const { return _y; }
    int index() const { return _index; }
    int objIndex() const { return _objIndex; }
    void UpdatePos(int x, int y, int index) {
        _x = x;
        _y = y;
        _index = index;
    }
    void SetObjIndex(int objIndex) { _objIndex = objIndex; }

private:
    int _x = 0, _y = 0, _index = 0, _objIndex = 0;
};

// A recycling vertical grid on a scroll view: a pool of (rows that fit + 1) x columns cells is moved
// from one edge to the other while scrolling, and each cell is filled by the page's listeners from the
// item at its index. The pool never shrinks; surplus cells are hidden.
class JQScrollGridVertical : public engine::Behaviour {
public:
    using CellAction = std::function<void(JQScrollGridCell&)>;

    // The cell template: an object of the page (hidden at set-up) whose live copies are the cells,
    // so a page may fill it before handing it over and every cell starts as it is.
    engine::Ref<engine::GameObject> tempCell;
    float bottom = 0;
    float spacing = 0;
    int cellCount = 0;
    float cellWidth = 0, cellHeight = 0;
    int row = 0, col = 1;
    std::vector<engine::Ref<engine::GameObject>> cellList;
    bool inited = false;

    // Returns an id for RemoveCellListener; refreshes every cell.
    int AddCellListener(CellAction action);
    void RemoveCellListener(int id);
    void SetCellCount(int count);
    void RefreshAllCells();
    int allRow() const { return col > 0 ? (cellCount + col - 1) / col : 0; }

    engine::RectTransform* Content() const;

private:
    bool Init();
    void CreateCells();
    void UpdateCell(engine::GameObject* cell);
    void OnValueChange();
    // Puts every pool cell on its row among the rows in view; with `update`, moved cells are filled.
    void PlaceCells(bool update);
    int FirstPoolRow() const;
    float RowCentre(int r) const;

    struct Listener { int id; CellAction action; };
    std::vector<Listener> onCellUpdateList_;
    int nextListenerId_ = 1;
    engine::Ref<engine::ScrollRect> scrollRect_;
    engine::Ref<engine::RectTransform> viewport_, content_;
};

} // namespace sdk
