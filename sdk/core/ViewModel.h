#pragma once
#include "engine/storage/PlayerPrefs.h"
#include "sdk/core/JQSDK.h"

#include <memory>
#include <string>

namespace sdk {

// Stand-in until the page-model bases arrive: the lazily made singleton of each reward-page model
// and its daily show counter, stored under "{0}_current_level" with the scene type's name. The
// real page-model bases replace this header in place with the same names.
template <class T>
class JQSDK::ViewModel {
public:
    virtual ~ViewModel() = default;

    static T* Instance() {
        static std::unique_ptr<T> instance = std::make_unique<T>();
        return instance.get();
    }

    SceneType sceneType = SceneType::None;

    int currentLevel() const { return engine::PlayerPrefs::GetInt(CurrentLevelKey(), 0); }
    void SetCurrentLevel(int value) { engine::PlayerPrefs::SetInt(CurrentLevelKey(), value); }

private:
    std::string CurrentLevelKey() const { return ToString(sceneType) + "_current_level"; }
};

} // namespace sdk
