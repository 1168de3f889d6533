// One headless frame of a full 720 x 1280 screen of 200 images and 50 texts, against the 22.2 ms
// budget of 45 frames a second. The texts change every frame, as counters and timers do.
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"
#include "engine/testing/Harness.h"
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

} // namespace
