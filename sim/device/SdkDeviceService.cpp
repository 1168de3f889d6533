/*
 * Plays the phone's side of the SDK bridge: registers a native class whose methods take the SDK's
 * calls, and answers them from a login profile and a script. Install builds the service, publishes
 * it in a shared slot and then registers it, because the bridge methods and the frame hook find it
 * through that slot. A callback method builds its payload at once and queues it with a due time;
 * Deliver, run by the frame hook, later sends it as "id|payload". Balances, recorded calls and
 * pending messages live in the service object, so a new one starts fresh.
 */
#include "sim/device/SdkDeviceService.h"

#include "engine/bridge/NativeBridge.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/crypto/Crypto.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/text/Json.h"
#include "engine/text/Parse.h"
#include "sdk/core/PlatformUtil.h"
#include "sdk/bridge/PlatformUtilAndroid.h"
#include "sdk/core/HeaderUtils.h"
#include "sdk/core/SDKConfig.h"
#include "sdk/core/SDKGaming.h"
#include "sim/servers/RequestSignature.h"

#include <algorithm>
#include <stdexcept>

namespace sim {
namespace {

// What the module hands over is read with the engine's nesting limit; a text that does not read is
// kept as a discarded value, which the tests see as such.
nlohmann::json ParsedOrDiscarded(std::string_view text) {
    auto parsed = engine::json::ParseValue(text);
    return parsed ? std::move(*parsed) : nlohmann::json(nlohmann::json::value_t::discarded);
}

using engine::BridgeArg;
using engine::BridgeArgAt;
using engine::BridgeValue;

constexpr const char* ProfilePath = "sim/LoginProfile";

// The slot holds the owning pointer, while the frame hook and the bridge methods hold weak ones.
// Clearing or replacing it therefore lets the old service go as soon as no caller of Install still
// keeps it.
std::shared_ptr<SdkDeviceService>& Installed() {
    static std::shared_ptr<SdkDeviceService> service;
    return service;
}

// Because this cannot return, the Throw case in Scripted needs no break: control cannot run on
// into the next case.
[[noreturn]] void ScriptedThrow(const std::string& method) {
    throw std::runtime_error("the device script makes " + method + " throw");
}

// A missing field, a field that is not a text, or a value that is not an object gives an empty
// string instead of an exception, so the profile and the login configuration may leave fields out.
std::string Text(const nlohmann::json& object, const char* name) {
    auto it = object.find(name);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

// The country argument wins over the script's, and the script's over the profile's own. Errors are
// returned before the shared slot is touched, so a bad profile leaves an earlier service in place.
engine::Result<std::shared_ptr<SdkDeviceService>> SdkDeviceService::Install(DeviceScript script, std::string country) {
    auto asset = engine::Resources::Load<engine::TextAsset>(ProfilePath);
    if (!asset) return engine::Fail(std::string("the device service's login profile is missing: ") + ProfilePath);
    nlohmann::json profile = ParsedOrDiscarded(asset->Text());
    // The object test must come first, since value() throws on anything else. A profile that does
    // not parse is a discarded value and fails here as well; a missing gameScenesMap reads as null
    // and fails the second test.
    if (!profile.is_object() || !profile.value("gameScenesMap", nlohmann::json()).is_object())
        return engine::Fail(std::string(ProfilePath) + ": not a login profile (a JSON object with gameScenesMap)");
    // Login fields are copied out of the profile into an answer whose parts are separated by bars.
    // The whole profile is searched, so a bar in a field that the login does not use is refused
    // too.
    if (profile.dump().find('|') != std::string::npos)
        return engine::Fail(std::string(ProfilePath) + ": a \"|\" would cut the login answer apart");
    // The script's country has to be read before the script is moved into the service below.
    if (country.empty() && script.country) country = *script.country;
    if (!country.empty()) profile["countryCode"] = country;

    auto service = std::make_shared<SdkDeviceService>();
    service->script_ = std::move(script);
    service->profile_ = std::move(profile);
    service->accessToken = engine::crypto::NewGuidN();
    // Entries without a text sysCode are skipped, and a later entry with the same code replaces
    // the earlier one.
    for (const auto& coin : service->profile_.value("coins", nlohmann::json::array())) {
        if (!coin.is_object() || !coin.contains("sysCode") || !coin["sysCode"].is_string()) continue;
        CoinAccount account;
        account.config = coin;
        // The configuration is sent out as it is by several methods, so the starting balance is
        // taken out of it; the live balance is kept in account.coin alone.
        account.config.erase("balance");
        account.coin = coin.value("balance", 0.0);
        service->coins[coin["sysCode"].get<std::string>()] = std::move(account);
    }
    // The device library is built with the app's key: handed over here, on the main thread, unless
    // whoever started the servers handed one already.
    if (RequestSignature::Key().empty())
        if (const sdk::SDKConfig* config = sdk::SDKConfig::Instance()) RequestSignature::SetKey(config->signKey);
    // This must come before the next two calls: both copy a weak pointer from the slot, and with
    // the slot still unset they would bind to no service or to the previous one.
    Installed() = service;
    service->Register();
    service->EnsureHook();
    return service;
}

// Null until Install has succeeded, and again after ResetForTests.
SdkDeviceService* SdkDeviceService::Current() { return Installed().get(); }

// Bridge methods registered earlier stay registered, but throw once the service is gone; its
// queued messages go with it.
void SdkDeviceService::ResetForTests() { Installed().reset(); }

// Adds the hook once for each runtime generation. It is called again whenever something is queued,
// so a service that outlives a runtime restart gets a hook in the new generation.
void SdkDeviceService::EnsureHook() {
    if (hookGeneration_ == engine::Runtime::Generation()) return;
    hookGeneration_ = engine::Runtime::Generation();
    // With a weak pointer, a hook left from a replaced service finds nothing to lock and does
    // nothing, instead of keeping that service alive.
    std::weak_ptr<SdkDeviceService> weak = Installed();
    engine::Runtime::AddHook(engine::FramePhase::Timers, [weak] {
        if (auto service = weak.lock()) service->Deliver();
    });
}

// Due messages are first moved out of the queue and only then sent. A receiver may call the
// service again and queue another answer, which would otherwise change the vector while it is
// being walked.
void SdkDeviceService::Deliver() {
    const double now = engine::Time::RealtimeAsDouble();
    std::vector<Pending> due;
    // What is due leaves in the order it was queued, not sorted by time. So playFinish and
    // rewardFinish, both timed at 1.1, keep their order, and so do events that a long frame makes
    // due together.
    std::erase_if(pending_, [&](Pending& p) {
        if (p.due > now) return false;
        due.push_back(std::move(p));
        return true;
    });
    for (auto& p : due) {
        // The placement is marked ready before its message goes out, so a receiver that asks
        // isOKSpinReady at once gets true. A placement initialised twice is listed once.
        if (p.method == sdk::SDKGaming::OkSpinReadyMethod &&
            std::find(spinPlacements_.begin(), spinPlacements_.end(), p.message) == spinPlacements_.end())
            spinPlacements_.push_back(p.message);
        // Keeps the payloads made of a single word: "7|close" records "close", while "7|0", "7|1",
        // "7|1|{...}" and an empty payload record nothing. This has to be done before the message
        // is moved away below.
        if (p.method == sdk::SDKGaming::CallbackMethod) {
            const auto bar = p.message.find('|');
            if (bar != std::string::npos) {
                const std::string type = p.message.substr(bar + 1);
                if (!type.empty() && type.find('|') == std::string::npos && type != "0" && type != "1")
                    adEventsSent.push_back(type);
            }
        }
        engine::NativeBridge::SendMessage(sdk::SDKGaming::ObjectName, p.method, std::move(p.message));
    }
}

// The wait is the script's delay plus the caller's own offset. With a delay of 0.3 and an offset
// of 0.5 the message is due 0.8 seconds from now, and leaves in the first frame at or after that
// time.
void SdkDeviceService::Answer(const std::string& id, const std::string& payload, double after) {
    EnsureHook();
    pending_.push_back({engine::Time::RealtimeAsDouble() + script_.answerDelay + after, sdk::SDKGaming::CallbackMethod,
                        id + "|" + payload});
}

// Runs before the script's mode is looked at, so calls that are then made to throw or stay
// unanswered are recorded too.
void SdkDeviceService::Called(const std::string& method) {
    calls.push_back(method);
    engine::Log::Info("[device] " + method);
}

// Applies the script's mode to one callback. The success function runs right here, so a payload
// shows the state at the time of the call, not of delivery. It does not run for Throw, Never or
// Fail, and runs twice for Twice; an effect that must happen once belongs before this call, as
// addUserScore does it. Returns true only when a single success answer was queued.
bool SdkDeviceService::Scripted(const std::string& method, const std::string& id, const std::string& failure,
                                const std::function<std::string()>& success) {
    switch (script_.ModeOf(method)) {
    case AnswerMode::Throw: ScriptedThrow(method);
    case AnswerMode::Never: return false;
    case AnswerMode::Fail: Answer(id, failure); return false;
    case AnswerMode::Twice:
        Answer(id, success());
        Answer(id, success(), 0.1);
        return false;
    // Besides Ok, this takes the modes that mean something to one operation only, such as the
    // login's Garbage; there the success function itself shapes the odd answer.
    default: Answer(id, success()); return true;
    }
}

// Builds "1|login JSON|header JSON", or "0" when the configuration is not a JSON object. The
// configuration is remembered before it is checked, because loginAgain repeats the login from it.
std::string SdkDeviceService::LoginAnswer(const std::string& configJson, AnswerMode mode) {
    lastLoginConfig = configJson;
    nlohmann::json config = ParsedOrDiscarded(configJson);
    if (!config.is_object()) {
        engine::Log::Warning("[device] sdkInit: the login configuration is not a JSON object; login refused");
        return "0";
    }
    if (mode == AnswerMode::Garbage) return "maybe";
    // The text breaks off inside a value, so the leading "1" reports success while the part after
    // the bar cannot be parsed.
    if (mode == AnswerMode::BadJson) return "1|{\"accountDto\": {\"userId\": tru";

    const std::string country = Text(profile_, "countryCode");
    nlohmann::json account = {
        {"accessToken", accessToken},           {"activityChannel", Text(profile_, "activityChannel")},
        {"countryCode", country},               {"ctime", Text(profile_, "ctime")},
        {"newUser", profile_.value("newUser", false)}, {"userId", profile_.value("userId", 0LL)},
        {"currentTimeStamp", engine::Clock::UtcNowMilliseconds()}, {"inviteCode", Text(profile_, "inviteCode")},
        {"deviceId", Text(profile_, "deviceId")}, {"email", Text(profile_, "email")},
        {"symbol", Text(profile_, "symbol")},   {"currency", Text(profile_, "currency")},
    };
    // The gameScenesMap can be taken without a fallback because Install refuses a profile that
    // lacks it.
    nlohmann::json login = {
        {"accountDto", account},
        {"configDto",
         {{"mstatus", profile_.value("mstatus", true)},
          {"withdrawStatus", profile_.value("withdrawStatus", true)},
          {"gameScenesMap", profile_["gameScenesMap"]}}},
    };
    std::string answer = "1|" + login.dump();
    if (mode == AnswerMode::NoHeader) return answer;

    const std::string prdId = Text(config, "prdid");
    const std::string deviceId = Text(profile_, "deviceId");
    // One string serves both the header field and the signature. Reading the clock a second time
    // could cross a second and leave the two different. This is in seconds, whereas the account's
    // currentTimeStamp is in milliseconds.
    const std::string timestamp = std::to_string(engine::Clock::UtcNowSeconds());
    // The ordered type keeps the fields in the order they are added; the plain JSON type would
    // sort them by name.
    nlohmann::ordered_json header;
    header["prdId"] = prdId;
    header["deviceId"] = deviceId;
    header["userId"] = std::to_string(profile_.value("userId", 0LL));
    header["channel"] = Text(config, "channel");
    header["cversion"] = Text(config, "cversion");
    header["token"] = accessToken;
    header["timestamp"] = timestamp;
    // Signed as the maker's device library does it, with the servers' rule and key, not the client's code.
    header["signature"] = RequestSignature::Sign(prdId, deviceId, timestamp, RequestSignature::Key());
    return answer + "|" + header.dump();
}

// The orders a mediation layer really sends, timed from the moment the advert has loaded.
void SdkDeviceService::PlayAd(const std::string& placement, const std::string& adType, const std::string& id) {
    // Adverts follow the mode of their placement and do not pass through Scripted, so Throw, Never
    // and Twice are handled here.
    const AnswerMode mode = script_.AdModeOf(placement);
    if (mode == AnswerMode::Throw) ScriptedThrow("playAd");
    if (mode == AnswerMode::Never) return;
    std::vector<std::pair<const char*, double>> events;
    // Only these two types get playFinish and rewardFinish; for any other type the advert is just
    // shown and closed.
    const bool rewarded = adType == "0" || adType == "2";
    switch (mode) {
    case AnswerMode::Fail: events = {{"loadFail", 0}}; break;
    case AnswerMode::ShowFail: events = {{"loadShow", 0}, {"willShowFail", 0.1}}; break;
    case AnswerMode::Closed: events = {{"loadShow", 0}, {"willShow", 0.1}, {"close", 0.6}}; break;
    case AnswerMode::Click:
        if (rewarded)
            events = {{"loadShow", 0}, {"willShow", 0.1}, {"click", 0.5}, {"playFinish", 1.1}, {"rewardFinish", 1.1}, {"close", 1.4}};
        else
            events = {{"loadShow", 0}, {"willShow", 0.1}, {"click", 0.5}, {"close", 0.8}};
        break;
    // The close comes at 1.4 and the reward at 1.6, so a client that settles the reward on close
    // sees it arrive late. Without a reward the order is the ordinary one.
    case AnswerMode::RewardAfterClose:
        if (rewarded)
            events = {{"loadShow", 0}, {"willShow", 0.1}, {"playFinish", 1.1}, {"close", 1.4}, {"rewardFinish", 1.6}};
        else
            events = {{"loadShow", 0}, {"willShow", 0.1}, {"close", 0.8}};
        break;
    // Ok and Twice both take this order; the repeats for Twice are added in the loop below.
    default:
        if (rewarded)
            events = {{"loadShow", 0}, {"willShow", 0.1}, {"playFinish", 1.1}, {"rewardFinish", 1.1}, {"close", 1.4}};
        else
            events = {{"loadShow", 0}, {"willShow", 0.1}, {"close", 0.8}};
    }
    for (const auto& [type, after] : events) {
        // Event times count from the end of loading, and Answer adds the script's delay. With the
        // defaults, rewardFinish is due 0.4 + 1.1 + 0.3 = 1.8 seconds after the call. Twice
        // repeats each event 0.05 seconds after its first sending.
        const double loaded = script_.AdLoadOf(placement);
        Answer(id, type, loaded + after);
        if (mode == AnswerMode::Twice) Answer(id, type, loaded + after + 0.05);
    }
    // Set when the events are queued, and it stays set for the life of the service. Failed adverts
    // do not set it, and Never has already returned above. getFirstAdEcpm reports zero until then.
    adShown_ = adShown_ || (mode != AnswerMode::Fail && mode != AnswerMode::ShowFail);
}

// Throws for an unknown code, so callers look the code up first. The balance text drops the
// fraction: 12.75 coins give "12" there, while the coin field keeps 12.75.
std::string SdkDeviceService::CoinInfo(const std::string& sysCode) const {
    const CoinAccount& account = coins.at(sysCode);
    nlohmann::json info = {
        {"coin", account.coin},
        {"sysCode", sysCode},
        {"totalAdd", account.totalAdd},
        {"convertCoin", account.config.value("convertCoin", 0.0)},
        {"balance", std::to_string(static_cast<long long>(account.coin))},
    };
    return info.dump();
}

// The sign is +1 to add and -1 to take away. All checks come before the first change, so a refused
// request leaves the balance, the total and the request number as they were.
engine::Result<std::string> SdkDeviceService::ChangeScore(const std::string& sysCode, const std::string& backup,
                                                          const std::string& countText, double sign) {
    auto it = coins.find(sysCode);
    if (it == coins.end()) return engine::Fail("no coin system " + sysCode);
    auto count = engine::ParseDouble(countText);
    if (!count || *count < 0) return engine::Fail("not a coin count: " + countText);
    CoinAccount& account = it->second;
    const double before = account.coin;
    // Taking the exact balance is allowed and leaves zero; one coin more is refused.
    if (sign < 0 && *count > before) return engine::Fail("not enough coins");
    account.coin += sign * *count;
    if (sign > 0) account.totalAdd += *count;
    // Taking 20 from 50 gives optCoin 20, beforeCoin 50, actualCoin 30 and operateCoin -20.
    // totalAdd grows only with additions, so it is not lowered by spending.
    nlohmann::json answer = {
        {"optCoin", *count},
        {"userCoin", account.config},
        {"userCoinDetail",
         {{"backup", backup}, {"requestNo", "sim-" + std::to_string(++requestNo_)}, {"beforeCoin", before},
          {"actualCoin", account.coin}, {"operateCoin", sign * *count}}},
    };
    return answer.dump();
}

// Builds the method table from three nested helpers: method locks the service and records the
// call, callback adds a scripted answer to an id, and plain returns its value directly.
void SdkDeviceService::Register() {
    std::weak_ptr<SdkDeviceService> weak = Installed();
    // Every method runs on the service while it is installed; a replaced service's class is gone.
    auto method = [weak](std::string name, std::function<BridgeValue(SdkDeviceService&, const std::vector<BridgeArg>&)> body) {
        return std::pair{name, [weak, name, body](const std::vector<BridgeArg>& args) -> BridgeValue {
                             // The locked pointer keeps the service alive until the body returns,
                             // even if the slot is cleared during the call.
                             auto service = weak.lock();
                             if (!service) throw std::runtime_error("the device service is gone");
                             service->Called(name);
                             return body(*service, args);
                         }};
    };
    // idAt is the position of the callback id among the arguments, which differs between methods.
    // Nothing is returned to the caller; the result travels through the queue.
    auto callback = [&method](std::string name, std::size_t idAt, std::string failure,
                              std::function<std::string(SdkDeviceService&, const std::vector<BridgeArg>&)> success) {
        return method(name, [name, idAt, failure, success](SdkDeviceService& s, const std::vector<BridgeArg>& args) {
            const std::string& id = BridgeArgAt<std::string>(args, idAt);
            s.Scripted(name, id, failure, [&] { return success(s, args); });
            return BridgeValue{};
        });
    };
    // There is no callback to fail, drop or repeat, so Throw is the only mode that changes these
    // methods; with any other they run as usual.
    auto plain = [&method](std::string name, std::function<BridgeValue(SdkDeviceService&, const std::vector<BridgeArg>&)> body) {
        return method(name, [name, body](SdkDeviceService& s, const std::vector<BridgeArg>& args) {
            if (s.script_.ModeOf(name) == AnswerMode::Throw) ScriptedThrow(name);
            return body(s, args);
        });
    };
    auto text = [](const std::vector<BridgeArg>& args, std::size_t i) { return BridgeArgAt<std::string>(args, i); };

    std::vector<std::pair<std::string, engine::NativeClass::Method>> methods = {
        method("sdkInit",
               [text](SdkDeviceService& s, const std::vector<BridgeArg>& args) {
                   const std::string config = text(args, 0);
                   const std::string& id = BridgeArgAt<std::string>(args, 1);
                   const AnswerMode mode = s.script_.ModeOf("sdkInit");
                   // Scripted handles these four modes itself, so LoginAnswer is told Ok and Twice
                   // sends two complete logins. BadJson, NoHeader and Garbage pass through
                   // unchanged, because only LoginAnswer can shape them.
                   const AnswerMode kind = mode == AnswerMode::Twice || mode == AnswerMode::Fail ||
                                                   mode == AnswerMode::Never || mode == AnswerMode::Throw
                                               ? AnswerMode::Ok
                                               : mode;
                   s.Scripted("sdkInit", id, "0", [&] { return s.LoginAnswer(config, kind); });
                   return BridgeValue{};
               }),
        callback("loginAgain", 0, "0",
                 [](SdkDeviceService& s, const std::vector<BridgeArg>&) {
                     // Without an earlier login an empty object is used, since an empty text would
                     // be refused. The cut below turns "1|login|header" into "1|login"; a refused
                     // "0" has no bar and stays whole.
                     const std::string answer = s.LoginAnswer(s.lastLoginConfig.empty() ? "{}" : s.lastLoginConfig, AnswerMode::Ok);
                     // A second login hands over no header: only the first one does.
                     return answer.substr(0, answer.rfind('|'));
                 }),
        method("playAd",
               [text](SdkDeviceService& s, const std::vector<BridgeArg>& args) {
                   BridgeArgAt<engine::NativeObject>(args, 0);
                   s.PlayAd(text(args, 1), text(args, 2), BridgeArgAt<std::string>(args, 4));
                   return BridgeValue{};
               }),
        callback("getCoinConfigList", 0, "0",
                 [](SdkDeviceService& s, const std::vector<BridgeArg>&) {
                     nlohmann::json list = nlohmann::json::array();
                     for (const auto& [code, account] : s.coins) list.push_back(account.config);
                     return "1|" + list.dump();
                 }),
        method("getUserCoinInfo",
               [text](SdkDeviceService& s, const std::vector<BridgeArg>& args) {
                   const std::string sysCode = text(args, 0);
                   // An unknown code is answered "0" even when the script says ok. This test also
                   // keeps CoinInfo from throwing.
                   const bool known = s.coins.contains(sysCode);
                   s.Scripted("getUserCoinInfo", BridgeArgAt<std::string>(args, 1), "0",
                              [&] { return known ? "1|" + s.CoinInfo(sysCode) : std::string("0"); });
                   return BridgeValue{};
               }),
        method("getUserCoinInfoSysCode",
               [text](SdkDeviceService& s, const std::vector<BridgeArg>& args) {
                   const std::string sysCode = text(args, 0);
                   text(args, 1);
                   const bool known = s.coins.contains(sysCode);
                   s.Scripted("getUserCoinInfoSysCode", BridgeArgAt<std::string>(args, 2), "0",
                              [&] { return known ? "1|" + s.CoinInfo(sysCode) : std::string("0"); });
                   return BridgeValue{};
               }),
        method("generateCoinSysCode",
               [text](SdkDeviceService& s, const std::vector<BridgeArg>& args) {
                   const std::string sysCode = text(args, 0);
                   auto it = s.coins.find(sysCode);
                   // The iterator may be captured by reference, as Scripted runs the function
                   // before it returns; only the finished text waits in the queue.
                   s.Scripted("generateCoinSysCode", BridgeArgAt<std::string>(args, 1), "0", [&] {
                       return it != s.coins.end() ? "1|" + it->second.config.dump() : std::string("0");
                   });
                   return BridgeValue{};
               }),
        method("addUserScore",
               [text](SdkDeviceService& s, const std::vector<BridgeArg>& args) {
                   auto id = BridgeArgAt<std::string>(args, 4);
                   const AnswerMode mode = s.script_.ModeOf("addUserScore");
                   if (mode == AnswerMode::Throw) ScriptedThrow("addUserScore");
                   // The score moves once, however often the answer is repeated.
                   auto changed = mode == AnswerMode::Ok || mode == AnswerMode::Twice
                                      ? s.ChangeScore(text(args, 0), text(args, 2), text(args, 3), +1)
                                      : engine::Result<std::string>(engine::Fail("scripted"));
                   s.Scripted("addUserScore", id, "0", [&] { return changed ? "1|" + *changed : std::string("0"); });
                   return BridgeValue{};
               }),
        method("subUserScore",
               [text](SdkDeviceService& s, const std::vector<BridgeArg>& args) {
                   auto id = BridgeArgAt<std::string>(args, 4);
                   const AnswerMode mode = s.script_.ModeOf("subUserScore");
                   if (mode == AnswerMode::Throw) ScriptedThrow("subUserScore");
                   // Follows addUserScore with the sign reversed. A request for more coins than
                   // there are is answered "0" although the mode is ok.
                   auto changed = mode == AnswerMode::Ok || mode == AnswerMode::Twice
                                      ? s.ChangeScore(text(args, 0), text(args, 2), text(args, 3), -1)
                                      : engine::Result<std::string>(engine::Fail("scripted"));
                   s.Scripted("subUserScore", id, "0", [&] { return changed ? "1|" + *changed : std::string("0"); });
                   return BridgeValue{};
               }),
        callback("reportEvent", 2, "0",
                 [text](SdkDeviceService& s, const std::vector<BridgeArg>& args) {
                     // The record is made as part of the success answer, so a report scripted to
                     // fail or stay unanswered leaves no entry.
                     s.reports.push_back({text(args, 0), ParsedOrDiscarded(text(args, 1))});
                     return std::string("1");
                 }),
        plain("reportAFEvent",
              [text](SdkDeviceService& s, const std::vector<BridgeArg>& args) {
                  BridgeArgAt<engine::NativeObject>(args, 0);
                  s.afReports.push_back({text(args, 1), ParsedOrDiscarded(text(args, 2))});
                  return BridgeValue{};
              }),
        callback("reportUserProfile", 1, "0",
                 [text](SdkDeviceService& s, const std::vector<BridgeArg>& args) {
                     s.profileReports.push_back({"user_profile", ParsedOrDiscarded(text(args, 0))});
                     return std::string("1");
                 }),
        callback("openWithdraw", 2, "0", [](SdkDeviceService&, const std::vector<BridgeArg>&) { return std::string("1"); }),
        callback("getLanguagesAndCountry", 0, "",
                 [](SdkDeviceService& s, const std::vector<BridgeArg>&) {
                     // Without a language in the profile, "en" is used: the country "PH" alone
                     // gives "en-PH". The failure answer of this method is an empty payload, not
                     // "0".
                     const std::string language = Text(s.profile_, "language");
                     return (language.empty() ? std::string("en") : language) + "-" + Text(s.profile_, "countryCode");
                 }),
        callback("share", 2, "0",
                 [text](SdkDeviceService& s, const std::vector<BridgeArg>& args) {
                     s.shares.push_back(text(args, 1));
                     return std::string("1");
                 }),
        callback("openGame", 4, "0",
                 [text](SdkDeviceService& s, const std::vector<BridgeArg>& args) {
                     // The link is only recorded for inspection; no game is started.
                     s.openedLinks.push_back(text(args, 3));
                     return std::string("1");
                 }),
        plain("copyToClipBoard",
              [text](SdkDeviceService& s, const std::vector<BridgeArg>& args) {
                  s.clipboard.push_back(text(args, 1));
                  return BridgeValue{};
              }),
        plain("showMediationDebugger", [](SdkDeviceService&, const std::vector<BridgeArg>&) { return BridgeValue{}; }),
        plain("initApplovinMax", [](SdkDeviceService&, const std::vector<BridgeArg>&) { return BridgeValue{}; }),
        plain("getVersionCode",
              [](SdkDeviceService& s, const std::vector<BridgeArg>&) {
                  return BridgeValue{static_cast<std::int32_t>(s.profile_.value("versionCode", 1))};
              }),
        plain("composeEmail",
              [text](SdkDeviceService& s, const std::vector<BridgeArg>& args) {
                  s.emails.push_back(text(args, 1));
                  s.mails.push_back({text(args, 1), text(args, 2), text(args, 3)});
                  return BridgeValue{};
              }),
        plain("getAdId", [](SdkDeviceService& s, const std::vector<BridgeArg>&) { return BridgeValue{Text(s.profile_, "adId")}; }),
        plain("getLazadaMacro",
              [text](SdkDeviceService&, const std::vector<BridgeArg>& args) {
                  return BridgeValue{"&rta_token=" + text(args, 1) + "&rta_event_id=" + text(args, 2)};
              }),
        plain("openLazada",
              [text](SdkDeviceService& s, const std::vector<BridgeArg>& args) {
                  s.openedLinks.push_back(text(args, 2));
                  return BridgeValue{};
              }),
        plain("initOKSpin",
              [](SdkDeviceService& s, const std::vector<BridgeArg>& args) {
                  // Each placement reports itself loaded a moment later, as the network does, and is
                  // ready only from then on; a placement the script keeps unloaded never is.
                  for (const auto& placement : BridgeArgAt<std::vector<std::string>>(args, 2)) {
                      if (!s.script_.OkSpinLoads(placement)) continue;
                      s.EnsureHook();
                      // Queued directly, not through Answer: the message is the bare placement
                      // without an id, and it is due after one second whatever the script's delay.
                      // That is why the hook has to be ensured here.
                      s.pending_.push_back({engine::Time::RealtimeAsDouble() + 1.0, sdk::SDKGaming::OkSpinReadyMethod, placement});
                  }
                  return BridgeValue{};
              }),
        plain("isOKSpinReady",
              [text](SdkDeviceService& s, const std::vector<BridgeArg>& args) {
                  // Reads the list that Deliver fills, so a placement is not ready between
                  // initOKSpin and the delivery of its message.
                  return BridgeValue{std::find(s.spinPlacements_.begin(), s.spinPlacements_.end(), text(args, 0)) !=
                                     s.spinPlacements_.end()};
              }),
        plain("openOKSpin",
              [text](SdkDeviceService& s, const std::vector<BridgeArg>& args) {
                  s.openedLinks.push_back("okspin:" + text(args, 0));
                  return BridgeValue{};
              }),
        plain("showBanner", [](SdkDeviceService& s, const std::vector<BridgeArg>&) { s.bannerShown = true; return BridgeValue{}; }),
        plain("hideBanner", [](SdkDeviceService& s, const std::vector<BridgeArg>&) { s.bannerShown = false; return BridgeValue{}; }),
        plain("isInstalled",
              [text](SdkDeviceService& s, const std::vector<BridgeArg>& args) {
                  const std::string package = text(args, 1);
                  bool installed = false;
                  // The package name must match exactly. Entries that are not texts are passed
                  // over, and a profile without the list reports nothing as installed.
                  for (const auto& p : s.profile_.value("installedPackages", nlohmann::json::array()))
                      installed = installed || (p.is_string() && p.get<std::string>() == package);
                  return BridgeValue{installed};
              }),
        plain("getFirstAdEcpm",
              [](SdkDeviceService& s, const std::vector<BridgeArg>&) {
                  return BridgeValue{s.adShown_ ? static_cast<float>(s.profile_.value("firstAdEcpm", 0.0)) : 0.0f};
              }),
    };

    engine::NativeClass service;
    for (auto& [name, body] : methods) service.AddMethod(name, std::move(body));
    engine::NativeBridge::RegisterClass(sdk::PlatformUtilAndroid::ServiceClassName, std::move(service));

    engine::NativeClass activity;
    // The activity is just a named handle: playAd and reportAFEvent read a native object as their
    // first argument and use nothing of it.
    activity.AddField("currentActivity", [] { return BridgeValue{engine::NativeObject("sim-player-activity")}; });
    engine::NativeBridge::RegisterClass(sdk::PlatformUtilAndroid::ActivityClassName, std::move(activity));
}

} // namespace sim
