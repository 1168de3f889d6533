#pragma once
#include <string>

namespace engine {

enum class AudioBackend { Silent, Mixer };

// The sound output behind every AudioSource. Until Open(Mixer) succeeds it is silent: tests, headless
// runs and machines without a sound device all play in silence with the same playing state, times
// and clip lengths. The environment variable MINIGAMES_AUDIO=silent keeps the program silent even in
// a window. Main thread only; it stays open across Runtime::Reset.
class AudioSystem {
public:
    // Opens the wanted back end; the mixer falls back to silent (with a log line) when the sound
    // device cannot be opened. Returns the back end in use.
    static AudioBackend Open(AudioBackend wanted);
    static void Close();
    static AudioBackend Backend();
    static const char* BackendName(AudioBackend backend);
};

} // namespace engine
