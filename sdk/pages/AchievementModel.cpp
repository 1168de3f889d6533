/*
 * Sends the achievement requests and turns their answers into achievement records. The three
 * public requests share one POST routine and differ in path, body and the reader that interprets
 * the data. A reader may also do work that must precede the caller's success action: the claim and
 * the doubling pass the new balance to ScoreInfoSys there. Failures of the transport, the
 * envelope, the server's code and the reader meet in one handler, which hides the loading page and
 * passes on a text.
 */
#include "sdk/pages/AchievementModel.h"

#include "engine/core/Log.h"
#include "engine/text/Json.h"
#include "sdk/core/FrameConst.h"
#include "sdk/core/HeaderUtils.h"
#include "sdk/core/JQToastView.h"
#include "sdk/core/SDKGaming.h"
#include "sdk/core/SDKReport.h"
#include "sdk/core/SDKTool.h"
#include "sdk/core/ServerEnvelope.h"
#include "sdk/pages/ScoreInfoSys.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <utility>

namespace sdk {
namespace {

// The reader for the start request, also used inside the claim's reader. A record that can't be
// parsed comes back as an error result.
engine::Result<RZData_Achievement> ReadAnswer(const nlohmann::json& data) {
    return engine::json::FromJson<RZData_Achievement>(data);
}

}  // namespace

// Created on the first call and kept until the program ends, so the `this` captured by pending
// requests stays valid.
AchievementModel* AchievementModel::Instance() {
    static AchievementModel model;
    return &model;
}

void AchievementModel::Request(const char* path, std::string body, bool showLoading,
                               std::function<engine::Result<RZData_Achievement>(const nlohmann::json&)> read,
                               Success success, Fail fail) {
    // Checked before the loading page is shown, so this return has nothing to hide.
    if (!success || !fail) {
        engine::Log::Error(std::string("<color=#FF0000>AchievementModel</color> ") + path +
                           ": a request needs both a success and a fail action");
        return;
    }
    if (showLoading) ShowLoading();
    // Every way out hides what was shown, exactly once.
    auto failed = [this, showLoading, fail](const std::string& why) {
        // Hidden before the fail action runs, so whatever that action shows isn't touched by this
        // hide.
        if (showLoading) HideLoading();
        fail(why);
    };
    SDKGaming* host = SDKGaming::instance.Get();
    if (!host) return failed("no SDK host object");
    // The claim pays out: the servers take only a header signed right before it.
    HeaderUtils::ChangeHeader();
    // The callbacks outlive this call, so they hold copies of the actions. The path is kept as a
    // bare pointer, which suits the string constants passed here; a temporary string's buffer
    // would be gone by the time of the answer.
    host->StartCoroutine(SDKTool::SendPostRequest(
        FrameConst::ServerHost() + path, std::move(body),
        [this, path, showLoading, read = std::move(read), success, failed](const std::string& text) {
            auto reply = ServerEnvelope::Read(text);
            if (!reply) {
                engine::Log::Error(std::string("<color=#FF0000>AchievementModel</color> ") + path + ": " + reply.error());
                return failed(reply.error());
            }
            // A readable envelope with a refusing code fails with the server's own message and
            // isn't logged, unlike an answer that can't be parsed.
            if (!reply->Ok()) return failed(reply->msg);
            // A success without its record has nothing to show or to count: a failure, not an empty award.
            if (!reply->data.is_object()) return failed("the answer has no data");
            auto answer = read(reply->data);
            if (!answer) {
                engine::Log::Error(std::string("<color=#FF0000>AchievementModel</color> ") + path + ": " + answer.error());
                return failed(answer.error());
            }
            // The opposite order to a failure: the loading page stays up until the success action
            // has returned.
            success(*answer);
            if (showLoading) HideLoading();
        },
        failed));
}

void AchievementModel::GetData(bool showLoading, Success success, Fail fail) {
    Request(StartPath, "", showLoading, ReadAnswer, std::move(success), std::move(fail));
}

void AchievementModel::ReachReward(bool showLoading, Success success, Fail fail) {
    Request(FinishedPath, "", showLoading, [](const nlohmann::json& data) {
        auto answer = ReadAnswer(data);
        // Runs inside the reader, so the score system has the new balance before the success
        // action is called. An unparsed answer leaves the score alone.
        if (answer) ScoreInfoSys::UpdateScore(answer->userCoin.sysCode, answer->userCoin.coin);
        return answer;
    }, std::move(success), std::move(fail));
}

void AchievementModel::DoubleReward(bool showLoading, RZData_Achievement data, Success success, Fail fail) {
    // Gives {"data":{"gameCode":"Achievement"}}. The inner double braces matter: with single ones
    // the pair would become a JSON array.
    const std::string body = nlohmann::json{{"data", {{"gameCode", "Achievement"}}}}.dump();
    Request(DoublesPath, body, showLoading, [data = std::move(data)](const nlohmann::json& answer) -> engine::Result<RZData_Achievement> {
        auto extra = engine::json::FromJson<RZDataDouble>(answer);
        if (!extra) return engine::Fail(extra.error());
        // The answer holds just the extra award and the balance, so the rest of the record comes
        // from the caller's claimed one. The captured record is const here, hence the copy.
        RZData_Achievement doubled = data;
        // A claimed 200 with an extra 200 gives 400.
        doubled.award.amount += extra->award.amount;
        doubled.award.doubles = 0;
        // The balance is replaced, not added to: the server's answer already carries the new one.
        doubled.userCoin = extra->userCoin;
        ScoreInfoSys::UpdateScore(doubled.userCoin.sysCode, doubled.userCoin.coin);
        return doubled;
    }, std::move(success), std::move(fail));
}

void AchievementModel::AdClick() { SDKReport::AchievementAdClick(); }
void AchievementModel::AdShow() { SDKReport::AchievementAdShow(); }
void AchievementModel::AdSuccess() { SDKReport::AchievementAdSuccess(); }
void AchievementModel::AdFailed() { SDKReport::AchievementAdFailed(); }

void AchievementModel::ShowLoading() { JQSDKCommon::ShowLoading(); }
void AchievementModel::HideLoading() { JQSDKCommon::HideLoading(); }

} // namespace sdk
