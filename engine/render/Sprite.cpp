#include "engine/render/Sprite.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture2D> texture, std::string name) {
    auto sprite = std::make_shared<Sprite>(std::move(name));
    if (texture) sprite->rect = Rect(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
    sprite->texture = std::move(texture);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::MakePlaceholder(std::string name) {
    auto sprite = std::make_shared<Sprite>(std::move(name));
    sprite->rect = Rect(0, 0, 100, 100);
    sprite->placeholder = true;
    return sprite;
}

} // namespace engine
