/*
 * Copies already parsed options into the engine through static calls, so no device object is
 * returned or kept here.
 */
#include "app/SimulatedDevice.h"

#include "engine/device/Application.h"
#include "engine/device/Screen.h"
#include "engine/device/SystemInfo.h"

namespace app {

void ApplySimulatedDevice(const Options& options) {
    engine::Screen::Configure(options.screenWidth, options.screenHeight, options.dpi);
    // An empty model leaves the engine's current one untouched.
    if (!options.deviceModel.empty()) engine::SystemInfo::SetDeviceModel(options.deviceModel);
    // Options::Parse has checked the code already.
    if (auto language = engine::Application::LanguageFromCode(options.language))
        engine::Application::SetSystemLanguage(*language);
}

} // namespace app
