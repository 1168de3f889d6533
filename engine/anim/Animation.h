#pragma once
// The legacy clip animation component: named clips played one at a time on this object and its
// children, moved on by scaled game time in the frame's animation phase (after LateUpdate). Play
// stops the other clips; playing a clip that already plays does not rewind it. Once ends on the last
// frame and stops; ClampForever holds the last frame and keeps playing; Loop and PingPong repeat.
#include "engine/anim/AnimationClip.h"
#include "engine/core/Behaviour.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// The playing state of one clip of an Animation.
struct AnimationState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    float time = 0;    // seconds since the start, loops included
    float speed = 1;
    WrapMode wrapMode = WrapMode::Default;
    bool enabled = false;  // playing

    float Length() const { return clip ? clip->Length() : 0; }
    float NormalizedTime() const { return Length() > 0 ? time / Length() : 0; }
    void SetNormalizedTime(float t) { time = t * Length(); }
};

class Animation : public Behaviour {
public:
    std::shared_ptr<Component> CopyComponent() const override { return std::make_shared<Animation>(*this); }
    // The default clip, played by Play() and, when playAutomatically, whenever the object is enabled.
    std::shared_ptr<AnimationClip> clip;
    bool playAutomatically = true;
    // For clips whose own wrap mode is Default.
    WrapMode wrapMode = WrapMode::Once;

    // Adds (or replaces) a clip under `name`.
    void AddClip(std::shared_ptr<AnimationClip> clip, std::string name);
    void RemoveClip(const std::string& name);
    int GetClipCount() const { return static_cast<int>(states_.size()); }
    AnimationState* GetState(const std::string& name);

    // False when there is no such clip.
    bool Play();
    bool Play(const std::string& name);
    void Stop();
    void Stop(const std::string& name);
    // Back to time 0 of every clip (or one), playing or not.
    void Rewind();
    void Rewind(const std::string& name);
    bool IsPlaying() const;
    bool IsPlaying(const std::string& name) const;
    // Applies the playing clips at their present times now.
    void Sample();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    static void UpdateAll();
    void Advance(float dt);
    void Evaluate(AnimationState& state, float previousTime, bool fireEvents);
    void Apply(const AnimationClip::Binding& binding, float value);
    AnimationState* DefaultState();

    std::vector<AnimationState> states_;
};

} // namespace engine
