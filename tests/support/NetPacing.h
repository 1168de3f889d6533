#pragma once
#include <cstdint>

namespace testsupport {

// For whole-program runs in tests: while requests are in flight, a frame does not start until they
// have finished (or `limitSeconds` of real time have passed), so that the program's headless frames,
// which run as fast as they can, never race past the network. A script's waits then count game time
// alone, the same on an idle machine and a loaded one. The hook goes with the frame loop's reset at
// the end of the run, or with this object.
class NetPacedFrames {
public:
    explicit NetPacedFrames(double limitSeconds = 20);
    ~NetPacedFrames();
    NetPacedFrames(const NetPacedFrames&) = delete;
    NetPacedFrames& operator=(const NetPacedFrames&) = delete;

private:
    int hook_ = 0;
    std::uint64_t generation_ = 0;
};

} // namespace testsupport
