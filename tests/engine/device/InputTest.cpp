/*
 * Queues touch, pointer, key and text events and checks the input state that each harness frame
 * makes of them. Events keep their order, and a frame stops taking them where a further one would
 * hide a phase or a key change, leaving the rest for later frames. State therefore only moves on
 * when a frame runs, and tests step one frame at a time between checks.
 */
#include "engine/device/Input.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;
using engine::Vector2;

TEST(Input, EveryPhaseOfATouchIsSeenByOneFrame) {
    engine::testing::Harness harness;
    Input::TouchDown(3, {100, 200});
    EXPECT_EQ(Input::TouchCount(), 0) << "events wait for the next frame";
    Input::TouchMove(3, {110, 200});
    Input::TouchUp(3, {120, 200});  // all before one frame: each phase still gets a frame of its own

    std::vector<TouchPhase> phases;
    for (int frame = 0; frame < 4; ++frame) {
        harness.Frames(1);
        // The touch is gone in the frame after its end, which leaves the loop before its limit of
        // four.
        if (Input::TouchCount() == 0) break;
        const auto touch = Input::GetTouch(0);
        EXPECT_EQ(touch.fingerId, 3);
        phases.push_back(touch.phase);
        if (touch.phase == TouchPhase::Ended) {
            EXPECT_EQ(touch.position, (Vector2{120, 200}));
            // The move to x = 110 was merged into the Began frame, so the step to the end is 120 -
            // 110 = 10. The raw position stays where the finger first came down.
            EXPECT_EQ(touch.deltaPosition, (Vector2{10, 0}));
            EXPECT_EQ(touch.rawPosition, (Vector2{100, 200}));
        }
    }
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended}))
        << "a move in the frame of the down shows as Began at the new place";
    harness.Frames(1);
    EXPECT_EQ(Input::TouchCount(), 0);

    Input::TouchDown(1, {0, 0});
    harness.Frames(1);
    harness.Frames(1);
    // The first frame shows Began; the second has no new event for the finger, so it counts as
    // resting.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::TouchMove(1, {5, 5});
    harness.Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    Input::TouchCancel(1);
    harness.Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
}

TEST(Input, SecondFingersCountOnlyWithMultiTouch) {
    engine::testing::Harness harness;
    Input::TouchDown(0, {10, 10});
    Input::TouchDown(1, {20, 20});
    harness.Frames(1);
    EXPECT_EQ(Input::TouchCount(), 2);
    Input::SetMultiTouchEnabled(false);
    // The switch acts at once on touches already down, without a new frame.
    EXPECT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0) << "out of range gives a default touch";
    // The setting belongs to the class and not to this test, so it is put back.
    Input::SetMultiTouchEnabled(true);
}

TEST(Input, ThePointerDrivesFingerZeroAndTheMouse) {
    engine::testing::Harness harness;
    Input::PointerDown({300, 400});
    harness.Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::MousePosition().x, 300);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Input::PointerMove({320, 400});
    Input::PointerUp({340, 400});
    harness.Frames(1);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    // The move and the release share this frame, so the pointer went from 300 to 340. The axis
    // reports a tenth of those 40 pixels.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 4.0f);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));

    Input::Key(KeyCode::Escape, true);
    Input::Key(KeyCode::Escape, false);
    Input::TypeText("hé");
    harness.Frames(1);
    // Press and release were queued together but need a frame each, or a quick tap would never be
    // seen as down.
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::AnyKeyDown());
    EXPECT_EQ(Input::InputString(), "") << "the text was typed after the key went up: it keeps its place";
    harness.Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_EQ(Input::InputString(), "hé");
    harness.Frames(1);
    // Typed text lasts for one frame only and doesn't pile up.
    EXPECT_EQ(Input::InputString(), "");
}

} // namespace
