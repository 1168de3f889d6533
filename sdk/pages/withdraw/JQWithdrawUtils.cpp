/*
 * Sends the requests of the payout pages and turns each answer into callbacks, toasts and log
 * lines. A request is started as a coroutine on the SDK host object, and its answer is read
 * through ServerEnvelope, which separates a malformed answer from a refusal by the server;
 * transport failures arrive through a second callback. A static set of (type, id) pairs guards the
 * withdrawal: Withdraw inserts the pair and ignores a second request for it, and the answer takes
 * it out again. The list, account and record requests can show the loading page themselves, while
 * BindAccount, BindEmail and Withdraw hide one that their caller has put up.
 */
#include "sdk/pages/withdraw/JQWithdrawUtils.h"

#include "engine/core/Log.h"
#include "engine/text/Json.h"
#include "sdk/core/DoubleExtensions.h"
#include "sdk/core/EnumNames.h"
#include "sdk/core/FrameConst.h"
#include "sdk/core/HeaderUtils.h"
#include "sdk/core/JQToastView.h"
#include "sdk/core/PersonalData.h"
#include "sdk/core/SDKGaming.h"
#include "sdk/core/SDKTool.h"
#include "sdk/core/ServerEnvelope.h"
#include "sdk/core/SDKExtendsReport.h"

#include <nlohmann/json.hpp>

#include <array>
#include <string_view>

namespace sdk {
namespace {

// A name's position equals its enum number: ad_rebate is 3 and stands fourth. Both conversions
// share this table, so a new kind needs its name at the matching position and a larger array size.
constexpr std::array<std::string_view, 11> typeNames = {
    "invitation", "daily_task", "new_user_envelope", "ad_rebate", "bonus_pool", "newcomer_task",
    "daily_bonus", "old_invited", "new_lucky_wheel", "coin_wall", "custom_withdraw"};

// Failures go to the log with the player's data masked: a failed answer's body can carry it.
void LogFailure(const char* prefix, const std::string& text) {
    engine::Log::Error(std::string("<color=#FF0000>") + prefix + "</color> 返回结果=" + PersonalData::Mask(text));
}

// Starts the request on the SDK host object; without one the request fails at once.
void Post(const std::string& url, std::string body, SDKTool::TextAction success, SDKTool::TextAction fail) {
    SDKGaming* host = SDKGaming::instance.Get();
    // Here fail runs before Post returns, so a caller must have its state ready before it posts.
    // It is called unchecked, so it must not be empty; the public methods therefore wrap their
    // optional callbacks in a lambda that tests them.
    if (!host) {
        fail("no SDK host object");
        return;
    }
    host->StartCoroutine(SDKTool::SendPostRequest(url, std::move(body), std::move(success), std::move(fail)));
}

// Keeps the same contract as Post: without a host, fail runs before Get returns, and it must not
// be empty.
void Get(const std::string& url, SDKTool::TextAction success, SDKTool::TextAction fail) {
    SDKGaming* host = SDKGaming::instance.Get();
    if (!host) {
        fail("no SDK host object");
        return;
    }
    host->StartCoroutine(SDKTool::SendGetRequest(url, nullptr, std::move(success), std::move(fail)));
}

// Amount and wallet type are left out of the key. Two requests of kind ad_rebate with id 7 both
// give {3, 7} and count as the same payout, even if their amounts differ.
std::pair<int, int> PayoutKey(const JQWithdrawInfo& info) { return {static_cast<int>(info.type), info.id}; }

// The shared pointer and the callback are taken by value because the coroutine goes on after its
// caller has returned. The set is a reference, so it must outlive the coroutine; Withdraw passes
// the static one.
engine::Coroutine OnWithdraw(std::shared_ptr<JQWithdrawInfo> info, std::function<void(bool)> finish,
                             std::set<std::pair<int, int>>& applying) {
    co_await engine::Seconds(1);
    nlohmann::ordered_json body;
    body["amount"] = info->amount;
    body["businessCode"] = ToString(info->type);
    body["id"] = info->id;
    body["withdrawType"] = info->withdrawType;
    const auto key = PayoutKey(*info);
    // The payout is free again however the task ends, also when its host dies mid-way.
    struct Release {
        std::set<std::pair<int, int>>& applying;
        std::pair<int, int> key;
        ~Release() { applying.erase(key); }
    } release{applying, key};
    // The key is erased before finish runs, so the payout no longer counts as running inside the
    // callback. Release erases it again later, which does nothing when the key is already gone.
    auto done = [key, finish, &applying](bool accepted) {
        applying.erase(key);
        if (finish) finish(accepted);
    };
    auto answered = [info, done](const std::string& text) {
        auto reply = ServerEnvelope::Read(text);
        // The loading page goes first, before any branch, so no outcome of an answer can leave it
        // covering a toast or the page.
        JQSDKCommon::HideLoading();
        if (!reply) {
            LogFailure("提现失败", "malformed answer: " + reply.error());
            JQToastView::ShowWithdrawFailed();
            done(false);
            return;
        }
        // On acceptance finish runs before the toast and the report. The callback may close the
        // page, but the report can still read the request, because this lambda holds its own
        // shared pointer to it.
        if (reply->Ok()) {
            done(true);
            JQToastView::ShowWithdrawSuccess();
            JQWithdrawUtils::Report(SDKExtendsReportEvent::withdraw_success, *info);
            return;
        }
        LogFailure("提现失败", reply->msg);
        // The code chooses nothing but the toast: 103, 105 and 106 share one, 104 has its own, and
        // other codes get the general failure. The payout is released and finish(false) follows in
        // each case.
        switch (reply->code) {
        case 103: case 105: case 106: JQToastView::ShowWithdrawLimit(); break;
        case 104: JQToastView::ShowWithdrawTotalLimit(); break;
        default: JQToastView::ShowWithdrawFailed(); break;
        }
        done(false);
    };
    // Both branches end in finish(false), and the text only decides which toast appears. The
    // server's phrase is searched for, not compared, so it counts wherever it stands in the
    // failure text.
    auto failed = [done](const std::string& text) {
        JQSDKCommon::HideLoading();
        LogFailure("提现失败", text);
        // A failed deduction is a refused payout, not an accepted one: nothing was paid.
        if (text.find(JQWithdrawUtils::DeductionFailedText) != std::string::npos) {
            done(false);
            JQToastView::ShowWithdrawFailed();
            return;
        }
        done(false);
        JQToastView::ShowNetworkError();
    };
    // Payouts are checked against a freshly signed header.
    HeaderUtils::ChangeHeader();
    // Awaiting the request keeps this frame, and Release in it, alive until the request is over.
    // If the request were merely started, Release would free the payout while it was still under
    // way.
    co_await SDKTool::SendPostRequest(FrameConst::ServerHost() + "/api/game/withdraw/apply", body.dump(), answered, failed);
}

} // namespace

std::string ToString(JQWithdrawType type) { return detail::EnumName(type, typeNames); }
std::optional<JQWithdrawType> JQWithdrawTypeFromName(std::string_view name) {
    return detail::EnumFromName<JQWithdrawType>(name, typeNames);
}

// A failure is logged and handed to fail without a toast, so the caller decides what the player
// sees. Both callbacks may be empty.
void JQWithdrawUtils::GetWithDrawList(std::function<void(const std::vector<RZData_WithdrawInfo>&)> success, TextAction fail) {
    JQSDKCommon::ShowLoading();
    auto failed = [fail](const std::string& text) {
        LogFailure("查询提现列表失败", text);
        if (fail) fail(text);
    };
    Get(
        FrameConst::ServerHost() + "/api/game/withdraw/list",
        [success, failed](const std::string& text) {
            JQSDKCommon::HideLoading();
            auto reply = ServerEnvelope::Read(text);
            // The order matters: the reply must have been read before Ok() and msg can be used,
            // and data is parsed only for an accepted answer.
            if (!reply) return failed("malformed answer: " + reply.error());
            if (!reply->Ok()) return failed(reply->msg);
            // Null data counts as an empty list, so success still runs, with no entries.
            auto list = engine::json::FromJson<std::vector<RZData_WithdrawInfo>>(
                reply->data.is_null() ? nlohmann::json::array() : reply->data);
            if (!list) return failed("data: " + list.error());
            // The list is stored before success runs, and success gets a reference to the stored
            // one. A callback that needs the entries after the next list answer must copy them. A
            // failed request leaves the previous list in place.
            withdrawList = std::move(*list);
            if (success) success(withdrawList);
        },
        [failed](const std::string& text) {
            JQSDKCommon::HideLoading();
            failed(text);
        });
}

void JQWithdrawUtils::GetAccountInfo(std::function<void(const std::vector<JQAccountInfo>&)> success) {
    JQSDKCommon::ShowLoading();
    Post(
        FrameConst::PayServerHost() + "/api/withdraw_account", "",
        [success](const std::string& text) {
            JQSDKCommon::HideLoading();
            auto reply = ServerEnvelope::Read(text);
            std::string why = !reply ? "malformed answer: " + reply.error() : reply->Ok() ? "" : reply->msg;
            // Stays empty when the server sends null data, which is a valid answer: success then
            // runs with no accounts. The vector lives only for this callback, so success must copy
            // what it keeps.
            std::vector<JQAccountInfo> accounts;
            if (reply && reply->Ok() && !reply->data.is_null()) {
                auto list = engine::json::FromJson<std::vector<JQAccountInfo>>(reply->data);
                if (list) accounts = std::move(*list);
                else why = "data: " + list.error();
            }
            // Testing why alone would not do, since a refusal may come with an empty msg. The text
            // matters on its own when the answer was accepted but its data could not be parsed.
            if (!reply || !reply->Ok() || !why.empty()) {
                LogFailure("获取账号信息失败", why);
                JQToastView::ShowWithdrawFailed();
                return;
            }
            if (success) success(accounts);
        },
        [](const std::string& text) {
            JQSDKCommon::HideLoading();
            LogFailure("获取账号信息失败", text);
            JQToastView::ShowNetworkError();
        });
}

// Maps the two payee fields to the key names the request uses and leaves the rest to the general
// overload, which takes any set of fields.
void JQWithdrawUtils::BindAccount(const JQAccountInfo& accountInfo, TextAction finish, std::function<void()> bindLimit) {
    BindAccount({{"payeeAccount", accountInfo.exts.payeeAccount}, {"payeeName", accountInfo.exts.payeeName}},
                accountInfo.withdrawType, std::move(finish), std::move(bindLimit));
}

void JQWithdrawUtils::BindAccount(const std::vector<std::pair<std::string, std::string>>& exts,
                                  const std::string& withdrawType, TextAction finish, std::function<void()> bindLimit) {
    nlohmann::ordered_json body;
    // Created up front so that an empty field list is sent as {} and not left out. The ordered
    // type keeps the fields in the caller's order, and a repeated key keeps its last value.
    body["exts"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : exts) body["exts"][key] = value;
    body["withdrawType"] = withdrawType;
    Post(
        FrameConst::PayServerHost() + "/api/withdraw_account/bind", body.dump(),
        [withdrawType, finish, bindLimit](const std::string& text) {
            auto reply = ServerEnvelope::Read(text);
            if (reply && reply->Ok()) {
                if (finish) finish(withdrawType);
                return;
            }
            JQSDKCommon::HideLoading();
            // Code 101 is the one refusal that shows the bind-limit toast and calls bindLimit. On
            // failure finish does not run, so no apply can follow.
            if (reply && reply->code == 101) {
                JQToastView::ShowBindLimit();
                if (bindLimit) bindLimit();
            }
            LogFailure("绑定提现信息失败", reply ? reply->msg : "malformed answer: " + reply.error());
        },
        [](const std::string& text) {
            JQSDKCommon::HideLoading();
            JQToastView::ShowNetworkError();
            LogFailure("绑定提现信息失败", text);
        });
}

void JQWithdrawUtils::BindEmail(const std::string& email, std::function<void()> bound, std::function<void()> failed) {
    // Handles refusals and transport failures alike; the flag only picks the toast.
    auto refused = [failed](const std::string& text, bool transport) {
        LogFailure("发送邮箱失败", text);
        JQSDKCommon::HideLoading();
        if (transport) JQToastView::ShowNetworkError();
        else JQToastView::ShowEmailFail();
        if (failed) failed();
    };
    // The nested braces produce {"data":{"email":"..."}}, because nlohmann reads a list of pairs
    // that start with a string as an object.
    const nlohmann::json body = {{"data", {{"email", email}}}};
    Post(
        FrameConst::AccountServerHost() + "/api/account/bindEmail", body.dump(),
        [email, bound, refused](const std::string& text) {
            auto reply = ServerEnvelope::Read(text);
            if (!reply) return refused("malformed answer: " + reply.error(), false);
            if (!reply->Ok()) return refused(reply->msg, false);
            // The login is updated only after the server has accepted the address, and before
            // bound runs, so a page that reads the login's e-mail in its callback sees the new
            // one.
            if (FrameConst::loginInfo) FrameConst::loginInfo->accountDto.email = email;
            if (bound) bound();
        },
        [refused](const std::string& text) { refused(text, true); });
}

bool JQWithdrawUtils::IsApplying(const JQWithdrawInfo& info) { return applying_.contains(PayoutKey(info)); }

void JQWithdrawUtils::Withdraw(std::shared_ptr<JQWithdrawInfo> info, std::function<void(bool)> finish) {
    if (!info) return;
    SDKGaming* host = SDKGaming::instance.Get();
    // The insert both tests and claims the payout: second is false when the pair is already there.
    // The host is checked first, so nothing is claimed when no coroutine can start to release it.
    if (!host || !applying_.insert(PayoutKey(*info)).second) {
        // The caller showed the loading page for this apply; it gives it back.
        JQSDKCommon::HideLoading();
        // Only a missing host reports false. A duplicate stays silent, because the apply already
        // running will report through its own finish.
        if (!host) {
            LogFailure("提现失败", "no SDK host object");
            if (finish) finish(false);
        }
        return;
    }
    host->StartCoroutine(OnWithdraw(std::move(info), std::move(finish), applying_));
}

void JQWithdrawUtils::GetWithdrawRecord(JQWithdrawType sysCode, std::function<void(const JQInvitationAdWithdrawRecord&)> finish,
                                        std::function<void()> fail) {
    GetWithdrawRecords({sysCode}, std::move(finish), std::move(fail), true);
}

void JQWithdrawUtils::GetWithdrawRecords(const std::vector<JQWithdrawType>& sysCodes,
                                         std::function<void(const JQInvitationAdWithdrawRecord&)> finish,
                                         std::function<void()> fail, bool isShowLoading) {
    // A request hides only the loading page it showed, so a quiet request never uncovers another's.
    if (isShowLoading) JQSDKCommon::ShowLoading();
    auto hide = [isShowLoading] {
        if (isShowLoading) JQSDKCommon::HideLoading();
    };
    // The kinds travel as one comma-separated string: daily_task and coin_wall give
    // "daily_task,coin_wall", and an empty list gives an empty string.
    std::string names;
    for (JQWithdrawType type : sysCodes) {
        if (!names.empty()) names += ',';
        names += ToString(type);
    }
    nlohmann::ordered_json body;
    body["data"]["sysCode"] = names;
    auto failed = [fail](const std::string& text) {
        LogFailure("获取提现记录失败", text);
        if (fail) fail();
    };
    Post(
        FrameConst::PayServerHost() + "/api/pointsWithdraw/withdrawRecord", body.dump(),
        [hide, finish, failed](const std::string& text) {
            // Hidden before the callbacks run, so a loading page that one of them shows is not
            // taken down here.
            hide();
            auto reply = ServerEnvelope::Read(text);
            if (!reply) return failed("malformed answer: " + reply.error());
            if (!reply->Ok()) return failed(reply->msg);
            auto record = engine::json::FromJson<JQInvitationAdWithdrawRecord>(reply->DataObject());
            if (!record) return failed("data: " + record.error());
            if (finish) finish(*record);
        },
        [hide, failed](const std::string& text) {
            hide();
            failed(text);
        });
}

// Values are all text, as the reports expect pairs of strings; the amount is formatted as currency
// and the id is written in decimal.
std::vector<std::pair<std::string, std::string>> JQWithdrawUtils::ReportProperties(const JQWithdrawInfo& info) {
    return {{"pageName", ToString(info.type)},
            {"withdrawAmount", DoubleExtensions::ToCurrencyString(info.amount, true)},
            {"withdrawNum", std::to_string(info.id)},
            {"withdrawType", info.withdrawType}};
}

void JQWithdrawUtils::Report(const std::string& eventName, const JQWithdrawInfo& info) {
    ReportValues values;
    for (auto& [key, value] : ReportProperties(info)) values[key] = value;
    SDKExtendsReport::Report(eventName, values);
}

// Both members are static, so without this a list or a claimed payout would carry over into the
// next test.
void JQWithdrawUtils::ResetForTests() {
    withdrawList.clear();
    applying_.clear();
}

} // namespace sdk
