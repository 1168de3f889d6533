#pragma once
// The particle runtime: emission (a rate over time and bursts) from a shape, particles that move,
// fall with a gravity modifier, change colour and size over their lifetime and step through a
// texture sheet, moved on in the frame's animation phase (after LateUpdate). A system that plays on
// awake starts again each time its object is enabled and is cleared when it is disabled: pooled
// effects rely on it. Draws come from the system's own generator, never from engine::Random, so
// effects do not change the games' random draws.
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Sprite.h"
#include "engine/render/WorldRenderer.h"

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace engine {

// A value that is a constant, a random pick between two constants, or a curve over the system's
// (or a particle's) normalised time times a multiplier.
struct MinMaxCurve {
    enum class Mode { Constant, TwoConstants, Curve };
    Mode mode = Mode::Constant;
    float constantMin = 0, constantMax = 0;
    AnimationCurve curve;
    float curveMultiplier = 1;

    MinMaxCurve(float constant = 0) : constantMin(constant), constantMax(constant) {}
    MinMaxCurve(float min, float max) : mode(Mode::TwoConstants), constantMin(min), constantMax(max) {}
    MinMaxCurve(float multiplier, AnimationCurve c) : mode(Mode::Curve), curve(std::move(c)), curveMultiplier(multiplier) {}

    // `random` in 0..1 picks between the two constants.
    float Evaluate(float normalizedTime, float random) const;
};

// Colour keys along 0..1, blended linearly; the ends hold beyond the first and last key.
struct Gradient {
    struct Key { Color color; float time; };
    std::vector<Key> keys;
    Color Evaluate(float t) const;
};

struct MinMaxGradient {
    enum class Mode { Color, TwoColors, Gradient };
    Mode mode = Mode::Color;
    engine::Color colorMin = engine::Color::white(), colorMax = engine::Color::white();
    engine::Gradient gradient;

    MinMaxGradient(engine::Color c = engine::Color::white()) : colorMin(c), colorMax(c) {}
    MinMaxGradient(engine::Color a, engine::Color b) : mode(Mode::TwoColors), colorMin(a), colorMax(b) {}
    MinMaxGradient(engine::Gradient g) : mode(Mode::Gradient), gradient(std::move(g)) {}
    engine::Color Evaluate(float t, float random) const;
};

struct ParticleBurst {
    float time = 0;
    int minCount = 30, maxCount = 30;
    int cycleCount = 1;          // 0: every repeatInterval for ever
    float repeatInterval = 0.01f;
    float probability = 1;
};

enum class ParticleSystemSimulationSpace { Local, World };
// Hierarchy: the world scale of the object scales particles; Local: only its own local scale;
// Shape: the scale shapes the emitter only, particles keep their size and speed.
enum class ParticleSystemScalingMode { Hierarchy, Local, Shape };
// Directions are in the system's local space. The 2D games look along z, so Cone, Box and Edge
// emit along the local up axis (+y) and Circle and Edge lie in the x-y plane.
enum class ParticleSystemShapeType { Sphere, Cone, Box, Circle, Edge };
enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

struct Particle {
    Vector3 position;  // in the simulation space (local: the system's unscaled local frame)
    Vector3 velocity;
    float startLifetime = 1;
    float remainingLifetime = 1;
    float startSize = 1;
    Color startColor = Color::white();
    float rotation = 0;  // degrees about z
    std::uint32_t randomSeed = 0;
    // Kept up to date by the system: the size and colour over lifetime applied, the sheet frame.
    float size = 1;
    Color color = Color::white();
    int sheetFrame = 0;

    float GetCurrentSize() const { return size; }
    Color GetCurrentColor() const { return color; }
    // 0 at birth, 1 at death.
    float NormalizedAge() const { return startLifetime > 0 ? 1 - remainingLifetime / startLifetime : 1; }
};

class ParticleSystem : public Behaviour {
public:
    // The modules; the copy has no particles yet and plays on waking when it plays on awake.
    std::shared_ptr<Component> CopyComponent() const override;
    struct MainModule {
        float duration = 5;
        bool loop = true;
        MinMaxCurve startDelay = 0;
        MinMaxCurve startLifetime = 5;
        MinMaxCurve startSpeed = 5;
        MinMaxCurve startSize = 1;
        MinMaxCurve startRotation = 0;  // degrees
        MinMaxGradient startColor;
        MinMaxCurve gravityModifier = 0;  // times 9.81 units a second squared, down the world's y
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
        float simulationSpeed = 1;
        ParticleSystemScalingMode scalingMode = ParticleSystemScalingMode::Local;
        bool playOnAwake = true;
        int maxParticles = 1000;
        bool useUnscaledTime = false;
    } main;

    struct EmissionModule {
        bool enabled = true;
        MinMaxCurve rateOverTime = 10;  // particles a second, over the system's normalised time
        std::vector<ParticleBurst> bursts;
    } emission;

    struct ShapeModule {
        bool enabled = true;
        ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
        float radius = 1;
        float radiusThickness = 1;  // 0: the edge only, 1: the whole area
        float angle = 25;           // cone half-angle, degrees
        float arc = 360;            // degrees of the circle or cone base used
        Vector3 position;           // offset of the emitter
        Vector3 scale = Vector3::one();
    } shape;

    struct ColorOverLifetimeModule {
        bool enabled = false;
        MinMaxGradient color;
    } colorOverLifetime;

    struct SizeOverLifetimeModule {
        bool enabled = false;
        MinMaxCurve size = MinMaxCurve(1, AnimationCurve::Linear(0, 1, 1, 1));
    } sizeOverLifetime;

    // Frames from a grid of tiles (numTilesX x numTilesY) or from a list of sprites.
    struct TextureSheetAnimationModule {
        bool enabled = false;
        int numTilesX = 1, numTilesY = 1;
        MinMaxCurve frameOverTime = MinMaxCurve(1, AnimationCurve::Linear(0, 0, 1, 1));
        int cycleCount = 1;
        std::vector<std::shared_ptr<Sprite>> sprites;
        int FrameCount() const { return sprites.empty() ? std::max(1, numTilesX * numTilesY) : static_cast<int>(sprites.size()); }
    } textureSheetAnimation;

    bool useAutoRandomSeed = true;
    std::uint32_t randomSeed = 0;

    // These act on this system and, with `withChildren`, on every system below it.
    void Play(bool withChildren = true);
    void Pause(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    // Moves the system on by `t` seconds at once (from the start when `restart`), then pauses it.
    void Simulate(float t, bool withChildren = true, bool restart = true, bool fixedTimeStep = true);
    // Emits `count` particles now, playing or not.
    void Emit(int count);

    // Playing: from Play until Stop, or until a system that does not loop has emitted for its
    // duration and its last particle has died. Stopped systems still move the particles they have.
    bool IsPlaying() const { return playing_ && !paused_; }
    bool IsEmitting() const { return playing_ && emitting_ && !paused_; }
    bool IsPaused() const { return paused_; }
    bool IsStopped() const { return !playing_ && !paused_; }
    // Emitting, or particles still alive.
    bool IsAlive(bool withChildren = true) const;
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the present loop.
    float GetTime() const { return time_; }

    // Copies the live particles into `out`; returns how many.
    int GetParticles(std::vector<Particle>& out) const;
    void SetParticles(const std::vector<Particle>& particles);
    const std::vector<Particle>& Particles() const { return particles_; }

    // Where a particle is in the world and how large it is there, after the scaling mode.
    Vector3 WorldPosition(const Particle& particle) const;
    float WorldSize(const Particle& particle) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static void UpdateAll();
    template <class Fn>
    void ForSystems(bool withChildren, Fn&& fn);
    void Advance(float dt);
    void EmitOne(float systemNormalizedTime);
    void EmitRange(float from, float to, bool includeFrom);
    void SampleShape(Vector3& position, Vector3& direction);
    float Duration() const;
    void UpdateParticle(Particle& p);
    Vector3 ScaleFactor() const;
    float Random01();
    void Reseed();

    std::vector<Particle> particles_;
    std::mt19937 random_;
    float time_ = 0;          // within the present loop, after the start delay
    float delayLeft_ = 0;
    float emitCarry_ = 0;     // fractions of particles owed by the rate
    bool playing_ = false;
    bool emitting_ = false;
    bool paused_ = false;
    bool loopBegun_ = false;  // the present loop has emitted what lies at its time 0
};

// Draws the particles of the ParticleSystem on its object, sorted with the world's sprites by its
// sorting layer and order: each particle a quad of its sprite (the texture sheet's tile or sprite of
// its frame), tinted with its colour and turned by its rotation, or, without a textured sprite, a
// round dot of its colour. A particle system adds one when its object has none.
class ParticleSystemRenderer : public WorldRenderer {
public:
    std::shared_ptr<Component> CopyComponent() const override { return std::make_shared<ParticleSystemRenderer>(*this); }
    std::shared_ptr<Sprite> sprite;

    void BuildMesh(RenderMesh& out) const override;
};

} // namespace engine
