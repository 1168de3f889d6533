/*
 * Clears alpha in a working copy of the cover along the pointer's path and reports how much is
 * gone. EraseInit must have built the copy before strokes have any effect; the pointer handlers
 * turn positions into stamps, and Erase counts newly cleared pixels in colorA. The first stamp
 * inside the cover starts a coroutine that compares this count with maxColorA at intervals. Once
 * isEndEraser is set, pointer input is ignored until the next EraseInit.
 */
#include "sdk/pages/scratch/EraseMask.h"

#include "engine/core/Callback.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/PlaceholderArt.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/Bezier.h"
#include "sdk/core/AudioManager.h"
#include "sdk/core/SDKUIManager.h"

#include <algorithm>
#include <cmath>

namespace sdk {

void EraseMask::Awake() {
    if (!uiTex) uiTex = GetGameObject()->GetComponent<engine::RawImage>();
}

void EraseMask::EraseInit(std::shared_ptr<engine::Texture> image) {
    // Looked up here as well, so that a cover can be given before Awake has run.
    if (!uiTex) uiTex = GetGameObject()->GetComponent<engine::RawImage>();
    engine::RawImage* raw = uiTex.Get();
    if (!raw) {
        engine::Log::Error("EraseMask: no raw image to show the cover on");
        return;
    }
    raw->SetTexture(image);
    tex = raw->GetTexture();
    auto source = std::dynamic_pointer_cast<engine::Texture2D>(tex);
    // For a placeholder the pixels are taken from the art for its name and size, while tex keeps
    // the texture that was passed in.
    if (source && source->IsPlaceholder())
        source = engine::PlaceholderArt::Get(source->Name(), source->Width(), source->Height());
    if (!source || source->Width() <= 0 || source->Height() <= 0) {
        engine::Log::Error("EraseMask: a cover needs a readable 2D texture");
        return;
    }
    if (!MyTex) {
        MyTex = std::make_shared<engine::Texture2D>(source->Width(), source->Height(), engine::TextureFormat::RGBA32, false);
        mWidth = MyTex->Width();
        mHeight = MyTex->Height();
    } else if (source->Width() != mWidth || source->Height() != mHeight) {
        // A cover of another size would be copied into the wrong rows: the copy takes its size.
        engine::Log::Warning("EraseMask: cover of another size than the first; the working copy follows it");
        MyTex->Reinitialize(source->Width(), source->Height());
        mWidth = source->Width();
        mHeight = source->Height();
    }
    MyTex->SetPixels32(source->Pixels());
    MyTex->Apply();
    raw->SetTexture(MyTex);
    // The total includes pixels already transparent in the cover, so a cover that has some can't
    // reach 100 percent.
    maxColorA = static_cast<float>(mWidth) * static_cast<float>(mHeight);
    colorA = 0;
    isStartEraser = false;
    isEndEraser = false;
    // The last cover's drag ends with it: a new cover never draws a stroke from where it stopped.
    startDraw = false;
    twoPoints = false;
    StopMeasuring();
}

void EraseMask::OnPointerDown(engine::PointerEventData& eventData) {
    if (isLock || isEndEraser) return;
    if (auto* audio = AudioManager::Instance.Get()) audio->SoundPlay("GameScratching", 1);
    startDraw = true;
    twoPoints = false;  // a new stroke: its first drag position is recorded, not joined to the last one
    penultPos = eventData.position;
    Erase(eventData.position);
}

void EraseMask::OnDrag(engine::PointerEventData& eventData) {
    if (isLock || isEndEraser) return;
    const engine::Vector2 position = eventData.position;
    if (!twoPoints) {
        twoPoints = true;
        lastPos = position;
        return;
    }
    const float d = (position - lastPos).Magnitude();
    if (d <= distance) {
        lastPos = position;
        return;
    }
    Erase(position);
    // Longer moves get more stamps: 60 units at radius 12 give 5 segments, while 200 would give 16
    // and is held to 10. Moves shorter than 24 give one.
    const int segments = std::clamp(static_cast<int>(d / radius), 1, 10);
    const auto curve = Beizier(penultPos, lastPos, position, segments);
    for (const auto& point : curve) Erase(point);
    lastPos = position;
    // The last inner point of this curve bends the next one, which carries the stroke's direction
    // over. A single segment has only its two ends, so the old bend point stays.
    if (curve.size() >= 3) penultPos = curve[curve.size() - 2];
}

void EraseMask::OnPointerUp(engine::PointerEventData&) {
    if (isLock || isEndEraser) return;
    startDraw = false;
    twoPoints = false;
}

std::vector<engine::Vector2> EraseMask::Beizier(engine::Vector2 start, engine::Vector2 mid, engine::Vector2 end,
                                                int segments) {
    std::vector<engine::Vector2> points;
    points.push_back(mid);
    // Both ends are added exactly, outside the loop. Four segments yield t = 0.25, 0.5 and 0.75
    // here; one segment yields nothing.
    for (int i = 1; i < segments; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(segments);
        const engine::Vector3 p = fw::Bezier::CalculateCubicBezierPoint(t, {mid.x, mid.y, 0}, {start.x, start.y, 0},
                                                                        {end.x, end.y, 0});
        points.push_back({p.x, p.y});
    }
    points.push_back(end);
    return points;
}

void EraseMask::Erase(engine::Vector2 screenPoint) {
    engine::RawImage* raw = uiTex.Get();
    if (!raw || !MyTex) return;
    engine::Vector2 local;
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(raw->GetRectTransform(), screenPoint,
                                                                         SDKUIManager::Instance()->UICamera(), local))
        return;
    const int halfW = mWidth / 2, halfH = mHeight / 2;
    // A stamp centred on or beyond the border is dropped whole; one near the border is clipped
    // pixel by pixel below.
    if (!(local.x > -halfW && local.x < halfW && local.y > -halfH && local.y < halfH)) return;
    const int cx = static_cast<int>(local.x), cy = static_cast<int>(local.y), b = brushSize;
    auto pixels = MyTex->Pixels();
    for (int i = cx - b; i < cx + b; ++i) {
        // Shifts the centred origin to the texture's edge: in a cover 400 wide, local x -150 is
        // column 50.
        const int px = i + halfW;
        if (px < 0 || px >= mWidth) continue;
        const float dx = static_cast<float>(i) - local.x;
        for (int j = cy - b; j < cy + b; ++j) {
            const int py = j + halfH;
            if (py < 0 || py >= mHeight) continue;
            const float dy = static_cast<float>(j) - local.y;
            if (dx * dx + dy * dy > static_cast<float>(b * b)) continue;
            auto& pixel = pixels[static_cast<std::size_t>(py) * static_cast<std::size_t>(mWidth) + static_cast<std::size_t>(px)];
            // Stamps overlap along a stroke; skipping cleared pixels counts each one once and
            // keeps colorA from passing maxColorA.
            if (pixel.a == 0) continue;
            pixel.a = 0;
            colorA += 1;
        }
    }
    // Runs once per cover, for the first stamp that lands inside it, even if that stamp cleared
    // nothing new.
    if (!isStartEraser) {
        isStartEraser = true;
        StopMeasuring();
        measuring_ = StartCoroutine(Measure());
        measuringRuns_ = true;
        engine::InvokeCallback(eraserStartEvent);
    }
    MyTex->Apply();
    raw->SetVerticesDirty();
}

engine::Coroutine EraseMask::Measure() {
    while (true) {
        getTransparentPercent();
        if (isEndEraser) co_return;
        co_await engine::Seconds(0.2f);
    }
}

void EraseMask::StopMeasuring() {
    if (!measuringRuns_) return;
    StopCoroutine(measuring_);
    measuringRuns_ = false;
}

void EraseMask::getTransparentPercent() {
    // The size check avoids a division by zero before a cover exists.
    if (isEndEraser || maxColorA <= 0) return;
    // Two places, halves to the even neighbour.
    curFate = std::nearbyint(static_cast<double>(colorA) / static_cast<double>(maxColorA) * 100.0 * 100.0) / 100.0;
    engine::InvokeCallback(eraserProgressEvent, curFate);
    // The rounded value is compared: of 120000 pixels at rate 70, 83990 cleared give 69.99 and go
    // on, while 83995 round to 70.00 and finish.
    if (curFate >= rate) {
        // Set before hiding and before the end event, so input or a measurement arriving meanwhile
        // can't finish the cover twice.
        isEndEraser = true;
        measuringRuns_ = false;  // the measurement ends with this call
        GetGameObject()->SetActive(false);
        engine::InvokeCallback(eraserEndEvent);
    }
}

} // namespace sdk
