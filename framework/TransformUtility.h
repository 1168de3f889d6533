#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "framework/IComponent.h"

namespace fw {

// The conversions between world, screen and view coordinates with the scene's cameras filled in:
// the main camera for the world, the camera at "Global/UICamera" for the views. Both are taken when
// the component is set up; an unset camera means an overlay canvas (screen = canvas world). The
// conversions themselves are engine::RectTransformUtility's, the convention engine/render/Camera.h's.
class TransformUtility : public IComponent {
public:
    static inline engine::Ref<TransformUtility> Instance;
    static inline engine::Ref<engine::Camera> ScenceCamera;
    static inline engine::Ref<engine::Camera> UGUICamera;

    // The screen point of a world point seen by the scene camera (or `camera`).
    static engine::Vector2 WorldToScreenPoint(engine::Vector3 worldPoint);
    static engine::Vector2 WorldToScreenPoint(const engine::Camera* camera, engine::Vector3 worldPoint);
    // Where the screen point meets the rectangle's plane, seen by the UI camera (or `camera`).
    static bool ScreenPointToWorldPointInRectangle(const engine::RectTransform* rect, engine::Vector2 screenPoint,
                                                   engine::Vector3& worldPoint);
    static bool ScreenPointToWorldPointInRectangle(const engine::RectTransform* rect, engine::Vector2 screenPoint,
                                                   const engine::Camera* camera, engine::Vector3& worldPoint);
    // The same point in the rectangle's own coordinates.
    static bool ScreenPointToLocalPointInRectangle(const engine::RectTransform* rect, engine::Vector2 screenPoint,
                                                   engine::Vector2& localPoint);
    static bool ScreenPointToLocalPointInRectangle(const engine::RectTransform* rect, engine::Vector2 screenPoint,
                                                   const engine::Camera* camera, engine::Vector2& localPoint);

protected:
    void Awake() override;
};

} // namespace fw
