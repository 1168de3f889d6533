/*
 * Fetches one configuration over HTTP, keeps it and hands it to the callers waiting for it.
 * GetConfig queues its caller, then answers from the kept copy or makes sure that one request is
 * running. That request ends in Answered or Failed, and both empty the queue through Answer. A
 * good reply also fills the map by game code, which GetGameSceneConfig reads at once, without
 * starting or awaiting a request.
 */
#include "sdk/core/EnterSDKConfigManager.h"

#include "engine/core/Log.h"
#include "engine/text/Json.h"
#include "sdk/core/FrameConst.h"
#include "sdk/core/SDKGaming.h"
#include "sdk/core/SDKTool.h"
#include "sdk/core/ServerEnvelope.h"

namespace sdk {

EnterSDKConfigManager* EnterSDKConfigManager::Instance() {
    static EnterSDKConfigManager manager;
    return &manager;
}

void EnterSDKConfigManager::Reset() {
    jqEnterSdkConfig_.reset();
    AdGameCodeConfigs.clear();
    isLoading = false;
    onFinish_.clear();
}

// The pointer is taken by value, so an action that calls Reset leaves the configuration alive for
// the callers still to be answered.
void EnterSDKConfigManager::Answer(std::shared_ptr<const JQEnterSdkConfig> config) {
    // Taken out first: a caller that asks again from its action is queued for the next answer.
    std::vector<Finish> queued;
    queued.swap(onFinish_);
    for (auto& finish : queued) finish(config);
}

void EnterSDKConfigManager::GetConfig(Finish finish) {
    if (finish) onFinish_.push_back(std::move(finish));
    if (jqEnterSdkConfig_) {
        Answer(jqEnterSdkConfig_);
        return;
    }
    // The caller is already queued: three calls during one request make one post and three
    // answers.
    if (isLoading) return;
    SDKGaming* host = SDKGaming::instance.Get();
    if (!host) {
        Failed("no SDK host object");
        return;
    }
    // Set before the coroutine starts, so a failure reported from inside StartCoroutine would not
    // be overwritten.
    isLoading = true;
    host->StartCoroutine(SDKTool::SendPostRequest(
        FrameConst::ServerHost() + "/api/game/enter_sdk", "{}",
        [](const std::string& text) { Instance()->Answered(text); },
        [](const std::string& error) { Instance()->Failed(error); }));
}

void EnterSDKConfigManager::Failed(const std::string& reason) {
    // Cleared before Answer, so an action that asks again can start a new request.
    isLoading = false;
    engine::Log::Error("<color=#FF0000>请求统一配置失败</color> 返回结果=" + reason);
    Answer(nullptr);
}

void EnterSDKConfigManager::Answered(const std::string& text) {
    auto reply = ServerEnvelope::Read(text);
    if (!reply) return Failed(reply.error());
    if (!reply->Ok()) return Failed(reply->msg);
    auto parsed = engine::json::FromJson<JQEnterSdkConfig>(reply->DataObject());
    if (!parsed) return Failed(parsed.error());
    isLoading = false;
    auto config = std::make_shared<const JQEnterSdkConfig>(std::move(*parsed));
    for (const auto& rules : config->gameSceneConfigList) {
        if (rules.gameCode.empty()) {
            engine::Log::Warning("EnterSDKConfigManager: a scene rule without gameCode is skipped");
            continue;
        }
        AdGameCodeConfigs[rules.gameCode] = rules;  // a repeated code: the last entry holds
    }
    // Kept only after the map is filled and before Answer, so the actions already see the server's
    // rules.
    jqEnterSdkConfig_ = config;
    Answer(config);
}

// A server entry replaces the defaults whole, not field by field. Without one, "Openbox__float"
// gets firstTimes 2, lockTimes 2 and lockInterval 30, with one per round and no daily cap.
JQGameSceneConfig EnterSDKConfigManager::GetGameSceneConfig(const std::string& gameCode) const {
    if (auto it = AdGameCodeConfigs.find(gameCode); it != AdGameCodeConfigs.end()) return it->second;
    JQGameSceneConfig rules;
    rules.levelMaxPerRound = 1;
    rules.levelMaxPerDay = -1;
    if (gameCode == "Openbox__float") {
        rules.firstTimes = 2, rules.lockTimes = 2, rules.lockInterval = 30;
    } else if (gameCode == "Openbox__offline") {
        rules.lockInterval = 30;
    } else if (gameCode == "Openbox__bubble" || gameCode == "Openbox__popup") {
        rules.firstTimes = 5, rules.lockTimes = 5, rules.lockInterval = 30;
    }
    return rules;
}

} // namespace sdk
