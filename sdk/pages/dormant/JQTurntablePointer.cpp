/*
 * Turns each ball that enters the pointer's trigger into one tick, with its count, sparks, nod and
 * sound.
 */
#include "sdk/pages/dormant/JQTurntablePointer.h"

#include "engine/anim/TweenShortcuts.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/CopyMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "sdk/core/AudioManager.h"
#include "sdk/core/SDKResConfig.h"

namespace sdk {

// Points a copied pointer at its own sparks rather than those of the object it was copied from.
void JQTurntablePointer::RemapReferences(const engine::CopyMap& map) {
    engine::Behaviour::RemapReferences(map);
    map.Remap(pointerParticle);
}

void JQTurntablePointer::FixedUpdate() {
    // A resting body may be put to sleep by the physics, so it is woken at every fixed step.
    if (auto* body = GetComponent<engine::Rigidbody2D>()) body->WakeUp();
}

void JQTurntablePointer::OnTriggerEnter2D(engine::Collider2D* other) {
    // The name is the one JQTurntableView::Layout gives the balls; other colliders are ignored.
    if (!other || other->GetGameObject()->Name() != "ball") return;
    ++ticks;
    if (auto* particle = pointerParticle.Get()) particle->Play();
    engine::Transform* pointer = GetTransform();
    // Lets the swing back be skipped if the pointer is gone by then.
    engine::Ref<engine::Transform> target(pointer);
    engine::Tweens::Kill(pointer);  // a tick during the last one's nod starts from where it is
    engine::TweenLocalRotate(pointer, {0, 0, 20}, 0.2f)->SetEase(engine::Ease::OutQuart).OnComplete([target] {
        if (auto* t = target.Get()) engine::TweenLocalRotate(t, {0, 0, 0}, 0.2f);
    });
    if (auto* audio = AudioManager::Instance.Get()) audio->SoundPlay(ToString(SoundName::GameWheel), 1);
}

} // namespace sdk
