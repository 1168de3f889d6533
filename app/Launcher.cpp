#include "app/Launcher.h"

#include "app/LauncherSplash.h"
#include "engine/bridge/NativeBridge.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/net/ServerHosts.h"
#include "engine/render/Renderer.h"
#include "engine/storage/DataFolder.h"
#include "sim/servers/Servers.h"

namespace app {
namespace {

constexpr int kScreenWidth = 720;
constexpr int kScreenHeight = 1280;
constexpr std::int64_t kDefaultHeadlessFrames = 90;

}  // namespace

void Launcher::RegisterScenes() {
    engine::SceneManager::RegisterScene(kLauncherScene, 0, [] {
        auto* launcher = engine::GameObject::Create("Launcher");
        launcher->AddComponent<LauncherSplash>();
    });
}

int Launcher::Run(const Options& options) {
    if (!options.dataFolder.empty()) engine::DataFolder::Set(options.dataFolder);
    if (!options.server.empty()) {
        engine::ServerHosts::SetBaseUrl(options.server);
    } else {
        auto embedded = sim::Servers::Start();
        if (!embedded) {
            engine::Log::Error(embedded.error());
            return 1;
        }
        engine::ServerHosts::SetBaseUrl(*embedded);
    }
    RegisterScenes();
    engine::NativeBridge::Install();  // answers of the device side arrive from the first frame on
    auto backend = engine::Renderer::Open(options.headless ? engine::RenderBackend::Headless : engine::RenderBackend::Window,
                                          kScreenWidth, kScreenHeight, "Mini Games");
    engine::SceneManager::LoadScene(kLauncherScene);

    std::int64_t frames = options.frames;
    if (frames < 0 && backend == engine::RenderBackend::Headless) frames = kDefaultHeadlessFrames;
    if (backend == engine::RenderBackend::Headless) {
        // Headless frames run as fast as they can, each one 1/45 s of game time.
        const float dt = 1.0f / engine::Runtime::TargetFrameRate();
        for (std::int64_t i = 0; i < frames && !engine::Runtime::QuitRequested(); ++i) engine::Runtime::Step(dt);
    } else {
        engine::Runtime::Run(frames);
    }

    int code = 0;
    if (!options.screenshot.empty() && !engine::Renderer::SaveScreenshot(options.screenshot)) code = 1;
    engine::Runtime::Reset();
    engine::Renderer::Close();
    if (options.server.empty()) sim::Servers::Stop();
    return code;
}

} // namespace app
