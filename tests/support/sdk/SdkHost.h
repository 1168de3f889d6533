#pragma once
#include "engine/core/GameObject.h"
#include "sdk/core/SDKGaming.h"

namespace testsupport {

// The SDK's host object as the launcher scene holds it: "SDKGaming" with its pages' camera below it.
// It sets itself up in the next frame.
inline sdk::SDKGaming* MakeSdkHost() {
    auto* object = engine::GameObject::Create(sdk::SDKGaming::ObjectName);
    engine::GameObject::Create("SDKCamera", object);
    return object->AddComponent<sdk::SDKGaming>();
}

} // namespace testsupport
