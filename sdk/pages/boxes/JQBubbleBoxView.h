#pragma once
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "sdk/core/JQView.h"

namespace engine {
class Animation;
class Button;
class GameObject;
class Transform;
}

namespace sdk {

// The bubble box: pops in where the game asked (BubbleModel::showPos), bobs once while it fades in,
// then idles until it is tapped or removed. A tap shows the scene advert when one is due, else
// starts the advert-paid box reward; either way the box is gone.
class JQBubbleBoxView : public JQView {
public:
    engine::Ref<engine::Transform> root;
    engine::Ref<engine::Transform> box;
    engine::Ref<engine::Button> bubbleBtn;
    engine::Ref<engine::Animation> ani;
    engine::Ref<engine::GameObject> lizi;

    void OpenBox();
    void PlayShowAni();

protected:
    void Start() override;

private:
    engine::Coroutine SetUp();
};

} // namespace sdk
