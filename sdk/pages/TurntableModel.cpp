/*
 * Loads the wheel, asks for a spin and hands the won award to the settlement page. ReqStar first
 * needs the enter-SDK rules, then Sectors fetches the awards into `config` and opens the page.
 * ReqFinished accepts only an award found in that `config` and keeps it in `result`, from which
 * ResultIndex and ShowSettlement work. The sectors must therefore be loaded before a spin can
 * succeed.
 */
#include "sdk/pages/TurntableModel.h"

#include "engine/core/Log.h"
#include "sdk/core/EnterSDKConfigManager.h"
#include "sdk/core/JQSDK.h"
#include "sdk/pages/SettlementModel.h"
#include "sdk/pages/boxes/BoxPageSupport.h"
#include "sdk/pages/dormant/GameServiceCall.h"

#include <utility>

namespace sdk {
namespace {

void Run(const std::function<void()>& action) {
    if (action) action();
}

void Failed(const char* what, const std::string& error) {
    engine::Log::Error(std::string("<color=#FF0000>TurntableModel</color> ") + what + ": " + error);
}

// The first match wins when two sectors share an id; -1 when none has it.
int IndexOf(const RZTurntableConfig& wheel, const std::string& id) {
    for (std::size_t i = 0; i < wheel.awards.size(); ++i)
        if (wheel.awards[i].id == id) return static_cast<int>(i);
    return -1;
}

}  // namespace

void TurntableModel::Show(std::shared_ptr<SDKViewLifeListener> target) {
    if (ViewIsShow(sceneType) || !JQSDK::SceneEntrance(SceneType::Turntable)) {
        if (target) target->OnFail("");
        return;
    }
    listener = target;
    ReqStar(nullptr, [target] {
        if (target) target->OnFail("");
    });
}

void TurntableModel::ReqStar(std::function<void()> success, std::function<void()> fail) {
    SetReqCallBack(success, fail);
    if (!JQSDK::IsDormantPageOn(sceneType)) return Run(fail);
    // The callback below holds a bare `this`. The weak pointer expires together with the model's
    // `alive_`, so a late answer is dropped before it touches a destroyed model; a strong copy
    // would never expire.
    std::weak_ptr<int> alive = alive_;
    EnterSDKConfigManager::Instance()->GetConfig(
        [this, alive, success, fail](std::shared_ptr<const JQEnterSdkConfig> rules) {
            if (alive.expired()) return;
            if (!rules) {
                Failed("rules", "no enter-SDK configuration");
                return Run(fail);
            }
            // `rules` serves only as proof that the configuration arrived; the wheel's own part is
            // looked up by its game code.
            SceneConfig = EnterSDKConfigManager::Instance()->GetGameSceneConfig(ToString(GameCode::LuckyWheel));
            Sectors(success, fail);
        });
}

void TurntableModel::Sectors(const std::function<void()>& success, const std::function<void()>& fail) {
    ShowWithAnswer<RZData_Turntable>(
        this, StartPath, alive_,
        [this](RZData_Turntable& answer) -> std::string {
            const std::size_t count = answer.config.awards.size();
            // Zero or thirteen sectors are refused with a reason, and the former wheel stays; one
            // to twelve are taken.
            if (count == 0 || count > MaxAwards) return "a wheel of " + std::to_string(count) + " sectors";
            config = std::move(answer.config);
            return "";
        },
        success, fail, [](const std::string& error) { Failed("sectors", error); });
}

void TurntableModel::ReqFinished(std::function<void()> success, std::function<void()> fail) {
    if (!JQSDK::IsDormantPageOn(sceneType)) return Run(fail);
    PostGameService<RZData_Turntable>(
        FinishedPath, GetReqParam(), alive_,
        [this, success, fail](RZData_Turntable answer) {
            // Checked before `result` is replaced, so the page has a sector to stop on. A refused
            // spin leaves the former `result` untouched.
            if (IndexOf(config, answer.award.id) < 0) {
                Failed("spin", "the award \"" + answer.award.id + "\" is on no sector");
                return Run(fail);
            }
            result = std::move(answer);
            MarkShown(this);
            Run(success);
        },
        [fail](const std::string& error) {
            Failed("spin", error);
            Run(fail);
        });
}

// Searches the present `config` each time, so -1 means no spin yet or an id that the wheel no
// longer has.
int TurntableModel::ResultIndex() const { return result ? IndexOf(config, result->award.id) : -1; }

void TurntableModel::ShowSettlement() {
    if (!result) return;
    // Only the common part is copied out of the spin's answer. Doubling then changes the
    // settlement model's copy, while `result` keeps the amount first won.
    SettlementModel::Instance()->Show(static_cast<const RZDataCommon&>(*result), SceneType::Turntable, nullptr);
}

} // namespace sdk
