#pragma once
#include "engine/core/Asset.h"
#include "engine/resources/TemplateRegistration.h"

#include <functional>
#include <string>

namespace engine {

class GameObject;

// An object template ("prefab"): a registered builder under its resource path, named after the
// path's last segment. Instantiate (engine/resources/Instantiate.h) makes live copies; nothing else
// should run the builder, since only Instantiate defers the copy's Awake until the tree is complete.
class GameObjectTemplate : public Asset {
public:
    GameObjectTemplate(std::string path, TemplateRegistration::Builder builder);

    const std::string& Path() const { return path_; }

    // Builds a throwaway copy with no life phase run, hands its root to `inspect`, then removes it:
    // for reading what the template holds (its sprite renderer's sprite) without instantiating it.
    void Inspect(const std::function<void(GameObject* root)>& inspect) const;

private:
    friend GameObject* BuildTemplate(const GameObjectTemplate& source);
    std::string path_;
    TemplateRegistration::Builder builder_;
};

template <>
struct AssetKindOf<GameObjectTemplate> { static constexpr AssetKind value = AssetKind::Template; };

// Runs the builder, catching what it throws; null with a log line on failure. Call inside a batch.
GameObject* BuildTemplate(const GameObjectTemplate& source);

} // namespace engine
