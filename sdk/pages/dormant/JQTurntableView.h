#pragma once
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "sdk/core/JQView.h"
#include "sdk/pages/dormant/JQTurntableItem.h"

#include <vector>

namespace engine {
class Animation;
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

// The turntable: one sector per award of TurntableModel's wheel, a pointer at the top, a spin
// button that plays a rewarded advert and then asks the game service for the spin. The wheel turns
// several times and stops with the won sector under the pointer; a second later the award goes to
// the settlement page. Busy from the tap until then; every way out of a spin (advert missed, spin
// refused, spin done) clears it, so the page can always be closed again.
class JQTurntableView : public JQView {
public:
    // Whole turns of a spin before it settles on the won sector, and its length.
    static constexpr int SpinTurns = 5;
    static constexpr float SpinSeconds = 4.0f;

    engine::Ref<engine::Button> backBtn;
    engine::Ref<engine::Text> currentText;
    engine::Ref<fw::ButtonCustom> playBtn;
    engine::Ref<engine::GameObject> videoObj;
    engine::Ref<engine::GameObject> itemOri;
    engine::Ref<engine::Transform> itemParent;
    engine::Ref<engine::Transform> textParent;
    engine::Ref<engine::Image> light;
    std::vector<engine::Ref<JQTurntableItem>> items;
    int playTimes = 0;
    int levelMaxPerRound = -1;
    engine::Ref<engine::Animation> lightAni;
    // What turns: the sectors, their texts and the balls on the rim.
    engine::Ref<engine::Transform> wheel;
    // A ball of the rim, copied once per sector onto its edge.
    engine::Ref<engine::GameObject> ballOri;

    void Layout();
    void PlayClick();
    void GameStart();
    void Play();
    void UpdateBtn();
    engine::Coroutine GameEnd();
    void CloseView();

    // The wheel's rotation (degrees about z) that puts sector `index` of `count` under the pointer.
    static float RestAngle(int index, int count);

protected:
    void Start() override;
};

} // namespace sdk
