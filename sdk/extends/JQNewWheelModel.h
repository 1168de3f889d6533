#pragma once
#include "engine/storage/PlayerPrefs.h"
#include "sdk/core/SceneType.h"

#include <string>

namespace sdk {

// Stand-in until the extension features arrive: the new wheel's daily show counter, stored under
// "{0}_current_level" with its extension type's name, which the login's daily reset zeroes. The
// real extension features replace this header in place.
class JQNewWheelModel {
public:
    static JQNewWheelModel* Instance() {
        static JQNewWheelModel model;
        return &model;
    }

    ExtendsSceneType sceneType = ExtendsSceneType::NewLuckyWheel;

    int currentLevel() const { return engine::PlayerPrefs::GetInt(Key(), 0); }
    void SetCurrentLevel(int value) { engine::PlayerPrefs::SetInt(Key(), value); }

private:
    std::string Key() const { return ToString(sceneType) + "_current_level"; }
};

} // namespace sdk
