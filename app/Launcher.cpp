#include "app/Launcher.h"

#include "app/LauncherLogin.h"
#include "app/LauncherSplash.h"
#include "engine/bridge/NativeBridge.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/net/ServerHosts.h"
#include "engine/render/Renderer.h"
#include "engine/storage/DataFolder.h"
#include "sdk/core/SDKGaming.h"
#include "sim/Standins.h"
#include "sim/servers/Servers.h"

namespace app {
namespace {

constexpr int kScreenWidth = 720;
constexpr int kScreenHeight = 1280;
constexpr std::int64_t kDefaultHeadlessFrames = 90;

}  // namespace

void Launcher::RegisterScenes() {
    engine::SceneManager::RegisterScene(kLauncherScene, 0, [] {
        // The SDK host object first: the app shell's login needs its callback table.
        auto* sdkGaming = engine::GameObject::Create(sdk::SDKGaming::ObjectName);
        engine::GameObject::Create("SDKCamera", sdkGaming);
        sdkGaming->AddComponent<sdk::SDKGaming>();
        auto* launcher = engine::GameObject::Create("Launcher");
        launcher->AddComponent<LauncherSplash>();
        launcher->AddComponent<LauncherLogin>();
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
    sim::StandinOptions standins;
    standins.deviceScript = options.deviceScript;
    standins.country = options.country;
    if (options.gameIndex >= 0) standins.gameIndex = options.gameIndex;
    standins.backToApp = options.backToChooser ? sim::BackToAppAction::Chooser : sim::BackToAppAction::Quit;
    standins.chooserScene = kLauncherScene;
    if (auto installed = sim::Standins::Install(standins); !installed) {
        engine::Log::Error(installed.error());
        if (options.server.empty()) sim::Servers::Stop();
        return 2;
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
