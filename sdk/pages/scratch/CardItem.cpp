/*
 * Shows one dealt symbol and drives its animation, looking up the image and the animation on first
 * use and keeping them in refs for later calls; a missing component turns the drawing or playing
 * part into a no-op.
 */
#include "sdk/pages/scratch/CardItem.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"

namespace sdk {

engine::Image* CardItem::Icon() {
    if (!cardIcon)
        if (auto* child = GetTransform()->Find("cardIcon")) cardIcon = child->GetGameObject()->GetComponent<engine::Image>();
    return cardIcon.Get();
}

engine::Animation* CardItem::Ani() {
    if (!ani) ani = GetGameObject()->GetComponent<engine::Animation>();
    return ani.Get();
}

void CardItem::SetIcon(int id, std::shared_ptr<engine::Sprite> sprite, std::shared_ptr<engine::Material> grayMat) {
    // Stored before the image check, so matching by cardId works even for a cell without an icon.
    cardId = id;
    auto* icon = Icon();
    if (!icon) return;
    icon->SetSprite(std::move(sprite));
    engine::Color tint = engine::Color::white();
    if (grayMat) {
        const engine::Vector4 c = grayMat->HasProperty(TintProperty) ? grayMat->GetVector(TintProperty)
                                                                      : engine::Vector4{0.5f, 0.5f, 0.5f, 1};
        tint = {c.x, c.y, c.z, c.w};
    }
    icon->SetColor(tint);
}

void CardItem::PlayAni() {
    if (auto* animation = Ani()) animation->Play();
}

void CardItem::StopAni() {
    auto* animation = Ani();
    if (!animation) return;
    animation->Stop();
    // Sampling after the rewind writes the clip's first pose to the object; the scale reset comes
    // last so that it wins over that pose.
    animation->Rewind();
    animation->Sample();
    GetTransform()->SetLocalScale({1, 1, 1});
}

} // namespace sdk
