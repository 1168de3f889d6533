/*
 * Turns live particles into UI quads. Setup is tried again by each entry point until a particle
 * system is found, and its results then stay fixed. While the system plays, each update marks the
 * vertices dirty, and the mesh callback rebuilds the whole mesh from the current particles:
 * position in this object's space, tile from age, then rotated corners.
 */
#include "framework/UIParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace fw {

bool UIParticleSystem::Initialize() {
    if (initialized_) return true;
    auto* system = GetComponent<engine::ParticleSystem>();
    if (!system) return false;
    system_ = system;
    auto* renderer = GetComponent<engine::ParticleSystemRenderer>();
    if (!renderer) renderer = GetGameObject()->AddComponent<engine::ParticleSystemRenderer>();
    // The renderer's own sprite serves only when neither a texture nor a sprite was assigned, and
    // a placeholder is not taken.
    if (!particleTexture && !particleSprite && renderer->sprite && renderer->sprite->texture && !renderer->sprite->placeholder)
        particleTexture = renderer->sprite->texture;
    renderer->SetEnabled(false);
    system->main.scalingMode = engine::ParticleSystemScalingMode::Local;
    system->main.useUnscaledTime = true;
    // An assigned texture wins over the sprite, as in MainTexture, so that coordinates and texture
    // come from the same source.
    uv_ = particleTexture || !particleSprite ? engine::Rect(0, 0, 1, 1) : particleSprite->OuterUV();
    const auto& sheet = system->textureSheetAnimation;
    if (sheet.enabled) {
        // At least one tile each way avoids a division by zero; 4 x 2 tiles give 8 frames of 0.25
        // x 0.5.
        const int tx = std::max(1, sheet.numTilesX), ty = std::max(1, sheet.numTilesY);
        frames_ = tx * ty;
        frameSize_ = {1.0f / static_cast<float>(tx), 1.0f / static_cast<float>(ty)};
    }
    initialized_ = true;
    return true;
}

void UIParticleSystem::Awake() { Initialize(); }

std::shared_ptr<const engine::Texture> UIParticleSystem::MainTexture() const {
    if (particleTexture) return particleTexture;
    if (particleSprite && particleSprite->texture && !particleSprite->placeholder) return particleSprite->texture;
    return nullptr;
}

void UIParticleSystem::Update() {
    if (!Initialize()) return;
    engine::ParticleSystem* system = system_.Get();
    if (system && system->IsPlaying()) SetVerticesDirty();
}

void UIParticleSystem::OnPopulateMesh(engine::VertexHelper& vh) {
    // Cleared before the checks, so an early return leaves nothing drawn instead of the last
    // particles.
    vh.Clear();
    if (!GetGameObject() || !GetGameObject()->ActiveInHierarchy() || !Initialize()) return;
    engine::ParticleSystem* system = system_.Get();
    if (!system) return;
    const bool local = system->main.simulationSpace == engine::ParticleSystemSimulationSpace::Local;
    const bool byShape = system->main.scalingMode == engine::ParticleSystemScalingMode::Shape;
    engine::Canvas* canvas = GetCanvas();
    const float canvasScale = canvas && canvas->ScaleFactor() > 0 ? canvas->ScaleFactor() : 1.0f;
    const auto& sheet = system->textureSheetAnimation;
    const int tx = std::max(1, sheet.numTilesX);
    for (const engine::Particle& p : system->Particles()) {
        // Vertices are local to this object, so world-space particles are converted first.
        engine::Vector3 position = local ? p.position : GetTransform()->InverseTransformPoint(p.position);
        if (byShape) position = position / canvasScale;
        const float half = p.GetCurrentSize() / 2;
        const engine::Color32 colour = engine::Color32::From(p.GetCurrentColor());
        engine::Rect uv = uv_;
        if (sheet.enabled) {
            // Age runs from 0 to 1: with 0.5 of 2 seconds left it is 0.75, two cycles make that
            // 1.5 and so 0.5, and of 8 frames in 4 columns that picks frame 4, column 0 of row 1.
            float progress = p.startLifetime > 0 ? 1 - p.remainingLifetime / p.startLifetime : 1;
            if (sheet.cycleCount > 0) progress = engine::Mathf::Repeat(progress * static_cast<float>(sheet.cycleCount), 1);
            // Progress 1 would give a frame past the last, so it is clamped.
            const int frame = std::clamp(static_cast<int>(std::floor(progress * static_cast<float>(frames_))), 0, frames_ - 1);
            const int column = frame % tx, row = frame / tx;
            // Tiles from the top-left, row by row, as the world's particle drawing reads them.
            uv = engine::Rect(frameSize_.x * static_cast<float>(column), 1 - frameSize_.y * static_cast<float>(row + 1),
                              frameSize_.x, frameSize_.y);
        }
        // Negated so that a positive angle turns clockwise: at 90 degrees the bottom-left corner
        // moves to the top-left.
        const float rotation = -p.rotation * engine::Mathf::Deg2Rad;
        engine::Vector3 corners[4] = {{-half, -half, 0}, {-half, half, 0}, {half, half, 0}, {half, -half, 0}};
        if (rotation != 0) {
            const float c = std::cos(rotation), s = std::sin(rotation);
            for (auto& k : corners) k = {k.x * c - k.y * s, k.x * s + k.y * c, 0};
        }
        engine::UIVertex quad[4] = {{position + corners[0], colour, {uv.xMin(), uv.yMin()}},
                                    {position + corners[1], colour, {uv.xMin(), uv.yMax()}},
                                    {position + corners[2], colour, {uv.xMax(), uv.yMax()}},
                                    {position + corners[3], colour, {uv.xMax(), uv.yMin()}}};
        vh.AddUIVertexQuad(quad);
    }
}

} // namespace fw
