/*
 * Shows a picture that follows the pointer during a drag. Start finds the root canvas, OnBeginDrag
 * builds the ghost on it, Follow places it for both the first and later events, and OnEndDrag
 * destroys it. Without a canvas no ghost is made and the later steps do nothing.
 */
#include "framework/EasyScollView.h"

#include "engine/device/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"

namespace fw {

void EasyScollView::Start() {
    // The root view's copy; templates made here keep the view's own name.
    engine::GameObject* root = engine::GameObject::Find("UIMain(Clone)");
    if (!root) root = engine::GameObject::Find("UIMain");
    if (!root) return;
    canvas_ = root->GetComponent<engine::Canvas>();
    canvasRect_ = dynamic_cast<engine::RectTransform*>(root->GetTransform());
}

void EasyScollView::OnBeginDrag(engine::PointerEventData& eventData) {
    engine::Canvas* canvas = canvas_.Get();
    if (!canvas) return;
    // ghost_ tracks one object, so a ghost left from an earlier drag must go before it is
    // overwritten.
    if (engine::GameObject* old = ghost_.Get()) engine::Object::Destroy(old);
    engine::GameObject* icon = engine::GameObject::Create<engine::RectTransform>("icon", canvas->GetGameObject());
    icon->SetLayer(GetGameObject()->Layer());
    icon->GetTransform()->SetAsLastSibling();
    auto* image = icon->AddComponent<engine::Image>();
    if (auto* own = GetComponent<engine::Image>()) image->SetSprite(own->GetSprite());
    // The ghost lies under the pointer and on top of its siblings, so as a raycast target it would
    // cover what is below.
    image->SetRaycastTarget(false);
    // A screen 1920 pixels high gives a side of 192.
    const float side = 0.1f * static_cast<float>(engine::Screen::Height());
    static_cast<engine::RectTransform*>(icon->GetTransform())->SetSizeDelta({side, side});
    ghost_ = icon;
    Follow(eventData);
}

void EasyScollView::OnDrag(engine::PointerEventData& eventData) { Follow(eventData); }

void EasyScollView::OnEndDrag(engine::PointerEventData&) {
    if (engine::GameObject* icon = ghost_.Get()) engine::Object::Destroy(icon);
    ghost_ = nullptr;
}

void EasyScollView::Follow(const engine::PointerEventData& eventData) {
    engine::GameObject* icon = ghost_.Get();
    engine::RectTransform* plane = canvasRect_.Get();
    if (!icon || !plane) return;
    engine::Vector3 world;
    // If the point can't be projected onto the canvas plane, the ghost stays where it was.
    if (engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(plane, eventData.position, eventData.pressEventCamera(),
                                                                          world)) {
        icon->GetTransform()->SetPosition(world);
        icon->GetTransform()->SetRotation(plane->Rotation());
    }
}

} // namespace fw
