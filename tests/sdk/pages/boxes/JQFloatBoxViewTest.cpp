/*
 * Checks the flight of the float box: its path, its end without a tap, a tap on the way and a
 * removal in the air. FlyingBox finds the moving transform through the shown page, and FloatWorld
 * moves the UI camera before the page is opened, so a path that ignored the camera would miss the
 * expected points. Time is stepped by hand and the outcome is read from the tweens, FloatModel and
 * the recorded adverts.
 */
#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "sdk/core/SDKGaming.h"
#include "sdk/pages/FloatModel.h"
#include "sdk/pages/boxes/JQFloatBoxView.h"
#include "tests/support/sdk/BoxPagesWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace sdk;
using testsupport::BoxPagesWorld;

// Gives null while the page or its view is missing, so callers can poll it until the flight has
// begun.
engine::Transform* FlyingBox() {
    auto* page = SDKUIManager::Instance()->GetView(SceneType::FloatBox);
    auto* view = page ? page->GetComponent<JQFloatBoxView>() : nullptr;
    return view ? view->boxRoot.Get() : nullptr;
}

void ExpectNear(engine::Vector3 a, engine::Vector3 b, float within) {
    EXPECT_NEAR(a.x, b.x, within);
    EXPECT_NEAR(a.y, b.y, within);
    EXPECT_NEAR(a.z, b.z, within);
}

// The camera stands away from the origin, so that its offset shows.
struct FloatWorld : BoxPagesWorld {
    FloatWorld() {
        SDKGaming::instance->uiCamera->GetTransform()->SetPosition({3, -2, -10});
        game.Frames(1);
    }
};

TEST(JQFloatBoxView, FliesTheGamesPathShiftedByTheCameraAndLeavesTheModelsPointsAsTheyWere) {
    FloatWorld world;
    const std::vector<engine::Vector3> points = {{-4, 1, 5}, {-2, 2, 0}, {0, 1, 0}, {2, 2, 0}, {4, 1, 0}};
    FloatModel::Instance()->paths = points;
    SDKUIManager::Instance()->ShowView(SceneType::FloatBox, nullptr);
    // Shared by both loops: the first gives up after about 10 frames, the second at 1000, so a
    // flight that never starts or ends cannot hang the test.
    int frames = 0;
    while (!(FlyingBox() && engine::Tweens::IsTweening(FlyingBox())) && frames++ < 10) world.game.Frames(1);
    ASSERT_TRUE(FlyingBox());
    // The first point {-4, 1, 5} with the camera at {3, -2} gives -4 + 3 = -1 and 1 - 2 = -1; the
    // point's depth of 5 is flattened to 0.
    ExpectNear(FlyingBox()->Position(), {-1, -1, 0}, 0.05f);  // at most one frame along
    world.game.Step(5);
    ExpectNear(FlyingBox()->Position(), {3, -1, 0}, 0.1f);  // about halfway along a symmetric path
    engine::Vector3 last{};
    while (world.Shown(SceneType::FloatBox) && frames++ < 1000) {
        // Sampled before each frame, because the box goes away with its page and its end point
        // could not be read afterwards.
        last = FlyingBox()->Position();
        world.game.Frames(1);
    }
    ExpectNear(last, {7, -1, 0}, 0.05f);
    EXPECT_FALSE(world.Shown(SceneType::FloatBox)) << "an untapped box is gone after its flight";
    EXPECT_EQ(*FloatModel::Instance()->paths, points) << "the camera's offset went onto a copy";
    EXPECT_TRUE(world.device->plays.empty());
    EXPECT_EQ(FloatModel::Instance()->currentLevel(), 0);
}

TEST(JQFloatBoxView, ATapInFlightPaysThroughItsAdvert) {
    FloatWorld world;
    SDKUIManager::Instance()->ShowView(SceneType::FloatBox, nullptr);
    // Its own default path comes in from beyond the screen's left edge.
    world.game.Step(2.5f);
    ASSERT_TRUE(world.game.TapObject("FloatBoxBtn"));
    world.game.Frames(1);
    EXPECT_FALSE(world.Shown(SceneType::FloatBox));
    ASSERT_EQ(world.device->plays.size(), 1u);
    EXPECT_EQ(world.device->plays[0].placement, "FloatBox");
}

TEST(JQFloatBoxView, ABoxRemovedDuringItsFlightStopsAtOnce) {
    FloatWorld world;
    SDKUIManager::Instance()->ShowView(SceneType::FloatBox, nullptr);
    world.game.Step(2);
    auto* box = FlyingBox();
    ASSERT_TRUE(box);
    ASSERT_TRUE(engine::Tweens::IsTweening(box));
    FloatModel::Instance()->Remove();
    world.game.Frames(1);
    EXPECT_FALSE(world.Shown(SceneType::FloatBox));
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0) << "its flight ended with it";
    // Longer than the rest of the flight, so a late completion would show up as an advert.
    world.game.Step(10);
    EXPECT_TRUE(world.device->plays.empty());
}

} // namespace
