/*
 * Builds UI objects in code, ready to be nested under one another. MakeRect is the common step: it
 * creates the object with a RectTransform, sets the layer and places it, and the stretched, image
 * and text makers add to its result. MakeCanvasRoot stands apart, making the parentless top object
 * with its canvas and scaler.
 */
#include "engine/ui/UIBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {

// The cast is unchecked, so the object must have been created with a RectTransform, as MakeRect
// does.
RectTransform* RectOf(GameObject* object) { return static_cast<RectTransform*>(object->GetTransform()); }

}  // namespace

GameObject* MakeCanvasRoot(const std::string& name, int sortingOrder) {
    GameObject* root = GameObject::Create<RectTransform>(name);
    root->SetLayer(kUILayer);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({720, 1280});
    scaler->SetScreenMatchMode(CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
    // Zero matches width alone: a screen 1080 pixels wide gets a scale of 1.5 whatever its height.
    scaler->SetMatchWidthOrHeight(0);
    canvas->UpdatePlacement();
    return root;
}

GameObject* MakeRect(GameObject* parent, const std::string& name, Vector2 anchoredPosition, Vector2 size) {
    GameObject* object = GameObject::Create<RectTransform>(name, parent);
    object->SetLayer(kUILayer);
    RectTransform* rt = RectOf(object);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(anchoredPosition);
    return object;
}

GameObject* MakeStretched(GameObject* parent, const std::string& name) {
    // Size delta is added to the span between the anchors, so zero makes the rectangle equal its
    // parent; the default 100 x 100 would turn 720 x 1280 into 820 x 1380.
    GameObject* object = MakeRect(parent, name, {}, {});
    RectTransform* rt = RectOf(object);
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    return object;
}

GameObject* MakeImage(GameObject* parent, const std::string& name, const std::string& spritePath, Vector2 anchoredPosition,
                      Vector2 size) {
    GameObject* object = MakeRect(parent, name, anchoredPosition, size);
    auto* image = object->AddComponent<Image>();
    if (!spritePath.empty()) image->SetSprite(Resources::Load<Sprite>(spritePath));
    // Both axes must be zero to ask for the native size; 0 x 50 is kept as given. With no sprite
    // to measure, the size falls back to 100 x 100.
    if (size.x == 0 && size.y == 0) {
        if (image->GetSprite()) image->SetNativeSize();
        else RectOf(object)->SetSizeDelta({100, 100});
    }
    return object;
}

GameObject* MakeText(GameObject* parent, const std::string& name, Vector2 anchoredPosition, Vector2 size, int fontSize,
                     const std::string& text) {
    GameObject* object = MakeRect(parent, name, anchoredPosition, size);
    auto* label = object->AddComponent<Text>();
    label->SetFontSize(fontSize);
    label->SetAlignment(TextAnchor::MiddleCenter);
    // With the default empty text this changes nothing, and the label waits for a later SetText.
    label->SetText(text);
    return object;
}

} // namespace engine::ui
