#include "engine/resources/Instantiate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {

GameObject* Instantiate(const GameObjectTemplate& source, Transform* parent, bool worldPositionStays) {
    Runtime::BeginBatch();
    GameObject* root = BuildTemplate(source);
    if (root && parent && !parent->IsDestroyed()) root->GetTransform()->SetParent(parent, worldPositionStays);
    Runtime::EndBatch();
    return root;
}

GameObject* Instantiate(const std::shared_ptr<GameObjectTemplate>& source, Transform* parent, bool worldPositionStays) {
    if (!source) {
        Log::Error("Instantiate: the template is null");
        return nullptr;
    }
    return Instantiate(*source, parent, worldPositionStays);
}

} // namespace engine
