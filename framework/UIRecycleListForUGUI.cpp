/*
 * Shows a long data list with a few child objects by tying each child's local position to a data
 * index. GetIndex and PositionOf convert between the two, so moving a child is what changes the
 * data it shows. UpdateCount sizes the content, orders and lays out the children from mCurIndex,
 * and then wraps them; afterwards scroll and scrollbar events call WrapContent, which shifts
 * children by whole spans and refreshes those that moved. The handler must be set before
 * UpdateCount, since without it children are placed but neither filled nor culled.
 */
#include "framework/UIRecycleListForUGUI.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace fw {
namespace {

float Along(engine::Vector3 v, bool horizontal) { return horizontal ? v.x : v.y; }

// Names compared as people read them: letters without regard to case first, then lower case
// before upper case, as the current culture's comparison orders them.
bool NameBefore(const std::string& a, const std::string& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const int la = std::tolower(static_cast<unsigned char>(a[i])), lb = std::tolower(static_cast<unsigned char>(b[i]));
        // Characters are compared one at a time, digits too, so Item10 comes before Item2.
        if (la != lb) return la < lb;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    // Reached only by names of equal length that differ at most in case: item comes before Item.
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return std::islower(static_cast<unsigned char>(a[i])) != 0;
    return false;
}

}  // namespace

bool UIRecycleListForUGUI::CacheScrollView() {
    if (mTrans && mScroll) return true;
    if (IsDestroyed()) return false;
    mTrans = GetTransform();
    engine::ScrollRect* scroll = GetGameObject()->GetComponentInParent<engine::ScrollRect>(true);
    mScroll = scroll;
    if (!scroll) return false;
    // Horizontal wins when the view scrolls both ways.
    mHorizontal = scroll->Horizontal();
    return scroll->Horizontal() || scroll->Vertical();
}

void UIRecycleListForUGUI::Start() {
    if (!CacheScrollView()) return;
    engine::ScrollRect* scroll = mScroll.Get();
    // The listeners hold a checked reference instead of this, so an event after destruction does
    // nothing. When one movement raises both events, the second pass has nothing more to move.
    engine::Ref<UIRecycleListForUGUI> self(this);
    scrollListener_ = scroll->onValueChanged.Add(self, [self](engine::Vector2) {
        if (auto* list = self.Get()) list->WrapContent();
    });
    engine::Scrollbar* bar = mHorizontal ? scroll->HorizontalScrollbar() : scroll->VerticalScrollbar();
    if (bar) {
        scrollbar_ = bar;
        scrollbarListener_ = bar->onValueChanged.Add(self, [self](float) {
            if (auto* list = self.Get()) list->WrapContent();
        });
    }
}

void UIRecycleListForUGUI::OnDestroy() {
    if (engine::ScrollRect* scroll = mScroll.Get(); scroll && scrollListener_) scroll->onValueChanged.Remove(scrollListener_);
    if (engine::Scrollbar* bar = scrollbar_.Get(); bar && scrollbarListener_) bar->onValueChanged.Remove(scrollbarListener_);
    scrollListener_ = scrollbarListener_ = 0;
    Dispose();
}

void UIRecycleListForUGUI::Dispose() {
    OnUpdateItemEvent = nullptr;
    mChildrens.clear();
    mCorners = {};
    mMaxIndex = 0;
    mCurIndex = 0;
}

// Inverse of PositionOf; rounding absorbs small position errors. In a vertical grid of 3 columns
// with 100 x 100 items, (200, -100) gives across 2 and down 1, so 2 + 1 * 3 = 5.
int UIRecycleListForUGUI::GetIndex(engine::Vector3 position) const {
    const int c = Columns();
    if (layoutType() == LayoutType::SingleColumn) {
        return mHorizontal ? engine::Mathf::RoundToInt(position.x / static_cast<float>(ItemWidth))
                           : -engine::Mathf::RoundToInt(position.y / static_cast<float>(ItemHeight));
    }
    const int across = engine::Mathf::RoundToInt(position.x / static_cast<float>(ItemWidth));
    const int down = engine::Mathf::RoundToInt(-position.y / static_cast<float>(ItemHeight));
    return mHorizontal ? down + across * c : across + down * c;
}

int UIRecycleListForUGUI::GetIndex(const engine::GameObject* item) const {
    return item ? GetIndex(item->GetTransform()->LocalPosition()) : 0;
}

engine::Vector3 UIRecycleListForUGUI::PositionOf(int index) const {
    const float w = static_cast<float>(ItemWidth), h = static_cast<float>(ItemHeight);
    if (layoutType() == LayoutType::SingleColumn)
        return mHorizontal ? engine::Vector3(static_cast<float>(index) * w, 0, 0) : engine::Vector3(0, -static_cast<float>(index) * h, 0);
    const int c = Columns();
    const int line = static_cast<int>(std::floor(static_cast<double>(index) / c));
    const int slot = index - line * c;
    return mHorizontal ? engine::Vector3(static_cast<float>(line) * w, -static_cast<float>(slot) * h, 0)
                       : engine::Vector3(static_cast<float>(slot) * w, -static_cast<float>(line) * h, 0);
}

void UIRecycleListForUGUI::UpdateItem(engine::GameObject* item) {
    if (!OnUpdateItemEvent || !item) return;
    const int index = GetIndex(item);
    // The handler also gets indexes outside the data, for instance when there are more children
    // than items, and must accept them. Culling comes after it, so a visibility the handler sets
    // on the item is overwritten.
    OnUpdateItemEvent(item, index);
    if (CullContent) item->SetActive(index >= 0 && index < mMaxIndex);
}

void UIRecycleListForUGUI::ResetChildPositions() {
    for (size_t i = 0; i < mChildrens.size(); ++i) {
        engine::GameObject* item = mChildrens[i].Get();
        if (!item) continue;
        item->GetTransform()->SetLocalPosition(PositionOf(static_cast<int>(i) + mCurIndex));
        UpdateItem(item);
    }
}

std::vector<engine::GameObject*> UIRecycleListForUGUI::ItemChildren() const {
    std::vector<engine::GameObject*> items;
    engine::Transform* own = GetTransform();
    for (int i = 0; i < own->ChildCount(); ++i) {
        engine::GameObject* child = own->GetChild(i)->GetGameObject();
        if (IgnoreInactive && !child->ActiveInHierarchy()) continue;
        items.push_back(child);
    }
    return items;
}

std::vector<engine::GameObject*> UIRecycleListForUGUI::OrderedChildren() const {
    std::vector<engine::GameObject*> items = ItemChildren();
    if (layoutType() == LayoutType::SingleColumn) {
        const bool horizontal = mHorizontal;
        // Vertical lists grow towards negative y, so the larger y comes first. The stable sort
        // keeps sibling order for children at the same spot, such as new ones that have not been
        // laid out.
        std::stable_sort(items.begin(), items.end(), [horizontal](engine::GameObject* a, engine::GameObject* b) {
            const float pa = Along(a->GetTransform()->LocalPosition(), horizontal);
            const float pb = Along(b->GetTransform()->LocalPosition(), horizontal);
            return horizontal ? pa < pb : pa > pb;
        });
    } else {
        std::stable_sort(items.begin(), items.end(),
                         [this](engine::GameObject* a, engine::GameObject* b) { return GetIndex(a) < GetIndex(b); });
    }
    return items;
}

void UIRecycleListForUGUI::UseItems(const std::vector<engine::GameObject*>& items) {
    mChildrens.assign(items.begin(), items.end());
    ResetChildPositions();
}

void UIRecycleListForUGUI::SortBasedOnScrollMovement() {
    if (!CacheScrollView()) return;
    UseItems(OrderedChildren());
}

void UIRecycleListForUGUI::SortAlphabetically() {
    if (!CacheScrollView()) return;
    std::vector<engine::GameObject*> items = ItemChildren();
    std::stable_sort(items.begin(), items.end(),
                     [](engine::GameObject* a, engine::GameObject* b) { return NameBefore(a->Name(), b->Name()); });
    UseItems(items);
}

int UIRecycleListForUGUI::CalculateInstantiateCount() {
    if (!CacheScrollView()) {
        engine::Log::Error("获取ScrollRect组件失败");
        return 0;
    }
    const engine::Rect r = mScroll->GetRectTransform()->GetRect();
    const float w = r.width, h = r.height;
    // An item size of 0 or less gives 0 instead of a division by zero. A vertical view 950 high
    // with 100-high items needs 10 + 2 = 12 children; with 3 columns it needs 3 * (10 + 1) = 33.
    auto ceilDiv = [](float a, int b) { return b > 0 ? engine::Mathf::CeilToInt(a / static_cast<float>(b)) : 0; };
    if (layoutType() == LayoutType::SingleColumn) return mHorizontal ? ceilDiv(w, ItemWidth) + 2 : ceilDiv(h, ItemHeight) + 2;
    const int c = Columns();
    return mHorizontal ? c * (ceilDiv(w, ItemWidth) + 1) : c * (ceilDiv(h, ItemHeight) + 1);
}

void UIRecycleListForUGUI::WrapContent() {
    if (!CacheScrollView()) return;
    const int s = mHorizontal ? ItemWidth : ItemHeight;
    if (s <= 0) {
        engine::Log::Error("Item宽高值不能小于0");
        return;
    }
    engine::ScrollRect* scroll = mScroll.Get();
    engine::RectTransform* viewport = scroll->ViewRect();
    engine::RectTransform* content = scroll->Content();
    if (!viewport || !content) return;
    mCorners = viewport->GetWorldCorners();
    for (auto& corner : mCorners) corner = viewport->InverseTransformPoint(corner);
    const engine::Vector3 centre = (mCorners[0] + mCorners[2]) * 0.5f;

    const int objects = static_cast<int>(mChildrens.size());
    const int lines = Lines(objects);
    // Children may lie half a span either side of the view's centre: 12 lines of 100 give 600, and
    // a full span of 1200.
    const float half = static_cast<float>(s) * static_cast<float>(lines) / 2;
    const float extent = half * 2;
    if (extent <= 0) return;
    // Adds up local positions from this object through the content to the viewport, which holds
    // only when each is the direct child of the next and unscaled.
    const float offset = -Along(centre, mHorizontal) + Along(content->LocalPosition(), mHorizontal) +
                         Along(GetTransform()->LocalPosition(), mHorizontal);
    for (const auto& ref : mChildrens) {
        engine::GameObject* item = ref.Get();
        if (!item) continue;
        engine::Transform* t = item->GetTransform();
        engine::Vector3 position = t->LocalPosition();
        float& coordinate = mHorizontal ? position.x : position.y;
        const float distance = coordinate + offset;
        if (distance >= -half && distance <= half) continue;
        // Whole spans at once: after a long jump the object lands in view, not one span further.
        const float spans = distance < -half ? std::ceil((-half - distance) / extent) : -std::ceil((distance - half) / extent);
        // With a half span of 600, a distance of 650 moves back one span to -550, and 3000 moves
        // back two to 600.
        coordinate += spans * extent;
        const int index = GetIndex(position);
        // The target is checked before anything moves, so at the ends of the data a child stays
        // where it is instead of showing an index that does not exist.
        if (index >= 0 && index < mMaxIndex) {
            t->SetLocalPosition(position);
            UpdateItem(item);
        }
    }
}

void UIRecycleListForUGUI::UpdateCount(int pItemCount, bool pResetPos) {
    const int previousMax = mMaxIndex;
    if (pResetPos) {
        mCurIndex = 0;
    } else {
        // Sets mHorizontal, which the ordering below depends on.
        CacheScrollView();
        const auto items = OrderedChildren();
        if (!items.empty()) {
            const int first = GetIndex(items.front());
            mCurIndex = first;
            // Keeps the distance to the end when the data shrinks: with first 8 and 20 items cut
            // to 18, it starts at 6. If first itself is gone, the last screenful is used: 20 items
            // and 12 children start at 8.
            if (first < pItemCount && pItemCount < previousMax) mCurIndex += pItemCount - previousMax;
            if (first >= pItemCount) mCurIndex = pItemCount - CalculateInstantiateCount();
            if (mCurIndex < 0) mCurIndex = 0;
        }
    }
    // Set before the layout, because UpdateItem culls and WrapContent limits against it.
    mMaxIndex = pItemCount;
    if (!CacheScrollView()) return;
    engine::RectTransform* content = mScroll->Content();
    if (content) {
        const int lines = Lines(mMaxIndex);
        engine::Vector2 size = content->SizeDelta();
        if (mHorizontal) size.x = static_cast<float>(lines) * static_cast<float>(ItemWidth);
        else size.y = static_cast<float>(lines) * static_cast<float>(ItemHeight);
        content->SetSizeDelta(size);
        if (pResetPos) content->SetAnchoredPosition({0, 0});
    }
    SortBasedOnScrollMovement();
    WrapContent();
}

void UIRecycleListForUGUI::MoveToIndex(int index) {
    if (index < 0 || index >= mMaxIndex || !CacheScrollView()) return;
    engine::RectTransform* content = mScroll->Content();
    if (!content) return;
    const int line = index / Columns();
    engine::Vector2 position = content->AnchoredPosition();
    if (mHorizontal) position.x = -static_cast<float>(line) * static_cast<float>(ItemWidth);
    else position.y = static_cast<float>(line) * static_cast<float>(ItemHeight);
    content->SetAnchoredPosition(position);
    WrapContent();
}

} // namespace fw
