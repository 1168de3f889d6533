#pragma once
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/RawImage.h"
#include "engine/core/Behaviour.h"

#include <functional>
#include <memory>
#include <vector>

namespace sdk {

// The scratch-off cover of a scratch card, on the raw image over the card's symbol grid: it shows a
// working copy of the cover texture and clears a round brush under the finger, with points laid
// along a curve between fast drag positions. From the first cleared point it measures the cleared
// share five times a second; at `rate` percent it hides itself and raises its end event, once.
// Local units of the image are cover pixels, origin at the centre. Every cover given to one mask
// has the pixel size of the first; pixels already transparent in a cover never count as cleared.
class EraseMask : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IDragHandler,
                  public engine::IPointerUpHandler {
public:
    engine::Ref<engine::RawImage> uiTex;
    std::shared_ptr<engine::Texture> tex;
    std::shared_ptr<engine::Texture2D> MyTex;
    int mWidth = 0, mHeight = 0;
    bool isStartEraser = false;
    bool isEndEraser = false;
    int brushSize = 50;
    int rate = 70;
    float maxColorA = 0;
    float colorA = 0;
    std::function<void()> eraserStartEvent;
    std::function<void()> eraserEndEvent;
    std::function<void(double)> eraserProgressEvent;
    bool isLock = false;
    bool startDraw = false;
    bool twoPoints = false;
    engine::Vector2 lastPos;
    engine::Vector2 penultPos;
    float radius = 12;
    float distance = 1;
    double curFate = 0;

    // A new cover from `image`. A drag of the last cover ends here, so the next one starts afresh.
    void EraseInit(std::shared_ptr<engine::Texture> image);
    void SetLock(bool lock) { isLock = lock; }

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    // The periodic measurement.
    void getTransparentPercent();
    // segments + 1 points from `mid` to `end`, bent towards `start`.
    static std::vector<engine::Vector2> Beizier(engine::Vector2 start, engine::Vector2 mid, engine::Vector2 end,
                                                int segments);

    // One brush stamp at a screen point.
    void Erase(engine::Vector2 screenPoint);

protected:
    void Awake() override;

private:
    engine::Coroutine Measure();
    void StopMeasuring();
    engine::CoroutineId measuring_ = 0;
    bool measuringRuns_ = false;
};

} // namespace sdk
