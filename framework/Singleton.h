#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"

namespace fw {

// A component of which one instance serves the scene: Instance finds it, a duplicate removes
// itself in Awake. Derived classes that override Awake or OnDestroy must call these.
template <class T>
class Singleton : public engine::Behaviour {
public:
    // The kept instance, else the first live T in the loaded scenes; null (logged) when none.
    static T* Instance() {
        if (!instance_) {
            instance_ = engine::FindObjectOfType<T>();
            if (!instance_) {
                engine::Log::Error("An instance of " + engine::TypeName<T>() +
                                   " is needed in the scene, but no scene object carries it");
                return nullptr;
            }
        }
        return instance_.Get();
    }

protected:
    void Awake() override { CheckInstance(); }

    // True when this is the instance; a duplicate destroys itself (the component, not its object).
    bool CheckInstance() {
        if (Instance() == this) return true;
        engine::Object::Destroy(this);
        return false;
    }

    // Whichever T goes, the next Instance looks the type up again.
    void OnDestroy() override {
        engine::Log::Error("Singleton " + engine::TypeName<T>() + " destroyed");
        instance_.Reset();
    }

private:
    static inline engine::Ref<T> instance_;
};

} // namespace fw
