#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/RawImage.h"
#include "framework/IComponent.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace fw {

// A scratch-off layer on a raw image: where the player touches and drags, its pixels turn
// transparent in a round brush, and once the cleared share of all its pixels (rounded to two
// places) reaches finishPercent the layer vanishes and eraseFinishEvent runs, once. It works on a
// private copy of the image's texture, so the texture asset is never changed. One layer-local unit
// is one texture pixel, the layer's origin the texture's centre.
class EraseHandler : public IComponent, public engine::IPointerDownHandler, public engine::IDragHandler,
                     public engine::IPointerUpHandler {
public:
    engine::Ref<engine::RawImage> eraseImage;
    std::int32_t brushRadius = 50;
    float finishPercent = 0.9f;
    float drawOffset = 10;
    std::function<void()> eraseFinishEvent;

    // (Re)starts the layer from a fresh copy of the image's texture (the image is not enabled again).
    void Init();
    // One brush stamp at a screen point.
    void ErasePoint(engine::Vector2 screenPos);
    void RefreshErasePercent();

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    // State, readable for tests and tools.
    engine::Ref<engine::Camera> mainCamera;
    std::shared_ptr<engine::Texture2D> eraseTexture;
    int textureWidth = 0, textureHeight = 0;
    float textureLength = 0;
    float eraseLength = 0;
    engine::Vector2 tempLastPoint, tempEventPoint;
    struct { int x = 0, y = 0; } pixelPos;
    float tempPercent = 0;
    bool isFinish = false;

protected:
    void Awake() override;
    void Start() override { Init(); }
};

} // namespace fw
