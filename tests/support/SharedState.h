#pragma once
#include <functional>

namespace testsupport {

// Every test program's main installs one GoogleTest listener that puts the process's shared state
// back to a fresh start before each test and again after it, so that a program passes run whole as
// well as one test per process, in any order. A test gets, without asking:
// - no scene, object, hook, coroutine, tween, timer or pending load; Time at zero, the frame loop's
//   target rate at its default;
// - no log listener or sink (stderr), no secret, the default level;
// - no cached or pending resource, the default asset root;
// - a fresh, empty persistent data folder of its own (PlayerPrefs closed), removed at its end;
// - the system clock, the default simulated screen, input, application and system info, no haptics;
// - no native class, queued native message or known main thread; no server host;
// - the invariant culture, the default sorting layers, no renderer;
// - each layer's own statics (caches, listeners, singletons' instances) as the layer registers them.
// A test may change any of it freely; it need not put anything back.
//
// A layer above the engine keeps its resets in one file under tests/support/<layer>/ and registers
// them with a static LayerReset; they run after the scene graph is gone and before the engine's own
// services are reset, higher layers first.
void ResetSharedState();
// Called once by the shared test main.
void InstallSharedStateReset();

class LayerReset {
public:
    // `rank`: higher layers have higher ranks and are reset first.
    LayerReset(int rank, std::function<void()> reset);
};

} // namespace testsupport
