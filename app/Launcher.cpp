#include "app/Launcher.h"

#include "app/ScriptPlayer.h"
#include "app/SimulatedDevice.h"
#include "engine/audio/AudioSystem.h"
#include "engine/bridge/NativeBridge.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Screen.h"
#include "engine/net/ServerHosts.h"
#include "engine/render/Renderer.h"
#include "engine/storage/DataFolder.h"
#include "engine/threads/MainThreadQueue.h"
#include "games/shell/GameManager.h"
#include "games/shell/GameScenes.h"
#include "sdk/core/SDKGaming.h"
#include "sim/Standins.h"
#include "sdk/core/SDKConfig.h"
#include "sim/servers/RequestSignature.h"
#include "sim/servers/Servers.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace app {
namespace {

constexpr std::int64_t kDefaultHeadlessFrames = 90;

}  // namespace

void Launcher::RegisterScenes() {
    engine::SceneManager::RegisterScene(kLauncherScene, 0, [] {
        // The SDK host object first: the app shell's login needs its callback table.
        if (!engine::GameObject::Find(sdk::SDKGaming::ObjectName)) {
            auto* sdkGaming = engine::GameObject::Create(sdk::SDKGaming::ObjectName);
            sdkGaming->AddComponent<sdk::SDKGaming>();
        }
        // Then the shell, which logs in once and loads the game the host app chooses. A second
        // load of this scene keeps the first shell.
        games::GameManager::Build();
    });
    games::GameScenes::Register();
}

int Launcher::Run(const Options& options) {
    // The script is read before anything starts: a bad line stops the run with its number.
    Script script;
    if (!options.script.empty()) {
        auto loaded = Script::Load(options.script);
        if (!loaded) {
            engine::Log::Error(loaded.error());
            return 2;
        }
        script = std::move(*loaded);
    }
    if (!options.dataFolder.empty()) engine::DataFolder::Set(options.dataFolder);
    if (!options.server.empty()) {
        engine::ServerHosts::SetBaseUrl(options.server);
    } else {
        // The embedded servers get their own copy of the app's signing key, read here once.
        if (const sdk::SDKConfig* config = sdk::SDKConfig::Instance()) sim::RequestSignature::SetKey(config->signKey);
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
    engine::MainThreadQueue::Install();
    ApplySimulatedDevice(options);
    auto backend = engine::Renderer::Open(options.headless ? engine::RenderBackend::Headless : engine::RenderBackend::Window,
                                          engine::Screen::Width(), engine::Screen::Height(), "Mini Games");
    // Sound only in a window: headless runs stay silent, as does a machine without a sound device.
    engine::AudioSystem::Open(backend == engine::RenderBackend::Window ? engine::AudioBackend::Mixer : engine::AudioBackend::Silent);
    // Built before the first frame, so that the first frame already draws it.
    engine::SceneManager::LoadScene(kLauncherScene);
    engine::Runtime::LoadPendingScene();
    std::vector<ScriptPlayer::FrameShot> frameShots;
    for (const auto& shot : options.frameShots) frameShots.push_back({shot.frame, shot.file});
    auto player = std::make_unique<ScriptPlayer>(std::move(script), std::move(frameShots));
    player->Install();

    std::int64_t frames = options.frames;
    // Headless without --frames: a script runs to its end, otherwise the default number of frames
    // (or up to the last --shot-at).
    const bool untilScriptEnds = frames < 0 && !options.script.empty();
    if (frames < 0 && !untilScriptEnds && backend == engine::RenderBackend::Headless) {
        frames = kDefaultHeadlessFrames;
        for (const auto& shot : options.frameShots) frames = std::max(frames, shot.frame);
    }
    if (backend == engine::RenderBackend::Headless) {
        // Headless frames run as fast as they can, each one 1/45 s of game time.
        const float dt = 1.0f / engine::Runtime::TargetFrameRate();
        for (std::int64_t i = 0; !engine::Runtime::QuitRequested(); ++i) {
            if (untilScriptEnds ? (i > 0 && player->Finished()) : i >= frames) break;
            engine::Runtime::Step(dt);
        }
        if (!player->Finished()) engine::Log::Warning("script: the run ended before the script did");
    } else {
        engine::Runtime::Run(frames);
    }

    int code = 0;
    if (!options.screenshot.empty() && !engine::Renderer::SaveScreenshot(options.screenshot)) code = 1;
    if (player->Failed()) code = 1;
    player.reset();
    engine::Runtime::Reset();
    engine::AudioSystem::Close();
    engine::Renderer::Close();
    if (options.server.empty()) sim::Servers::Stop();
    return code;
}

} // namespace app
