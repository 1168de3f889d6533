/*
 * Opens the settlement page with a granted award and, on request, has the game service double it.
 * Show stores the award, its scene and the game code before the page opens, then passes the
 * balance to ScoreInfoSys and reports it. ReqDouble posts the stored game code through a coroutine
 * of the SDK host, and Doubled folds the reply into the same `data`. The model lives in one slot
 * that can be emptied, so a reply looks it up again instead of keeping a pointer.
 */
#include "sdk/pages/SettlementModel.h"

#include "engine/core/Log.h"
#include "engine/text/Json.h"
#include "sdk/core/DoubleExtensions.h"
#include "sdk/core/FrameConst.h"
#include "sdk/core/HeaderUtils.h"
#include "sdk/core/SDKGaming.h"
#include "sdk/core/SDKReport.h"
#include "sdk/core/SDKTool.h"
#include "sdk/core/SDKUIManager.h"
#include "sdk/core/ServerEnvelope.h"
#include "sdk/pages/ScoreInfoSys.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace sdk {
namespace {

// Owns the single model; being a function's static, it is built at first use and not at program
// start.
std::unique_ptr<SettlementModel>& Slot() {
    static std::unique_ptr<SettlementModel> slot;
    return slot;
}

// The "msg" of a failure text that is a server reply; empty for any other text.
std::string ReplyMessage(const std::string& text) {
    auto reply = ServerEnvelope::Read(text);
    return reply ? reply->msg : std::string();
}

}  // namespace

// Each newly made model hands Record an action that empties the slot. The next call then builds a
// fresh model, so callers should ask again rather than keep the pointer, which dangles after a
// reset.
SettlementModel* SettlementModel::Instance() {
    auto& slot = Slot();
    if (!slot) {
        slot = std::make_unique<SettlementModel>();
        Record([] { Slot().reset(); });
    }
    return slot.get();
}

std::string SettlementModel::PageName() const {
    const std::string* name = FrameConst::gameStaticMap.Find(sceneType);
    // A scene missing from the map still gets a name, the text of its enum value.
    return name ? *name : ToString(sceneType);
}

void SettlementModel::Show(std::optional<RZDataCommon> postData, SceneType scene,
                           std::shared_ptr<SDKViewLifeListener> listener) {
    if (!postData) {
        engine::Log::Info("postData is null");
        return;
    }
    isGetDoubleAward = false;
    data = std::move(postData);
    sceneType = scene;
    // A page without a game code has nothing to double under: the last page's code is not reused.
    const GameCode* code = FrameConst::gameCodeMap.Find(scene);
    gameCode = code ? *code : GameCode::None;
    SDKUIManager::Instance()->ShowView(SceneType::Settlement, std::move(listener));
    ScoreInfoSys::UpdateScore(data->userCoin.sysCode, data->userCoin.coin);
    ReportEvent_rewardReceive(false);
}

void SettlementModel::ReqDouble(std::function<void()> success, std::function<void(const std::string&)> fail) {
    if (!data) return;
    // Lets the paths below report a failure without asking whether `fail` was given. Doubled calls
    // its `fail` unchecked and relies on getting this wrapper.
    auto failed = [fail](const std::string& text) {
        if (fail) fail(text);
    };
    if (gameCode == GameCode::None) {
        engine::Log::Error("<color=#FF0000>SettlementModel</color> " + ToString(sceneType) +
                           " has no game code: its award is not doubled");
        failed("");
        return;
    }
    SDKGaming* host = SDKGaming::instance.Get();
    if (!host) {
        engine::Log::Error("<color=#FF0000>SettlementModel</color> no SDK host object");
        failed("");
        return;
    }
    HeaderUtils::ChangeHeader();
    // Gives {"data":{"gameCode":"..."}}: the award's amount is not sent, only the code it is to be
    // doubled under.
    const std::string body = nlohmann::json{{"data", {{"gameCode", ToString(gameCode)}}}}.dump();
    host->StartCoroutine(SDKTool::SendPostRequest(
        FrameConst::ServerHost() + DoublesPath, body,
        [success = std::move(success), failed](const std::string& text) {
            // The model may have been forgotten (a fresh start) while the request ran.
            if (!Slot()) return;
            Slot()->Doubled(text, success, failed);
        },
        [failed](const std::string& error) {
            engine::Log::Error("<color=#FF0000>SettlementModel</color> doubles: " + error);
            // The error text may itself be a server reply; its msg then reaches the caller, and
            // any other text becomes the empty string.
            failed(ReplyMessage(error));
        }));
}

// `data` changes only after the reply was read, is Ok and holds a double award, so each failure
// leaves the shown award as it was.
void SettlementModel::Doubled(const std::string& text, const std::function<void()>& success,
                              const std::function<void(const std::string&)>& fail) {
    auto reply = ServerEnvelope::Read(text);
    if (!reply) {
        engine::Log::Error("<color=#FF0000>SettlementModel</color> doubles: " + reply.error());
        fail("");
        return;
    }
    if (!reply->Ok()) {
        fail(reply->msg);
        return;
    }
    auto extra = engine::json::FromJson<RZDataDouble>(reply->DataObject());
    if (!extra || !data) {
        engine::Log::Error("<color=#FF0000>SettlementModel</color> doubles: " + (extra ? "no award shown" : extra.error()));
        fail("");
        return;
    }
    // The reply carries only the extra part: 50 shown and 50 extra make 100. Setting `doubles` to
    // 0 makes later button reports count the award as no longer doublable.
    data->award.amount += extra->award.amount;
    data->award.doubles = 0;
    // The balance is replaced, not added to. This comes before the two calls below because both
    // take the new balance from `data`.
    data->userCoin = extra->userCoin;
    ScoreInfoSys::UpdateScore(data->userCoin.sysCode, data->userCoin.coin);
    isGetDoubleAward = true;
    ReportEvent_rewardReceive(true);
    if (success) success();
}

// "coin_count" is the balance in userCoin, not the amount of the award.
void SettlementModel::ReportEvent_rewardReceive(bool isDouble) {
    if (!data) return;
    SDKReport::ReportLogged("reward_receive", {{"coin_count", DoubleExtensions::ToCurrencyString(data->userCoin.coin, true)},
                                               {"coin_type", data->userCoin.sysCode},
                                               {"is_double", isDouble ? "1" : "0"}});
}

void SettlementModel::ReportEvent_rewardButtomClick(bool isNoThank) {
    if (!data) return;
    // A click counts as doubling only when it is not the refusal and the award still has `doubles`
    // at 1; after a successful doubling either button reports "0".
    const bool doubles = !isNoThank && data->award.doubles == 1;
    SDKReport::ReportLogged("reward_buttom_click",
                            {{"coin_count", DoubleExtensions::ToCurrencyString(data->userCoin.coin, true)},
                             {"coin_type", data->userCoin.sysCode},
                             {"is_double", doubles ? "1" : "0"}});
}

} // namespace sdk
