#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <memory>

namespace engine {
class Animation;
class Image;
class Material;
class Sprite;
}

namespace sdk {

// One cell of a scratch card's symbol grid: the symbol it shows on its child "cardIcon", drawn grey
// through the grey material when it is not the card's award, and its win animation.
class CardItem : public engine::Behaviour {
public:
    engine::Ref<engine::Image> cardIcon;
    int cardId = 0;
    engine::Ref<engine::Animation> ani;

    // The tint a grey material stands for: the "_Color" vector it carries, mid grey without one.
    static constexpr const char* TintProperty = "_Color";

    void SetIcon(int id, std::shared_ptr<engine::Sprite> sprite, std::shared_ptr<engine::Material> grayMat);
    void PlayAni();
    void StopAni();

private:
    engine::Image* Icon();
    engine::Animation* Ani();
};

} // namespace sdk
