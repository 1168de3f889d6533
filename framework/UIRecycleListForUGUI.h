#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/ScrollRect.h"
#include "framework/IComponent.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace fw {

// A long list or grid of data items in a scroll view, shown by a few item objects (its children)
// that move to the other side as the content scrolls and are told which data index they now show.
// It sits on an object inside the scroll view's content; the owner creates
// CalculateInstantiateCount() children, sets OnUpdateItemEvent and calls UpdateCount. Item positions
// are local to this object: index k of a line lies at x = k * ItemWidth (horizontal) or
// y = -k * ItemHeight (vertical); a grid fills ColumnOrRowCount slots per line.
class UIRecycleListForUGUI : public IComponent {
public:
    enum class LayoutType { SingleColumn = 0, MultiColumn = 1 };

    std::int32_t ColumnOrRowCount = 1;
    std::int32_t ItemWidth = 100;
    std::int32_t ItemHeight = 100;
    bool CullContent = true;
    bool IgnoreInactive = false;
    std::function<void(engine::GameObject* item, int dataIndex)> OnUpdateItemEvent;

    LayoutType layoutType() const { return ColumnOrRowCount > 1 ? LayoutType::MultiColumn : LayoutType::SingleColumn; }

    // Sets the number of data items and relays the item objects; with `pResetPos` from the first
    // item, the content scrolled back to its start.
    void UpdateCount(int pItemCount, bool pResetPos);
    // Scrolls so that the line of `index` is at the start; nothing for an index outside the data.
    void MoveToIndex(int index);
    // How many item objects fill the scroll view plus a margin; 0 (logged) without a scroll view.
    int CalculateInstantiateCount();
    // Orders the item objects by name and relays them from the current first index.
    void SortAlphabetically();
    void Dispose() override;
    int GetIndex(engine::Vector3 position) const;
    int GetIndex(const engine::GameObject* item) const;
    // Moves the item objects that left the view to the other side (the scroll view calls it).
    void WrapContent();

    // State, readable for tests and tools.
    engine::Ref<engine::ScrollRect> mScroll;
    bool mHorizontal = false;
    std::vector<engine::Ref<engine::GameObject>> mChildrens;
    std::array<engine::Vector3, 4> mCorners{};
    int mMaxIndex = 0;
    int mCurIndex = 0;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool CacheScrollView();
    int Columns() const { return ColumnOrRowCount > 1 ? ColumnOrRowCount : 1; }
    // How many lines `count` items fill (a single column has one item a line).
    int Lines(int count) const { return (count + Columns() - 1) / Columns(); }
    engine::Vector3 PositionOf(int index) const;
    void UpdateItem(engine::GameObject* item);
    void ResetChildPositions();
    // The children that take part (active ones only with IgnoreInactive), in sibling order.
    std::vector<engine::GameObject*> ItemChildren() const;
    // The children in layout order (without relaying them).
    std::vector<engine::GameObject*> OrderedChildren() const;
    // Makes `items` the item objects in this order and relays them from the current first index.
    void UseItems(const std::vector<engine::GameObject*>& items);
    void SortBasedOnScrollMovement();

    engine::Ref<engine::Transform> mTrans;
    int scrollListener_ = 0;
    int scrollbarListener_ = 0;
    engine::Ref<engine::Scrollbar> scrollbar_;
};

} // namespace fw
