/*
 * Records every requested pulse with its frame and real time, then passes it to an optional
 * listener. The static methods share one state, built on first use, and it is the act of reaching
 * that state that notices a new runtime generation and empties the record.
 */
#include "engine/device/Haptics.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {
namespace {

struct HapticsState {
    std::uint64_t generation = 0;
    std::vector<Haptics::Record> pulses;
    std::function<void(HapticPulse)> sink;
};

HapticsState& State() {
    static HapticsState state;
    // Only the record is dropped here; the sink stays set, so a listener keeps receiving pulses
    // across a generation change.
    if (state.generation != Runtime::Generation()) {
        state.generation = Runtime::Generation();
        state.pulses.clear();
    }
    return state;
}

}  // namespace

void Haptics::Pulse(HapticPulse pulse) {
    auto& state = State();
    // Recorded before the sink runs, so a sink that reads Pulses() already finds this pulse there.
    state.pulses.push_back({pulse, Time::FrameCount(), Time::RealtimeAsDouble()});
    if (state.sink) state.sink(pulse);
}

const std::vector<Haptics::Record>& Haptics::Pulses() { return State().pulses; }

int Haptics::Count(HapticPulse pulse) {
    const auto& pulses = State().pulses;
    return static_cast<int>(std::count_if(pulses.begin(), pulses.end(), [pulse](const Record& r) { return r.pulse == pulse; }));
}

void Haptics::Clear() { State().pulses.clear(); }

void Haptics::SetSink(std::function<void(HapticPulse)> sink) { State().sink = std::move(sink); }

const char* HapticPulseName(HapticPulse pulse) {
    switch (pulse) {
        case HapticPulse::Selection: return "Selection";
        case HapticPulse::Light: return "Light";
        case HapticPulse::Medium: return "Medium";
        case HapticPulse::Heavy: return "Heavy";
        case HapticPulse::Vibrate: return "Vibrate";
    }
    return "Unknown";
}

} // namespace engine
