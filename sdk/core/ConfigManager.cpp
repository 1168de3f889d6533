/*
 * Holds the operational configuration and derives the home banner, the advert placements and the
 * pacing of scene adverts from it. A new configuration arrives through GetConfig or ApplyConfig,
 * and both end in SetUpBanner, which picks the banner and initialises the placements. Image links
 * for placements marked isApi come from a separate materials request, whose answer is kept in
 * static state and shared by all callers. Box openings are counted per scene type in
 * IsTimeToShowSceneAd, which hands over to ShowSceneAd when an advert is due.
 */
#include "sdk/core/ConfigManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/device/Application.h"
#include "engine/net/ServerHosts.h"
#include "engine/text/Json.h"
#include "sdk/core/FeatureCalls.h"
#include "sdk/core/PlatformUtil.h"
#include "sdk/core/FrameConst.h"
#include "sdk/core/SDKGaming.h"
#include "sdk/core/SDKTool.h"
#include "sdk/core/ServerEnvelope.h"
#include "sdk/core/SDKExtendsReport.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

namespace sdk {
namespace {

std::string Lower(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

void ActivateHomeBanner() {
    if (FeatureCalls::activateHomeBanner) FeatureCalls::activateHomeBanner();
}

constexpr const char* materialsFailLog = "<color=#FF0000>请求OKSpin配置失败</color> 返回结果=";

} // namespace

bool OpenServerUrl(const std::string& url) {
    const std::string lower = Lower(url);
    if (lower.rfind("http://", 0) != 0 && lower.rfind("https://", 0) != 0) {
        engine::Log::Warning("refused to open a link that is not http or https: " + url.substr(0, 80));
        return false;
    }
    engine::Application::OpenURL(url);
    return true;
}

ConfigManager* ConfigManager::Instance() {
    static ConfigManager manager;
    return &manager;
}

void ConfigManager::GetConfig(std::function<void(const ConfigModel&)> success,
                              std::function<void(const std::string&)> fail) {
    engine::Log::Info("ConfigManager.GetConfig: 请求通用配置");
    SDKTool::GetConfig(
        [success](const ConfigModel& config) {
            auto* manager = Instance();
            manager->_configModel = config;
            // The caller hears the new configuration before SetUpBanner runs, so inside this
            // callback bannerItem and the placements are still those of the previous
            // configuration.
            if (success) success(*manager->_configModel);
            manager->SetUpBanner();
        },
        [fail](const std::string& error) {
            if (fail) fail(error);
        });
}

void ConfigManager::ApplyConfig(ConfigModel model) {
    _configModel = std::move(model);
    SetUpBanner();
}

// Chooses one home banner: a shown OKSpin home placement wins, and the Quillet record is used only
// when there is none. When neither applies, the earlier bannerItem stays.
void ConfigManager::SetUpBanner() {
    if (!_configModel) return;
    const ConfigModel& config = *_configModel;
    if (config.OKSpin) {
        const sdk::OKSpin& spin = *config.OKSpin;
        homeItem = spin.home;
        offerWallItem = spin.offerwall;
        std::vector<std::string> placements;
        // The same placement id may serve home, offer wall and scene adverts; it is passed to
        // InitOKSpin once.
        auto add = [&placements](const std::string& id) {
            if (std::find(placements.begin(), placements.end(), id) == placements.end()) placements.push_back(id);
        };
        bool homeUsed = false;
        if (homeItem && homeItem->isShow == 1) {
            homeUsed = true;
            add(homeItem->Placement);
            auto banner = std::make_shared<sdk::OKSpin>(spin);
            banner->type = JQOtherItemType::OkSpin;
            banner->images = homeItem->images;
            banner->time = homeItem->time;
            bannerItem = banner;
            if (homeItem->isApi == 1) {
                const std::string placement = homeItem->Placement;
                // The answer may come after a newer configuration has replaced the banner. The
                // weak pointer then fails to lock and the old images are not written anywhere,
                // while the banner is still activated. On a failed request or an empty list the
                // configured images remain.
                std::weak_ptr<BannerItem> weak = banner;
                GetOkSpinMaterials(spin.AppKey, [weak, placement](const auto&) {
                    if (auto item = weak.lock()) {
                        auto urls = Instance()->GetOkSpinUrls(placement);
                        if (urls && !urls->empty()) item->images = *urls;
                    }
                    ActivateHomeBanner();
                });
            } else {
                ActivateHomeBanner();
            }
        }
        if (offerWallItem && offerWallItem->isShow == 1) {
            add(offerWallItem->Placement);
            // No action is needed here: the request only fills the cache that
            // GetOkSpinOfferWallUrl reads later.
            if (offerWallItem->isApi == 1) GetOkSpinMaterials(spin.AppKey, nullptr);
        }
        if (config.SceneAd && !config.SceneAd->OKSpinPlacement.empty()) add(config.SceneAd->OKSpinPlacement);
        if (!placements.empty()) PlatformUtil::GetInstance()->InitOKSpin(spin.AppKey, placements);
        if (homeUsed) return;
    }
    if (config.Quillet) {
        auto banner = std::make_shared<sdk::Quillet>(*config.Quillet);
        banner->type = JQOtherItemType::Quillet;
        bannerItem = banner;
        ActivateHomeBanner();
    }
}

// Answers at once from the cache, otherwise queues the action and starts a request unless one is
// running. An empty list counts as received and is not asked for again; a failure stores nothing,
// so the next call sends a new request.
void ConfigManager::GetOkSpinMaterials(const std::string& appKey, MaterialsAction finish) {
    if (_okSpinMaterialsArray) {
        if (finish) finish(_okSpinMaterialsArray);
        return;
    }
    if (finish) materialsFinish.push_back(std::move(finish));
    if (isOkSpinLoading) return;  // the running request answers everyone queued
    SDKGaming* host = SDKGaming::instance.Get();
    if (!host) {
        engine::Log::Error(std::string(materialsFailLog) + "no SDK host object");
        // The action is already queued, so even without a host it has to be answered, or it would
        // wait for some later request.
        MaterialsAnswered(std::nullopt);
        return;
    }
    isOkSpinLoading = true;
    const std::string url = engine::ServerHosts::Host("materials") + "/v1/materials/get";
    host->StartCoroutine(SDKTool::SendGetRequest(
        url, nlohmann::ordered_json{{"app_key", appKey}},
        [](const std::string& text) {
            auto reply = ServerEnvelope::Read(text);
            if (!reply) {
                engine::Log::Error(std::string(materialsFailLog) + "malformed answer");
                return MaterialsAnswered(std::nullopt);
            }
            if (!reply->Ok()) {
                engine::Log::Error(std::string(materialsFailLog) + reply->msg);
                return MaterialsAnswered(std::nullopt);
            }
            // A successful reply with null data is read as an empty list, not as a failure.
            auto parsed = engine::json::FromJson<std::vector<OKSpinMaterials>>(
                reply->data.is_null() ? nlohmann::json::array() : reply->data);
            if (!parsed) {
                engine::Log::Error(std::string(materialsFailLog) + parsed.error());
                return MaterialsAnswered(std::nullopt);
            }
            MaterialsAnswered(std::move(*parsed));
        },
        [](const std::string& error) {
            engine::Log::Error(std::string(materialsFailLog) + error);
            MaterialsAnswered(std::nullopt);
        },
        false));
}

void ConfigManager::MaterialsAnswered(std::optional<std::vector<OKSpinMaterials>> materials) {
    isOkSpinLoading = false;
    if (materials) _okSpinMaterialsArray = std::move(materials);
    // The queue is moved out before the actions run, because an action may call GetOkSpinMaterials
    // again and push into materialsFinish, which would invalidate a loop over it. The loading flag
    // is cleared earlier for the same reason: such a call can then start a new request.
    auto waiting = std::move(materialsFinish);
    materialsFinish.clear();
    for (auto& action : waiting)
        if (action) action(_okSpinMaterialsArray);
}

std::optional<std::vector<std::string>> ConfigManager::GetOkSpinUrls(const std::string& placement) const {
    if (!_okSpinMaterialsArray) return std::nullopt;
    const std::string country = FrameConst::loginInfo ? Lower(FrameConst::loginInfo->accountDto.countryCode) : "";
    for (const auto& entry : *_okSpinMaterialsArray) {
        if (entry.placement_id != placement) continue;
        const std::string codes = Lower(entry.country_code);
        // An entry without country codes fits everyone; otherwise the account's code must occur in
        // the entry's text, so "ID" matches "MY,ID". The first fitting entry wins, hence the order
        // of the server's list matters. With no login only entries without codes fit.
        if (codes.empty() || (!country.empty() && codes.find(country) != std::string::npos)) return entry.urls;
    }
    return std::nullopt;
}

// Gives an empty text while the materials have not arrived, when no entry fits, or when the offer
// wall is not marked isApi.
std::string ConfigManager::GetOkSpinOfferWallUrl() const {
    if (!offerWallItem || offerWallItem->isApi != 1) return "";
    auto urls = GetOkSpinUrls(offerWallItem->Placement);
    return urls && !urls->empty() ? urls->front() : "";
}

bool ConfigManager::IsTimeToShowSceneAd(const std::string& sceneType) {
    if (!_configModel || !_configModel->SceneAd) return false;
    const sdk::SceneAd& ad = *_configModel->SceneAd;
    if (ad.OKSpinPlacement.empty() && ad.ClickURL.empty()) return false;
    // Two counters run side by side: opened counts all openings and is not reset here, since
    // restarts after each advert shown. With first = 2 and every = 3, adverts that open
    // successfully come at openings 2, 5 and 8.
    const int opened = ++firstSceneOpenTime[sceneType];
    const int since = ++sceneOpenTime[sceneType];
    int first = 0, every = 0;
    if (sceneType == "FloatBox") {
        first = ad.FloatBoxFirstInterstitial;
        every = ad.FloatBoxInterstitial;
    } else if (sceneType == "BubbleBox") {
        first = ad.BubbleBoxFirstInterstitial;
        every = ad.BubbleBoxInterstitial;
    } else {
        return false;
    }
    if ((first > 0 && opened == first) || (every > 0 && since >= every)) {
        // When nothing could be shown, since keeps its value, so a due interval is tried again at
        // the next opening; the first-opening rule matches only once.
        if (ShowSceneAd(sceneType, ad.OKSpinPlacement, ad.ClickURL)) {
            sceneOpenTime[sceneType] = 0;
            return true;
        }
    }
    return false;
}

// Prefers the OKSpin placement when it is ready and falls back to the link. The report is sent
// only for an advert that was really opened, so a refused link returns false unreported.
bool ConfigManager::ShowSceneAd(const std::string& sceneType, const std::string& placement, const std::string& clickURL) {
    auto* platform = PlatformUtil::GetInstance();
    if (!placement.empty() && platform->IsOKSpinReady(placement)) {
        platform->OpenOKSpin(placement);
        ReportValues values;
        values.Set("sceneType", sceneType);
        values.Set("showType", "OkSpin");
        values.Set("placement", placement);
        SDKExtendsReport::Report("SceneAdShow", values);
        return true;
    }
    if (clickURL.empty()) return false;
    ReportValues values;
    values.Set("sceneType", sceneType);
    values.Set("showType", "Quillet");
    values.Set("clickURL", clickURL);
    if (!OpenServerUrl(clickURL)) return false;
    SDKExtendsReport::Report("SceneAdShow", values);
    return true;
}

} // namespace sdk
