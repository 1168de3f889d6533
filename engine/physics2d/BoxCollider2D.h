#pragma once
#include "engine/physics2d/Collider2D.h"

namespace engine {

// A rectangle centred on the offset, of `size` local units (default 1 x 1: one metre).
class BoxCollider2D : public Collider2D {
public:
    std::shared_ptr<Component> CopyComponent() const override { return std::make_shared<BoxCollider2D>(*this); }
    Vector2 Size() const { return size_; }
    void SetSize(Vector2 size);

protected:
    void CollectShapes(std::vector<LocalShape>& out) const override;
    bool ContainsLocalPoint(Vector2 local) const override;

private:
    Vector2 size_{1, 1};
};

} // namespace engine
