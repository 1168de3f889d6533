/*
 * Hands out instance ids and routes destruction: Destroy queues an object with the runtime, while
 * DestroyImmediate tears it down on the spot. DontDestroyOnLoad moves the object's whole tree to
 * the kept scene, which a load leaves alone.
 */
#include "engine/core/Object.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/detail/CoreState.h"

#include <atomic>

namespace engine {

std::int64_t Object::NextId() {
    static std::atomic<std::int64_t> nextId{1};
    return nextId++;
}

Object::Object() : instanceId_(NextId()) {}

void Object::Destroy(Object* object, float delaySeconds) {
    if (!object || object->IsDestroyed()) return;
    Runtime::ScheduleDestroy(object, delaySeconds);
}

void Object::DestroyImmediate(Object* object) {
    if (!object || object->IsDestroyed()) return;
    auto keepAlive = object->shared_from_this();  // teardown may drop the last owner
    object->DestroyNow();
}

void Object::DontDestroyOnLoad(GameObject* object) {
    if (!object || object->IsDestroyed()) return;
    GameObject* root = object->GetTransform()->Root()->GetGameObject();
    Scene* from = root->GetScene();
    Scene& kept = detail::KeptScene();
    if (from == &kept) return;
    auto& roots = from->roots_;
    for (auto it = roots.begin(); it != roots.end(); ++it) {
        if (it->get() != root) continue;
        // The new owner is added before the old entry is erased, so the root has an owner
        // throughout the move.
        kept.roots_.push_back(*it);
        roots.erase(it);
        root->scene_ = &kept;
        return;
    }
}

} // namespace engine
