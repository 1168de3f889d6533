/*
 * Runs particle effects on the CPU and turns the live particles into triangles. Awake registers
 * each system, and once a frame UpdateAll gives every active one its time step through Advance,
 * which ages and moves the old particles before EmitRange and EmitOne add new ones. Play, Stop,
 * Pause and Simulate only set the flags, clock and generator that Advance works from. Particles
 * live either in the object's local frame or in world space; WorldPosition and WorldSize hide the
 * difference from BuildMesh, which converts back to the object's local frame.
 */
#include "engine/anim/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace engine {
namespace {

constexpr float kGravity = 9.81f;
constexpr float kSimulateStep = 1.0f / 30;
// Simulate moves in steps of a thirtieth of a second; a request for hours is cut to this many.
constexpr int kMaxSimulateSteps = 20000;
// Keeps Duration above zero, since the clock is divided by it and wrapped with it.
constexpr float kShortestDuration = 0.05f;

// The systems UpdateAll visits, held as Refs that test false once their system is gone. The
// generation tells which run of the runtime the list belongs to.
struct ParticleRegistry {
    std::vector<Ref<ParticleSystem>> systems;
    std::uint64_t generation = 0;
};

ParticleRegistry& Registry() {
    static ParticleRegistry registry;
    return registry;
}

// The counter is shared by all systems, so two that start together still get different seeds. The
// odd multiplier maps different counts to different values until the counter wraps.
std::uint32_t NextAutoSeed() {
    static std::uint32_t counter = 0;
    return 0x9E3779B9u * ++counter + 0x7F4A7C15u;
}

// A fixed draw per particle (for two-constant over-lifetime values), from its seed.
float SeedRandom(std::uint32_t seed, std::uint32_t salt) {
    // Each use passes its own salt (1 gravity, 2 size, 3 colour, 4 sheet frame), so one seed
    // yields separate draws that stay the same at every step. Reusing a salt would tie two
    // properties together.
    std::uint32_t x = seed ^ (salt * 0x85EBCA6Bu);
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    return static_cast<float>(x >> 8) / 16777215.0f;
}

Vector3 Mul(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

}  // namespace

// The random argument matters only between two constants: 2 and 6 with 0.25 give 3. A single
// constant is read from constantMax, so changing constantMin alone has no effect in that mode.
float MinMaxCurve::Evaluate(float normalizedTime, float random) const {
    switch (mode) {
        case Mode::Constant: return constantMax;
        case Mode::TwoConstants: return constantMin + (constantMax - constantMin) * random;
        case Mode::Curve: return curve.Evaluate(normalizedTime) * curveMultiplier;
    }
    return constantMax;
}

// Keys must be in ascending time, because the first one at or after t ends the blend. With keys at
// 0.2 and 0.6, t = 0.3 mixes in a quarter of the second colour. Without keys the result is white,
// which leaves a tint unchanged.
Color Gradient::Evaluate(float t) const {
    if (keys.empty()) return Color::white();
    if (t <= keys.front().time) return keys.front().color;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            float span = b.time - a.time;
            return Color::Lerp(a.color, b.color, span > 0 ? (t - a.time) / span : 1);
        }
    }
    return keys.back().color;
}

Color MinMaxGradient::Evaluate(float t, float random) const {
    switch (mode) {
        case Mode::Color: return colorMax;
        case Mode::TwoColors: return engine::Color::Lerp(colorMin, colorMax, random);
        case Mode::Gradient: return gradient.Evaluate(t);
    }
    return colorMax;
}

// ---- life

std::shared_ptr<Component> ParticleSystem::CopyComponent() const {
    auto copy = std::make_shared<ParticleSystem>(*this);
    // The member-wise copy brought the live particles and the running state along. They are reset
    // so that OnEnable can start the copy from the beginning, with a seed of its own when seeds
    // are automatic.
    copy->particles_.clear();
    copy->time_ = copy->delayLeft_ = copy->emitCarry_ = 0;
    copy->playing_ = copy->emitting_ = copy->paused_ = copy->loopBegun_ = false;
    copy->Reseed();
    return copy;
}

void ParticleSystem::Awake() {
    auto& registry = Registry();
    // A new runtime generation needs the hook added again and the old list dropped. Comparing
    // generations does this once, on the first Awake, so that UpdateAll is not hooked once per
    // system.
    if (registry.generation != Runtime::Generation()) {
        registry.generation = Runtime::Generation();
        registry.systems.clear();
        Runtime::AddHook(FramePhase::Animation, &ParticleSystem::UpdateAll);
    }
    registry.systems.push_back(Ref<ParticleSystem>(this));
    Reseed();
    if (GameObject* go = GetGameObject(); go && !go->GetComponent<ParticleSystemRenderer>())
        go->AddComponent<ParticleSystemRenderer>();
}

void ParticleSystem::OnEnable() {
    // Without children, as each child system has its own OnEnable and its own playOnAwake setting.
    if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() { Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear); }

void ParticleSystem::UpdateAll() {
    auto& registry = Registry();
    std::erase_if(registry.systems, [](const Ref<ParticleSystem>& s) { return !s; });
    // Looping over a copy keeps the iteration valid if an Awake adds to the registry meanwhile;
    // each Ref is tested again before use.
    auto snapshot = registry.systems;
    for (const auto& ref : snapshot) {
        ParticleSystem* system = ref.Get();
        if (!system || !system->IsActiveAndEnabled()) continue;
        // A negative simulationSpeed counts as 0, which freezes the system instead of running it
        // backwards.
        const float dt = (system->main.useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()) *
                         std::max(0.0f, system->main.simulationSpeed);
        // Caught per system, so that one failing effect does not keep the rest from updating.
        try {
            system->Advance(dt);
        } catch (const std::exception& e) {
            Log::Exception(std::string("ParticleSystem of ") + system->GetGameObject()->Name() + ": " + e.what());
        }
    }
}

// ---- control

template <class Fn>
void ParticleSystem::ForSystems(bool withChildren, Fn&& fn) {
    if (!withChildren || !GetGameObject()) {
        fn(*this);
        return;
    }
    for (ParticleSystem* system : GetGameObject()->GetComponentsInChildren<ParticleSystem>(true)) fn(*system);
}

// With useAutoRandomSeed off the generator restarts from randomSeed, which makes a run repeatable
// given the same steps and settings.
void ParticleSystem::Reseed() { random_.seed(useAutoRandomSeed ? NextAutoSeed() : randomSeed); }

void ParticleSystem::Play(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& s) {
        // A system paused while playing resumes with its clock untouched. One paused after it was
        // stopped falls through and starts anew.
        if (s.paused_) {
            s.paused_ = false;
            if (s.playing_) return;
        }
        if (s.playing_) return;
        // Particles left over from an earlier StopEmitting live on into the new run, and the
        // generator then continues instead of restarting.
        if (s.particles_.empty()) s.Reseed();
        s.playing_ = true;
        s.emitting_ = true;
        s.time_ = 0;
        s.emitCarry_ = 0;
        s.loopBegun_ = false;
        s.delayLeft_ = std::max(0.0f, s.main.startDelay.Evaluate(0, s.Random01()));
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& s) { s.paused_ = true; });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForSystems(withChildren, [behavior](ParticleSystem& s) {
        s.playing_ = false;
        s.emitting_ = false;
        s.paused_ = false;
        s.time_ = 0;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) s.particles_.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& s) { s.particles_.clear(); });
}

// Fixed steps let particles emitted early age and move within the simulated time; a single large
// step would leave all new ones at age zero. For t = 0.05 the steps are about 0.033 and 0.017. The
// system ends paused, so UpdateAll leaves the result alone until Play resumes it.
void ParticleSystem::Simulate(float t, bool withChildren, bool restart, bool fixedTimeStep) {
    ForSystems(withChildren, [=](ParticleSystem& s) {
        if (restart) {
            // Stop and Play are called without children here because ForSystems already visits
            // each of them; otherwise nested systems would be restarted repeatedly.
            s.Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
            s.Reseed();
        }
        if (!s.playing_ && (restart || s.particles_.empty())) s.Play(false);
        // Advance does nothing while paused, and an earlier Simulate leaves the system paused.
        s.paused_ = false;
        float left = std::max(0.0f, t);
        if (!fixedTimeStep) {
            s.Advance(left);
        } else {
            for (int steps = 0; left > 1e-7f && steps < kMaxSimulateSteps; ++steps) {
                const float step = std::min(left, kSimulateStep);
                s.Advance(step);
                left -= step;
            }
        }
        s.paused_ = true;
    });
}

// Start values are taken at the present point of the loop. Once maxParticles is reached, further
// calls to EmitOne add nothing.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne(time_ / Duration());
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (playing_ || !particles_.empty()) return true;
    if (!withChildren || !GetGameObject()) return false;
    for (ParticleSystem* system : GetGameObject()->GetComponentsInChildren<ParticleSystem>(true))
        if (system != this && system->IsAlive(false)) return true;
    return false;
}

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
    out = particles_;
    return static_cast<int>(out.size());
}

void ParticleSystem::SetParticles(const std::vector<Particle>& particles) {
    particles_ = particles;
    // A negative maxParticles counts as 0; particles beyond the limit are dropped from the end.
    const size_t cap = static_cast<size_t>(std::max(0, main.maxParticles));
    if (particles_.size() > cap) particles_.resize(cap);
}

// ---- simulation

float ParticleSystem::Duration() const { return std::max(main.duration, kShortestDuration); }

// Keeps the top 24 bits, which a float holds exactly, and divides by the largest such value. Both
// 0 and 1 can therefore come out, so code that turns a draw into an index must clamp it.
float ParticleSystem::Random01() { return static_cast<float>(random_() >> 8) / 16777215.0f; }

// Shape mode returns one because EmitOne has already applied the scale to the spawn position;
// returning it here too would scale twice.
Vector3 ParticleSystem::ScaleFactor() const {
    const Transform* t = GetTransform();
    if (!t) return Vector3::one();
    switch (main.scalingMode) {
        case ParticleSystemScalingMode::Hierarchy: return t->LossyScale();
        case ParticleSystemScalingMode::Local: return t->LocalScale();
        case ParticleSystemScalingMode::Shape: return Vector3::one();
    }
    return Vector3::one();
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    // World-space particles had position, rotation and scale applied at birth, so later moves of
    // the object do not carry them along. Local ones are transformed afresh on each call.
    if (main.simulationSpace == ParticleSystemSimulationSpace::World) return p.position;
    const Transform* t = GetTransform();
    return t ? t->Position() + t->Rotation() * Mul(ScaleFactor(), p.position) : p.position;
}

float ParticleSystem::WorldSize(const Particle& p) const {
    if (main.simulationSpace == ParticleSystemSimulationSpace::World) return p.size;
    return p.size * std::fabs(ScaleFactor().x);
}

void ParticleSystem::Advance(float dt) {
    // Written as a negated comparison so that NaN is rejected along with negative steps.
    if (paused_ || !(dt >= 0)) return;
    const float normalized = std::clamp(time_ / Duration(), 0.0f, 1.0f);
    // Old particles age and move before emission, so one born in this step is first seen at its
    // spawn point with its full lifetime. Stopped systems pass through here too, which lets their
    // remaining particles finish.
    for (auto& p : particles_) p.remainingLifetime -= dt;
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0; });
    for (auto& p : particles_) {
        const float gravity = main.gravityModifier.Evaluate(normalized, SeedRandom(p.randomSeed, 1));
        // Velocity changes before position, so the new speed already counts in this step.
        p.velocity.y -= kGravity * gravity * dt;
        p.position += p.velocity * dt;
        UpdateParticle(p);
    }

    if (playing_ && emitting_) {
        if (delayLeft_ > 0) {
            delayLeft_ -= dt;
            if (delayLeft_ > 0) return;
            // Only time beyond the delay goes into the loop: with 0.02 s left and a 0.05 s step,
            // 0.03 s is emitted.
            dt = -delayLeft_;
            delayLeft_ = 0;
        }
        const float d = Duration();
        float to = time_ + dt;
        if (to < d) {
            EmitRange(time_, to, !loopBegun_);
            time_ = to;
        } else if (!main.loop) {
            EmitRange(time_, d, !loopBegun_);
            time_ = d;
            emitting_ = false;
        } else {
            // Finishes the present loop, then spends the rest. With a duration of 1, time 0.5 and
            // a step of 2.2, this emits 0.5 to 1, one whole loop, and 0 to 0.7, leaving time_ at
            // 0.7.
            EmitRange(time_, d, !loopBegun_);
            // Whole loops inside one step (a stall) emit once each, at most a few.
            float rest = to - d;
            for (int loops = 0; rest >= d && loops < 3; ++loops) {
                EmitRange(0, d, true);
                rest -= d;
            }
            time_ = std::fmod(rest, d);
            EmitRange(0, time_, true);
        }
        // From now on the start of a range is excluded, so a burst at time 0 is not repeated by
        // the next step.
        loopBegun_ = true;
    }
    // A one-shot counts as playing until its last particle dies. Until then Play does nothing
    // unless the system is paused.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

// Emits what falls after `from` up to and including `to`; includeFrom adds `from` itself, for the
// start of a loop. Adjoining ranges thus share no burst time.
void ParticleSystem::EmitRange(float from, float to, bool includeFrom) {
    if (!emission.enabled) return;
    const float d = Duration();
    const float rate = std::max(0.0f, emission.rateOverTime.Evaluate(std::clamp(from / d, 0.0f, 1.0f), Random01()));
    // Carrying the fraction keeps the rate right at any frame rate: at 10 a second, a 1/60 s step
    // owes about 0.17, so a particle appears roughly every sixth step.
    emitCarry_ += rate * std::max(0.0f, to - from);
    const int count = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(count);
    for (int i = 0; i < count; ++i) EmitOne(from / d);

    for (const auto& burst : emission.bursts) {
        // The floor avoids a division by zero and makes sure that each cycle moves forward, which
        // ends the loop below even for unlimited cycles.
        const float interval = std::max(burst.repeatInterval, 0.01f);
        // Skips cycles long past, starting one early to allow for rounding: from = 10, time = 0
        // and interval 1 start at cycle 9, which the range test then passes over.
        int cycle = burst.time < from ? std::max(0, static_cast<int>((from - burst.time) / interval) - 1) : 0;
        for (;; ++cycle) {
            if (burst.cycleCount > 0 && cycle >= burst.cycleCount) break;
            const float at = burst.time + static_cast<float>(cycle) * interval;
            if (at > to) break;
            if (!(at > from || (includeFrom && at >= from))) continue;
            if (Random01() > burst.probability) continue;
            const int lo = std::max(0, std::min(burst.minCount, burst.maxCount));
            const int hi = std::max(lo, std::max(burst.minCount, burst.maxCount));
            // Both ends are possible: 2 to 4 gives 2 plus 0, 1 or 2. The min catches a draw of
            // exactly 1, which would otherwise give 5.
            const int n = lo + std::min(hi - lo, static_cast<int>(Random01() * static_cast<float>(hi - lo + 1)));
            for (int i = 0; i < n; ++i) EmitOne(at / d);
        }
    }
}

void ParticleSystem::SampleShape(Vector3& position, Vector3& direction) {
    position = Vector3::zero();
    direction = Vector3::up();
    if (!shape.enabled) return;
    const float thickness = std::clamp(shape.radiusThickness, 0.0f, 1.0f);
    const float arc = std::clamp(shape.arc, 0.0f, 360.0f) * Mathf::Deg2Rad;
    switch (shape.shapeType) {
        case ParticleSystemShapeType::Sphere: {
            // An even height and an even turn spread directions evenly over the sphere; picking
            // two angles evenly would crowd the poles.
            const float z = Random01() * 2 - 1;
            const float a = Random01() * 2 * Mathf::PI;
            const float ring = std::sqrt(std::max(0.0f, 1 - z * z));
            direction = {ring * std::cos(a), ring * std::sin(a), z};
            // The cube root makes up for outer shells holding more volume. Thickness 0 puts every
            // point on the surface, and 1 fills the ball.
            const float r = shape.radius * (1 - thickness + thickness * std::cbrt(Random01()));
            position = direction * r;
            break;
        }
        case ParticleSystemShapeType::Circle: {
            const float a = Random01() * arc;
            direction = {std::cos(a), std::sin(a), 0};
            // The square root evens out the area of a full disc: a quarter of the draws land
            // within half the radius, which is a quarter of the area.
            const float r = shape.radius * (1 - thickness + thickness * std::sqrt(Random01()));
            position = direction * r;
            break;
        }
        case ParticleSystemShapeType::Cone: {
            // The base is a disc across the up axis; a point further out leans further out, up to
            // the cone's angle at the rim.
            const float a = Random01() * arc;
            const float share = 1 - thickness + thickness * std::sqrt(Random01());
            const Vector3 outward{std::cos(a), 0, std::sin(a)};
            position = outward * (shape.radius * share);
            // Lean grows with the distance from the axis: at angle 25, a point halfway out leans
            // 12.5 degrees.
            const float lean = std::clamp(shape.angle, 0.0f, 90.0f) * Mathf::Deg2Rad * share;
            direction = (outward * std::sin(lean) + Vector3::up() * std::cos(lean)).Normalized();
            break;
        }
        case ParticleSystemShapeType::Box:
            // A unit cube about the origin; its real size comes from shape.scale below. Box and
            // Edge keep the upward direction set at the top.
            position = {Random01() - 0.5f, Random01() - 0.5f, Random01() - 0.5f};
            break;
        case ParticleSystemShapeType::Edge:
            position = {(Random01() * 2 - 1) * shape.radius, 0, 0};
            break;
    }
    // Scale and offset act on the position alone, so a stretched shape does not change launch
    // directions or speeds.
    position = Mul(position, shape.scale) + shape.position;
}

void ParticleSystem::EmitOne(float normalized) {
    // Checked before any draw, so a full system does not use up random numbers on particles it
    // cannot hold.
    if (static_cast<int>(particles_.size()) >= main.maxParticles) return;
    normalized = std::clamp(normalized, 0.0f, 1.0f);
    Particle p;
    // The order of the draws from here on is part of what a fixed seed reproduces; moving or
    // adding one changes every later particle.
    p.randomSeed = static_cast<std::uint32_t>(random_());
    p.startLifetime = main.startLifetime.Evaluate(normalized, Random01());
    if (!(p.startLifetime > 0)) return;
    p.remainingLifetime = p.startLifetime;
    p.startSize = std::max(0.0f, main.startSize.Evaluate(normalized, Random01()));
    p.rotation = main.startRotation.Evaluate(normalized, Random01());
    p.startColor = main.startColor.Evaluate(normalized, Random01());
    const float speed = main.startSpeed.Evaluate(normalized, Random01());
    Vector3 position, direction;
    SampleShape(position, direction);
    const Transform* t = GetTransform();
    if (main.scalingMode == ParticleSystemScalingMode::Shape && t) position = Mul(position, t->LossyScale());
    if (main.simulationSpace == ParticleSystemSimulationSpace::World && t) {
        const Vector3 scale = ScaleFactor();
        p.position = t->Position() + t->Rotation() * Mul(scale, position);
        p.velocity = t->Rotation() * Mul(scale, direction * speed);
        // World size is fixed at birth, which is why WorldSize returns it unscaled for this space.
        p.startSize *= std::fabs(scale.x);
    } else {
        p.position = position;
        p.velocity = direction * speed;
    }
    UpdateParticle(p);
    particles_.push_back(p);
}

// Works out size, colour and frame from the start values each time rather than from the last
// result, so modifiers do not pile up from step to step. EmitOne calls it as well, so a new
// particle can be drawn before its first Advance.
void ParticleSystem::UpdateParticle(Particle& p) {
    const float age = std::clamp(p.NormalizedAge(), 0.0f, 1.0f);
    p.size = p.startSize;
    if (sizeOverLifetime.enabled) p.size *= std::max(0.0f, sizeOverLifetime.size.Evaluate(age, SeedRandom(p.randomSeed, 2)));
    p.color = p.startColor;
    if (colorOverLifetime.enabled) p.color = p.color * colorOverLifetime.color.Evaluate(age, SeedRandom(p.randomSeed, 3));
    p.sheetFrame = 0;
    if (textureSheetAnimation.enabled) {
        const int frames = textureSheetAnimation.FrameCount();
        const float cycles = static_cast<float>(std::max(1, textureSheetAnimation.cycleCount));
        const float progress =
            std::clamp(textureSheetAnimation.frameOverTime.Evaluate(age, SeedRandom(p.randomSeed, 4)), 0.0f, 1.0f) * cycles;
        // At the very end this holds the last frame instead of wrapping to the first. With 4
        // frames and 2 cycles, a curve value of 0.75 gives progress 1.5, within 0.5 and frame 2; a
        // value of 1 gives frame 3.
        const float within = progress >= cycles ? 1.0f : progress - std::floor(progress);
        p.sheetFrame = std::clamp(static_cast<int>(within * static_cast<float>(frames)), 0, frames - 1);
    }
}

} // namespace engine

namespace engine {

void ParticleSystemRenderer::BuildMesh(RenderMesh& out) const {
    const ParticleSystem* system = GetComponent<ParticleSystem>();
    const Transform* t = GetTransform();
    if (!system || !t || system->ParticleCount() == 0) return;
    const auto& sheet = system->textureSheetAnimation;
    // One picture per mesh: the renderer's sprite, or the sheet's sprites when they share a texture.
    const Sprite* picture = sprite && sprite->texture && !sprite->placeholder ? sprite.get() : nullptr;
    const bool sheetSprites = sheet.enabled && !sheet.sprites.empty() && sheet.sprites[0] && sheet.sprites[0]->texture &&
                              !sheet.sprites[0]->placeholder;
    if (sheetSprites) picture = sheet.sprites[0].get();
    if (picture) out.texture = picture->texture;

    const Vector3 lossy = t->LossyScale();
    // The object's scale is divided out of the corners, as they are in its local frame: size 2 at
    // scale 4 gives a half-width of 0.25. A scale near zero counts as 1 to avoid dividing by it.
    const float sx = std::fabs(lossy.x) > 1e-6f ? std::fabs(lossy.x) : 1.0f;
    const float sy = std::fabs(lossy.y) > 1e-6f ? std::fabs(lossy.y) : 1.0f;
    constexpr int kDotSides = 8;
    out.triangles.reserve(static_cast<size_t>(system->ParticleCount()) * (picture ? 6 : 3 * kDotSides));
    for (const Particle& p : system->Particles()) {
        const Vector3 centre = t->InverseTransformPoint(system->WorldPosition(p));
        const float size = system->WorldSize(p);
        const float hx = size / 2 / sx, hy = size / 2 / sy;
        if (hx <= 0 || hy <= 0) continue;
        const float angle = -p.rotation * Mathf::Deg2Rad;  // positive rotations turn clockwise on screen
        const float c = std::cos(angle), s = std::sin(angle);
        auto at = [&](float x, float y) { return Vector3{centre.x + x * c - y * s, centre.y + x * s + y * c, centre.z}; };
        const Color32 colour = Color32::From(p.color);
        if (!picture) {
            for (int i = 0; i < kDotSides; ++i) {
                const float a0 = 2 * Mathf::PI * static_cast<float>(i) / kDotSides;
                const float a1 = 2 * Mathf::PI * static_cast<float>(i + 1) / kDotSides;
                // Centre, later angle, earlier angle: the same clockwise winding as the quads
                // below.
                out.triangles.push_back({centre, colour, {0.5f, 0.5f}});
                out.triangles.push_back({at(std::cos(a1) * hx, std::sin(a1) * hy), colour, {0.5f, 0.5f}});
                out.triangles.push_back({at(std::cos(a0) * hx, std::sin(a0) * hy), colour, {0.5f, 0.5f}});
            }
            continue;
        }
        Rect uv = picture->OuterUV();
        if (sheetSprites) {
            const auto& frame = sheet.sprites[static_cast<size_t>(std::clamp(p.sheetFrame, 0, sheet.FrameCount() - 1))];
            // A frame on another texture cannot be drawn in this mesh, so it keeps the first
            // sprite's area.
            if (frame && frame->texture == picture->texture) uv = frame->OuterUV();
        } else if (sheet.enabled) {
            // Tiles from the top-left, row by row.
            const int cols = std::max(1, sheet.numTilesX), rows = std::max(1, sheet.numTilesY);
            const int col = p.sheetFrame % cols, row = p.sheetFrame / cols;
            const float w = uv.width / static_cast<float>(cols), h = uv.height / static_cast<float>(rows);
            // v grows upwards while rows count down, so the tile's bottom edge is measured from
            // yMax. In a 4 by 2 sheet, frame 5 is column 1, row 1, in the lower half.
            uv = Rect(uv.x + w * static_cast<float>(col), uv.yMax() - h * static_cast<float>(row + 1), w, h);
        }
        const RenderVertex bl{at(-hx, -hy), colour, {uv.xMin(), uv.yMin()}};
        const RenderVertex tl{at(-hx, hy), colour, {uv.xMin(), uv.yMax()}};
        const RenderVertex tr{at(hx, hy), colour, {uv.xMax(), uv.yMax()}};
        const RenderVertex br{at(hx, -hy), colour, {uv.xMax(), uv.yMin()}};
        out.triangles.insert(out.triangles.end(), {bl, tl, tr, tr, br, bl});
    }
}

} // namespace engine
