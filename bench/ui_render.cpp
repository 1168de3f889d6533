// One headless frame of a full 720 x 1280 screen of 200 images and 50 texts, against the 22.2 ms
// budget of 45 frames a second. The texts change every frame, as counters and timers do. And a
// frame of 300 world sprites interleaved by sorting order with 10 camera canvases of one camera,
// which the renderer sorts together each frame.
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"

#include "bench/FrameBudget.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

const char* const kSprites[] = {"Texture/Bench/bubble1", "Texture/Bench/bubble2", "Texture/Bench/star3",
                                "Texture/Bench/btn_play", "Texture/Bench/coin", "Texture/Bench/icon_gift"};

std::vector<engine::Text*> BuildScreen() {
    auto* root = engine::ui::MakeCanvasRoot("Bench");
    auto* bg = engine::ui::MakeStretched(root, "Background");
    bg->AddComponent<engine::Image>()->SetSprite(nullptr);
    for (int i = 0; i < 200; ++i) {
        const float x = -315.0f + (i % 10) * 70, y = 600.0f - (i / 10) * 62;
        engine::ui::MakeImage(root, "Image" + std::to_string(i), kSprites[i % 6], {x, y}, {64, 56});
    }
    std::vector<engine::Text*> texts;
    for (int i = 0; i < 50; ++i) {
        const float x = -240.0f + (i % 3) * 240, y = 560.0f - (i / 3) * 70;
        auto* label = engine::ui::MakeText(root, "Text" + std::to_string(i), {x, y}, {230, 60}, 28, "Score 0");
        texts.push_back(label->GetComponent<engine::Text>());
    }
    return texts;
}

void BM_UIFrame(benchmark::State& state) {
    engine::testing::HarnessOptions options;
    options.render = true;
    engine::testing::Harness harness(options);
    auto texts = BuildScreen();
    harness.Frames(3);  // placeholder art and glyphs are made once
    int frame = 0;
    {
        bench::FrameReport report(state);
        for (auto _ : state) {
            ++frame;
            for (size_t i = 0; i < texts.size(); ++i) texts[i]->SetText("Score " + std::to_string(frame * 10 + static_cast<int>(i)));
            harness.Frames(1);
        }
    }
}
BENCHMARK(BM_UIFrame)->Unit(benchmark::kMillisecond);

void BM_UIFrameStatic(benchmark::State& state) {
    engine::testing::HarnessOptions options;
    options.render = true;
    engine::testing::Harness harness(options);
    BuildScreen();
    harness.Frames(3);
    {
        bench::FrameReport report(state);
        for (auto _ : state) harness.Frames(1);
    }
}
BENCHMARK(BM_UIFrameStatic)->Unit(benchmark::kMillisecond);

// 300 sprites of 0.6 world units in a 20 x 15 grid, with sorting orders 0..299; 10 camera canvases
// of 10 images each at orders 15, 45, ..., 285, so every canvas lies between two runs of sprites.
void BuildInterleaved() {
    auto* eye = engine::GameObject::Create("UICamera");
    eye->GetTransform()->SetPosition({0, 0, -10});
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(6.4f);
    for (int i = 0; i < 300; ++i) {
        auto* object = engine::GameObject::Create("Sprite" + std::to_string(i));
        object->GetTransform()->SetPosition({-3.2f + (i % 20) * 0.34f, 5.6f - (i / 20) * 0.8f, 0});
        object->GetTransform()->SetLocalScale({0.6f, 0.6f, 1});
        auto* sprite = object->AddComponent<engine::SpriteRenderer>();
        sprite->SetSprite(engine::Sprite::MakePlaceholder(kSprites[i % 6]));
        sprite->SetSortingOrder(i);
    }
    for (int k = 0; k < 10; ++k) {
        auto* root = engine::ui::MakeCanvasRoot("Canvas" + std::to_string(k), 15 + 30 * k);
        auto* canvas = root->GetComponent<engine::Canvas>();
        canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
        canvas->SetWorldCamera(camera);
        for (int i = 0; i < 10; ++i) {
            const float x = -315.0f + i * 70, y = 560.0f - k * 120;
            engine::ui::MakeImage(root, "Image" + std::to_string(i), kSprites[(i + k) % 6], {x, y}, {64, 56});
        }
    }
}

void BM_SpritesAmongCameraCanvases(benchmark::State& state) {
    engine::testing::HarnessOptions options;
    options.render = true;
    engine::testing::Harness harness(options);
    BuildInterleaved();
    harness.Frames(3);
    {
        bench::FrameReport report(state);
        for (auto _ : state) harness.Frames(1);
    }
}
BENCHMARK(BM_SpritesAmongCameraCanvases)->Unit(benchmark::kMillisecond);

} // namespace
