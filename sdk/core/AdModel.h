#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sdk {

// Sent to the device service as its decimal number.
enum class AdType : std::int32_t { reward = 0, Interstitial = 1, reward2 = 2 };
// Sent to the device service as its name.
enum class BannerType : std::int32_t { size_32050 = 0, size_32090 = 1, size_30050 = 2, size_smart = 3 };
// The device service answers with these names.
enum class adCallbackType : std::int32_t {
    loadShow = 0, loadFail = 1, close = 2, click = 3, willShow = 4, willShowFail = 5, playFinish = 6, rewardFinish = 7,
};

std::string ToString(AdType type);
std::string ToString(BannerType type);
std::string ToString(adCallbackType type);
std::optional<adCallbackType> ParseAdCallbackType(std::string_view name);

using AdCallbacks = std::map<adCallbackType, std::function<void()>>;

// The one way to play an advert, and the banner count around the SDK pages. Each callback type reaches
// the caller's action at most once per Play, however often the device answers it. Main thread only.
class AdModel {
public:
    static inline bool isReward = false;
    static inline std::int32_t showBannerCount = 0;
    // Pages that never change the banner count. The toast is one: it floats over play like the
    // loading page and is never destroyed, so counting it would keep the banner away for good.
    static constexpr std::array<const char*, 6> BannerFilter = {"Log", "Loading", "FloatBox", "BubbleBox", "AdLoad",
                                                                "Toast"};

    static void Play(const std::string& adPlacement, AdType adType, BannerType bannerType,
                     std::optional<AdCallbacks> callbacks = std::nullopt);
    static void HideBanner(const std::string& entrance);
    static void ShowBanner(const std::string& entrance);

    // The advert-loading page's countdown ran out with no answer from the device: every play still
    // waiting for its first answer gets loadFail, and what the device says later for it is ignored.
    static void LoadTimedOut();
    // Plays still waiting for their first answer.
    static std::size_t WaitingPlays();

private:
    struct PlayState;
    static void Answer(const std::shared_ptr<PlayState>& play, const std::string& answer);
    static inline std::vector<std::weak_ptr<PlayState>> waiting_;
};

} // namespace sdk
