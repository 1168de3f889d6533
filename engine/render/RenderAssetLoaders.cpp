// Textures and sprites for the resource loader: pictures decode into textures, a sprite is the
// whole texture of the same path, and a missing picture is drawn as placeholder art from its name.
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/AssetLoaders.h"

namespace engine {
namespace {

AssetLoader TextureLoader() {
    AssetLoader loader;
    loader.typeName = "Texture2D";
    loader.extensions = {".png", ".jpg", ".jpeg"};
    loader.fromFile = [](const std::filesystem::path& file, std::string name) -> Result<std::shared_ptr<Asset>> {
        auto texture = Texture2D::LoadFromFile(file, std::move(name));
        if (!texture) return Fail(texture.error());
        return std::shared_ptr<Asset>(*texture);
    };
    loader.placeholder = [](std::string name) -> std::shared_ptr<Asset> { return Texture2D::MakePlaceholder(std::move(name)); };
    return loader;
}

AssetLoader SpriteLoader() {
    AssetLoader loader;
    loader.typeName = "Sprite";
    loader.baseKind = AssetKind::Texture;
    loader.fromBase = [](std::shared_ptr<Asset> base, std::string name) -> std::shared_ptr<Asset> {
        auto texture = std::dynamic_pointer_cast<Texture2D>(std::move(base));
        return texture ? Sprite::FromTexture(std::move(texture), std::move(name)) : nullptr;
    };
    loader.placeholder = [](std::string name) -> std::shared_ptr<Asset> { return Sprite::MakePlaceholder(std::move(name)); };
    return loader;
}

const AssetLoaderRegistration textures(AssetKind::Texture, TextureLoader());
const AssetLoaderRegistration sprites(AssetKind::Sprite, SpriteLoader());

}  // namespace
} // namespace engine
