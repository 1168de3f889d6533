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

} // namespace engine
