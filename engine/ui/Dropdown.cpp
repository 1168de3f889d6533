/*
 * Keeps a list of options and the chosen index, shows the choice in the caption and, while open,
 * turns the hidden template into a live list. Set clamps the index, refreshes the caption and
 * raises onValueChanged when asked. Show lays a blocker under the list, resizes the content and
 * copies the model row per option; a tapped row comes back through OnSelectItem, which sets the
 * value and closes. Show alters the template in place and records its old sizes, so Hide must undo
 * one opening before the next, and expanded_ keeps the two paired.
 */
#include "engine/ui/Dropdown.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace engine {
namespace {

// Null for a null object and for one placed by a plain Transform.
RectTransform* RT(GameObject* o) { return o ? dynamic_cast<RectTransform*>(o->GetTransform()) : nullptr; }

// Where `part` lies in `row`, as child indices from the row down (empty for the row itself); none
// for a part outside the row.
std::optional<std::vector<int>> PathBelow(GameObject* row, GameObject* part) {
    // The climb meets the innermost index first, so each goes to the front: a part that is child 0
    // of the row's child 2 gives {2, 0}.
    std::vector<int> path;
    for (GameObject* o = part; o != row; o = o->Parent()) {
        // Reaching a root before the row means the part lies elsewhere.
        if (!o || !o->Parent()) return std::nullopt;
        path.insert(path.begin(), o->GetTransform()->GetSiblingIndex());
    }
    return path;
}

// Finds in a copied row the counterpart of a model part by its path, so the copy must keep the
// model's child order. Once a step gives null, so does the result.
GameObject* Follow(GameObject* row, const std::vector<int>& path) {
    Transform* t = row->GetTransform();
    for (int index : path) t = t ? t->GetChild(index) : nullptr;
    return t ? t->GetGameObject() : nullptr;
}

// Mirrors the rectangle about its parent's horizontal middle line. Anchors at y 0, pivot y 1 and
// offset 2 become anchors at 1, pivot 0 and offset -2: a list hanging from the bottom edge now
// stands on the top one. A second call restores the first state, which Hide relies on.
void FlipVertically(RectTransform* rt) {
    const Vector2 min = rt->AnchorMin(), max = rt->AnchorMax();
    rt->SetAnchorMin({min.x, 1 - max.y});
    rt->SetAnchorMax({max.x, 1 - min.y});
    rt->SetPivot({rt->Pivot().x, 1 - rt->Pivot().y});
    rt->SetAnchoredPosition({rt->AnchoredPosition().x, -rt->AnchoredPosition().y});
}

}  // namespace

std::shared_ptr<Component> Dropdown::CopyComponent() const {
    auto copy = std::make_shared<Dropdown>(*this);
    // The open state belongs to the original: with its rows and blocker still listed, closing the
    // copy would destroy them.
    copy->expanded_ = copy->flipped_ = false;
    copy->blocker_ = nullptr;
    copy->rows_.clear();
    copy->content_ = nullptr;
    return copy;
}

// The rows, blocker and content are left out because CopyComponent has already emptied them.
void Dropdown::RemapReferences(const CopyMap& map) {
    Selectable::RemapReferences(map);
    map.Remap(template_);
    map.Remap(captionText_);
    map.Remap(captionImage_);
    map.Remap(itemText_);
    map.Remap(itemImage_);
    onValueChanged.RemapForCopy(map);
}

void Dropdown::SetTemplate(RectTransform* list) {
    template_ = list;
    if (list) {
        list->GetGameObject()->SetActive(false);
        templateSize_ = list->SizeDelta();
    }
}

void Dropdown::SetCaptionText(Text* text) {
    captionText_ = text;
    RefreshShownValue();
}

void Dropdown::SetCaptionImage(Image* image) {
    captionImage_ = image;
    RefreshShownValue();
}

void Dropdown::SetOptions(std::vector<OptionData> options) {
    options_ = std::move(options);
    // The index survives if it still fits and is clamped silently if not: index 4 with three new
    // options becomes 2.
    Set(value_, false);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) options_.push_back({t, nullptr});
    Set(value_, false);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& options) {
    options_.insert(options_.end(), options.begin(), options.end());
    Set(value_, false);
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options_.clear();
    // Set directly, since Set on an empty list would keep the old index instead of returning to 0.
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::Set(int value, bool sendCallback) {
    const int count = static_cast<int>(options_.size());
    const int clamped = count == 0 ? -1 : std::clamp(value, 0, count - 1);
    // An empty list keeps the asked value for when options arrive, and shows nothing.
    if (count == 0) {
        // Asked for 3 while empty, the dropdown shows option 3 once five options arrive; with only
        // two, the clamp makes it 1.
        value_ = std::max(0, value);
        RefreshShownValue();
        return;
    }
    if (clamped == value_) {
        // The index is the same, but the option behind it may have been replaced, so the caption
        // is drawn again without an event.
        RefreshShownValue();
        return;
    }
    value_ = clamped;
    RefreshShownValue();
    // Last, so that a handler reads the new value and caption, and a value it sets itself is not
    // overwritten here.
    if (sendCallback) onValueChanged.Invoke(value_);
}

void Dropdown::RefreshShownValue() {
    // An index outside the options falls back to a blank option, which clears the caption.
    const bool has = value_ >= 0 && value_ < static_cast<int>(options_.size());
    const OptionData none;
    const OptionData& option = has ? options_[static_cast<size_t>(value_)] : none;
    if (Text* caption = captionText_.Get()) caption->SetText(option.text);
    if (Image* image = captionImage_.Get()) {
        image->SetSprite(option.image);
        image->SetEnabled(option.image != nullptr);
    }
}

void Dropdown::OnEnable() {
    Selectable::OnEnable();
    if (RectTransform* list = template_.Get()) list->GetGameObject()->SetActive(false);
    RefreshShownValue();
}

void Dropdown::OnDisable() {
    // The blocker hangs under the root canvas, not under this object, so without this it would
    // stay behind and go on covering the screen.
    Hide();
    Selectable::OnDisable();
}

// Climbs from the item text, or from the item image when there is no text, to the nearest toggle.
// The search must also work while the template is hidden.
Toggle* Dropdown::ModelRow() const {
    Text* text = itemText_.Get();
    Graphic* anchor = text ? static_cast<Graphic*>(text) : static_cast<Graphic*>(itemImage_.Get());
    if (!anchor) return nullptr;
    return anchor->GetGameObject()->GetComponentInParent<Toggle>(true);
}

void Dropdown::Show() {
    // Opening twice would record the enlarged content as its original size and lose the first set
    // of rows.
    if (!IsActive() || !IsInteractable() || expanded_) return;
    RectTransform* list = template_.Get();
    Toggle* model = ModelRow();
    if (!list || !model || !model->GetGameObject()->GetTransform()->IsChildOf(list)) {
        Log::Error("Dropdown " + GetGameObject()->Name() + ": the template needs a row with a toggle and the item text");
        return;
    }
    auto* content = dynamic_cast<RectTransform*>(model->GetTransform()->Parent());
    Canvas* rootCanvas = nullptr;
    // The climb goes on to the top, so the outermost enabled canvas decides the root.
    for (GameObject* o = GetGameObject(); o; o = o->Parent())
        for (auto* c : o->GetComponents<Canvas>())
            if (c->Enabled()) rootCanvas = c->RootCanvas();
    if (!content || !rootCanvas) return;
    expanded_ = true;
    // The callbacks below hold this reference instead of a plain pointer, so they do nothing once
    // the dropdown is gone.
    Ref<Dropdown> self(this);

    // The blocker: all of the screen just below the list, so a tap beside the list closes it.
    GameObject* blocker = GameObject::Create<RectTransform>("Blocker", rootCanvas->GetGameObject());
    blocker->SetLayer(GetGameObject()->Layer());
    RectTransform* blockerRect = RT(blocker);
    // Anchors at opposite corners with no extra size stretch the blocker over the whole root
    // canvas.
    blockerRect->SetAnchorMin({0, 0});
    blockerRect->SetAnchorMax({1, 1});
    blockerRect->SetSizeDelta({0, 0});
    auto* blockerCanvas = blocker->AddComponent<Canvas>();
    blockerCanvas->SetOverrideSorting(true);
    blockerCanvas->SetSortingOrder(kListSortingOrder - 1);
    // Invisible, yet still a graphic for pointers to hit, which the button needs.
    blocker->AddComponent<Image>()->SetColor(Color::clear());
    blocker->AddComponent<Button>()->onClick.Add(self, [self] {
        if (Dropdown* d = self.Get()) d->Hide();
    });
    blocker_ = blocker;

    GameObject* listObject = list->GetGameObject();
    auto* listCanvas = listObject->GetComponent<Canvas>();
    // The canvas added at the first opening stays on the template and is reused by later ones.
    if (!listCanvas) listCanvas = listObject->AddComponent<Canvas>();
    listCanvas->SetOverrideSorting(true);
    listCanvas->SetSortingOrder(kListSortingOrder);
    templateSize_ = list->SizeDelta();
    listObject->SetActive(true);
    model->GetGameObject()->SetActive(false);

    // One copy of the model row per option, stacked from the top of the content.
    auto* group = content->GetGameObject()->GetComponent<ToggleGroup>();
    if (!group) group = content->GetGameObject()->AddComponent<ToggleGroup>();
    group->SetAllowSwitchOff(true);
    RectTransform* modelRect = model->GetRectTransform();
    const Rect contentRect = content->GetRect();
    const float modelY = modelRect->LocalPosition().y;
    const float rowHeight = modelRect->GetRect().height;
    // The gaps above and below the model row are kept around the stack. With content from -14 to
    // 14 and a row from -10 to 10 both are 4; three options then need 4 + 60 + 4 = 68, so the
    // content grows by 40.
    const float topSpace = contentRect.yMax() - (modelY + modelRect->GetRect().yMax());
    const float bottomSpace = (modelY + modelRect->GetRect().yMin()) - contentRect.yMin();
    const int count = static_cast<int>(options_.size());
    content_ = content;
    contentSize_ = content->SizeDelta();
    // The content takes the rows with the model's margins above and below, and the rows hang from
    // its bottom edge, so that they stay put whichever way the content grows.
    content->SetSizeDelta({content->SizeDelta().x,
                           content->SizeDelta().y + (topSpace + rowHeight * static_cast<float>(count) + bottomSpace) -
                               contentRect.height});
    // The rows are live copies of the model row, which is hidden while the list is open.
    GameObject* modelObject = model->GetGameObject();
    Text* itemText = itemText_.Get();
    Image* itemImage = itemImage_.Get();
    // The item references point into the model, so each copy's own parts are found by these paths.
    const auto textPath = itemText ? PathBelow(modelObject, itemText->GetGameObject()) : std::nullopt;
    const auto imagePath = itemImage ? PathBelow(modelObject, itemImage->GetGameObject()) : std::nullopt;
    for (int i = 0; i < count; ++i) {
        const OptionData& option = options_[static_cast<size_t>(i)];
        GameObject* row = Instantiate(modelObject, content, false);
        if (!row) break;  // logged: a part of the row cannot be copied
        row->SetName("Item " + std::to_string(i) + ": " + option.text);
        RectTransform* rowRect = RT(row);
        rowRect->SetAnchorMin({rowRect->AnchorMin().x, 0});
        rowRect->SetAnchorMax({rowRect->AnchorMax().x, 0});
        // With both vertical anchors on the bottom edge the size delta is the full height, so it
        // must be given outright.
        rowRect->SetSizeDelta({rowRect->SizeDelta().x, rowHeight});
        // The first option gets the highest place: with three rows of 20, a bottom gap of 4 and
        // pivot 0.5, the pivots lie at 54, 34 and 14.
        rowRect->SetAnchoredPosition({rowRect->AnchoredPosition().x,
                                      bottomSpace + rowHeight * static_cast<float>(count - 1 - i) + rowHeight * rowRect->Pivot().y});
        if (GameObject* o = textPath ? Follow(row, *textPath) : nullptr)
            if (auto* text = o->GetComponent<Text>()) text->SetText(option.text);
        if (GameObject* o = imagePath ? Follow(row, *imagePath) : nullptr)
            if (auto* image = o->GetComponent<Image>()) {
                image->SetSprite(option.image);
                image->SetEnabled(option.image != nullptr);
            }
        if (auto* toggle = row->GetComponent<Toggle>()) {
            toggle->SetToggleTransition(Toggle::ToggleTransition::None);
            // Ticked silently and before the callback is added, so filling the list chooses
            // nothing.
            toggle->SetIsOnWithoutNotify(i == value_);
            toggle->SetGroup(group);
            const int index = i;
            Ref<Toggle> rowToggle(toggle);
            toggle->onValueChanged.Add(self, [self, rowToggle, index](bool) {
                // A tap on the chosen row switches it off; the tick is put back silently and the
                // tap still counts as a choice.
                if (Toggle* t = rowToggle.Get(); t && !t->IsOn()) t->SetIsOnWithoutNotify(true);
                if (Dropdown* d = self.Get()) d->OnSelectItem(index);
            });
        }
        // The model was hidden before it was copied, so the copy needs switching on.
        row->SetActive(true);
        rows_.emplace_back(row);
    }
    // A list longer than its content shrinks to it.
    const float extra = list->GetRect().height - content->GetRect().height;
    if (extra > 0) list->SetSizeDelta({list->SizeDelta().x, list->SizeDelta().y - extra});

    // A list that would leave the bottom of the screen opens upwards instead.
    RectTransform* rootRect = rootCanvas->GetRectTransform();
    const Rect canvasRect = rootRect->GetRect();
    // Measured after the shrinking above, so a short list is not flipped for height it no longer
    // has.
    float lowest = std::numeric_limits<float>::max();
    for (const auto& corner : list->GetWorldCorners()) lowest = std::min(lowest, rootRect->InverseTransformPoint(corner).y);
    flipped_ = lowest < canvasRect.yMin();
    if (flipped_) FlipVertically(list);

    // Position 1 is the top and 0 the bottom: option 1 of five gives 1 - 1/4 = 0.75. A single
    // option would divide by zero.
    if (auto* scroll = listObject->GetComponent<ScrollRect>(); scroll && options_.size() > 1)
        scroll->SetVerticalNormalizedPosition(1.0f - static_cast<float>(std::max(0, value_)) / static_cast<float>(options_.size() - 1));
}

void Dropdown::Hide() {
    if (!expanded_) return;
    // Cleared first, so a nested call made during the clean-up returns at once.
    expanded_ = false;
    for (const auto& row : rows_)
        if (GameObject* o = row.Get()) Object::Destroy(o);
    rows_.clear();
    if (GameObject* blocker = blocker_.Get()) Object::Destroy(blocker);
    blocker_ = nullptr;
    if (RectTransform* list = template_.Get()) {
        if (flipped_) FlipVertically(list);
        list->SetSizeDelta(templateSize_);
        if (RectTransform* content = content_.Get()) content->SetSizeDelta(contentSize_);
        // The model is active again for itself but stays out of sight with the template.
        if (Toggle* model = ModelRow()) model->GetGameObject()->SetActive(true);
        list->GetGameObject()->SetActive(false);
    }
    flipped_ = false;
}

void Dropdown::OnSelectItem(int index) {
    // Handlers of the change run while the list is still open; choosing the current option raises
    // no event and just closes.
    SetValue(index);
    Hide();
}

void Dropdown::OnPointerClick(PointerEventData& eventData) {
    // Touches arrive as the left button, so they pass too.
    if (eventData.button != PointerEventData::InputButton::Left) return;
    Show();
}

void Dropdown::OnSubmit(BaseEventData&) { Show(); }
void Dropdown::OnCancel(BaseEventData&) { Hide(); }

} // namespace engine
