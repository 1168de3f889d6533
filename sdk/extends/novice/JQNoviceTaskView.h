#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "sdk/core/JQExtendsView.h"

#include <memory>

namespace engine {
class Animation;
class Button;
class Image;
class Sprite;
}

namespace sdk {

// The gift box that shows the closed envelope first: a tap anywhere opens the box, which bursts and
// hands over to the reward page with the model's envelope.
class JQNoviceTaskView : public JQExtendsView {
public:
    engine::Ref<engine::Button> root;
    engine::Ref<engine::Animation> boxAni;
    engine::Ref<engine::Image> title;
    std::shared_ptr<engine::Sprite> titleImgEn, titleImgId;
    engine::Ref<engine::GameObject> boxBtn, openBox;

    void OpenBox();

protected:
    void Start() override;
};

} // namespace sdk
