#pragma once
#include "engine/core/Behaviour.h"

namespace engine {

// A 3D collider. The module has no 3D simulation: the type exists so that the 3D trigger forwarders
// can name it, and nothing ever raises a 3D message.
class Collider : public Behaviour {
public:
    std::shared_ptr<Component> CopyComponent() const override { return std::make_shared<Collider>(*this); }
};

} // namespace engine
