/*
 * Decides whether the device is a tablet and, once at start, adjusts the view's canvas scaler and
 * its "Root" child to the screen. The two adjustments are independent, each switched by its own
 * flag. The tablet test keeps no state, so other code can call it without an instance.
 */
#include "framework/IsPad.h"

#include "engine/core/Transform.h"
#include "engine/device/Application.h"
#include "engine/device/Screen.h"
#include "engine/device/SystemInfo.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

namespace fw {
namespace {

std::string LowerTrimmed(std::string text) {
    // The unsigned char parameter matters: isspace and tolower are undefined for negative char
    // values other than EOF.
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), notSpace));
    text.erase(std::find_if(text.rbegin(), text.rend(), notSpace).base(), text.end());
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

bool IsPad::_IsPad() {
    switch (engine::Application::Platform()) {
        case engine::RuntimePlatform::Android: {
            const float dpi = engine::Screen::Dpi();
            // Written as a negation so that a NaN density is turned away along with zero and
            // negative ones, before the division below.
            if (!(dpi > 0)) return false;
            const std::int64_t w = engine::Screen::Width(), h = engine::Screen::Height();
            // A 2560 x 1600 screen at 300 dpi has a diagonal of about 3019 pixels, or 10.1 inches,
            // and counts as a tablet; 2400 x 1080 at 400 dpi gives about 6.6 inches and does not.
            const double inches = std::sqrt(static_cast<double>(w * w + h * h)) / dpi;
            return inches >= 7.0;
        }
        case engine::RuntimePlatform::IPhonePlayer: {
            const std::string model = LowerTrimmed(engine::SystemInfo::DeviceModel());
            // A search limited to position 0 is a prefix test; the model was lowercased above, so
            // "iPad8,1" matches "ipa".
            return model.rfind("ipa", 0) == 0 && model.rfind("iph", 0) != 0;
        }
        default:
            return false;
    }
}

void IsPad::Start() {
    if (isPad)
        if (auto* scaler = GetComponent<engine::CanvasScaler>()) scaler->SetMatchWidthOrHeight(_IsPad() ? 1.0f : 0.0f);
    if (isLiuHai) {
        const engine::Rect safe = engine::Screen::SafeArea();
        // The strip above the safe area, in whole pixels: height 2436 with yMax 2304 gives 132.
        // Its size only decides whether to shift; the shift itself is a fixed 60.
        const int notch = static_cast<int>(static_cast<float>(engine::Screen::Height()) - safe.yMax());
        if (notch != 0)
            if (engine::Transform* root = GetTransform()->Find("Root"))
                if (auto* rect = dynamic_cast<engine::RectTransform*>(root)) rect->SetOffsetMax({0, -60});
    }
}

} // namespace fw
