#include "app/ScriptPlayer.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/device/Input.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace app {

struct ScriptPlayer::State {
    Script script;
    std::vector<FrameShot> frameShots;
    size_t next = 0;          // the step being played or to play
    int phase = 0;            // 0: not started; then the step's own progress
    double startTime = 0;     // unscaled time at the frame the step started
    std::vector<std::string> shotsThisFrame;
    std::int64_t frame = 0;   // frames started since Install
    bool failed = false;
    std::vector<int> hooks;

    void FrameStart();
    void EndOfFrame();
    // Plays the current step in this frame; true when it is done and the next may run in this frame.
    bool Play(const ScriptStep& step, double now);
};

bool ScriptPlayer::State::Play(const ScriptStep& step, double now) {
    using Kind = ScriptStep::Kind;
    using engine::Input;
    const int id = ScriptPlayer::kFingerId;
    switch (step.kind) {
        case Kind::Shot:
            shotsThisFrame.push_back(step.file);
            return true;
        case Kind::Type:
            // Typed in this frame; the field takes it in its own update.
            Input::TypeText(step.file);
            return true;
        case Kind::Wait:
            if (phase == 0) {
                phase = 1;
                startTime = now;
            }
            return now - startTime >= step.seconds - 1e-4;
        case Kind::Away:
            // As a phone does when another app comes to the front: the focus goes, the app is
            // paused and runs no frame until it is back, when it is resumed and has the focus again.
            engine::Runtime::SendApplicationFocus(false);
            engine::Runtime::SendApplicationPause(true);
            // The device's clock moves on meanwhile: a fixed clock by the seconds away, the
            // machine's own one only by really waiting that long.
            if (engine::Clock::IsFixed()) engine::Clock::Advance(step.seconds);
            else std::this_thread::sleep_for(std::chrono::duration<double>(step.seconds));
            engine::Runtime::SendApplicationPause(false);
            engine::Runtime::SendApplicationFocus(true);
            return true;
        case Kind::Tap:
            if (phase == 0) {
                Input::TouchDown(id, step.from);
                phase = 1;
                return false;
            }
            Input::TouchUp(id, step.from);
            return true;
        case Kind::Drag: {
            if (phase == 0) {
                Input::TouchDown(id, step.from);
                phase = 1;
                startTime = now;
                return false;
            }
            if (phase == 2) {
                Input::TouchUp(id, step.to);
                return true;
            }
            double t = step.seconds > 0 ? (now - startTime) / step.seconds : 1.0;
            if (t >= 1 - 1e-4) {
                Input::TouchMove(id, step.to);
                phase = 2;
            } else {
                Input::TouchMove(id, engine::Vector2::Lerp(step.from, step.to, static_cast<float>(t)));
            }
            return false;
        }
    }
    return true;
}

void ScriptPlayer::State::FrameStart() {
    ++frame;
    const double now = engine::Time::UnscaledTotalTime();
    const auto& steps = script.Steps();
    while (next < steps.size()) {
        const ScriptStep& step = steps[next];
        bool fingerStep = step.kind == ScriptStep::Kind::Tap || step.kind == ScriptStep::Kind::Drag;
        if (!Play(step, now)) return;
        ++next;
        phase = 0;
        // A finger that came up in this frame: the next finger goes down in the next frame.
        if (fingerStep) {
            while (next < steps.size() && steps[next].kind == ScriptStep::Kind::Shot)
                shotsThisFrame.push_back(steps[next++].file);
            return;
        }
    }
}

void ScriptPlayer::State::EndOfFrame() {
    auto write = [this](const std::string& file) {
        if (engine::Renderer::SaveScreenshot(file)) engine::Log::Info("script: wrote " + file);
        else failed = true;
    };
    for (const auto& file : shotsThisFrame) write(file);
    shotsThisFrame.clear();
    for (const auto& shot : frameShots)
        if (shot.frame == frame) write(shot.file);
}

ScriptPlayer::ScriptPlayer(Script script, std::vector<FrameShot> frameShots) : state_(std::make_shared<State>()) {
    state_->script = std::move(script);
    state_->frameShots = std::move(frameShots);
}

ScriptPlayer::~ScriptPlayer() {
    for (int id : state_->hooks) engine::Runtime::RemoveHook(id);
}

void ScriptPlayer::Install() {
    for (int id : state_->hooks) engine::Runtime::RemoveHook(id);
    state_->hooks.clear();
    engine::Input::TouchCount();  // the device's own hook first, so that this frame's touches count
    std::weak_ptr<State> weak = state_;
    // Before the device applies its queue (order -50), so that a touch fed here counts in this frame.
    state_->hooks.push_back(engine::Runtime::AddHook(engine::FramePhase::FrameStart, [weak] {
        if (auto s = weak.lock()) s->FrameStart();
    }, -150));
    state_->hooks.push_back(engine::Runtime::AddHook(engine::FramePhase::EndOfFrame, [weak] {
        if (auto s = weak.lock()) s->EndOfFrame();
    }));
}

bool ScriptPlayer::Finished() const {
    const auto& s = *state_;
    if (s.next < s.script.Steps().size() || !s.shotsThisFrame.empty()) return false;
    return std::all_of(s.frameShots.begin(), s.frameShots.end(), [&](const FrameShot& f) { return f.frame <= s.frame; });
}

bool ScriptPlayer::Failed() const { return state_->failed; }
std::int64_t ScriptPlayer::FramesPlayed() const { return state_->frame; }

} // namespace app
