#include "games/guide/GuideMaskComponent.h"

#include "engine/core/Time.h"
#include <algorithm>
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

namespace games {

namespace {

bool Same(float a, float b) {
    return std::fabs(a - b) <= 1e-6f * std::max(std::fabs(a), std::fabs(b));
}

// The common critically damped smoothing toward `goal`, without a speed limit.
float SmoothDamp(float now, float goal, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = now - goal;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float output = goal + (change + temp) * exp;
    if ((goal - now > 0.0f) == (output > goal)) {
        output = goal;
        velocity = (output - goal) / dt;
    }
    return output;
}

} // namespace

void GuideMaskComponent::Start() { Instance = engine::Ref<GuideMaskComponent>(this); }

void GuideMaskComponent::Write(const std::string& name, engine::Vector2 value) { properties[name] = value; }

engine::Vector2 GuideMaskComponent::WordToCanvasPos(engine::Canvas* canvas, engine::Vector3 world) {
    if (!canvas) return {world.x, world.y};
    return engine::RectTransformUtility::WorldToCanvasPoint(canvas, world);
}

void GuideMaskComponent::InitMaskToYuan(engine::Canvas* canvas, engine::GameObject* maskObject, engine::GameObject* image,
                                        engine::Vector3 center) {
    maskType = 0;
    target = engine::Ref<engine::GameObject>(image);
    mask = engine::Ref<engine::GameObject>(maskObject);
    auto* rect = image ? dynamic_cast<engine::RectTransform*>(image->GetTransform()) : nullptr;
    if (rect) {
        corners = rect->GetWorldCorners();
        const auto a = WordToCanvasPos(canvas, corners[0]);
        const auto b = WordToCanvasPos(canvas, corners[1]);
        diameter = (b - a).Magnitude() / 2 + 25;
    } else {
        diameter = 25;
    }
    InitMaskToYuan(canvas, maskObject, diameter, center);
}

void GuideMaskComponent::InitMaskToYuan(engine::Canvas* canvas, engine::GameObject* maskObject, float dis, engine::Vector3 center) {
    maskType = 0;
    mask = engine::Ref<engine::GameObject>(maskObject);
    diameter = dis;
    Write("_Center", WordToCanvasPos(canvas, center));
    current = diameter + 150;
    yVelocity = 0;
    Write("_Radius", {current, 0});
    Write("_Silder", {current, 0});
    Write("_MaskMode", {0, 0});
    active = true;
}

void GuideMaskComponent::InitMaskToFang(engine::Canvas* canvas, engine::GameObject* maskObject, engine::GameObject* image,
                                        engine::Vector3 center) {
    maskType = 1;
    mask = engine::Ref<engine::GameObject>(maskObject);
    auto* rect = image ? dynamic_cast<engine::RectTransform*>(image->GetTransform()) : nullptr;
    const auto area = rect ? rect->GetRect() : engine::Rect{};
    const engine::Vector2 size{area.width, area.height};
    width = size.x / 2;
    height = size.y / 2;
    _width = width + 150;
    _height = height + 150;
    yw = yh = 0;
    Write("_Center", WordToCanvasPos(canvas, center));
    Write("_RectangleSize", {_width, _height});
    Write("_MaskMode", {1, 0});
    active = true;
}

void GuideMaskComponent::InitMaskToFang(engine::Canvas*, engine::GameObject* maskObject, float w, float h, engine::Vector3 center) {
    maskType = 1;
    mask = engine::Ref<engine::GameObject>(maskObject);
    width = w / 2;
    height = h / 2;
    // The full size plus 150, as this form always started.
    _width = w + 150;
    _height = h + 150;
    yw = yh = 0;
    Write("_Center", {center.x, center.y});
    Write("_RectangleSize", {_width, _height});
    Write("_MaskMode", {1, 0});
    active = true;
}

void GuideMaskComponent::Update() {
    if (!active) return;
    const float dt = engine::Time::DeltaTime();
    if (maskType == 0) {
        const float next = SmoothDamp(current, diameter, yVelocity, 0.4f, dt);
        if (Same(next, current)) return;
        current = next;
        Write("_Silder", {current, 0});
        return;
    }
    const float nextW = SmoothDamp(_width, width, yw, 0.4f, dt);
    const float nextH = SmoothDamp(_height, height, yh, 0.4f, dt);
    if (Same(nextW, _width)) return;
    _width = nextW;
    _height = nextH;
    Write("_RectangleSize", {_width, _height});
}

} // namespace games
