/*
 * Decides how the points mall opens and makes its server calls. With the switch on, Show loads the
 * page record through ReqStar, which keeps it in commonData and updates the player's score, and
 * then OpenDecision settles the new-user envelope before the page appears. That step may need two
 * more requests, one for withdrawal records and one for the envelope itself. A stored preference
 * lets later openings skip both.
 */
#include "sdk/extends/JQPointsMallModel.h"

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/Json.h"
#include "sdk/core/DaziHelper.h"
#include "sdk/core/FrameConst.h"
#include "sdk/core/HeaderUtils.h"
#include "sdk/core/SDKGaming.h"
#include "sdk/core/SDKTool.h"
#include "sdk/core/ServerEnvelope.h"
#include "sdk/extends/novice/NoviceTaskModel.h"
#include "sdk/pages/withdraw/JQWithdrawUtils.h"

namespace sdk {
namespace {

void Get(const std::string& path, SDKTool::TextAction success, SDKTool::TextAction fail) {
    // The host object runs the request coroutine. Without one, fail is called at once, before Get
    // returns, so callers must pass a callable fail.
    SDKGaming* host = SDKGaming::instance.Get();
    if (!host) {
        fail("no SDK host object");
        return;
    }
    host->StartCoroutine(SDKTool::SendGetRequest(FrameConst::ServerHost() + path, nullptr, std::move(success), std::move(fail)));
}

} // namespace

int JQPointsMallModel::showTime() const { return engine::PlayerPrefs::GetInt(ShowTimeKey, 0); }
void JQPointsMallModel::SetShowTime(int value) { engine::PlayerPrefs::SetInt(ShowTimeKey, value); }

void JQPointsMallModel::Show(std::shared_ptr<SDKViewLifeListener> target) {
    if (!DEDADUredode::SceneEntrance(ExtendsSceneType::PointsMall) || ViewIsShow(ExtendsSceneType::PointsMall)) {
        // The host app has a mall page of its own; the listener hears nothing.
        DaziHelper::GetInstance()->OpenPointsMallView();
        return;
    }
    listener = target;
    sceneType = ExtendsSceneType::PointsMall;
    ReqStar([this] { OpenDecision(); }, [target] { FailListener(target); });
}

void JQPointsMallModel::Show(int level) {
    // The level is stored before the opening starts, so whatever reads it during the opening sees
    // the new value.
    PlayerInfo::SetGameLevel(level);
    Show(std::shared_ptr<SDKViewLifeListener>());
}

void JQPointsMallModel::ReqStar(std::function<void()> success, std::function<void()> fail) {
    ShowLoading();
    ReqAdRebateInfo([this, success, fail](const JQWithdrawPage* page) {
        HideLoading();
        if (!page) {
            if (fail) fail();
            return;
        }
        // The record is copied because the pointer is good only during this callback: it points at
        // a local of the answer handler in ReqAdRebateInfo.
        commonData = *page;
        PlayerInfo::UpdateScore(page->coin);
        if (success) success();
    });
}

void JQPointsMallModel::ReqAdRebateInfo(std::function<void(const JQWithdrawPage*)> finish) {
    // A malformed answer and a refusal by the server both end here, so finish hears null exactly
    // as it does after a failed transfer and cannot tell them apart.
    auto refused = [finish](const std::string& text) {
        engine::Log::Error("<color=#FF0000>查询提现页界面配置失败</color> 返回结果=" + text);
        if (finish) finish(nullptr);
    };
    Get(
        "/api/ad_rebate/V1",
        [finish, refused](const std::string& text) {
            auto reply = ServerEnvelope::Read(text);
            if (!reply) return refused("malformed answer: " + reply.error());
            if (!reply->Ok()) return refused(reply->msg);
            auto page = engine::json::FromJson<JQWithdrawPage>(reply->DataObject());
            if (!page) return refused("malformed answer: " + page.error());
            PlayerInfo::UpdateScore(page->coin);
            if (finish) finish(&*page);
        },
        [finish](const std::string& text) {
            engine::Log::Error("<color=#FF0000>查询提现页主界面配置失败</color> 返回结果=" + text);
            if (finish) finish(nullptr);
        });
}

void JQPointsMallModel::Sign(std::function<void(int, bool)> success) {
    // Failures are only logged. A caller that waits for success to restore its own state is not
    // told about them.
    auto failed = [](const std::string& text) { engine::Log::Error("<color=#FF0000>签到失败</color> 返回结果=" + text); };
    // A sign-in pays: the service wants a freshly signed header.
    HeaderUtils::ChangeHeader();
    Get(
        "/api/ad_rebate/sign",
        [success, failed](const std::string& text) {
            auto reply = ServerEnvelope::Read(text);
            if (!reply) return failed("malformed answer: " + reply.error());
            if (!reply->Ok()) return failed(reply->msg);
            auto sign = engine::json::FromJson<RebateSign>(reply->DataObject());
            if (!sign) return failed("malformed answer: " + sign.error());
            if (success) success(sign->day, sign->signResult);
        },
        failed);
}

void JQPointsMallModel::OpenDecision() {
    // Either an envelope already loaded in this run or the stored flag is enough to open the page
    // without asking the server again.
    if (newUserAmount || engine::PlayerPrefs::GetInt(HadGetNewUserRewardKey, 0) == 1) {
        ShowView();
        return;
    }
    JQWithdrawUtils::GetWithdrawRecord(
        JQWithdrawType::new_user_envelope,
        [this](const JQInvitationAdWithdrawRecord& records) {
            if (!records.beanList.empty()) {
                newUserRecord = records.beanList.front();
                const int status = newUserRecord->transferStatus;
                // Status 2, 3 or 4 sets the flag for good, so the next opening takes the short way
                // at the top. With another status, such as 1, the page still opens now, but the
                // records are requested again next time unless an envelope is loaded.
                if (status == 2 || status == 3 || status == 4) engine::PlayerPrefs::SetInt(HadGetNewUserRewardKey, 1);
                ShowView();
                return;
            }
            // No record came back, so one left from an earlier opening must not stay visible to
            // the page.
            newUserRecord.reset();
            ShowLoading();
            NoviceTaskModel::Instance()->ReqNewUserEnvelope(
                [this](const JQNewUserAmount& envelope) {
                    HideLoading();
                    // Without a known rate above 0 the cash cannot be put in the account currency:
                    // the mall opens without the envelope rather than show a wrong amount.
                    const auto& info = PlayerInfo::PlayerWithdrawInfo;
                    if (info && info->rate > 0) {
                        JQNewUserAmount converted = envelope;
                        // The division turns the server's cash into account currency: cash 500 at
                        // rate 100 is kept as 5. Only the copy is changed.
                        converted.cash = envelope.cash / info->rate;
                        newUserAmount = converted;
                    }
                    ShowView();
                },
                [this](int code, const std::string&) {
                    HideLoading();
                    // Code -1 still opens the mall, just without an envelope. Other codes,
                    // including the -2 that NoviceTaskModel uses for transfer errors and malformed
                    // answers, leave it shut and go to the listener.
                    if (code == -1) {
                        ShowView();
                        return;
                    }
                    FailListener(listener);
                });
        },
        // The loading page of the records request is already hidden; nothing else happens.
        [] {});
}

} // namespace sdk
