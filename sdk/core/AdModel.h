#pragma once
#include "engine/core/Ref.h"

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

// The one way to play an advert, and the banner count around the SDK pages. Main thread only.
//
// Every play ends in exactly one outcome: loadFail, willShowFail or close. A play that hears
// nothing from the device for LoadTimeout seconds of real time (whatever the time scale, whether
// the loading page is seen or not) gives up with loadFail. After its outcome a play hears nothing
// more, with one exception: a reward (playFinish, rewardFinish) that comes after the close or after
// the give-up still reaches its action, because the player did watch the advert. Each callback
// type reaches its action at most once per play. The loading page stays up while any play waits
// for its first answer, and answers of one play never touch another's callbacks.
//
// Callbacks bound to an owner (a page, a model's host object) run only while it lives: an answer
// that arrives after the owner died is dropped with a log line.
class AdModel {
public:
    static inline bool isReward = false;
    static inline std::int32_t showBannerCount = 0;
    // Pages that never change the banner count. The toast is one: it floats over play like the
    // loading page and is never destroyed, so counting it would keep the banner away for good.
    static constexpr std::array<const char*, 6> BannerFilter = {"Log", "Loading", "FloatBox", "BubbleBox", "AdLoad",
                                                                "Toast"};
    // Seconds of real time a play waits for the device's first answer.
    static constexpr double LoadTimeout = 15;

    static void Play(const std::string& adPlacement, AdType adType, BannerType bannerType,
                     std::optional<AdCallbacks> callbacks = std::nullopt,
                     std::optional<engine::Ref<engine::Object>> owner = std::nullopt);
    static void HideBanner(const std::string& entrance);
    static void ShowBanner(const std::string& entrance);

    // Plays still waiting for their first answer.
    static std::size_t WaitingPlays();
    // Real seconds until the last waiting play gives up; 0 when none waits.
    static double LoadSecondsLeft();
    // No play waiting: a fresh start between tests.
    static void ResetForTests();

private:
    struct PlayState;
    static void Answer(const std::shared_ptr<PlayState>& play, const std::string& answer);
    static void Deliver(PlayState& play, adCallbackType type);
    static void Rewarded(PlayState& play);
    static void StopLoading(const std::shared_ptr<PlayState>& play);
    static void GiveUpLateLoads();
    static void EnsureClock();
    static inline std::vector<std::shared_ptr<PlayState>> loading_;
    static inline std::uint64_t lastPlay_ = 0;
    static inline std::uint64_t clockGeneration_ = 0;
};

} // namespace sdk
