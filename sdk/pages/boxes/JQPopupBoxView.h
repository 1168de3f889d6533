#pragma once
#include "engine/core/Ref.h"
#include "sdk/core/JQView.h"

namespace engine {
class Animation;
class Button;
class Transform;
}

namespace sdk {

// The pop-up box: a gift over play that the player opens (it pulses, then the advert-paid box
// reward starts) or declines (possibly followed by an interstitial). Every close starts the
// model's interval again.
class JQPopupBoxView : public JQView {
public:
    engine::Ref<engine::Button> boxBtn;
    engine::Ref<engine::Button> boxTextBtn;
    engine::Ref<engine::Transform> openBox;
    engine::Ref<engine::Button> noThanksBtn;
    engine::Ref<engine::Animation> boxAni;

    void OpenBox();
    void PlayScaleAni();
    void CloseView(bool isClickQuit);

protected:
    void Start() override;
};

} // namespace sdk
