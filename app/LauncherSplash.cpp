/*
 * Draws the launcher's splash through a callback handed to the renderer once, in Start. Draw reads
 * the status anew each time, so a new SetStatus text needs no further call to appear.
 */
#include "app/LauncherSplash.h"

#include "engine/render/Renderer.h"

namespace app {

void LauncherSplash::Start() {
    engine::Ref<LauncherSplash> self(this);
    engine::Renderer::AddDrawer(self, [self] {
        if (auto* splash = self.Get()) splash->Draw();
    });
}

void LauncherSplash::Draw() const {
    using engine::Color;
    using engine::Renderer;
    const float w = static_cast<float>(Renderer::Width());
    const float h = static_cast<float>(Renderer::Height());
    // Height alone sets the text sizes: 1280 pixels give a title of 64, 640 give 32. Width only
    // centres.
    const float unit = h / 1280.0f;  // laid out on the 720 x 1280 reference screen
    // The band spans 0.42 to 0.58 of the height, which holds both title lines but not the status.
    Renderer::FillRect({0, h * 0.42f, w, h * 0.16f}, Color{0.16f, 0.2f, 0.38f, 1});
    Renderer::DrawText("Mini Games", {w / 2, h * 0.53f}, static_cast<int>(64 * unit), Color::white());
    Renderer::DrawText("Cash Rain  ·  Crazy Bomb  ·  Pop Star", {w / 2, h * 0.465f}, static_cast<int>(30 * unit),
                       Color{1, 0.85f, 0.3f, 1});
    Renderer::DrawText(status_, {w / 2, h * 0.2f}, static_cast<int>(28 * unit), Color{0.8f, 0.82f, 0.9f, 1});
}

} // namespace app
