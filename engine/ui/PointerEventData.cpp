/*
 * Resolves the cameras stored in the current hit and the press hit into plain pointers.
 */
#include "engine/ui/PointerEventData.h"

#include "engine/render/Camera.h"

namespace engine {

Camera* PointerEventData::enterEventCamera() const { return pointerCurrentRaycast.eventCamera.Get(); }
Camera* PointerEventData::pressEventCamera() const { return pointerPressRaycast.eventCamera.Get(); }

} // namespace engine
