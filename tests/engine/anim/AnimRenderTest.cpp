/*
 * Renders small scenes through the test harness and checks single pixels to prove that particles
 * and the skeleton's placeholder box are drawn, and in the right order. Each test starts the
 * harness first, then builds camera and objects, steps a few frames, saves a screenshot and
 * samples points worked out by hand from world positions. One test uses a 400 x 400 screen, the
 * other the harness's default size with a canvas in the scene. The shared helper for particle
 * systems fixes the seed and turns steady emission off, so what appears comes from bursts and
 * explicit Emit calls.
 */
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIBuilder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Vector3;

engine::testing::HarnessOptions Screen() {
    engine::testing::HarnessOptions options;
    options.render = true;
    options.screenWidth = 400;
    options.screenHeight = 400;
    return options;
}

// One world unit to the pixel, the origin in the middle of the screen.
void MakeCamera() {
    auto* go = engine::GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->GetTransform()->SetPosition({0, 0, -10});
    auto* camera = go->AddComponent<engine::Camera>();
    // The orthographic size is half the visible height: 2 * 200 units over 400 pixels gives one
    // pixel per unit. World (x, y) therefore lands on pixel (200 + x, 200 + y), which the samples
    // of the first test rely on.
    camera->SetOrthographicSize(200);
    camera->SetBackgroundColor(engine::Color(0.1f, 0.1f, 0.15f, 1));
}

// A 2 x 2 sheet: red, green, blue, yellow tiles.
std::shared_ptr<engine::Sprite> SheetSprite() {
    auto texture = std::make_shared<engine::Texture2D>("sheet", 16, 16);
    const engine::Color32 tiles[4] = {{230, 40, 40, 255}, {40, 200, 60, 255}, {50, 90, 230, 255}, {240, 220, 40, 255}};
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Rows count upwards, so the top half (y >= 8) holds tiles 0 and 1. Pixel (3, 12)
            // gives 0, red; pixel (12, 3) gives 2 + 1 = 3, yellow.
            const int tile = (y >= 8 ? 0 : 2) + (x >= 8 ? 1 : 0);  // frames from the top-left
            texture->SetPixel32(x, y, tiles[tile]);
        }
    texture->Apply();
    return engine::Sprite::FromTexture(texture, "sheet");
}

engine::ParticleSystem* MakeSystem(const char* name, Vector3 at) {
    auto* go = engine::GameObject::Create(name);
    // The object stays inactive while it is set up, so the system first becomes active with its
    // seed, lifetime and zero rate in place. Settings that callers change afterwards must be made
    // before they emit.
    go->SetActive(false);
    go->GetTransform()->SetPosition(at);
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->useAutoRandomSeed = false;
    ps->randomSeed = 3;
    ps->main.startLifetime = 2;
    ps->emission.rateOverTime = 0;
    go->SetActive(true);
    return ps;
}

TEST(AnimRender, ParticlesAndTheSkeletonPlaceholderAreDrawn) {
    engine::testing::Harness game(Screen());
    MakeCamera();

    // A burst of round dots flying out of a circle, fading from white to orange.
    auto* dots = MakeSystem("Dots", {-100, 60, 0});
    dots->main.startSpeed = 40;
    dots->main.startSize = engine::MinMaxCurve(10, 18);
    dots->main.startColor = engine::MinMaxGradient(engine::Color(1, 0.9f, 0.3f, 1), engine::Color(1, 0.4f, 0.1f, 1));
    dots->shape.shapeType = engine::ParticleSystemShapeType::Circle;
    // A dot starts at most 20 from the centre, travels at most 40 * 2 = 80 in its life and has a
    // radius of at most 9. It stays within 109 units of (-100, 60), clear of the sheet's row at y
    // = -110 and of the box's sample at x = 100.
    dots->shape.radius = 20;
    dots->emission.bursts = {{0, 40, 40, 1, 0.01f, 1}};

    // Large textured particles stepping through the sheet: one of each frame at a fixed age.
    auto* sheet = MakeSystem("Sheet", {-100, -110, 0});
    sheet->main.startSpeed = 0;
    sheet->main.startSize = 36;
    sheet->shape.enabled = false;
    sheet->textureSheetAnimation.enabled = true;
    sheet->textureSheetAnimation.numTilesX = 2;
    sheet->textureSheetAnimation.numTilesY = 2;
    sheet->GetGameObject()->GetComponent<engine::ParticleSystemRenderer>()->sprite = SheetSprite();

    auto* mascot = engine::GameObject::Create("armature");
    mascot->GetTransform()->SetPosition({100, 0, 0});
    auto* skeleton = mascot->AddComponent<engine::SkeletonAnimation>();
    skeleton->placeholderSize = {160, 160};
    skeleton->AnimationName = "look_around";
    skeleton->loop = true;

    dots->Play();
    // The dots get their ten frames before the sheet emits, so the hand-placed particles below age
    // by a single frame.
    game.Frames(10);
    sheet->Emit(4);
    auto particles = sheet->Particles();
    for (int i = 0; i < 4; ++i) {
        // Positions are relative to the system at (-100, -110): the four centres come to world x
        // -160, -120, -80 and -40. With a size of 36 and a spacing of 40 they don't overlap.
        particles[i].position = {-60.0f + 40 * i, 0, 0};
        // Sets each age to the middle of its quarter of the lifetime: 12.5, 37.5, 62.5 and 87.5
        // percent. With a lifetime of 2 the first has 1.75 s left and the last 0.25 s, so a frame
        // shorter than 0.25 s neither changes a tile nor ends a particle.
        particles[i].remainingLifetime = particles[i].startLifetime * (1 - (i + 0.5f) / 4);
    }
    sheet->SetParticles(particles);
    game.Frames(1);
    ASSERT_TRUE(game.Screenshot(testing::TempDir() + "anim-render.png"));

    // Holds only if the burst fired once and no dot has expired after eleven frames.
    EXPECT_EQ(dots->ParticleCount(), 40);
    // The sheet's four particles show red, green, blue and yellow tiles, left to right.
    const engine::Color32 expected[4] = {{230, 40, 40, 255}, {40, 200, 60, 255}, {50, 90, 230, 255}, {240, 220, 40, 255}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const engine::Color32 px = game.PixelAt({200 - 160.0f + 40 * i, 200 - 110.0f});
        // The tolerance of 40 leaves room for blending but still tells the tiles apart: red and
        // yellow, the closest in the red channel, differ by 180 in green.
        EXPECT_NEAR(px.r, expected[i].r, 40);
        EXPECT_NEAR(px.g, expected[i].g, 40);
        EXPECT_NEAR(px.b, expected[i].b, 40);
    }
    // The placeholder box covers the mascot's place; the background shows beside it.
    const engine::Color32 box = game.PixelAt({300, 200 + 60});
    const engine::Color32 empty = game.PixelAt({390, 390});
    EXPECT_NE(box, empty);
    EXPECT_EQ(skeleton->CurrentAnimationName(), "look_around");
}

// A mascot and an effect inside a view: the view's background at order 10, the skeleton and the
// particles at 20, two bars on a nested canvas at 30. Both draw over the background and under the bars.
TEST(AnimRender, ASkeletonAndParticlesDrawBetweenTwoImagesOfAViewByTheirSortingOrder) {
    engine::testing::Harness game({.render = true});
    auto* eye = engine::GameObject::Create("UICamera");
    eye->GetTransform()->SetPosition({0, 0, -10});
    auto* camera = eye->AddComponent<engine::Camera>();
    // Half the height is 6.4 units, so 1280 pixels / 12.8 units = 100. World (0, 0) is pixel (360,
    // 640), and the samples below are counted from there.
    camera->SetOrthographicSize(6.4f);  // 100 pixels to a world unit
    camera->SetBackgroundColor(engine::Color(0.1f, 0.1f, 0.15f, 1));

    auto* view = engine::ui::MakeCanvasRoot("View", 10);
    auto* canvas = view->GetComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    engine::ui::MakeImage(view, "Back", "", {0, 0}, {600, 500})->GetComponent<engine::Image>()->SetColor(
        engine::Color(0.5f, 0.5f, 0.5f, 1));
    auto* front = engine::ui::MakeRect(view, "Front", {0, 0}, {720, 1280});
    auto* lifted = front->AddComponent<engine::Canvas>();
    // The bars' canvas is a child of the view, so it needs an order of its own to be placed at 30
    // rather than with the background at 10.
    lifted->SetOverrideSorting(true);
    lifted->SetSortingOrder(30);
    engine::ui::MakeImage(front, "BarLeft", "", {-150, 0}, {40, 400});
    engine::ui::MakeImage(front, "BarRight", "", {150, 0}, {40, 400});

    auto* mascot = engine::GameObject::Create("armature");
    mascot->GetTransform()->SetPosition({-1.5f, 0, 0});
    auto* skeleton = mascot->AddComponent<engine::SkeletonAnimation>();
    skeleton->placeholderSize = {2, 2};
    skeleton->AnimationName = "idle";
    skeleton->loop = true;
    skeleton->SetSortingOrder(20);

    auto* sparkle = MakeSystem("Sparkle", {1.5f, 0, 0});
    // A long lifetime and no speed keep the single particle in place, unexpired, for both frames.
    sparkle->main.startLifetime = 100;
    sparkle->main.startSpeed = 0;
    sparkle->main.startSize = 1.6f;
    sparkle->main.startColor = engine::MinMaxGradient(engine::Color(1, 0.5f, 0.1f, 1));
    sparkle->shape.enabled = false;
    sparkle->GetGameObject()->GetComponent<engine::ParticleSystemRenderer>()->SetSortingOrder(20);
    sparkle->Play();
    sparkle->Emit(1);
    game.Frames(2);
    ASSERT_TRUE(game.Screenshot(testing::TempDir() + "anim-between-images.png"));

    // 210 pixels above the centre: inside the background, which reaches 250, but above the bars,
    // which end at 200.
    const engine::Color32 back = game.PixelAt({360, 850});
    const engine::Color32 bar{255, 255, 255, 255};
    // 0.5 * 255 = 127.5, which is expected to round up to 128.
    EXPECT_EQ(back, (engine::Color32{128, 128, 128, 255}));
    // The mascot's centre is at x = 360 - 150 = 210 and its box is 200 wide. x = 140 is inside the
    // box and left of the bar, which covers 190 to 230.
    EXPECT_NE(game.PixelAt({140, 700}), back) << "the skeleton is over the background";
    EXPECT_EQ(game.PixelAt({210, 640}), bar) << "the bar is over the skeleton";
    // The particle is centred at x = 510 with a radius of 80, and the right bar covers 490 to 530,
    // so x = 480 shows the particle beside the bar.
    EXPECT_NE(game.PixelAt({480, 640}), back) << "the particle is over the background";
    EXPECT_EQ(game.PixelAt({510, 640}), bar) << "the bar is over the particle";
}

} // namespace
