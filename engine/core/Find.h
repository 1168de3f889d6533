#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

#include <vector>

namespace engine {

// The first live component of type T in the loaded scenes (active scene first, then the objects
// kept across loads); inactive objects only on request.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (Scene* scene : {SceneManager::GetActiveScene(), SceneManager::DontDestroyOnLoadScene()})
        for (GameObject* root : scene->GetRootGameObjects())
            if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (Scene* scene : {SceneManager::GetActiveScene(), SceneManager::DontDestroyOnLoadScene()})
        for (GameObject* root : scene->GetRootGameObjects())
            for (T* found : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(found);
    return out;
}

} // namespace engine
