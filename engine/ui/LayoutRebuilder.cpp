/*
 * Collects marked rectangles as a list of roots and lays each of them out in four passes: measure
 * widths, set widths, measure heights, set heights. That order matters because a height, such as
 * that of wrapped text, can depend on the width just set. The list, the hook and the nesting count
 * live in one shared state, renewed when the runtime's generation changes. Marking only queues a
 * root; the work happens in the render hook or when a caller forces it.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {
namespace {

// Pending roots are held by reference, so one destroyed before the frame is drawn drops out.
// `rebuilding` is a count rather than a flag, so a rebuild started inside another does not end the
// outer one's state early.
struct RebuilderState {
    std::uint64_t generation = 0;
    std::vector<Ref<RectTransform>> pending;
    int rebuilding = 0;
};

RebuilderState& State() {
    static RebuilderState state;
    return state;
}

// Before the renderer draws (its hooks use order 0 and up).
constexpr int kRenderOrder = -1000;

// Adds the hook once per runtime generation. Roots left from an earlier generation are thrown away
// with the old state.
void EnsureHook() {
    auto& s = State();
    if (s.generation == Runtime::Generation()) return;
    s = RebuilderState{};
    s.generation = Runtime::Generation();
    Runtime::AddHook(FramePhase::Render, &LayoutRebuilder::RebuildPending, kRenderOrder);
}

// Components that are not behaviours have no enabled state, so being alive is enough for them.
bool Usable(const Component* component) {
    if (!component || component->IsDestroyed()) return false;
    if (auto* behaviour = dynamic_cast<const Behaviour*>(component)) return behaviour->IsActiveAndEnabled();
    return true;
}

template <class T>
std::vector<T*> Components(const RectTransform* rect) {
    std::vector<T*> out;
    for (const auto& component : rect->GetGameObject()->Components())
        if (auto* t = dynamic_cast<T*>(component.get()); t && Usable(component.get())) out.push_back(t);
    return out;
}

bool ValidLayoutGroup(const RectTransform* parent) {
    return parent && !Components<ILayoutGroup>(parent).empty();
}

bool ValidController(const RectTransform* rect) { return rect && !Components<ILayoutController>(rect).empty(); }

// Null for a child with a plain Transform; both passes return at once on null, so such a child's
// subtree is skipped.
RectTransform* ChildRect(const RectTransform* rect, int i) { return dynamic_cast<RectTransform*>(rect->GetChild(i)); }

// Sizes bottom-up: children before parents, since a parent sums its children.
template <class Fn>
void PerformLayoutCalculation(RectTransform* rect, Fn&& action) {
    if (!rect || rect->IsDestroyed() || !rect->GetGameObject()->ActiveInHierarchy()) return;
    auto elements = Components<ILayoutElement>(rect);
    // Without layout elements or a group here, the subtree's controllers are layout roots of their own.
    if (elements.empty() && Components<ILayoutGroup>(rect).empty()) return;
    for (int i = 0; i < rect->ChildCount(); ++i) PerformLayoutCalculation(ChildRect(rect, i), action);
    for (ILayoutElement* element : elements) action(*element);
}

// Places top-down: a parent sizes its children, and the fitters on one rect size it first.
template <class Fn>
void PerformLayoutControl(RectTransform* rect, Fn&& action) {
    if (!rect || rect->IsDestroyed() || !rect->GetGameObject()->ActiveInHierarchy()) return;
    auto controllers = Components<ILayoutController>(rect);
    // The descent ends at a rectangle without controllers, so a group beneath it is reached only
    // as a root of its own.
    if (controllers.empty()) return;
    for (ILayoutController* c : controllers)
        if (dynamic_cast<ILayoutSelfController*>(c)) action(*c);
    for (ILayoutController* c : controllers)
        if (!dynamic_cast<ILayoutSelfController*>(c)) action(*c);
    for (int i = 0; i < rect->ChildCount(); ++i) PerformLayoutControl(ChildRect(rect, i), action);
}

int Depth(const Transform* t) {
    int depth = 0;
    for (const Transform* p = t ? t->Parent() : nullptr; p; p = p->Parent()) ++depth;
    return depth;
}

}  // namespace

bool LayoutRebuilder::IsRebuilding() { return State().rebuilding > 0; }

// Finds the root to queue for a change on `rect`. Safe to call repeatedly in a frame, as a root
// already waiting is not added again.
void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (!rect || rect->IsDestroyed() || !rect->GetGameObject()) return;
    EnsureHook();
    auto& s = State();
    if (s.rebuilding > 0) return;
    RectTransform* root = rect;
    // Climbs while the direct parent has a live layout group. With groups A over B over an image,
    // marking the image queues A; with a plain rectangle between A and B, the climb from the image
    // stops at B.
    for (;;) {
        auto* parent = dynamic_cast<RectTransform*>(root->Parent());
        if (!ValidLayoutGroup(parent)) break;
        root = parent;
    }
    // With no group above and no controller on the rectangle itself, there is nothing to lay out.
    if (root == rect && !ValidController(root)) return;
    for (const auto& p : s.pending)
        if (p.Get() == root) return;
    s.pending.emplace_back(root);
}

// Runs at once and leaves the pending list alone, so a root that was also marked is laid out again
// in the render phase.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* layoutRoot) {
    if (!layoutRoot || layoutRoot->IsDestroyed()) return;
    auto& s = State();
    ++s.rebuilding;
    PerformLayoutCalculation(layoutRoot, [](ILayoutElement& e) { e.CalculateLayoutInputHorizontal(); });
    PerformLayoutControl(layoutRoot, [](ILayoutController& c) { c.SetLayoutHorizontal(); });
    PerformLayoutCalculation(layoutRoot, [](ILayoutElement& e) { e.CalculateLayoutInputVertical(); });
    PerformLayoutControl(layoutRoot, [](ILayoutController& c) { c.SetLayoutVertical(); });
    --s.rebuilding;
}

void LayoutRebuilder::RebuildPending() {
    EnsureHook();
    // Has to come before the check for an empty list, since it may queue groups whose children
    // changed without a mark.
    LayoutGroup::UpdateChildrenSignatures(true);
    auto& s = State();
    if (s.pending.empty()) return;
    // The list is taken out whole and then cleared, because a moved-from vector is not guaranteed
    // to be empty.
    auto pending = std::move(s.pending);
    s.pending.clear();
    std::vector<RectTransform*> roots;
    for (const auto& ref : pending)
        if (RectTransform* rect = ref.Get()) roots.push_back(rect);
    // A root at depth 1 goes before one at depth 3, so an inner root is laid out after an outer
    // one may have resized it. Equal depths keep the order they were marked in.
    std::stable_sort(roots.begin(), roots.end(), [](const RectTransform* a, const RectTransform* b) { return Depth(a) < Depth(b); });
    for (RectTransform* root : roots) ForceRebuildLayoutImmediate(root);
    // Notes the sizes this rebuild produced without marking, or each layout would set off another
    // one in the next frame.
    LayoutGroup::UpdateChildrenSignatures(false);
}

} // namespace engine
