#include "sdk/core/SDKUIManager.h"

#include "engine/core/Log.h"

namespace sdk {

SDKUIManager* SDKUIManager::Instance() {
    static SDKUIManager manager;
    return &manager;
}

void SDKUIManager::ShowView(SceneType type, std::shared_ptr<SDKViewLifeListener> listener) {
    const bool isNew = shown_.insert(type).second;
    engine::Log::Info("<color=#0000FF>" + ToString(type) + " OnShow</color> (stand-in: no page is made)");
    if (listener) {
        if (isNew) listener->OnShow();
        listener->OnOpen();
    }
}

void SDKUIManager::HideView(SceneType type) { shown_.erase(type); }
void SDKUIManager::DestroyView(SceneType type) { shown_.erase(type); }
bool SDKUIManager::IsShow(SceneType type) const { return shown_.contains(type); }

} // namespace sdk
