#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <string>

namespace engine {

// A one-line (or multi-line) text box typed into with the device's keyboard: a tap selects and
// focuses it, typed text goes in at the caret, Backspace, Delete, the arrows, Home and End edit
// and move, Return ends the edit of a single line (a new line in a multi-line box), Escape ends it
// and restores the text it started with. Typed characters pass the content type's check (whole
// numbers, decimals, e-mail addresses...) and the character limit; a password or pin shows
// asterisks. onValueChanged hears every change, onEndEdit the text when the edit ends (Return,
// Escape, or a tap elsewhere). The placeholder shows while the text is empty. The label's text
// never carries rich-text tags: the field turns them off, so characters and caret places agree.
class InputField : public Selectable, public IPointerClickHandler, public IUpdateSelectedHandler,
                   public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    std::shared_ptr<Component> CopyComponent() const override {
        auto copy = std::make_shared<InputField>(*this);
        copy->focused_ = false;
        copy->caret_ = 0;
        copy->original_.clear();
        copy->blinkStart_ = 0;
        return copy;
    }
    void RemapReferences(const CopyMap& map) override {
        Selectable::RemapReferences(map);
        map.Remap(textComponent_);
        map.Remap(placeholder_);
        map.Remap(caretImage_);
        onValueChanged.RemapForCopy(map);
        onEndEdit.RemapForCopy(map);
    }
    enum class ContentType {
        Standard = 0, Autocorrected = 1, IntegerNumber = 2, DecimalNumber = 3, Alphanumeric = 4, Name = 5,
        EmailAddress = 6, Password = 7, Pin = 8, Custom = 9
    };
    enum class LineType { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 };
    using OnChangeEvent = Event<const std::string&>;
    using SubmitEvent = Event<const std::string&>;
    OnChangeEvent onValueChanged;
    SubmitEvent onEndEdit;

    const std::string& GetText() const { return text_; }
    // Checked against the content type and the character limit like typing, then shown.
    void SetText(const std::string& text) { SetText(text, true); }
    void SetTextWithoutNotify(const std::string& text) { SetText(text, false); }
    Text* TextComponent() const { return textComponent_.Get(); }
    void SetTextComponent(Text* text);
    Graphic* Placeholder() const { return placeholder_.Get(); }
    void SetPlaceholder(Graphic* placeholder);
    ContentType GetContentType() const { return contentType_; }
    void SetContentType(ContentType type);
    LineType GetLineType() const { return lineType_; }
    void SetLineType(LineType type) { lineType_ = type; }
    // 0: no limit. In characters (code points), not bytes.
    int CharacterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool value) { readOnly_ = value; }
    char32_t AsteriskChar() const { return asteriskChar_; }
    void SetAsteriskChar(char32_t c);
    float CaretBlinkRate() const { return caretBlinkRate_; }
    void SetCaretBlinkRate(float rate) { caretBlinkRate_ = rate; }
    Color CaretColor() const { return caretColor_; }
    void SetCaretColor(Color color) { caretColor_ = color; }

    bool IsFocused() const { return focused_; }
    // The caret's place in characters, 0 before the first.
    int CaretPosition() const { return caret_; }
    void SetCaretPosition(int position);
    bool MultiLine() const { return lineType_ != LineType::SingleLine; }
    void ActivateInputField();
    void DeactivateInputField();
    // The caret's object (a thin image over the label), made on the first focus.
    Image* Caret() const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    void OnUpdateSelected(BaseEventData& eventData) override;
    // Taken so that a drag over the field does not scroll what lies under it.
    void OnBeginDrag(PointerEventData&) override {}
    void OnDrag(PointerEventData&) override {}
    void OnEndDrag(PointerEventData&) override {}

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void SetText(const std::string& text, bool sendCallback);
    // The character after validation, or 0 when it may not go in at `position`.
    char32_t Validate(const std::u32string& text, int position, char32_t ch) const;
    void Insert(char32_t ch);
    void Backspace();
    void ForwardDelete();
    void Changed();
    void UpdateLabel();
    void UpdateCaret();
    int CaretFromScreenPoint(Vector2 screenPoint, const Camera* camera);
    bool IsPasswordLike() const { return contentType_ == ContentType::Password || contentType_ == ContentType::Pin; }

    std::string text_;
    std::u32string chars_;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    Ref<Image> caretImage_;
    ContentType contentType_ = ContentType::Standard;
    LineType lineType_ = LineType::SingleLine;
    int characterLimit_ = 0;
    bool readOnly_ = false;
    char32_t asteriskChar_ = U'*';
    float caretBlinkRate_ = 0.85f;
    Color caretColor_{50.0f / 255, 50.0f / 255, 50.0f / 255, 1};
    bool focused_ = false;
    int caret_ = 0;
    std::u32string original_;
    float blinkStart_ = 0;
};

} // namespace engine
