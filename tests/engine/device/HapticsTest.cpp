/*
 * Sends pulses and checks that they arrive both in the recorded list and in the installed sink, in
 * the order of the calls. The list also notes the frame of each pulse, and a runtime reset empties
 * it.
 */
#include "engine/core/Runtime.h"
#include "engine/device/Haptics.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

namespace {

TEST(Haptics, PulsesAreRecordedWithTheirFrameAndGivenToTheSink) {
    engine::testing::Harness harness;
    std::vector<engine::HapticPulse> felt;
    engine::Haptics::SetSink([&](engine::HapticPulse p) { felt.push_back(p); });
    harness.Frames(3);
    engine::Haptics::Pulse(engine::HapticPulse::Selection);
    engine::Haptics::Vibrate();
    ASSERT_EQ(engine::Haptics::Pulses().size(), 2u);
    // Three frames ran before the pulse, so it carries frame 3.
    EXPECT_EQ(engine::Haptics::Pulses()[0].frame, 3);
    EXPECT_EQ(engine::Haptics::Count(engine::HapticPulse::Selection), 1);
    EXPECT_EQ(felt, (std::vector<engine::HapticPulse>{engine::HapticPulse::Selection, engine::HapticPulse::Vibrate}));
    EXPECT_STREQ(engine::HapticPulseName(felt[1]), "Vibrate");

    engine::Runtime::Reset();
    EXPECT_TRUE(engine::Haptics::Pulses().empty());
    // The sink writes to a local vector, so it has to be taken out before that vector goes.
    engine::Haptics::SetSink({});
}

} // namespace
