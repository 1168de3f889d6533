#pragma once
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

#include <memory>

namespace fw {

// Draws the particles of the particle system on its own object as part of the UI (so they sort
// and mask with the canvas instead of the world): one quad per live particle, in its colour and
// size, turned by its rotation, showing the texture-sheet tile of its age. The system runs on
// unscaled time, so effects go on while the game is paused, and its own world drawing is switched
// off: it would draw every particle a second time.
class UIParticleSystem : public engine::Graphic {
public:
    std::shared_ptr<engine::Texture> particleTexture;
    std::shared_ptr<engine::Sprite> particleSprite;

    // Set up on first use; false without a particle system on the object.
    bool Initialize();
    std::shared_ptr<const engine::Texture> MainTexture() const override;

protected:
    void Awake() override;
    void Update() override;
    void OnPopulateMesh(engine::VertexHelper& vh) override;

private:
    engine::Ref<engine::ParticleSystem> system_;
    engine::Rect uv_{0, 0, 1, 1};
    int frames_ = 1;
    engine::Vector2 frameSize_{1, 1};
    bool initialized_ = false;
};

} // namespace fw
