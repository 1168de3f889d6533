// The UI's per-frame work besides drawing, against the 22.2 ms budget of 45 frames a second: a full
// layout rebuild of a 100-row list (a vertical group sizing text rows, a fitter sizing the content),
// and the ray cast of a tap through 20 overlapping canvases.
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/ControlBuilder.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include "bench/FrameBudget.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace engine;

void BM_LayoutRebuildOf100RowList(benchmark::State& state) {
    engine::testing::Harness game;
    GameObject* view = ui::MakeScrollView(ui::MakeCanvasRoot("Canvas"), "List", {}, {600, 1000});
    RectTransform* content = view->GetComponent<ScrollRect>()->Content();
    auto* rows = content->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    rows->SetSpacing(8);
    rows->SetPadding({10, 10, 10, 10});
    rows->SetChildForceExpandHeight(false);
    content->GetGameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 100; ++i) {
        GameObject* row = ui::MakeButton(content->GetGameObject(), "Row" + std::to_string(i), "Row " + std::to_string(i), {});
        row->AddComponent<LayoutElement>()->SetPreferredHeight(80);
    }
    game.Frames(1);
    {
        bench::FrameReport report(state);
        for (auto _ : state) {
            LayoutRebuilder::ForceRebuildLayoutImmediate(content);
            benchmark::DoNotOptimize(content->GetRect());
        }
    }
}
BENCHMARK(BM_LayoutRebuildOf100RowList)->Unit(benchmark::kMicrosecond);

void BM_RaycastATapThrough20Canvases(benchmark::State& state) {
    engine::testing::Harness game;
    // 20 canvases, each a full-screen panel with a dozen buttons; only the bottom one takes the tap.
    for (int c = 0; c < 20; ++c) {
        GameObject* canvas = ui::MakeCanvasRoot("Canvas" + std::to_string(c), c);
        ui::MakeImage(canvas, "Panel", "", {}, {720, 1280})->GetComponent<Image>()->SetRaycastTarget(c == 0);
        for (int b = 0; b < 12; ++b)
            ui::MakeButton(canvas, "Button" + std::to_string(b), "", {-250.0f + 100 * static_cast<float>(b % 6), -500.0f + 200 * static_cast<float>(b / 6)},
                           {80, 80});
    }
    game.Frames(1);
    EventSystem* system = EventSystem::current();
    PointerEventData tap;
    tap.position = {360, 640};
    std::vector<RaycastResult> hits;
    {
        bench::FrameReport report(state);
        for (auto _ : state) {
            system->RaycastAll(tap, hits);
            benchmark::DoNotOptimize(hits.data());
        }
    }
    state.counters["hits"] = static_cast<double>(hits.size());
}
BENCHMARK(BM_RaycastATapThrough20Canvases)->Unit(benchmark::kMicrosecond);

} // namespace
