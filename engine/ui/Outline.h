#pragma once
#include "engine/ui/Shadow.h"

namespace engine {

// Four shadows at (+x, +y), (+x, -y), (-x, +y) and (-x, -y) of the effect distance, all behind the
// graphic: the stream grows to five times its size with the original last.
class Outline : public Shadow {
public:
    std::shared_ptr<Component> CopyComponent() const override { return std::make_shared<Outline>(*this); }
    void ModifyMesh(VertexHelper& vh) override;
};

} // namespace engine
