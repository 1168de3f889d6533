/*
 * Both request forms run through Request, which fixes the start time, finds the host object and
 * starts the coroutine that the passed callable builds for GET or POST. A reply lands in Answered,
 * which unwraps the envelope, reports the duration, fills an AdRebateInfo and calls finish before
 * touching PlayerInfo. A missing host, a transport error or a refused reply gives finish a zeroed
 * record, so callers tell a grant by its amounts.
 */
#include "sdk/pages/AdRebateModel.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "sdk/core/FrameConst.h"
#include "sdk/core/HeaderUtils.h"
#include "sdk/core/PlayerInfo.h"
#include "sdk/core/SDKGaming.h"
#include "sdk/core/SDKReport.h"
#include "sdk/core/SDKTool.h"
#include "sdk/core/ServerEnvelope.h"
#include "sdk/pages/AnswerNumber.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <utility>

namespace sdk {
namespace {

// Reads one answer: reports it, hands the record over, then gives a grant to the score store.
void Answered(const std::string& text, std::int64_t calledAt, const AdRebateModel::Finish& finish) {
    // Milliseconds become fractional seconds: a reply 1500 ms after calledAt is reported as 1.5.
    const double interval = static_cast<double>(engine::Clock::UtcNowMilliseconds() - calledAt) / 1000.0;
    AdRebateInfo info;
    auto reply = ServerEnvelope::Read(text);
    if (!reply || !reply->Ok()) {
        // An envelope that could not be read has only error(); one that was read but refused has
        // its own msg.
        engine::Log::Error("<color=#FF0000>AdRebateModel</color> 返回结果=" + (reply ? reply->msg : reply.error()));
        SDKReport::TrackAdRebate(interval, false);
        finish(info);
        return;
    }
    SDKReport::TrackAdRebate(interval, true);
    const nlohmann::json data = reply->DataObject();
    info.addCoin = AnswerNumber(data, "addCoin").value_or(0);
    info.coins = AnswerNumber(data, "coin").value_or(0);
    // The coin-only answer carries no bonus: today's bonus is left as it is.
    const bool withBonus = data.contains("addBonus");
    // The presence of the key decides, not its value, so an addBonus of 0 still passes the bonus
    // balance on.
    if (withBonus) {
        info.addBonus = AnswerNumber(data, "addBonus").value_or(0);
        info.bonus = AnswerNumber(data, "bonus").value_or(0);
    }
    finish(info);
    // Without granted coins the score store keeps its values, even if the reply names a balance.
    if (info.addCoin <= 0) return;
    if (withBonus) {
        PlayerInfo::UpdateScore(info.coins, info.bonus);
    } else {
        PlayerInfo::UpdateScore(info.coins);
    }
}

// Starts the request on the SDK host object; `send` makes the stepwise task from the two actions.
template <class Send>
void Request(AdRebateModel::Finish finish, Send send) {
    // The success and error callbacks share this one action through the pointer, and the wrapper
    // lets callers pass an empty finish.
    auto done = std::make_shared<AdRebateModel::Finish>([finish = std::move(finish)](const AdRebateInfo& info) {
        if (finish) finish(info);
    });
    HeaderUtils::ChangeHeader();
    const std::int64_t calledAt = engine::Clock::UtcNowMilliseconds();
    SDKGaming* host = SDKGaming::instance.Get();
    if (!host) {
        engine::Log::Error("AdRebateModel: no SDK host object");
        (*done)(AdRebateInfo{});
        return;
    }
    host->StartCoroutine(send([done, calledAt](const std::string& text) { Answered(text, calledAt, *done); },
                              [done](const std::string& error) {
                                  engine::Log::Error("<color=#FF0000>AdRebateModel</color> " + error);
                                  (*done)(AdRebateInfo{});
                              }));
}

}  // namespace

void AdRebateModel::ReqFinished(const std::string& gameCode, Finish finish) {
    const std::string body = nlohmann::json{{"data", {{"gameCode", gameCode}}}}.dump();
    // Capturing body by reference relies on Request calling this lambda before it returns; keeping
    // the lambda for later would leave the reference dangling.
    Request(std::move(finish), [&body](auto success, auto fail) {
        return SDKTool::SendPostRequest(FrameConst::ServerHost() + Path, body, std::move(success), std::move(fail));
    });
}

void AdRebateModel::ReqChristmas(Finish finish) { ReqFinished(ChristmasCode, std::move(finish)); }

void AdRebateModel::ReqFinished(Finish finish) {
    Request(std::move(finish), [](auto success, auto fail) {
        return SDKTool::SendGetRequest(FrameConst::ServerHost() + Path, nullptr, std::move(success), std::move(fail));
    });
}

} // namespace sdk
