#pragma once
#include "engine/core/Object.h"

#include <string>

namespace engine {

// Base of everything the resource loader hands out (texts, templates, textures, sprites, clips).
// Assets live in std::shared_ptr (make them with std::make_shared): Ref<T> and Destroy rely on it.
class Asset : public Object {
public:
    Asset() = default;
    explicit Asset(std::string name) { SetName(std::move(name)); }
    // Assets are shared by the objects that use them, never copied.
    Asset(const Asset&) = delete;
};

// What a load asks for. Any takes whatever is at the path: a template, else the first file found.
// The order is the search order when one path has files of several kinds: tables first, then
// pictures, then sounds.
enum class AssetKind { Any, Text, Template, Texture, Sprite, Audio };

// The kind a type of asset is loaded as. Each loadable type names its kind beside its declaration,
// so that a load of a type the loader cannot make fails to compile.
template <class T>
struct AssetKindOf;
template <>
struct AssetKindOf<Asset> { static constexpr AssetKind value = AssetKind::Any; };
template <>
struct AssetKindOf<Object> { static constexpr AssetKind value = AssetKind::Any; };

} // namespace engine
