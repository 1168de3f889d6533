/*
 * Keeps the scene's cameras in static fields and hands them to the engine's coordinate
 * conversions. The short overloads read the stored camera and call the overload that takes one,
 * which does the engine call. An Awake has to run before the short forms can use the scene's
 * cameras, and a later instance's Awake replaces the fields for all callers.
 */
#include "framework/TransformUtility.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransformUtility.h"

namespace fw {

void TransformUtility::Awake() {
    Instance = this;
    ScenceCamera = engine::Camera::main();
    // The lookup depends on this exact object path; renaming or moving the object leaves the UI
    // camera null.
    engine::GameObject* ui = engine::GameObject::Find("Global/UICamera");
    UGUICamera = ui ? ui->GetComponent<engine::Camera>() : nullptr;
}

engine::Vector2 TransformUtility::WorldToScreenPoint(engine::Vector3 worldPoint) {
    // The camera is read at each call, so a replaced ScenceCamera takes effect from the next
    // conversion.
    return WorldToScreenPoint(ScenceCamera.Get(), worldPoint);
}

engine::Vector2 TransformUtility::WorldToScreenPoint(const engine::Camera* camera, engine::Vector3 worldPoint) {
    return engine::RectTransformUtility::WorldToScreenPoint(camera, worldPoint);
}

bool TransformUtility::ScreenPointToWorldPointInRectangle(const engine::RectTransform* rect, engine::Vector2 screenPoint,
                                                          engine::Vector3& worldPoint) {
    return ScreenPointToWorldPointInRectangle(rect, screenPoint, UGUICamera.Get(), worldPoint);
}

bool TransformUtility::ScreenPointToWorldPointInRectangle(const engine::RectTransform* rect, engine::Vector2 screenPoint,
                                                          const engine::Camera* camera, engine::Vector3& worldPoint) {
    // A null rectangle gives false before the engine is called and leaves worldPoint as it was, so
    // callers must test the result first.
    return rect && engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, worldPoint);
}

bool TransformUtility::ScreenPointToLocalPointInRectangle(const engine::RectTransform* rect, engine::Vector2 screenPoint,
                                                          engine::Vector2& localPoint) {
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, UGUICamera.Get(), localPoint);
}

bool TransformUtility::ScreenPointToLocalPointInRectangle(const engine::RectTransform* rect, engine::Vector2 screenPoint,
                                                          const engine::Camera* camera, engine::Vector2& localPoint) {
    // As above, a null rectangle gives false with localPoint untouched.
    return rect && engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, localPoint);
}

} // namespace fw
