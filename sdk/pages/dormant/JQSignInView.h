#pragma once
#include "engine/core/Ref.h"
#include "sdk/core/JQView.h"

#include <array>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}

namespace fw {
class ButtonCustom;
}

namespace sdk {

// The sign-in page: the seven-day calendar of SignInModel's answer, one cell per day with its award,
// the days signed masked and ticked, today's cell glowing until it is claimed, and the claim button
// while there is something to claim. Busy while a claim is asked; its buttons wait meanwhile.
class JQSignInView : public JQView {
public:
    // One day's cell, found under the page by its path.
    struct SignItem {
        engine::Ref<engine::Transform> transform;
        engine::Ref<engine::Image> coinIcon;
        engine::Ref<engine::Text> amoutText;
        engine::Ref<engine::Text> dayText;
        engine::Ref<engine::Transform> mask;
        engine::Ref<engine::Transform> signedIcon;
        engine::Ref<engine::Transform> signEffect;
    };

    std::array<SignItem, 7> items;
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<fw::ButtonCustom> getBtn;
    engine::Ref<engine::GameObject> videoObj;

    void UpdateView();
    void GetReward();
    void CloseView();
    void reqFinishSuccess();
    void reqFinishFail();

    // The toast of a claim on a day already signed.
    static constexpr const char* AlreadySignedText = "Today is Already sign";

protected:
    void Start() override;
};

} // namespace sdk
