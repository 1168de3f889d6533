/*
 * Each component that awakes joins a shared registry, which is walked once per frame: the active
 * ones move the clocks of their playing states on, fold each clock into a time inside the clip,
 * write the curve values to their targets and then send the events passed in that step. Play, Stop
 * and Rewind change only flags and times, so nothing shows until the next step or a call to
 * Sample. Events run game code that may destroy the component or change its states, so what is
 * needed after a message is copied beforehand, and the state is looked up again by name.
 */
#include "engine/anim/Animation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace engine {
namespace {

// One list for all components, valid for a single runtime generation; the stored number tells
// whether the list and its frame hook belong to the present one.
struct AnimationRegistry {
    std::vector<Ref<Animation>> animations;
    std::uint64_t generation = 0;
};

AnimationRegistry& Registry() {
    static AnimationRegistry registry;
    return registry;
}

// The time within the clip that a wrap mode shows; `finished` when a Once clip has run out.
float WrappedTime(WrapMode mode, float time, float length, bool& finished) {
    finished = false;
    // A clip without length has nothing to repeat, so it shows time 0 whatever the mode. Once ends
    // immediately, while the other modes stay playing.
    if (length <= 0) {
        finished = mode == WrapMode::Once || mode == WrapMode::Default;
        return 0;
    }
    switch (mode) {
        case WrapMode::Loop: return Mathf::Repeat(time, length);
        case WrapMode::PingPong: return Mathf::PingPong(time, length);
        case WrapMode::ClampForever: return std::min(time, length);
        case WrapMode::Default:
        case WrapMode::Once:
            // A Once clip of 2 seconds at time 2.1 shows time 2 and is finished; the caller still
            // writes that last frame before it stops the state.
            if (time >= length) finished = true;
            return std::min(time, length);
    }
    return time;
}

}  // namespace

// The first component to awake in a new generation drops the old list and adds the hook; later
// ones only append, so UpdateAll is hooked once per generation.
void Animation::Awake() {
    auto& registry = Registry();
    if (registry.generation != Runtime::Generation()) {
        registry.generation = Runtime::Generation();
        registry.animations.clear();
        Runtime::AddHook(FramePhase::Animation, &Animation::UpdateAll);
    }
    registry.animations.push_back(Ref<Animation>(this));
}

// Play does not rewind a state still marked as playing, so a clip interrupted by disabling the
// object goes on from its old time.
void Animation::OnEnable() {
    if (playAutomatically && clip) Play();
}

// Replacing keeps the state's speed, wrap mode and playing flag, so a playing state carries on
// with the new clip from 0. Adding may move the vector's storage, which ends the life of pointers
// obtained from GetState.
void Animation::AddClip(std::shared_ptr<AnimationClip> newClip, std::string name) {
    if (!newClip) return;
    if (AnimationState* existing = GetState(name)) {
        existing->clip = std::move(newClip);
        existing->time = 0;
        return;
    }
    states_.push_back({std::move(name), std::move(newClip)});
}

void Animation::RemoveClip(const std::string& name) {
    std::erase_if(states_, [&](const AnimationState& s) { return s.name == name; });
}

AnimationState* Animation::GetState(const std::string& name) {
    for (auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

// Matches by clip object rather than by name, so a default clip already added under another name
// is found there. Otherwise it gets a state on first use, under the clip's own name.
AnimationState* Animation::DefaultState() {
    if (!clip) return nullptr;
    for (auto& s : states_)
        if (s.clip == clip) return &s;
    states_.push_back({clip->Name(), clip});
    return &states_.back();
}

bool Animation::Play() {
    AnimationState* state = DefaultState();
    // The name is a reference into the state list; this holds because Play by name neither adds
    // nor removes states.
    return state && Play(state->name);
}

bool Animation::Play(const std::string& name) {
    AnimationState* state = GetState(name);
    if (!state) {
        Log::Warning("The animation state " + name + " could not be played because it couldn't be found");
        return false;
    }
    // The others are only switched off and keep their times; the rewind below happens when a
    // stopped state is started again.
    for (auto& s : states_)
        if (&s != state) s.enabled = false;
    if (!state->enabled) {
        state->enabled = true;
        state->time = 0;
    }
    return true;
}

void Animation::Stop() {
    for (auto& s : states_) {
        s.enabled = false;
        s.time = 0;
    }
}

void Animation::Stop(const std::string& name) {
    if (AnimationState* s = GetState(name)) {
        s->enabled = false;
        s->time = 0;
    }
}

void Animation::Rewind() {
    for (auto& s : states_) s.time = 0;
}

void Animation::Rewind(const std::string& name) {
    if (AnimationState* s = GetState(name)) s->time = 0;
}

bool Animation::IsPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const AnimationState& s) { return s.enabled; });
}

bool Animation::IsPlaying(const std::string& name) const {
    return std::any_of(states_.begin(), states_.end(),
                       [&](const AnimationState& s) { return s.enabled && s.name == name; });
}

// Passes the present time as the previous one and sends no events. A Once state that has reached
// its end is still stopped and rewound by this call.
void Animation::Sample() {
    for (auto& s : states_)
        if (s.enabled) Evaluate(s, s.time, false);
}

void Animation::UpdateAll() {
    auto& registry = Registry();
    std::erase_if(registry.animations, [](const Ref<Animation>& a) { return !a; });
    auto snapshot = registry.animations;  // events may add animations; they move from the next frame
    const float dt = Time::DeltaTime();
    for (const auto& ref : snapshot) {
        // Held for the call: an event may destroy the animation's object there and then.
        std::shared_ptr<Animation> animation = ref.Lock();
        if (!animation || !animation->IsActiveAndEnabled()) continue;
        // An exception from one component is logged here so that the rest of the snapshot still
        // moves in this frame.
        try {
            animation->Advance(dt);
        } catch (const std::exception& e) {
            const std::string name = animation->IsDestroyed() ? "a destroyed object" : animation->GetGameObject()->Name();
            Log::Exception("Animation of " + name + ": " + e.what());
        }
    }
}

void Animation::Advance(float dt) {
    Ref<Animation> self(this);
    // Goes by index and reads the size anew each time, since an event may add or remove states and
    // so invalidate iterators.
    for (size_t i = 0; i < states_.size(); ++i) {
        if (!states_[i].enabled) continue;
        const float previous = states_[i].time;
        states_[i].time += dt * states_[i].speed;
        Evaluate(states_[i], previous, true);
        if (!self) return;  // an event destroyed us
    }
}

void Animation::Evaluate(AnimationState& state, float previousTime, bool fireEvents) {
    if (!state.clip) return;
    const auto clipRef = state.clip;  // an event may replace or remove the clip
    // The first mode that is not Default wins: the state's, then the clip's, then the component's.
    // If all three are Default, WrappedTime treats the result as Once.
    const WrapMode mode = state.wrapMode != WrapMode::Default ? state.wrapMode
                          : clipRef->wrapMode != WrapMode::Default ? clipRef->wrapMode
                                                                   : wrapMode;
    const float length = clipRef->Length();
    bool finished = false;
    // Only t is folded into the clip; state.time keeps counting across loops, which the event
    // search below relies on.
    const float t = WrappedTime(mode, state.time, length, finished);
    // The curves are applied before the events, so a message handler sees the object in its new
    // pose.
    for (const auto& binding : clipRef->Bindings()) Apply(binding, binding.curve.Evaluate(t));

    if (fireEvents && !clipRef->Events().empty()) {
        // Events whose time the clip passed since the last step, loop by loop.
        const std::string stateName = state.name;
        Ref<Animation> self(this);
        std::vector<AnimationClip::Event> due;
        // The range leaves out its start and includes its end, so an event lying exactly where two
        // steps meet fires once. includeFrom lets in an event at time 0, which no earlier step
        // could have ended on.
        auto collect = [&](float from, float to, bool includeFrom) {
            for (const auto& e : clipRef->Events())
                if ((e.time > from || (includeFrom && e.time >= from)) && e.time <= to) due.push_back(e);
        };
        const bool repeating = (mode == WrapMode::Loop || mode == WrapMode::PingPong) && length > 0;
        if (!repeating) {
            // With length 1, a step from 0.9 to 1.1 searches 0.9 to 1 and finds an event at 1. A
            // ClampForever clip then searches 1 to 1 and finds nothing more.
            collect(std::min(previousTime, length), std::min(state.time, length), previousTime <= 0);
        } else {
            const float from = previousTime, to = state.time;
            // With length 2, a step from 1.5 to 4.5 covers loops 0 to 2 and searches 1.5 to 2,
            // then 0 to 2, then 0 to 0.5.
            int firstLoop = static_cast<int>(std::floor(from / length));
            int lastLoop = static_cast<int>(std::floor(to / length));
            lastLoop = std::min(lastLoop, firstLoop + 3);  // a stall replays a few loops, not all
            for (int loop = firstLoop; loop <= lastLoop; ++loop) {
                const float base = static_cast<float>(loop) * length;
                collect(std::max(from - base, 0.0f), std::min(to - base, length), loop > firstLoop || from <= 0);
            }
        }
        // The list holds copies, so a handler may change the clip's events while it is being
        // walked.
        for (const auto& e : due) {
            if (!self) return;  // an earlier event destroyed us (and perhaps our object)
            GameObject* go = GetGameObject();
            if (!go) return;
            go->SendMessage(e.functionName, e.parameter);
        }
        if (!self) return;
        // The state may have moved in the vector if an event added clips: find it again.
        AnimationState* again = GetState(stateName);
        if (!again) return;
        // The clip is compared too, so that a clip a handler has put under the same name is not
        // stopped in its place.
        if (finished && again->clip == clipRef) {
            again->enabled = false;
            again->time = 0;
        }
        return;
    }
    if (finished) {
        state.enabled = false;
        state.time = 0;
    }
}

void Animation::Apply(const AnimationClip::Binding& binding, float value) {
    Transform* root = GetTransform();
    Transform* t = binding.path.empty() ? root : root->Find(binding.path);
    if (!t) return;
    // Works on a copy and changes one axis, so the other two keep their present values and
    // separate curves for x, y and z add up to one vector.
    auto setAxis = [&](Vector3 v, int axis) {
        (axis == 0 ? v.x : (axis == 1 ? v.y : v.z)) = value;
        return v;
    };
    switch (binding.property) {
        case AnimatedProperty::LocalPositionX: t->SetLocalPosition(setAxis(t->LocalPosition(), 0)); break;
        case AnimatedProperty::LocalPositionY: t->SetLocalPosition(setAxis(t->LocalPosition(), 1)); break;
        case AnimatedProperty::LocalPositionZ: t->SetLocalPosition(setAxis(t->LocalPosition(), 2)); break;
        case AnimatedProperty::LocalScaleX: t->SetLocalScale(setAxis(t->LocalScale(), 0)); break;
        case AnimatedProperty::LocalScaleY: t->SetLocalScale(setAxis(t->LocalScale(), 1)); break;
        case AnimatedProperty::LocalScaleZ: t->SetLocalScale(setAxis(t->LocalScale(), 2)); break;
        case AnimatedProperty::LocalEulerX: t->SetLocalEulerAngles(setAxis(t->LocalEulerAngles(), 0)); break;
        case AnimatedProperty::LocalEulerY: t->SetLocalEulerAngles(setAxis(t->LocalEulerAngles(), 1)); break;
        case AnimatedProperty::LocalEulerZ: t->SetLocalEulerAngles(setAxis(t->LocalEulerAngles(), 2)); break;
        case AnimatedProperty::Alpha: {
            GameObject* go = t->GetGameObject();
            if (auto* group = go->GetComponent<CanvasGroup>()) {
                group->SetAlpha(value);
            } else if (auto* graphic = go->GetComponent<Graphic>()) {
                Color c = graphic->GetColor();
                c.a = value;
                graphic->SetColor(c);
            } else if (auto* sprite = go->GetComponent<SpriteRenderer>()) {
                Color c = sprite->GetColor();
                c.a = value;
                sprite->SetColor(c);
            }
            break;
        }
        case AnimatedProperty::Active: {
            const bool active = value > 0.5f;
            // Curves are applied at every step, so SetActive is called only when the flag really
            // changes.
            if (t->GetGameObject()->ActiveSelf() != active) t->GetGameObject()->SetActive(active);
            break;
        }
    }
}

} // namespace engine
