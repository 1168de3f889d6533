/*
 * Shrinks a cut-out hole in a dim layer's material from an oversized start to its goal. An Init
 * call stores the goal, centre and start extents and picks the shape in maskType; Update then
 * eases the live extents towards the goal and writes them to the material. The Init forms share
 * one set of fields, so a later call replaces the earlier hole. The centre is written once per
 * call and does not follow a moving target.
 */
#include "games/guide/GuideMaskComponent.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/CutoutImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>
#include <cmath>

namespace games {

namespace {

// The tolerance is relative: at 275 a change under about 0.0003 counts as none, which is how
// Update notices that the hole has settled.
bool Same(float a, float b) { return std::fabs(a - b) <= 1e-6f * std::max(std::fabs(a), std::fabs(b)); }

} // namespace

void GuideMaskComponent::Awake() { Instance = engine::Ref<GuideMaskComponent>(this); }

engine::Vector2 GuideMaskComponent::WordToCanvasPos(engine::Canvas* canvas, engine::Vector3 world) {
    if (!canvas) return {world.x, world.y};
    return engine::RectTransformUtility::WorldToCanvasPoint(canvas, world);
}

// A missing object or image leaves material null. The Init forms still fill their fields, which
// the guide view reads to place its markers; only Update stays idle.
void GuideMaskComponent::TakeMaterial(engine::GameObject* maskObject) {
    mask = engine::Ref<engine::GameObject>(maskObject);
    auto* image = maskObject ? maskObject->GetComponent<engine::CutoutImage>() : nullptr;
    material = image ? image->GetMaterial() : nullptr;
}

void GuideMaskComponent::InitMaskToYuan(engine::Canvas* canvas, engine::GameObject* maskObject, engine::GameObject* image,
                                        engine::Vector3 centre) {
    maskType = 0;
    target = engine::Ref<engine::GameObject>(image);
    auto* rect = image ? dynamic_cast<engine::RectTransform*>(image->GetTransform()) : nullptr;
    float radius = 25;
    if (rect) {
        corners = rect->GetWorldCorners();
        const auto a = WordToCanvasPos(canvas, corners[0]);
        const auto b = WordToCanvasPos(canvas, corners[1]);
        // With an image 200 canvas units tall this is 100 + 25 = 125, and the hole then starts at
        // 125 + 150 = 275.
        radius = (b - a).Magnitude() / 2 + 25;
    }
    InitMaskToYuan(canvas, maskObject, radius, centre);
}

void GuideMaskComponent::InitMaskToYuan(engine::Canvas* canvas, engine::GameObject* maskObject, float dis, engine::Vector3 centre) {
    maskType = 0;
    TakeMaterial(maskObject);
    diameter = dis;
    const auto local = WordToCanvasPos(canvas, centre);
    center = {local.x, local.y, 0, 0};
    current = diameter + 150;
    // Speed left over from an earlier hole would carry into the first frames of this one.
    yVelocity = 0;
    if (!material) return;
    material->SetVector("_Center", center);
    material->SetFloat("_Radius", current);
    material->SetFloat("_MaskMode", 0);
}

void GuideMaskComponent::InitMaskToFang(engine::Canvas* canvas, engine::GameObject* maskObject, engine::GameObject* image,
                                        engine::Vector3 centre) {
    maskType = 1;
    TakeMaterial(maskObject);
    auto* rect = image ? dynamic_cast<engine::RectTransform*>(image->GetTransform()) : nullptr;
    const auto area = rect ? rect->GetRect() : engine::Rect{};
    // A 200 by 100 rectangle gives the goals 100 and 50 and the start extents 250 and 200.
    width = area.width / 2;
    height = area.height / 2;
    _width = width + 150;
    _height = height + 150;
    yw = yh = 0;
    const auto local = WordToCanvasPos(canvas, centre);
    center = {local.x, local.y, 0, 0};
    if (!material) return;
    material->SetVector("_Center", center);
    material->SetVector("_RectangleSize", {_width, _height, 0, 0});
    material->SetFloat("_MaskMode", 1);
}

// The canvas is not used because the centre comes ready mapped. A width of 200 shrinks from 350 to
// 100, where the fitted form would start at 250.
void GuideMaskComponent::InitMaskToFang(engine::Canvas*, engine::GameObject* maskObject, float w, float h, engine::Vector3 centre) {
    maskType = 1;
    TakeMaterial(maskObject);
    width = w / 2;
    height = h / 2;
    // The full size plus 150, so this form starts larger than the fitted one, as it always has.
    _width = w + 150;
    _height = h + 150;
    yw = yh = 0;
    center = {centre.x, centre.y, 0, 0};
    if (!material) return;
    material->SetVector("_Center", center);
    material->SetVector("_RectangleSize", {_width, _height, 0, 0});
    material->SetFloat("_MaskMode", 1);
}

void GuideMaskComponent::Update() {
    if (!material) return;  // no hole has been asked for yet
    const float dt = unscaledTime ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
    if (maskType == 0) {
        // SmoothDamp keeps its speed in yVelocity from frame to frame, so the field must persist
        // between calls.
        const float next = engine::Mathf::SmoothDamp(current, diameter, yVelocity, 0.4f, dt);
        if (Same(next, current)) return;
        current = next;
        material->SetFloat("_Silder", current);
        return;
    }
    const float nextW = engine::Mathf::SmoothDamp(_width, width, yw, 0.4f, dt);
    const float nextH = engine::Mathf::SmoothDamp(_height, height, yh, 0.4f, dt);
    if (Same(nextW, _width)) return;
    _width = nextW;
    _height = nextH;
    material->SetVector("_RectangleSize", {_width, _height, 0, 0});
}

} // namespace games
