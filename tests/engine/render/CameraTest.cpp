/*
 * Checks the camera in two ways: by converting points between world, screen and viewport, and by
 * reading pixels from rendered frames. Both tests create their objects while a harness is alive
 * and expect a screen of 720 by 1280, with its centre at pixel (360, 640). The rendering test
 * keeps two overlapping sprites and changes one setting at a time, so each pixel check depends on
 * the steps before it.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;
namespace testing = engine::testing;

// Compares each component with a slack of 0.01, in whichever unit the points use, because the
// conversions go through float arithmetic.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-2f);
    EXPECT_NEAR(a.y, b.y, 1e-2f);
    EXPECT_NEAR(a.z, b.z, 1e-2f);
}

TEST(Camera, ScreenAndWorldPointsConvertBothWays) {
    testing::Harness harness;
    auto* object = GameObject::Create("Main Camera");
    object->SetTag("MainCamera");
    object->GetTransform()->SetPosition({2, 1, -10});
    auto* camera = object->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), camera);
    camera->SetOrthographicSize(6.4f);  // 1280 pixels are 12.8 units: 100 pixels a unit
    ExpectNear(camera->WorldToScreenPoint({2, 1, 0}), {360, 640, 10});
    // The point lies 1 right of and 2 above the camera: 360 + 100 and 640 + 200. The third number
    // is the distance from the camera, 5 - (-10) = 15, not the world z.
    ExpectNear(camera->WorldToScreenPoint({3, 3, 5}), {460, 840, 15});
    ExpectNear(camera->ScreenToWorldPoint({460, 840, 15}), {3, 3, 5});
    ExpectNear(camera->WorldToViewportPoint({2, 1, 0}), {0.5f, 0.5f, 10});

    camera->SetOrthographic(false);
    camera->SetFieldOfView(90);  // at distance d the half height is d: 640 pixels
    ExpectNear(camera->WorldToScreenPoint({2, 11, 0}), {360, 1280, 10});
    // At distance 20 the top edge is 20 units above the camera: y = 1 + 20 and z = -10 + 20.
    ExpectNear(camera->ScreenToWorldPoint({360, 1280, 20}), {2, 21, 10});

    object->SetTag("Untagged");
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST(Camera, SpritesDrawBySortingLayerThenOrderThenDistance) {
    testing::HarnessOptions options;
    options.render = true;
    testing::Harness game(options);
    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->GetTransform()->SetPosition({0, 0, -10});
    auto square = [](const char* name, Color color, int order, float z) {
        auto texture = std::make_shared<Texture2D>(name, 4, 4);
        for (auto& p : texture->Pixels()) p = Color32::From(color);
        auto* object = GameObject::Create(name);
        object->GetTransform()->SetPosition({0, 0, z});
        auto* renderer = object->AddComponent<SpriteRenderer>();
        renderer->SetSprite(Sprite::FromTexture(texture, name));
        renderer->SetSortingOrder(order);
        return renderer;
    };
    auto* red = square("red", Color::red(), 1, 0);
    // Blue is 5 units from the camera and red is 10, yet red's higher order must win.
    square("blue", Color::blue(), 0, -5);
    game.Frames(1);
    EXPECT_EQ(game.PixelAt({360, 640}), (Color32{255, 0, 0, 255})) << "higher order wins over nearer";
    red->SetSortingOrder(0);
    game.Frames(1);
    EXPECT_EQ(game.PixelAt({360, 640}), (Color32{0, 0, 255, 255})) << "same order: the nearer draws last";
    red->SetSortingLayerName("Front");
    game.Frames(1);
    EXPECT_EQ(game.PixelAt({360, 640}), (Color32{255, 0, 0, 255})) << "a later layer draws above";
    red->GetGameObject()->SetLayer(3);
    // Clears bit 3 alone, so blue, on another layer, stays visible.
    camera->SetCullingMask(~(1 << 3));
    game.Frames(1);
    EXPECT_EQ(game.PixelAt({360, 640}), (Color32{0, 0, 255, 255})) << "the camera does not see layer 3";
    EXPECT_EQ(game.PixelAt({420, 640}), (Color32{49, 77, 121, 255})) << "the camera's clear colour, opaque on screen";
}

} // namespace
