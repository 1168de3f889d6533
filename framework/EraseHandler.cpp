/*
 * Clears pixels of a texture copy under the pointer and tracks how many are gone. Init makes the
 * copy and resets the count, the pointer handlers choose where to stamp, ErasePoint clears a disc,
 * and RefreshErasePercent decides whether the layer is finished. Init must have found a usable
 * texture before stamps have an effect.
 */
#include "framework/EraseHandler.h"

#include "engine/core/Callback.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/PlaceholderArt.h"
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

namespace fw {

void EraseHandler::Awake() {
    engine::GameObject* camera = engine::GameObject::Find("UICamera");
    mainCamera = camera ? camera->GetComponent<engine::Camera>() : nullptr;
}

void EraseHandler::Init() {
    isFinish = false;
    eraseLength = 0;
    engine::RawImage* image = eraseImage.Get();
    auto source = image ? std::dynamic_pointer_cast<engine::Texture2D>(image->GetTexture()) : nullptr;
    if (!source || source->Width() <= 0 || source->Height() <= 0) {
        // Only a 2D texture's pixels can be copied: without one the layer stays as it is, inert.
        engine::Log::Error("EraseHandler: the layer needs a raw image with a 2D texture");
        // With no texture ErasePoint returns at once, and a zero length stops RefreshErasePercent
        // before it divides.
        eraseTexture.reset();
        textureWidth = textureHeight = 0;
        textureLength = 0;
        return;
    }
    // Placeholder art stands for pictures that do not exist here: scratch its drawn pixels.
    if (source->IsPlaceholder())
        source = engine::PlaceholderArt::Get(source->Name(), source->Width(), source->Height());
    textureWidth = source->Width();
    textureHeight = source->Height();
    auto copy = std::make_shared<engine::Texture2D>(textureWidth, textureHeight, engine::TextureFormat::RGBA32, false);
    copy->SetPixels32(source->Pixels());
    copy->Apply();
    eraseTexture = copy;
    // The image and eraseTexture share this copy, so pixels cleared later are cleared in what the
    // image shows.
    image->SetTexture(copy);
    textureLength = static_cast<float>(textureWidth) * static_cast<float>(textureHeight);
}

void EraseHandler::ErasePoint(engine::Vector2 screenPos) {
    if (!eraseTexture) return;
    const engine::Vector3 world = engine::RectTransformUtility::ScreenPointToWorldPoint(mainCamera.Get(), screenPos);
    const engine::Vector3 local = GetTransform()->InverseTransformPoint(world);
    // Moves the origin from the centre to the corner; the cast drops the fraction. With a width of
    // 200, a local x of -30.7 becomes -30 + 100 = 70.
    pixelPos.x = static_cast<int>(local.x) + textureWidth / 2;
    pixelPos.y = static_cast<int>(local.y) + textureHeight / 2;
    // A stamp whose centre is off the texture is dropped whole, even where its disc would overlap
    // the edge.
    if (pixelPos.x < 0 || pixelPos.x >= textureWidth || pixelPos.y < 0 || pixelPos.y >= textureHeight) return;
    const int r = brushRadius;
    for (int i = -r; i <= r; ++i) {
        const int x = pixelPos.x + i;
        if (x < 0 || x >= textureWidth) continue;
        for (int j = -r; j <= r; ++j) {
            const int y = pixelPos.y + j;
            // Keeps the disc inside the square: with radius 50, offset (30, 40) gives 2500 and is
            // cleared, (30, 41) gives 2581 and is skipped.
            if (y < 0 || y >= textureHeight || i * i + j * j > r * r) continue;
            engine::Color32 c = eraseTexture->GetPixel32(x, y);
            if (c.a == 0) continue;  // already clear: not counted twice
            c.a = 0;
            eraseTexture->SetPixel32(x, y, c);
            eraseLength += 1;
        }
    }
    eraseTexture->Apply();
    if (engine::RawImage* image = eraseImage.Get()) image->SetVerticesDirty();
    RefreshErasePercent();
}

void EraseHandler::RefreshErasePercent() {
    if (isFinish || textureLength <= 0) return;
    // Two places, halves to the even neighbour.
    tempPercent = static_cast<float>(std::nearbyint(static_cast<double>(eraseLength) / textureLength * 100.0) / 100.0);
    if (tempPercent >= finishPercent) {
        // Set before the callback, so a stamp made inside it can't raise the event again, and an
        // Init called there isn't undone afterwards.
        isFinish = true;
        if (engine::RawImage* image = eraseImage.Get()) image->SetEnabled(false);
        engine::InvokeCallback(eraseFinishEvent);
    }
}

void EraseHandler::OnPointerDown(engine::PointerEventData& eventData) {
    if (isFinish) return;
    tempLastPoint = eventData.position;
    ErasePoint(eventData.position);
}

void EraseHandler::OnDrag(engine::PointerEventData& eventData) {
    if (isFinish) return;
    tempEventPoint = eventData.position;
    // Compares squares, avoiding a root: with an offset of 10, a move of (6, 7) gives 85 and is
    // skipped, (6, 8) gives 100 and stamps. The last point moves only after a stamp, so small
    // steps add up.
    if ((tempEventPoint - tempLastPoint).SqrMagnitude() < drawOffset * drawOffset) return;
    ErasePoint(tempEventPoint);
    tempLastPoint = tempEventPoint;
}

void EraseHandler::OnPointerUp(engine::PointerEventData& eventData) {
    if (isFinish) return;
    // Stamps without the distance test, covering a last short move that OnDrag skipped.
    ErasePoint(eventData.position);
}

} // namespace fw
