#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace fw {

// A component kept on the "GameManager" object (made when missing). Instance adds a new T whenever
// the kept one is gone; it never adopts a T that is already on the object.
template <class T>
class SingerMonoObject : public engine::Behaviour {
public:
    static inline engine::Ref<engine::GameObject> go;

    static T* Instance() {
        if (!inst_) {
            engine::GameObject* carrier = engine::GameObject::Find("GameManager");
            if (!carrier) carrier = engine::GameObject::Create("GameManager");
            go = carrier;
            inst_ = carrier->AddComponent<T>();
        }
        return inst_.Get();
    }

private:
    static inline engine::Ref<T> inst_;
};

} // namespace fw
