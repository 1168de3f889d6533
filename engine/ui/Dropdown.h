#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Toggle;

// A button that shows the chosen option (caption text and image) and, when tapped, opens a list of
// all options above everything else; tapping a row chooses it and closes the list, tapping outside
// closes it unchanged. The list is the template object (hidden while closed): a scroll view whose
// content holds one model row, a toggle with the item text and item image. Opening shows the
// template on a canvas of its own at sorting order 30000 and fills its content with a copy of the
// model row per option (the model stays hidden), with a full-screen blocker just below it.
class Dropdown : public Selectable, public IPointerClickHandler, public ISubmitHandler, public ICancelHandler {
public:
    // A closed list: the copy has no rows or blocker of its own until it opens.
    std::shared_ptr<Component> CopyComponent() const override;
    void RemapReferences(const CopyMap& map) override;
    struct OptionData {
        std::string text;
        std::shared_ptr<Sprite> image;
    };
    using DropdownEvent = Event<int>;
    DropdownEvent onValueChanged;

    static constexpr int kListSortingOrder = 30000;

    RectTransform* Template() const { return template_.Get(); }
    void SetTemplate(RectTransform* list);
    Text* CaptionText() const { return captionText_.Get(); }
    void SetCaptionText(Text* text);
    Image* CaptionImage() const { return captionImage_.Get(); }
    void SetCaptionImage(Image* image);
    Text* ItemText() const { return itemText_.Get(); }
    void SetItemText(Text* text) { itemText_ = text; }
    Image* ItemImage() const { return itemImage_.Get(); }
    void SetItemImage(Image* image) { itemImage_ = image; }

    const std::vector<OptionData>& Options() const { return options_; }
    void SetOptions(std::vector<OptionData> options);
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& options);
    void ClearOptions();

    // -1 while there are no options; otherwise clamped to them.
    int Value() const { return value_; }
    void SetValue(int value) { Set(value, true); }
    void SetValueWithoutNotify(int value) { Set(value, false); }
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return expanded_; }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
    void OnCancel(BaseEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(int value, bool sendCallback);
    void OnSelectItem(int index);
    Toggle* ModelRow() const;

    Ref<RectTransform> template_;
    Ref<Text> captionText_;
    Ref<Image> captionImage_;
    Ref<Text> itemText_;
    Ref<Image> itemImage_;
    std::vector<OptionData> options_;
    int value_ = 0;
    bool expanded_ = false;
    Ref<GameObject> blocker_;
    std::vector<Ref<GameObject>> rows_;
    Vector2 templateSize_;  // the template's own size, restored when the list closes
    bool flipped_ = false;  // opened upwards
    Ref<RectTransform> content_;
    Vector2 contentSize_;   // the content's own size, restored too
};

} // namespace engine
