/*
 * Runs the login against the device service and the steps that hang on its answer. SDKInit creates
 * one LoginAttempt, shared by the answer callback and the timeout coroutine; whichever comes first
 * sets settled, and the other then leaves the outcome alone. A good answer is stored in
 * FrameConst, and from there SceneEntrance and the later steps read it. The order after a login
 * matters: the clock is synchronised before the daily reset asks for the day, and the caller's
 * success callback comes last.
 */
#include "sdk/core/JQSDK.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/Format.h"
#include "engine/text/Json.h"
#include "framework/StringUtils.h"
#include "sdk/core/DaziHelper.h"
#include "sdk/core/FeatureCalls.h"
#include "sdk/core/PageModels.h"
#include "sdk/core/PlatformUtil.h"
#include "sdk/core/ConfigManager.h"
#include "sdk/core/EnterSDKConfigManager.h"
#include "sdk/core/FrameConst.h"
#include "sdk/core/PlayerInfo.h"
#include "sdk/core/SDKConfig.h"
#include "sdk/core/SDKGaming.h"
#include "sdk/core/SDKReport.h"
#include "sdk/core/TimeMgr.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <vector>

namespace sdk {
namespace {

// toupper is undefined for a negative char other than EOF, hence the cast to unsigned char first.
std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// A parse failure says where, not what: the text around a syntax error may hold part of a token.
std::string WithoutContent(const std::string& error) {
    const auto at = error.find("; last read");
    return at == std::string::npos ? error : error.substr(0, at);
}

// The login JSON of an answer "1|{json}|...", with its token registered for redaction before
// anything could log it. Failure: why the answer cannot be read.
engine::Result<LoginInfo> ReadLogin(const std::vector<std::string>& pieces) {
    if (pieces.size() < 2 || pieces[1].empty()) return engine::Fail("the answer carries no login JSON");
    auto parsed = engine::json::Parse<LoginInfo>(pieces[1]);
    if (!parsed) return engine::Fail("the login JSON does not read: " + WithoutContent(parsed.error()));
    engine::Log::RegisterSecret(parsed->accountDto.accessToken);
    return parsed;
}

double SecondsSince(std::int64_t startMs) {
    return static_cast<double>(engine::Clock::UtcNowMilliseconds() - startMs) / 1000.0;
}

// The configuration, its announcement part, the marquee and the feature hook may each be absent;
// then nothing is started.
void HandOnMarquee(std::shared_ptr<const JQEnterSdkConfig> config) {
    if (config && config->announceConfig && config->announceConfig->marquee)
        if (FeatureCalls::startNoticeTicker) FeatureCalls::startNoticeTicker(*config->announceConfig->marquee);
}

// One login call: its callbacks and whether it has ended (answered, failed or timed out).
struct LoginAttempt {
    std::int64_t callMs = 0;
    std::function<void(const LoginInfo&)> success;
    std::function<void()> fail;
    bool isAutoInitScoreInfo = true;
    bool settled = false;
};

// An empty reason marks the plain answer "0": the caller is told and the failure reported, but no
// error is logged.
void LoginFailed(LoginAttempt& attempt, const std::string& why) {
    if (!why.empty()) engine::Log::Error("<color=#FF0000>SDK login failed: " + why + "</color>");
    if (attempt.fail) attempt.fail();
    SDKReport::TrackLogin(SecondsSince(attempt.callMs), false);
}

// A device service that never answers would leave the player waiting for ever: after the configured
// time the login fails, and an answer that comes later is ignored.
engine::Coroutine LoginTimeout(std::shared_ptr<LoginAttempt> attempt, float seconds) {
    co_await engine::RealSeconds(seconds);
    if (attempt->settled) co_return;
    // Set before the callbacks run, so an answer that arrives from then on is turned away.
    attempt->settled = true;
    LoginFailed(*attempt, "no answer within " + engine::ToText(seconds) + " seconds");
}

// Reads "1|{json}|header" for a good login or "0" for a refused one. The checks that can fail the
// login come before FrameConst is written, so a failed repeat login leaves the earlier login and
// header in force.
void OnLoginAnswer(const std::string& payload, LoginAttempt& attempt) {
    if (attempt.settled) {
        engine::Log::Warning("SDK login: an answer after the login had timed out; ignored");
        return;
    }
    attempt.settled = true;
    const auto& success = attempt.success;
    const bool isAutoInitScoreInfo = attempt.isAutoInitScoreInfo;
    const auto pieces = fw::StringUtils::Split(payload, '|');
    // Taken before the parsing and the later steps, so the report of a good login measures the
    // wait for the answer alone.
    const double interval = SecondsSince(attempt.callMs);
    if (pieces.size() >= 3) engine::Log::RegisterSecret(pieces[2]);
    auto failure = [&](const std::string& why) { LoginFailed(attempt, why); };

    if (pieces[0] == "0") return failure("");
    if (pieces[0] != "1") return failure("the answer is neither \"1\" nor \"0\"");
    auto login = ReadLogin(pieces);
    if (!login) return failure(login.error());
    const bool hasHeader = pieces.size() >= 3 && !pieces[2].empty();
    // Without a header every request would fail at once: a first login without one is no login.
    if (!hasHeader && !FrameConst::AdHeader) return failure("the answer carries no authorization header");

    SDKReport::TrackLogin(interval, true);
    FrameConst::loginInfo = std::make_shared<LoginInfo>(std::move(*login));
    // A repeat login may come without a header; the stored one is then kept.
    if (hasHeader) FrameConst::AdHeader = pieces[2];
    LoginInfo& info = *FrameConst::loginInfo;
    info.configDto.gameScenesMap.Balance = 0;

    // Network time from the host's clock; a host that cannot answer leaves the device clock, never 1970.
    auto stamp = DaziHelper::GetInstance()->GetCurrentTimeStamp();
    if (!stamp) engine::Log::Warning("SDK login: no server time from the host app (" + stamp.error() + "); using the device clock");
    // Milliseconds become seconds here. This must precede ResetSceneCurrentLevel, which takes its
    // day from TimeMgr.
    TimeMgr::Instance()->SyncTime(stamp.value_or(engine::Clock::UtcNowMilliseconds()) / 1000);

    JQSDK::ResetSceneCurrentLevel();

    // An account without a country keeps the server's currency: nothing to look up.
    if (!info.accountDto.countryCode.empty()) {
        // A country missing from the table also keeps the server's currency. For "id" the lookup
        // uses "ID" and yields IDR with the symbol Rp.
        if (const auto* currency = JQSDK::Currencys.Find(Upper(info.accountDto.countryCode))) {
            info.accountDto.currency = currency->currency;
            info.accountDto.symbol = currency->symbol;
        }
    }

    if (isAutoInitScoreInfo) PlayerInfo::InitUserScoreInfo();

    const SDKConfig* config = SDKConfig::Instance();
    const SceneConfig sceneCfg = config ? config->sceneCfg : SceneConfig{};
    // A page pops up only when its page switch and its configuration flag are both on; without an
    // SDKConfig the defaults of SceneConfig decide the flag.
    if (JQSDK::SceneEntrance(SceneType::OfflineBox) && sceneCfg.isAutoPopOfflineBox)
        PageModels::AutoShow(ToString(SceneType::OfflineBox), nullptr);
    if (JQSDK::SceneEntrance(SceneType::SignIn) && sceneCfg.isAutoPopSignIn) PageModels::AutoShow(ToString(SceneType::SignIn), nullptr);
    if (info.configDto.gameScenesMap.client_json == 1) ConfigManager::Instance()->GetConfig(nullptr, nullptr);
    EnterSDKConfigManager::Instance()->GetConfig(&HandOnMarquee);

    // Last, so the caller finds the currency, clock and daily counters already dealt with.
    if (success) success(*FrameConst::loginInfo);
}

}  // namespace

// Keys are upper case, as the lookup expects. DE is the one euro country listed, so accounts from
// others in that zone keep the server's currency.
const fw::OrderedDict<std::string, JQSDK::CurrencyInfo> JQSDK::Currencys = {
    {"ID", {"IDR", "Rp"}},  {"TH", {"THB", "฿"}},  {"GB", {"GBP", "￡"}},  {"BR", {"BRL", "R$"}},
    {"JP", {"JPY", "¥"}},   {"AU", {"AUD", "A$"}}, {"NZ", {"NZD", "NZ"}},  {"DE", {"EUR", "€"}},
    {"RU", {"RUB", "₽"}},   {"SG", {"SGD", "S$"}}, {"MY", {"MYR", "RM"}},  {"VN", {"VND", "₫"}},
    {"IN", {"INR", "Rs"}},  {"PH", {"PHP", "₱"}},  {"NG", {"NGN", "₦"}},
};

void JQSDK::SDKInit(std::function<void(const LoginInfo&)> success, std::function<void()> fail,
                    bool isAutoInitScoreInfo) {
    // Shared ownership keeps the attempt alive until both the platform callback and the timeout
    // have let go of it.
    auto attempt = std::make_shared<LoginAttempt>();
    attempt->callMs = engine::Clock::UtcNowMilliseconds();
    attempt->success = std::move(success);
    attempt->fail = std::move(fail);
    attempt->isAutoInitScoreInfo = isAutoInitScoreInfo;
    // Written only when the key is absent: a later start finds it and keeps the first day.
    if (!engine::PlayerPrefs::HasKey(InstallDayKey)) engine::PlayerPrefs::SetInt(InstallDayKey, engine::Clock::Now().dayOfYear);
    PlatformUtil::GetInstance()->SDKInit([attempt](const std::string& payload) { OnLoginAnswer(payload, *attempt); });
    const SDKConfig* config = SDKConfig::Instance();
    SDKGaming* host = SDKGaming::instance.Get();
    // No timeout is armed when none is configured, when there is no host to run the coroutine, or
    // when the answer has already come within the call above.
    if (config && config->loginTimeout > 0 && host && !attempt->settled)
        host->StartCoroutine(LoginTimeout(attempt, config->loginTimeout));
}

// Reads the same answer format as SDKInit but leaves FrameConst untouched, sends no login report
// and arms no timeout. An answer ends in one callback, if the caller gave it: success for a login
// that reads, fail for the rest. A "0" fails without an error line.
void JQSDK::LoginAgain(std::function<void(const LoginInfo&)> success, std::function<void()> fail) {
    PlatformUtil::GetInstance()->LoginAgain([success = std::move(success), fail = std::move(fail)](const std::string& payload) {
        const auto pieces = fw::StringUtils::Split(payload, '|');
        if (pieces[0] == "1") {
            auto login = ReadLogin(pieces);
            if (login) {
                if (success) success(*login);
                return;
            }
            engine::Log::Error("<color=#FF0000>SDK login again failed: " + login.error() + "</color>");
        } else if (pieces[0] != "0") {
            engine::Log::Error("<color=#FF0000>SDK login again failed: the answer is neither \"1\" nor \"0\"</color>");
        }
        if (fail) fail();
    });
}

void JQSDK::RequestIDFA(std::function<void(const std::string&)> callback) {
    PlatformUtil::GetInstance()->RequestIDFA(std::move(callback));
}

bool JQSDK::SceneEntrance(SceneType type) {
    if (!FrameConst::loginInfo) return false;
    const GameScenesMap& switches = FrameConst::loginInfo->configDto.gameScenesMap;
    switch (type) {
    case SceneType::FloatBox: return switches.Openbox__float == 1;
    case SceneType::BubbleBox: return switches.Openbox__bubble == 1;
    case SceneType::PopupBox: return switches.Openbox__popup == 1;
    case SceneType::OfflineBox: return switches.Openbox__offline == 1;
    case SceneType::Slot: return switches.Slot == 1;
    case SceneType::ScratchCard: return switches.LuckyScratch == 1;
    case SceneType::SignIn:
    case SceneType::Turntable: return IsDormantPageOn(type);
    default: return false;
    }
}

namespace {
// A function-local static, so the list exists from its first use; it starts empty, which keeps
// both dormant pages off.
std::vector<SceneType>& DormantPagesOn() {
    static std::vector<SceneType> on;
    return on;
}
}  // namespace

bool JQSDK::IsDormantPageOn(SceneType type) {
    const auto& on = DormantPagesOn();
    return std::find(on.begin(), on.end(), type) != on.end();
}

void JQSDK::SwitchDormantPageOnForTests(SceneType type) {
    if ((type == SceneType::SignIn || type == SceneType::Turntable) && !IsDormantPageOn(type)) DormantPagesOn().push_back(type);
}

void JQSDK::ResetForTests() { DormantPagesOn().clear(); }

void JQSDK::ResetSceneCurrentLevel() {
    const int day = TimeMgr::Instance()->NowTime().dayOfYear;
    // A missing key reads as 0. With day 45 stored, further logins on day 45 return here; day 46
    // stores 46 and resets the counters.
    if (day == engine::PlayerPrefs::GetInt(SceneCurrentLevelKey, 0)) return;
    engine::Log::Info("刷新广告场景次数");
    engine::PlayerPrefs::SetInt(SceneCurrentLevelKey, day);
    // The boxes, the slot, the scratch card, the turntable and the new wheel: each registers its count.
    PageModels::ResetCurrentLevels();
}

} // namespace sdk
