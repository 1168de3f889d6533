/*
 * Both calls post an empty body through Request and differ only in the read callable that turns
 * the reply's data into one amount. That callable also updates JQCurrencyMallModel, and it runs
 * before finish, so a finish action already sees the new rate or balance there.
 */
#include "sdk/pages/CustomCoinModel.h"

#include "engine/core/Log.h"
#include "sdk/core/FrameConst.h"
#include "sdk/core/SDKGaming.h"
#include "sdk/core/SDKTool.h"
#include "sdk/core/ServerEnvelope.h"
#include "sdk/core/JQCurrencyMallModel.h"
#include "sdk/pages/AnswerNumber.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <string>

namespace sdk {
namespace {

// POSTs an empty body; `read` gets the answer's data object on code 0 and returns the amount, every
// other outcome finishes with 0.
template <class Read>
void Request(const char* path, CustomCoinModel::Finish finish, Read read) {
    // Copied into both callbacks, so each can finish the request; an empty finish is skipped.
    auto done = [finish](double amount) {
        if (finish) finish(amount);
    };
    SDKGaming* host = SDKGaming::instance.Get();
    if (!host) {
        engine::Log::Error(std::string("CustomCoinModel ") + path + ": no SDK host object");
        return done(0);
    }
    // The reply callback keeps path as a bare pointer, so it must outlive the request, as the
    // string literals passed below do.
    host->StartCoroutine(SDKTool::SendPostRequest(
        FrameConst::ServerHost() + path, "",
        [path, done, read](const std::string& text) {
            auto reply = ServerEnvelope::Read(text);
            if (!reply || !reply->Ok()) {
                engine::Log::Error(std::string("<color=#FF0000>CustomCoinModel</color> ") + path + " 返回结果=" +
                                   (reply ? reply->msg : reply.error()));
                return done(0);
            }
            done(read(reply->DataObject()));
        },
        [done](const std::string&) { done(0); }));
}

}  // namespace

void CustomCoinModel::ReqTotalCoin(Finish finish) {
    Request("/api/custom_coin", std::move(finish), [](const nlohmann::json& data) {
        const double balance = AnswerNumber(data, "coin").value_or(0);
        const auto rate = AnswerNumber(data, "displayRate");
        // An integer rate; anything below 1 (or beyond an int) leaves the stored one.
        if (rate && *rate >= 1 && *rate <= std::numeric_limits<int>::max())
            JQCurrencyMallModel::SetGameCoinShowRate(static_cast<int>(*rate));
        return balance;
    });
}

void CustomCoinModel::ReqAddCoin(Finish finish) {
    Request("/api/custom_coin/take", std::move(finish), [](const nlohmann::json& data) {
        const double granted = AnswerNumber(data, "addCoin").value_or(0);
        const double showRate = JQCurrencyMallModel::GameCoinShowRate();
        // Without a readable coin the stored balance stays, rather than dropping to 0. The stored
        // value is unscaled, while the returned grant is multiplied: 5 granted at a rate of 10
        // returns 50.
        if (const auto coin = AnswerNumber(data, "coin")) JQCurrencyMallModel::SetGameCoin(*coin);
        return granted * showRate;
    });
}

} // namespace sdk
