/*
 * Checks the guide mask's round and square holes both by their numbers and by taps on buttons
 * lying under a dim layer. Each test starts the harness, builds the screen, asks for a hole and
 * steps two seconds so that the hole shrinks to its goal, then taps at chosen offsets from the
 * target's centre. The tap counters tell whether a tap got through the layer.
 */
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CutoutImage.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIBuilder.h"
#include "games/guide/GuideMaskComponent.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;
using games::GuideMaskComponent;

// Two buttons under a full-screen dim layer, the hole fitted to the first by the guide's mask.
struct GuideScreen {
    GameObject* canvas = ui::MakeCanvasRoot("Guide");
    GameObject* target = ui::MakeImage(canvas, "Target", "", {-200, 300}, {120, 120});
    GameObject* other = ui::MakeImage(canvas, "Other", "", {200, -300}, {120, 120});
    // Made after both buttons, so it covers them and takes their taps wherever there is no hole.
    GameObject* dim = ui::MakeStretched(canvas, "Dim");
    GuideMaskComponent* holes = GameObject::Create("Global")->AddComponent<GuideMaskComponent>();
    int targetTaps = 0, otherTaps = 0;

    GuideScreen() {
        // The handlers hold this object's address, so the screen must stay in place while taps are
        // sent.
        target->AddComponent<Button>()->onClick.Add([this] { ++targetTaps; });
        other->AddComponent<Button>()->onClick.Add([this] { ++otherTaps; });
        dim->AddComponent<CutoutImage>()->SetColor({0, 0, 0, 0.7f});
    }
};

TEST(GuideMaskComponent, TheRoundHoleAroundATargetLetsItsTapThroughAndStopsTapsElsewhere) {
    engine::testing::Harness game;
    GuideScreen screen;
    game.Frames(1);
    screen.holes->InitMaskToYuan(screen.canvas->GetComponent<Canvas>(), screen.dim, screen.target,
                                 screen.target->GetTransform()->Position());
    EXPECT_FLOAT_EQ(screen.holes->diameter, 60 + 25) << "half the target's height plus 25";
    EXPECT_FLOAT_EQ(screen.holes->current, 85 + 150) << "it starts 150 wider";
    game.Step(2);
    EXPECT_NEAR(screen.holes->current, 85, 0.5f) << "and shrinks to its goal";
    game.Tap({360 - 200, 640 + 300});
    // This offset lies about 71 from the centre, within 85: diameter is measured from the centre
    // outwards, like a radius.
    game.Tap({360 - 200 + 50, 640 + 300 + 50});
    EXPECT_EQ(screen.targetTaps, 2) << "inside the hole, the target takes the tap";
    game.Tap({360 + 200, 640 - 300});
    game.Tap({360 - 200 + 100, 640 + 300});
    EXPECT_EQ(screen.otherTaps, 0) << "the dim layer stops taps outside the hole";
    EXPECT_EQ(screen.targetTaps, 2);
}

TEST(GuideMaskComponent, TheSquareHoleFitsTheTargetAndBeforeAnyHoleNothingChanges) {
    engine::testing::Harness game;
    GuideScreen screen;
    game.Step(0.5f);
    EXPECT_FALSE(screen.holes->material) << "no hole asked for: nothing written";
    screen.holes->InitMaskToFang(screen.canvas->GetComponent<Canvas>(), screen.dim, screen.target,
                                 screen.target->GetTransform()->Position());
    EXPECT_FLOAT_EQ(screen.holes->_width, 60 + 150);
    game.Step(2);
    EXPECT_NEAR(screen.holes->_width, 60, 0.5f);
    // A tap near the corner: 55 each way is about 78 from the centre, beyond a circle of 60 but
    // inside a square reaching 60 to each side.
    game.Tap({360 - 200 + 55, 640 + 300 - 55});
    EXPECT_EQ(screen.targetTaps, 1);
    game.Tap({360 - 200 + 70, 640 + 300});
    EXPECT_EQ(screen.targetTaps, 1) << "just outside the square";
}

} // namespace
