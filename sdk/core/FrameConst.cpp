/*
 * Builds the base URLs of the SDK's services and holds the two tables that translate a scene into
 * its names. Each service URL is a host plus a fixed path; the host is chosen from the SDK
 * configuration at each call, so a changed setting takes effect with the next URL built.
 */
#include "sdk/core/FrameConst.h"

#include "engine/net/ServerHosts.h"
#include "sdk/core/SDKConfig.h"

namespace sdk {
namespace {

// An empty host setting is the program's server address.
std::string Resolve(const std::string& host) { return host.empty() ? engine::ServerHosts::Host("sdk") : host; }

}  // namespace

// The same scene is spelt differently in the two tables: Turntable is LuckyWheel here and "spin"
// in gameStaticMap. A new scene needs its own entry in both.
const fw::OrderedDict<SceneType, GameCode> FrameConst::gameCodeMap = {
    {SceneType::SignIn, GameCode::Checkin},
    {SceneType::Slot, GameCode::Slot},
    {SceneType::ScratchCard, GameCode::LuckyScratch},
    {SceneType::Turntable, GameCode::LuckyWheel},
    {SceneType::PopupBox, GameCode::Openbox__popup},
    {SceneType::BubbleBox, GameCode::Openbox__bubble},
    {SceneType::FloatBox, GameCode::Openbox__float},
    {SceneType::OfflineBox, GameCode::Openbox__offline},
    {SceneType::Balance, GameCode::Balance},
    {SceneType::Achievement, GameCode::Achievement},
};

const fw::OrderedDict<SceneType, std::string> FrameConst::gameStaticMap = {
    {SceneType::SignIn, "check-in"},
    {SceneType::Slot, "slot"},
    {SceneType::ScratchCard, "scratchcard"},
    {SceneType::Turntable, "spin"},
    {SceneType::PopupBox, "popbox"},
    {SceneType::BubbleBox, "bubblebox"},
    {SceneType::FloatBox, "floatbox"},
    {SceneType::OfflineBox, "offlinebox"},
    {SceneType::Balance, "balance"},
    {SceneType::Achievement, "achievement"},
};

// The order of the checks is the priority: with isDebug on, a customHost is ignored. A customHost
// is used exactly as written, while an empty test or production host falls back through Resolve.
std::string FrameConst::Host() {
    const SDKConfig* config = SDKConfig::Instance();
    if (!config) return {};
    if (config->loginConfig.isDebug) return Resolve(config->serverHosts.test);
    if (!config->loginConfig.customHost.empty()) return config->loginConfig.customHost;
    return Resolve(config->serverHosts.production);
}

std::string FrameConst::CenterHost() {
    const SDKConfig* config = SDKConfig::Instance();
    if (!config) return {};
    return Resolve(config->loginConfig.isDebug ? config->serverHosts.test : config->serverHosts.centre);
}

// The paths begin with a slash and end without one, so callers append theirs with a leading slash,
// as in "/api/game/enter_sdk". Without a configuration only the path is left.
std::string FrameConst::ServerHost() { return Host() + "/overseas_game_service"; }
std::string FrameConst::AccountServerHost() { return Host() + "/overseas_account_service"; }
std::string FrameConst::PayServerHost() { return Host() + "/overseas_pay_service"; }
std::string FrameConst::CoinServerHost() { return Host() + "/overseas_coin_service"; }
std::string FrameConst::CommonServerHost() { return Host() + "/overseas_common_service"; }
std::string FrameConst::AttributionServerHost() { return CenterHost() + "/overseas_attribution_service"; }

} // namespace sdk
