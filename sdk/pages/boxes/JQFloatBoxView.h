#pragma once
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "sdk/core/JQView.h"

#include <vector>

namespace engine {
class Button;
class Transform;
}

namespace sdk {

// The float box: flies once along a path over the screen (FloatModel::paths, else the page's own)
// and is gone after `flyTime` seconds unless tapped; a tap pays as the bubble's does. The path's
// points are world positions around the SDK camera; the page moves a copy of them by the camera's
// position and never changes the model's points.
class JQFloatBoxView : public JQView {
public:
    engine::Ref<engine::Transform> boxRoot;
    engine::Ref<engine::Button> boxBtn;
    std::vector<engine::Vector3> path;
    float flyTime = 10;

    void OpenBox();
    void Fly();
    void CloseView();

protected:
    void Start() override;
    void OnDisable() override;

private:
    engine::Coroutine SetUp();
};

} // namespace sdk
