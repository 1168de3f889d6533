/*
 * Gathers the children a layout group places, keeps the totals it reports per axis, and offers
 * subclasses the arithmetic to align and place those children. CalculateLayoutInputHorizontal
 * fills the child list, so it has to run before anything that reads that list in a rebuild.
 * Enabled groups also sit in one shared list, through which the rebuilder compares a hash of each
 * active group's children with the last one noted. That is how a change to a child that marked
 * nothing itself still leads to a new layout.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

std::vector<Ref<LayoutGroup>>& EnabledGroups() {
    static std::vector<Ref<LayoutGroup>> groups;
    return groups;
}

// One live ignorer answering true is enough to leave the object out; a disabled one has no say, so
// the loop moves on to the next component.
bool IgnoredByLayout(const GameObject* object) {
    for (const auto& component : object->Components()) {
        if (component->IsDestroyed()) continue;
        auto* ignorer = dynamic_cast<const ILayoutIgnorer*>(component.get());
        if (!ignorer) continue;
        if (auto* behaviour = dynamic_cast<const Behaviour*>(component.get()); behaviour && !behaviour->IsActiveAndEnabled())
            continue;
        if (ignorer->IgnoreLayout()) return true;
    }
    return false;
}

// The result depends on the order of the calls, so two children swapping places changes the hash
// as well.
void Mix(std::uint64_t& hash, std::uint64_t value) {
    hash ^= value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
}

std::uint64_t Bits(float f) {
    std::uint32_t u = 0;
    static_assert(sizeof(u) == sizeof(f));
    std::memcpy(&u, &f, sizeof(u));
    return u;
}

}  // namespace

// Rebuilt from scratch on each call, because the list holds raw pointers. Children with a plain
// Transform, or not active in the hierarchy, are left out.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    rectChildren_.clear();
    RectTransform* self = GetRectTransform();
    if (!self) return;
    for (int i = 0; i < self->ChildCount(); ++i) {
        auto* child = dynamic_cast<RectTransform*>(self->GetChild(i));
        if (!child || !child->GetGameObject()->ActiveInHierarchy()) continue;
        if (IgnoredByLayout(child->GetGameObject())) continue;
        rectChildren_.push_back(child);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    totalMinSize_[axis] = totalMin;
    totalPreferredSize_[axis] = totalPreferred;
    totalFlexibleSize_[axis] = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    return axis == 0 ? HorizontalFactor(childAlignment_) : VerticalFactor(childAlignment_);
}

// With width 200, 10 of padding on each side and children needing 100, the surplus is 80: left
// alignment starts at 10, centre at 50, right at 90. When the children do not fit, the surplus is
// negative, and centre or right alignment starts them before the padding.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float requiredSpace =
        requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    const Rect rect = GetRectTransform()->GetRect();
    const float available = axis == 0 ? rect.width : rect.height;
    const float surplus = available - requiredSpace;
    return static_cast<float>(axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

// Moves the child only: its present size delta on the axis is handed back as its size.
void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos) const {
    if (!rect) return;
    const float size = axis == 0 ? rect->SizeDelta().x : rect->SizeDelta().y;
    SetChildAlongAxis(rect, axis, pos, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size) const {
    if (!rect) return;
    rect->SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

// Looks at the direct parent object alone; an enabled group further up does not count.
bool LayoutGroup::IsRootLayoutGroup() const {
    GameObject* parent = GetGameObject()->Parent();
    if (!parent) return true;
    for (const auto& component : parent->Components()) {
        if (component->IsDestroyed()) continue;
        if (auto* group = dynamic_cast<LayoutGroup*>(component.get()); group && group->IsActiveAndEnabled()) return false;
    }
    return true;
}

void LayoutGroup::SetDirty() {
    if (!IsActive()) return;
    LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform());
}

void LayoutGroup::OnEnable() {
    auto& groups = EnabledGroups();
    // Removing itself before being added keeps one entry per group, and dead references are swept
    // out on the way.
    std::erase_if(groups, [this](const Ref<LayoutGroup>& g) { return !g || g.Get() == this; });
    groups.emplace_back(this);
    // Even a group without children hashes to 1, so the 0 makes the next comparison find a change.
    childrenSignature_ = 0;
    SetDirty();
}

void LayoutGroup::OnDisable() {
    std::erase_if(EnabledGroups(), [this](const Ref<LayoutGroup>& g) { return !g || g.Get() == this; });
    // Marks directly, since SetDirty does nothing for an inactive group and the layouts above must
    // still close the gap.
    LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform());
}

// A nested group skips the mark, as its parent group's layout hands out its size and that rebuild
// goes on into it.
void LayoutGroup::OnRectTransformDimensionsChange() {
    if (IsRootLayoutGroup()) SetDirty();
}

// Covers identity, order, active flag and size, but not position, so moving a child by hand does
// not count as a change.
std::uint64_t LayoutGroup::ChildrenSignature() const {
    std::uint64_t hash = 1;
    const RectTransform* self = GetRectTransform();
    if (!self) return hash;
    for (int i = 0; i < self->ChildCount(); ++i) {
        const Transform* child = self->GetChild(i);
        Mix(hash, static_cast<std::uint64_t>(child->GetGameObject()->GetInstanceID()));
        Mix(hash, child->GetGameObject()->ActiveSelf() ? 1 : 2);
        if (auto* rect = dynamic_cast<const RectTransform*>(child)) {
            Mix(hash, Bits(rect->SizeDelta().x));
            Mix(hash, Bits(rect->SizeDelta().y));
        }
    }
    return hash;
}

void LayoutGroup::UpdateChildrenSignatures(bool markChanged) {
    // Works on a copy, so the loop does not depend on the shared list staying unchanged while
    // groups are marked.
    auto groups = EnabledGroups();
    for (const auto& ref : groups) {
        LayoutGroup* group = ref.Get();
        if (!group || !group->IsActive()) continue;
        const std::uint64_t signature = group->ChildrenSignature();
        if (signature != group->childrenSignature_) {
            // Noted even without marking: after a rebuild this takes in the sizes just written,
            // which would otherwise look like changes in the next frame.
            group->childrenSignature_ = signature;
            if (markChanged) group->SetDirty();
        }
    }
}

} // namespace engine
