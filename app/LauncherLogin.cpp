/*
 * Starts the SDK login when the scene starts and turns each outcome into a status text. Show is
 * the one path for all of them, and both callbacks reach the splash through the Ref captured in
 * Start.
 */
#include "app/LauncherLogin.h"

#include "app/LauncherSplash.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "sdk/core/JQSDK.h"

namespace app {
namespace {

// Logging comes before the splash check, so an answer that outlives the splash still reaches the
// log.
void Show(const engine::Ref<LauncherSplash>& splash, const std::string& status) {
    engine::Log::Info("Launcher: " + status);
    if (auto* s = splash.Get()) s->SetStatus(status);
}

}  // namespace

void LauncherLogin::Start() {
    engine::Ref<LauncherSplash> splash(GetComponent<LauncherSplash>());
    Show(splash, "Logging in...");
    sdk::JQSDK::SDKInit(
        [splash](const sdk::LoginInfo& login) {
            const auto& account = login.accountDto;
            Show(splash, "Login succeeded  (" + account.countryCode + ", " + account.currency + " " + account.symbol + ")");
        },
        [splash] { Show(splash, "Login failed: the reward service did not log in"); }, true);
}

} // namespace app
