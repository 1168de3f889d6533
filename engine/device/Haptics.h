#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

// Kinds of haptic pulse a phone can give: the short tick of a selection, three impact strengths,
// and the plain long vibration.
enum class HapticPulse { Selection, Light, Medium, Heavy, Vibrate };

// The device's vibration motor. There is none on a desktop: every pulse is recorded (kind, frame,
// real time) for tests and handed to the device stand-in's sink when one is set. Main thread only;
// the record starts empty again after Runtime::Reset.
class Haptics {
public:
    struct Record {
        HapticPulse pulse;
        std::int64_t frame;
        double realtime;
    };

    // The plain vibration (the engine family's Handheld.Vibrate).
    static void Vibrate() { Pulse(HapticPulse::Vibrate); }
    static void Pulse(HapticPulse pulse);

    static const std::vector<Record>& Pulses();
    static int Count(HapticPulse pulse);
    static void Clear();

    // The device stand-in listens here; an empty sink removes it.
    static void SetSink(std::function<void(HapticPulse)> sink);
};

const char* HapticPulseName(HapticPulse pulse);

} // namespace engine
