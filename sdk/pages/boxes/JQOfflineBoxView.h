#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "sdk/core/JQView.h"

#include <functional>
#include <vector>

namespace engine {
class Animation;
class Button;
class Image;
class Transform;
}

namespace fw {
class ButtonCustom;
}

namespace sdk {

// One gift of the offline box: the closed gift is the tap target; the opened one shows once the
// picked gift has moved to the middle.
class GiftItem : public engine::Behaviour {
public:
    engine::Ref<engine::Button> close;
    engine::Ref<engine::Transform> open;
    engine::Ref<engine::Image> bg;
    int index = 0;
    engine::Ref<engine::Animation> idle;
    std::function<void(int)> callback;

    void Init(int index, std::function<void(int)> action);
    void OpenGift();

protected:
    void Start() override;
};

// The offline box: a returning player picks one of the gifts, which moves to the middle, opens and
// leads to the advert-paid box reward; or declines with the no-thanks button that grows in after
// 1.5 s. From the pick until the reward starts the page is busy and every tap is ignored.
class JQOfflineBoxView : public JQView {
public:
    std::vector<engine::Ref<GiftItem>> items;
    engine::Ref<fw::ButtonCustom> noThankBtn;
    engine::Vector3 openAwardPos{0, 51, 0};

    void Layout();
    void Get(int index);
    void PlayMoveAni(GiftItem* item);
    void OpenSettle();
    void CloseView(bool isClickQuit);

protected:
    void Start() override;
};

} // namespace sdk
