/*
 * Splits touch handling over two phases of a frame. Update reads the fingers and records a turn in
 * x_ and y_, a zoom in distance, and the requests in moved_ and zoomed_. LateUpdate then applies
 * the turn, limits the distance, raises the events and clears the flags. isRota is not set here,
 * so a turn waits until other code asks for it.
 */
#include "framework/TouchUtils.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/device/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

#include <string>

namespace fw {

void TouchUtils::Start() {
    const engine::Vector3 angles = GetTransform()->EulerAngles();
    // The names cross over: x_ is the turn about the Y axis and y_ the tilt about the X axis, the
    // order in which LateUpdate passes them to Euler.
    x_ = angles.y;
    y_ = angles.x;
}

void TouchUtils::Update() {
    const int count = engine::Input::TouchCount();
    if (count > 1) {
        const bool firstMoved = engine::Input::GetTouch(0).phase == engine::TouchPhase::Moved;
        const bool secondMoved = engine::Input::GetTouch(1).phase == engine::TouchPhase::Moved;
        engine::Log::Error("TouchUtils: " + std::to_string(count) + " touches, first moved " + (firstMoved ? "yes" : "no") +
                           ", second moved " + (secondMoved ? "yes" : "no"));
    }
    if (count == 1) {
        const engine::Touch touch = engine::Input::GetTouch(0);
        if (touch.phase == engine::TouchPhase::Moved) {
            movement_ = touch.deltaPosition;
            x_ = engine::Input::GetAxis("Mouse X") * xSpeed * engine::Time::DeltaTime();
            y_ = engine::Input::GetAxis("Mouse Y") * ySpeed * engine::Time::DeltaTime();
            moved_ = true;
        }
    }
    if (count >= 2) {
        const engine::Touch first = engine::Input::GetTouch(0), second = engine::Input::GetTouch(1);
        const bool anyMoved = first.phase == engine::TouchPhase::Moved || second.phase == engine::TouchPhase::Moved;
        if (anyMoved && OpenZoom) {
            const float now = engine::Vector2::Distance(first.position, second.position);
            const float before = hasLastPair_ ? engine::Vector2::Distance(lastFirst_, lastSecond_) : now;
            if (now > before) {
                if (distance >= minDistance) distance += dis;
            } else {
                if (distance <= maxDistance) distance -= dis;
            }
            // The distance may have left its range by now: a pinch at 1 with dis 0.05 gives 0.95,
            // which LateUpdate raises to minDistance.
            zoomed_ = true;
            lastFirst_ = first.position;
            lastSecond_ = second.position;
            hasLastPair_ = true;
        }
    } else {
        // Forgets the old pair, so the next two-finger gesture is not measured against where the
        // last one ended.
        hasLastPair_ = false;
    }
}

// Takes off at most one full turn before clamping: 400 becomes 40, and -370 becomes -10.
float TouchUtils::ClampAngle(float angle, float min, float max) {
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return engine::Mathf::Clamp(angle, min, max);
}

void TouchUtils::LateUpdate() {
    engine::Transform* moved = target.Get();
    if (OpenRota && isRota && moved) {
        y_ = ClampAngle(y_, yMinLimit, yMaxLimit);
        const engine::Quaternion rotation = engine::Quaternion::Euler(y_, x_, 0);
        moved->SetRotation(rotation);
        moved->SetPosition(rotation * engine::Vector3(0, 0, -distance) + moved->Position());
        isRota = false;
        rotaEvent.Invoke(moved);
    }
    // Unlike a turn, a move or zoom is reported even without a target, so listeners must accept
    // null. A move made while OpenMove is off stays pending until it is on.
    if (OpenMove && moved_) {
        moved_ = false;
        moveEvent.Invoke(moved);
    }
    if (OpenZoom && zoomed_) {
        distance = engine::Mathf::Clamp(distance, minDistance, maxDistance);
        zoomEvent.Invoke(moved);
        zoomed_ = false;
    }
}

} // namespace fw
