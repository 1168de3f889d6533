/*
 * Runs an editable text field on code points: chars_ is the working text, text_ its UTF-8 form,
 * and caret_ an index from 0 to the length of chars_. Edits go through SetText or through the key
 * handling in OnUpdateSelected, which filters typed characters with Validate. Each edit then
 * rebuilds text_, refreshes label, placeholder and caret through UpdateLabel, and calls
 * onValueChanged last. Keys count only between ActivateInputField and DeactivateInputField; the
 * first saves the text that Escape restores, the second reports onEndEdit. The caret is an image
 * placed from the label's mesh, and LateUpdate makes it blink.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/device/Input.h"
#include "engine/render/detail/FontLibrary.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

using detail::EncodeUtf8;

// ASCII digits only; digits of other scripts are refused wherever this is asked.
bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
constexpr std::u32string_view kEmailSpecialCharacters = U"!#$%&'*+-/=?^_`{|}~";
constexpr float kCaretWidth = 2;

// The box of one character's quad (six vertices) in a text's mesh.
struct QuadBox { float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f; };

// The caller must pass a q whose six vertices exist, as nothing is checked here. The box starts
// inverted, so the first vertex sets all four sides.
QuadBox QuadBoxOf(const std::vector<UIVertex>& mesh, int q) {
    QuadBox box;
    for (int k = 0; k < 6; ++k) {
        const Vector3 p = mesh[static_cast<size_t>(q * 6 + k)].position;
        box.minX = std::min(box.minX, p.x);
        box.maxX = std::max(box.maxX, p.x);
        box.minY = std::min(box.minY, p.y);
        box.maxY = std::max(box.maxY, p.y);
    }
    return box;
}

}  // namespace

// With rich text off, typed tags stay ordinary characters, which the caret code needs to match
// quad q with character q.
void InputField::OnEnable() {
    Selectable::OnEnable();
    if (Text* label = textComponent_.Get()) label->SetSupportRichText(false);
    UpdateLabel();
}

// The edit ends first, so onEndEdit is sent before the base class handles the disabling.
void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::SetTextComponent(Text* text) {
    textComponent_ = text;
    if (text) text->SetSupportRichText(false);
    UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    placeholder_ = placeholder;
    UpdateLabel();
}

// The text already present is filtered again under the new rules, without a callback: "a1b2"
// becomes "12" for IntegerNumber. Types not listed here keep the current line type.
void InputField::SetContentType(ContentType type) {
    contentType_ = type;
    if (type == ContentType::IntegerNumber || type == ContentType::DecimalNumber || type == ContentType::EmailAddress ||
        type == ContentType::Pin || type == ContentType::Alphanumeric)
        lineType_ = LineType::SingleLine;
    SetText(text_, false);
}

// Zero means no limit, and negative values become zero. A text that is too long is cut at once,
// and listeners are told.
void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = std::max(0, limit);
    SetText(text_, true);
}

void InputField::SetAsteriskChar(char32_t c) {
    asteriskChar_ = c;
    UpdateLabel();
}

void InputField::SetCaretPosition(int position) {
    caret_ = std::clamp(position, 0, static_cast<int>(chars_.size()));
    // Restarting the blink shows the caret straight after a move. The unscaled clock keeps it
    // blinking when game time is slowed or stopped.
    blinkStart_ = Time::UnscaledTotalTime();
    UpdateCaret();
}

// Returns the character to insert, or 0 to refuse it. Position is the index ch would take in text
// and must lie between 0 and its length, since the neighbours are read from it.
char32_t InputField::Validate(const std::u32string& text, int position, char32_t ch) const {
    if (ch == 0 || ch == U'\r' || ch == U'\t' || (ch < 32 && ch != U'\n')) return 0;
    if (ch == U'\n' && !MultiLine()) return 0;
    switch (contentType_) {
        case ContentType::IntegerNumber:
        case ContentType::Pin:
        case ContentType::DecimalNumber: {
            // A sign goes only first, and only once.
            const bool signFirst = !text.empty() && text[0] == U'-';
            // Nothing may go in front of a minus sign, digits included: with "-5" and the caret at
            // 0, typing 3 is refused.
            if (signFirst && position == 0) return 0;
            if (IsDigit(ch)) return ch;
            if (ch == U'-' && position == 0 && contentType_ != ContentType::Pin) return ch;
            if (ch == U'.' && contentType_ == ContentType::DecimalNumber && text.find(U'.') == std::u32string::npos)
                return ch;
            return 0;
        }
        case ContentType::Alphanumeric:
            return IsLetter(ch) || IsDigit(ch) ? ch : 0;
        case ContentType::Name:
            // Everything beyond ASCII passes, so accented and non-Latin letters can be used in
            // names.
            if (IsLetter(ch) || ch > 0x7F) return ch;
            if (ch == U' ' || ch == U'\'') {
                // No two in a row, and not at the start.
                const char32_t before = position > 0 ? text[static_cast<size_t>(position - 1)] : U' ';
                // At position 0 the character before counts as a space, so this one test covers
                // the start too. After an apostrophe, a space is refused as well.
                return before == U' ' || before == U'\'' ? 0 : ch;
            }
            return 0;
        case ContentType::EmailAddress: {
            if (IsLetter(ch) || IsDigit(ch)) return ch;
            if (ch == U'@') return text.find(U'@') == std::u32string::npos ? ch : 0;
            if (kEmailSpecialCharacters.find(ch) != std::u32string_view::npos) return ch;
            if (ch == U'.') {
                // Both neighbours matter because the caret may stand inside the text: in "a.b" at
                // position 1, the character after is already a dot, so another is refused.
                const char32_t before = position > 0 ? text[static_cast<size_t>(position - 1)] : U' ';
                const char32_t after = position < static_cast<int>(text.size()) ? text[static_cast<size_t>(position)] : U' ';
                return before != U'.' && after != U'.' ? ch : 0;
            }
            return 0;
        }
        default:
            return ch;
    }
}

void InputField::SetText(const std::string& text, bool sendCallback) {
    // Decoding makes a copy before text_ is rewritten, which matters because other methods pass
    // text_ itself.
    const std::u32string incoming = detail::DecodeUtf8(text);
    std::u32string accepted;
    for (char32_t c : incoming) {
        // The limit counts accepted code points, not bytes, and dropped characters use up none of
        // it.
        if (characterLimit_ > 0 && static_cast<int>(accepted.size()) >= characterLimit_) break;
        if (!MultiLine() && (c == U'\n' || c == U'\t')) continue;
        if (contentType_ == ContentType::Standard || contentType_ == ContentType::Autocorrected ||
            contentType_ == ContentType::Password || contentType_ == ContentType::Custom) {
            // Carriage returns and tabs go here, so a CR LF pair becomes a single newline in a
            // multi-line field.
            if (c < 32 && c != U'\n') continue;
            accepted.push_back(c);
        } else if (char32_t v = Validate(accepted, static_cast<int>(accepted.size()), c)) {
            // Each character is tested against what was accepted so far, as if typed at the end:
            // "1-2" as an integer gives "12", because the minus is not first.
            accepted.push_back(v);
        }
    }
    const bool changed = accepted != chars_;
    chars_ = std::move(accepted);
    text_ = EncodeUtf8(chars_);
    caret_ = std::min(caret_, static_cast<int>(chars_.size()));
    // Runs even for unchanged text, so a switch to or from a password type still redraws the
    // label.
    UpdateLabel();
    if (changed && sendCallback) onValueChanged.Invoke(text_);
}

void InputField::Insert(char32_t ch) {
    if (readOnly_) return;
    if (characterLimit_ > 0 && static_cast<int>(chars_.size()) >= characterLimit_) return;
    // Validated at the caret, not at the end, so the rules on signs and dots see the real
    // neighbours.
    const char32_t valid = Validate(chars_, caret_, ch);
    if (!valid) return;
    chars_.insert(chars_.begin() + caret_, valid);
    ++caret_;
    Changed();
}

void InputField::Backspace() {
    if (readOnly_ || caret_ == 0) return;
    // Removes one whole code point, however many bytes it takes in text_.
    chars_.erase(chars_.begin() + (caret_ - 1));
    --caret_;
    Changed();
}

void InputField::ForwardDelete() {
    if (readOnly_ || caret_ >= static_cast<int>(chars_.size())) return;
    chars_.erase(chars_.begin() + caret_);
    Changed();
}

// Call after chars_ and caret_ are both updated: the label and the listeners read them from here
// on.
void InputField::Changed() {
    text_ = EncodeUtf8(chars_);
    blinkStart_ = Time::UnscaledTotalTime();
    UpdateLabel();
    onValueChanged.Invoke(text_);
}

void InputField::UpdateLabel() {
    if (Text* label = textComponent_.Get()) {
        // One mask character per code point keeps the label as long as chars_, so caret_ still
        // points at the right quad.
        const std::string shown = IsPasswordLike() ? EncodeUtf8(std::u32string(chars_.size(), asteriskChar_)) : text_;
        if (label->GetText() != shown) label->SetText(shown);
    }
    if (Graphic* placeholder = placeholder_.Get()) placeholder->SetEnabled(chars_.empty());
    UpdateCaret();
}

void InputField::ActivateInputField() {
    // The focus test makes repeated calls harmless. Without it, a click during an edit would
    // overwrite the text kept for Escape and throw the caret to the end.
    if (focused_ || !textComponent_ || !IsActive() || !IsInteractable()) return;
    focused_ = true;
    original_ = chars_;
    caret_ = static_cast<int>(chars_.size());
    blinkStart_ = Time::UnscaledTotalTime();
    UpdateCaret();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the callback, so a listener that ends the edit again returns at the guard and
    // onEndEdit is sent once per edit.
    focused_ = false;
    UpdateCaret();
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
    Selectable::OnPointerDown(eventData);
    // Read before the selection changes, since selecting can itself start the edit. The tap that
    // gives focus thus leaves the caret at the end, where activation puts it.
    const bool wasFocused = focused_;
    if (EventSystem* system = EventSystem::current()) system->SetSelectedGameObject(GetGameObject(), &eventData);
    // A tap on a focused field moves the caret to the tapped place.
    if (wasFocused && focused_) SetCaretPosition(CaretFromScreenPoint(eventData.position, eventData.pressEventCamera()));
}

void InputField::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    // Needed when the field is still selected but its edit has ended, as after Return: a click
    // then resumes editing without a new selection.
    ActivateInputField();
}

void InputField::OnSelect(BaseEventData& eventData) {
    Selectable::OnSelect(eventData);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& eventData) {
    DeactivateInputField();
    Selectable::OnDeselect(eventData);
}

void InputField::OnUpdateSelected(BaseEventData& eventData) {
    if (!focused_) return;
    const int length = static_cast<int>(chars_.size());
    if (Input::GetKeyDown(KeyCode::Escape)) {
        // Leave the edit with the text it began with.
        const bool changed = chars_ != original_;
        chars_ = original_;
        text_ = EncodeUtf8(chars_);
        caret_ = std::min(caret_, static_cast<int>(chars_.size()));
        UpdateLabel();
        // Listeners hear of the restored text first, and then onEndEdit reports that same text.
        if (changed) onValueChanged.Invoke(text_);
        DeactivateInputField();
        eventData.Use();
        return;
    }
    if (Input::GetKeyDown(KeyCode::Return)) {
        if (lineType_ == LineType::MultiLineNewline) {
            Insert(U'\n');
        } else {
            DeactivateInputField();
            eventData.Use();
            return;
        }
    }
    if (Input::GetKeyDown(KeyCode::Backspace)) Backspace();
    if (Input::GetKeyDown(KeyCode::Delete)) ForwardDelete();
    if (Input::GetKeyDown(KeyCode::LeftArrow)) SetCaretPosition(caret_ - 1);
    if (Input::GetKeyDown(KeyCode::RightArrow)) SetCaretPosition(caret_ + 1);
    if (Input::GetKeyDown(KeyCode::Home)) SetCaretPosition(0);
    // The length was read before any deletion above; SetCaretPosition clamps it to the present
    // text.
    if (Input::GetKeyDown(KeyCode::End)) SetCaretPosition(length);
    for (char32_t c : detail::DecodeUtf8(Input::InputString())) {
        if (c == U'\b') Backspace();
        else if (c == U'\n' || c == U'\r') {
            if (lineType_ == LineType::MultiLineNewline) Insert(U'\n');
        } else Insert(c);
    }
    // Used up on every update while focused, even with no key pressed, to keep the event from
    // other handling.
    eventData.Use();
}

Image* InputField::Caret() const { return caretImage_.Get(); }

void InputField::UpdateCaret() {
    Text* label = textComponent_.Get();
    Image* caret = caretImage_.Get();
    if (!focused_) {
        if (caret) caret->SetEnabled(false);
        return;
    }
    if (!label) return;
    if (!caret) {
        // Made on first focus and then reused. As a child of the label it shares the label's
        // space, so mesh positions need no conversion.
        GameObject* object = GameObject::Create<RectTransform>("Caret", label->GetGameObject());
        object->SetLayer(label->GetGameObject()->Layer());
        caret = object->AddComponent<Image>();
        // Otherwise the caret could catch taps meant for the field beneath it.
        caret->SetRaycastTarget(false);
        caretImage_ = caret;
    }
    caret->SetColor(caretColor_);
    // The caret sits at the pen before the character at the caret, or after the last one.
    const auto& mesh = label->Mesh();
    const int quads = static_cast<int>(mesh.size() / 6);
    const Rect labelRect = label->GetRectTransform()->GetRect();
    const float lineHeight = static_cast<float>(label->FontSize()) * 1.2f;
    Vector2 bottom{labelRect.xMin(), labelRect.center().y - lineHeight / 2};
    float top = bottom.y + lineHeight;
    if (quads > 0) {
        // The clamp lets a caret at the end use the last character's box: with three quads and
        // caret 3, quad 2 is read and its right edge taken.
        const auto [minX, maxX, minY, maxY] = QuadBoxOf(mesh, std::min(caret_, quads - 1));
        // After the last character, a little clear of its ink; before one, at its left edge.
        const float x = caret_ < quads ? minX - 1 : maxX + 2;
        // Degenerate quads (spaces) sit on the baseline: take the line's height from the font.
        const float height = maxY - minY > 1 ? maxY - minY : lineHeight;
        // For a flat quad the middle is raised above the baseline. At font size 20 the line height
        // is 24, so the bar runs from 4.8 below the baseline to 19.2 above it.
        const float mid = maxY - minY > 1 ? (minY + maxY) / 2 : minY + lineHeight * 0.3f;
        bottom = {x, mid - height / 2};
        top = mid + height / 2;
    } else {
        const float anchorX = HorizontalFactor(label->Alignment());
        // With no quads the caret stands where the alignment would start the text, centred
        // vertically in the label.
        bottom.x = labelRect.xMin() + labelRect.width * anchorX;
    }
    RectTransform* rt = caret->GetRectTransform();
    // Anchored to the label's centre: positions are relative to it. Only changes are written, so a
    // caret at rest does not stir the layout every frame.
    const Vector2 centre = labelRect.center();
    const Vector2 size{kCaretWidth, top - bottom.y};
    const Vector2 position{bottom.x - centre.x, bottom.y - centre.y};
    if (!(rt->AnchorMin() == Vector2(0.5f, 0.5f))) rt->SetAnchorMin({0.5f, 0.5f});
    if (!(rt->AnchorMax() == Vector2(0.5f, 0.5f))) rt->SetAnchorMax({0.5f, 0.5f});
    // The pivot at the bottom middle matches the computed point, so the height extends upwards
    // from it.
    if (!(rt->Pivot() == Vector2(0.5f, 0))) rt->SetPivot({0.5f, 0});
    if (!(rt->SizeDelta() == size)) rt->SetSizeDelta(size);
    if (!(rt->AnchoredPosition() == position)) rt->SetAnchoredPosition(position);
    caret->SetEnabled(true);
}

void InputField::LateUpdate() {
    Image* caret = caretImage_.Get();
    if (!caret) return;
    if (!focused_) {
        caret->SetEnabled(false);
        return;
    }
    // Placed anew each frame to follow changes in the label's mesh or size. It also enables the
    // image, so the blink state must be set afterwards.
    UpdateCaret();
    // On for the first half of each blink period, from the last edit on.
    bool visible = true;
    if (caretBlinkRate_ > 0) {
        // A rate of 2 gives a period of 0.5 seconds, a quarter second on and a quarter off. A rate
        // of zero or less leaves the caret steadily visible.
        const float period = 1 / caretBlinkRate_;
        visible = std::fmod(Time::UnscaledTotalTime() - blinkStart_, period) < period / 2;
    }
    caret->SetEnabled(visible);
}

// Returns a caret index from 0 to the text length: the end without a label, the present caret if
// the point cannot be mapped.
int InputField::CaretFromScreenPoint(Vector2 screenPoint, const Camera* camera) {
    Text* label = textComponent_.Get();
    if (!label) return static_cast<int>(chars_.size());
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(label->GetRectTransform(), screenPoint, camera, local))
        return caret_;
    const auto& mesh = label->Mesh();
    const int quads = std::min(static_cast<int>(mesh.size() / 6), static_cast<int>(chars_.size()));
    int best = static_cast<int>(chars_.size());
    float bestDy = 1e30f, bestDx = 1e30f;
    for (int q = 0; q < quads; ++q) {
        const auto [minX, maxX, minY, maxY] = QuadBoxOf(mesh, q);
        const float dy = local.y < minY ? minY - local.y : (local.y > maxY ? local.y - maxY : 0);
        const float cx = (minX + maxX) / 2;
        const float dx = std::fabs(local.x - cx);
        // Vertical distance decides first, so the tapped line wins over a closer character on
        // another line. Distances within 0.5 count as the same line, where the nearest centre
        // wins.
        if (dy < bestDy - 0.5f || (std::fabs(dy - bestDy) <= 0.5f && dx < bestDx)) {
            bestDy = dy;
            bestDx = dx;
            // The half that was tapped picks the side: for a box from 10 to 20, x = 13 puts the
            // caret before the character and x = 17 after it.
            best = local.x < cx ? q : q + 1;
        }
    }
    return best;
}

} // namespace engine
