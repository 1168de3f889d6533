/*
 * Sends each coin call to PlatformUtil and hands its string answer to one of the caller's two
 * actions. Every call but GetUserCoinInfoSysCode goes through Reader, which cuts the answer with
 * Record and parses the rest as JSON; that one call passes the cut text on as it is. The one piece
 * of shared state written here is ScoreInfoSys::coinConfigArr, and only after a list was read.
 */
#include "sdk/pages/ScoreSysModel.h"

#include "engine/core/Log.h"
#include "engine/text/Culture.h"
#include "engine/text/Format.h"
#include "engine/text/Json.h"
#include "sdk/core/PlatformUtil.h"
#include "sdk/pages/ScoreInfoSys.h"

#include <utility>

namespace sdk {
namespace {

// The callback of one call: the record read as Record, handed to `success`; every failure to `fail`.
template <class Record>
StringCallback Reader(const char* operation, std::function<void(const Record&)> success, ScoreSysModel::Fail fail) {
    // The callback keeps `operation` as a bare pointer and may run after the call has returned, so
    // pass text that outlives it, as the string literals below do.
    return [operation, success = std::move(success), fail = std::move(fail)](const std::string& answer) {
        const auto text = ScoreSysModel::Record(answer);
        // A failure answer becomes a failed Result, so it leaves by the same branch as a record
        // that cannot be parsed.
        auto record = text ? engine::json::Parse<Record>(*text) : engine::Result<Record>(engine::Fail("a failure answer"));
        if (!record) {
            // Only an unreadable record is logged; a plain failure answer goes to `fail` without a
            // log line.
            if (text) engine::Log::Error(std::string("<color=#FF0000>ScoreSysModel.") + operation + "</color> " + record.error());
            if (fail) fail();
            return;
        }
        if (success) success(*record);
    };
}

// The invariant culture keeps the decimal point whatever the device's language: 0.5 goes out as
// "0.5", not "0,5".
std::string CountText(double coinCount) { return engine::Format(engine::Culture::Invariant(), "{0:R}", coinCount); }

}  // namespace

std::optional<std::string> ScoreSysModel::Record(const std::string& answer) {
    const auto bar = answer.find('|');
    // Without a bar, substr(0, npos) is the whole answer, so a bare "1" passes the first test and
    // needs the second. "1|" falls to the third, and "10|x" to the first.
    if (answer.substr(0, bar) != "1" || bar == std::string::npos || bar + 1 == answer.size()) return std::nullopt;
    // Later bars belong to the record: "1|a|b" gives "a|b".
    return answer.substr(bar + 1);
}

void ScoreSysModel::GetCoinConfigList(std::function<void(const std::vector<SceneAdSdkCoinConfig>&)> success, Fail fail) {
    PlatformUtil::GetInstance()->GetCoinConfigList(Reader<std::vector<SceneAdSdkCoinConfig>>(
        "GetCoinConfigList",
        [success = std::move(success)](const std::vector<SceneAdSdkCoinConfig>& list) {
            // Stored before `success` runs, so that action can already read the new list; a failed
            // call leaves the former one.
            ScoreInfoSys::coinConfigArr = list;
            if (success) success(list);
        },
        std::move(fail)));
}

void ScoreSysModel::GetUserCoinInfo(const std::string& sysCode, std::function<void(const SceneAdSdkCoinModel&)> success,
                                    Fail fail) {
    PlatformUtil::GetInstance()->GetUserCoinInfo(sysCode, Reader("GetUserCoinInfo", std::move(success), std::move(fail)));
}

void ScoreSysModel::GetUserCoinInfoSysCode(const std::string& sysCode, const std::string& coinCode,
                                           std::function<void(const std::string&)> success, Fail fail) {
    PlatformUtil::GetInstance()->GetUserCoinInfoSysCode(
        sysCode, coinCode, [success = std::move(success), fail = std::move(fail)](const std::string& answer) {
            const auto text = Record(answer);
            if (!text) {
                if (fail) fail();
            } else if (success) {
                success(*text);
            }
        });
}

void ScoreSysModel::GenerateCoinSysCode(const std::string& sysCode, std::function<void(const SceneAdSdkCoinConfig&)> success,
                                        Fail fail) {
    PlatformUtil::GetInstance()->GenerateCoinSysCode(sysCode,
                                                     Reader("GenerateCoinSysCode", std::move(success), std::move(fail)));
}

void ScoreSysModel::AddUserScore(const std::string& sysCode, const std::string& coinCode, const std::string& backup,
                                 double coinCount, std::function<void(const SceneAdSdkCreditsModel&)> success, Fail fail) {
    PlatformUtil::GetInstance()->AddUserScore(sysCode, coinCode, backup, CountText(coinCount),
                                              Reader("AddUserScore", std::move(success), std::move(fail)));
}

void ScoreSysModel::SubUserScore(const std::string& sysCode, const std::string& coinCode, const std::string& backup,
                                 double coinCount, std::function<void(const SceneAdSdkCreditsModel&)> success, Fail fail) {
    PlatformUtil::GetInstance()->SubUserScore(sysCode, coinCode, backup, CountText(coinCount),
                                              Reader("SubUserScore", std::move(success), std::move(fail)));
}

} // namespace sdk
