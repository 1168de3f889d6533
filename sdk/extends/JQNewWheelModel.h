#pragma once
#include "engine/storage/PlayerPrefs.h"
#include "sdk/core/ExtendsViewModel.h"
#include "sdk/core/SceneType.h"

#include <functional>
#include <memory>
#include <string>

namespace sdk {

// The new lucky wheel's model: its gated Show and its daily show counter, stored under
// "{0}_current_level" with its extension type's name, which the login's daily reset zeroes. The
// wheel's page and its requests arrive with the feature.
class JQNewWheelModel : public DEDADUredode::ViewModel<JQNewWheelModel> {
public:
    JQNewWheelModel() { sceneType = ExtendsSceneType::NewLuckyWheel; }

    int currentLevel() const { return engine::PlayerPrefs::GetInt(Key(), 0); }
    void SetCurrentLevel(int value) { engine::PlayerPrefs::SetInt(Key(), value); }

    // With the feature switch on and the page shut: keeps the listener and opens the wheel once the
    // enter-SDK configuration has arrived; otherwise the listener hears OnFail with the empty text.
    void Show(std::shared_ptr<SDKViewLifeListener> listener) override;
    void ReqStar(std::function<void()> success, std::function<void()> fail) override;

private:
    std::string Key() const { return ToString(sceneType) + "_current_level"; }
};

} // namespace sdk
