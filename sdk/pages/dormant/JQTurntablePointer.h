#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics2d/ContactReceiver.h"

#include <memory>

namespace engine {
class ParticleSystem;
}

namespace sdk {

// The turntable's pointer: each "ball" on the wheel's rim that passes it makes it tick (a spark, a
// nod of 20 degrees and back, the wheel's click). Its trigger sits on a body that is kept awake, so
// balls moving with the wheel are seen even while the pointer itself stands still.
class JQTurntablePointer : public engine::Behaviour, public engine::ContactReceiver {
public:
    std::shared_ptr<engine::Component> CopyComponent() const override { return std::make_shared<JQTurntablePointer>(*this); }
    void RemapReferences(const engine::CopyMap& map) override;

    engine::Ref<engine::ParticleSystem> pointerParticle;
    // Ticks so far (what a test of the rim reads).
    int ticks = 0;

    void OnTriggerEnter2D(engine::Collider2D* other) override;

protected:
    void FixedUpdate() override;
};

} // namespace sdk
