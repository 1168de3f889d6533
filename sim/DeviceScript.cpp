/*
 * Turns a line-based text into a DeviceScript, which settles how the simulated device, its adverts
 * and the host app answer calls. Load reads a file and passes it to Parse, which checks the lines
 * against the tables above it and stops at the first bad one with an error, so a caller gets a
 * whole script or none. Afterwards ModeOf and AdModeOf answer from the most specific entry to the
 * most general, with Ok when no line applies. A later line overrides an earlier one for the same
 * key.
 */
#include "sim/DeviceScript.h"

#include "engine/text/Parse.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

namespace sim {
namespace {

// Maps a method name to its operation word. Methods may share a word, so a single "coin fail"
// covers every method listed with "coin".
const std::map<std::string, std::string>& Operations() {
    static const std::map<std::string, std::string> methods = {
        {"sdkInit", "login"},          {"loginAgain", "login-again"},      {"getCoinConfigList", "coin"},
        {"getUserCoinInfo", "coin"},   {"getUserCoinInfoSysCode", "coin"}, {"generateCoinSysCode", "coin"},
        {"addUserScore", "coin"},      {"subUserScore", "coin"},           {"reportEvent", "report"},
        {"reportUserProfile", "report"}, {"playAd", "ad"},                 {"openWithdraw", "withdraw"},
        {"getLanguagesAndCountry", "language"}, {"share", "invite"},       {"openGame", "open-game"},
    };
    return methods;
}

// Device methods that answer through a callback, and those that only return.
const std::set<std::string>& PlainMethods() {
    static const std::set<std::string> methods = {
        "copyToClipBoard", "reportAFEvent", "showMediationDebugger", "initApplovinMax", "getVersionCode",
        "composeEmail",    "getAdId",       "getLazadaMacro",        "openLazada",      "initOKSpin",
        "isOKSpinReady",   "openOKSpin",    "showBanner",            "hideBanner",      "isInstalled",
        "getFirstAdEcpm",
    };
    return methods;
}

// Host methods have a table of their own, as they are set by "host" lines and can only throw or
// work. An unlisted name is an error, so a typo doesn't pass as a setting without effect.
const std::set<std::string>& HostMethods() {
    static const std::set<std::string> methods = {
        "backToApp",      "setDiamond",   "setBonus",           "getDiamond",         "getBonus",
        "getCustomCoin",  "setCustomCoin", "getCustomCoinShowRate", "getGameIndex",   "sdkGameLevel",
        "getCurrentTimeStamp", "openPointsMallView", "openInviteView", "openBonusView",
    };
    return methods;
}

std::optional<AnswerMode> ModeNamed(const std::string& word) {
    static const std::map<std::string, AnswerMode> modes = {
        {"ok", AnswerMode::Ok},           {"fail", AnswerMode::Fail},         {"twice", AnswerMode::Twice},
        {"never", AnswerMode::Never},     {"throw", AnswerMode::Throw},       {"bad-json", AnswerMode::BadJson},
        {"no-header", AnswerMode::NoHeader}, {"garbage", AnswerMode::Garbage}, {"closed", AnswerMode::Closed},
        {"show-fail", AnswerMode::ShowFail}, {"click", AnswerMode::Click},
        {"reward-after-close", AnswerMode::RewardAfterClose},
    };
    auto it = modes.find(word);
    if (it == modes.end()) return std::nullopt;
    return it->second;
}

// Keeps a script from asking for an answer that a call can't give: failing, answering twice or
// never needs a callback, the malformed answers belong to login, and closing or clicking to
// adverts. Both the method and the operation word are tested because a script line may use either.
// With no default label, a compiler can warn when a new mode is left out.
bool ModeFits(const std::string& operation, AnswerMode mode) {
    switch (mode) {
    case AnswerMode::Ok: case AnswerMode::Throw: return true;
    case AnswerMode::Fail: case AnswerMode::Twice: case AnswerMode::Never: return !PlainMethods().contains(operation);
    case AnswerMode::BadJson: case AnswerMode::NoHeader: case AnswerMode::Garbage:
        return operation == "login" || operation == "sdkInit";
    case AnswerMode::Closed: case AnswerMode::ShowFail: case AnswerMode::Click: case AnswerMode::RewardAfterClose:
        return operation == "ad" || operation == "playAd";
    }
    return false;
}

bool KnownOperation(const std::string& word) {
    if (Operations().contains(word) || PlainMethods().contains(word)) return true;
    // The table is keyed by method, so operation words such as "coin" are found by walking its
    // values.
    for (const auto& [method, operation] : Operations())
        if (operation == word) return true;
    return false;
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

}  // namespace

// A method without an entry is its own operation: "getAdId" comes back unchanged, while "share"
// gives "invite".
std::string DeviceScript::OperationOf(const std::string& method) {
    auto it = Operations().find(method);
    return it == Operations().end() ? method : it->second;
}

// "ad CashRainProp closed" decides for that placement alone; the others fall back to a "playAd"
// line, then an "ad" line, then Ok.
AnswerMode DeviceScript::AdModeOf(const std::string& placement) const {
    if (auto it = adPlacements.find(placement); it != adPlacements.end()) return it->second;
    return ModeOf("playAd");
}

AnswerMode DeviceScript::ModeOf(const std::string& method) const {
    // The exact method wins over its operation. With "coin fail" and "addUserScore ok",
    // addUserScore answers Ok, while subUserScore has no entry of its own and gets Fail through
    // "coin".
    if (auto it = device.find(method); it != device.end()) return it->second;
    if (auto it = device.find(OperationOf(method)); it != device.end()) return it->second;
    return AnswerMode::Ok;
}

engine::Result<DeviceScript> DeviceScript::Parse(std::string_view text) {
    DeviceScript script;
    std::istringstream in{std::string(text)};
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Blank and comment lines count too, so the number in an error matches the one an editor
        // shows.
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        const auto words = Words(line);
        if (words.empty()) continue;
        auto bad = [&](const std::string& why) {
            return engine::Fail("device script line " + std::to_string(number) + ": " + why + " (\"" + line + "\")");
        };
        const std::string& head = words[0];
        // Only the three-word form names a placement; "ad closed" goes on to the last branch and
        // applies to placements without a line of their own.
        if ((head == "ad" || head == "playAd") && words.size() == 3) {
            // One placement's adverts answer their own way: "ad CashRainProp closed".
            auto mode = ModeNamed(words[2]);
            if (!mode) return bad("no answer mode '" + words[2] + "'");
            if (!ModeFits("ad", *mode)) return bad("'" + words[2] + "' does not apply to ad");
            script.adPlacements[words[1]] = *mode;
            continue;
        }
        if (head == "ad-load" && words.size() == 3) {
            auto seconds = engine::ParseDouble(words[2]);
            if (!seconds || !(*seconds >= 0 && *seconds <= 3600)) return bad("ad-load needs seconds from 0 to 3600");
            script.adLoadByPlacement[words[1]] = *seconds;
            continue;
        }
        if (head == "okspin") {
            // "okspin not-loaded" (every placement) or "okspin <placement> not-loaded|ok".
            if (words.size() < 2 || words.size() > 3 || (words.back() != "not-loaded" && words.back() != "ok"))
                return bad("expected: okspin [placement] not-loaded|ok");
            const std::string placement = words.size() == 3 ? words[1] : "*";
            // Loaded is the default, so only not-loaded is stored, and an ok line takes back an
            // earlier entry for the same placement.
            if (words.back() == "not-loaded") script.okSpinNotLoaded.insert(placement);
            else script.okSpinNotLoaded.erase(placement);
            continue;
        }
        if (head == "host") {
            if (words.size() != 3 || (words[2] != "throw" && words[2] != "ok")) return bad("expected: host <method> throw|ok");
            if (!HostMethods().contains(words[1])) return bad("no host-app method '" + words[1] + "'");
            if (words[2] == "throw") script.hostThrows.insert(words[1]);
            else script.hostThrows.erase(words[1]);
            continue;
        }
        // What is left is a name with one value. The three-word forms have to be handled above, or
        // this test would refuse them.
        if (words.size() != 2) return bad("expected two words");
        const std::string& value = words[1];
        if (head == "game-index") {
            auto index = engine::ParseInt(value);
            if (!index) return bad("game-index needs a whole number");
            script.gameIndex = *index;
        } else if (head == "country") {
            if (value.size() != 2) return bad("country needs a two-letter code");
            script.country = value;
        } else if (head == "delay") {
            auto seconds = engine::ParseDouble(value);
            // Written as a negated range so that nan, which compares false with everything, fails it too.
            if (!seconds || !(*seconds >= 0 && *seconds <= 3600)) return bad("delay needs seconds from 0 to 3600");
            script.answerDelay = *seconds;
        } else if (head == "ad-load") {
            auto seconds = engine::ParseDouble(value);
            if (!seconds || !(*seconds >= 0 && *seconds <= 3600)) return bad("ad-load needs seconds from 0 to 3600");
            script.adLoadSeconds = *seconds;
        } else if (head == "money-rain") {
            // The cash rain's event on the stand-in servers, set when the stand-ins are installed.
            static const char* const states[] = {"open", "closed", "later", "long", "no-plays"};
            if (std::find(std::begin(states), std::end(states), value) == std::end(states))
                return bad("money-rain needs open, closed, later, long or no-plays");
            script.moneyRain = value;
        } else if (head == "server-skew") {
            auto seconds = engine::ParseDouble(value);
            // Unlike a delay, a skew may be negative; the limit is 366 days of 86400 seconds, or
            // 31,622,400 either way.
            if (!seconds || !(*seconds >= -86400 * 366 && *seconds <= 86400 * 366))
                return bad("server-skew needs seconds within a year either way");
            script.serverSkewSeconds = *seconds;
        } else if (head == "diamond" || head == "bonus" || head == "custom-coin" || head == "show-rate") {
            auto amount = engine::ParseDouble(value);
            // Negative amounts pass, infinity and nan don't. The chained choice below yields the
            // field itself rather than a copy, which needs the four fields to be of one type.
            if (!amount || !std::isfinite(*amount)) return bad(head + " needs a finite number");
            (head == "diamond" ? script.diamond : head == "bonus" ? script.bonus
                                : head == "custom-coin" ? script.customCoin : script.showRate) = *amount;
        } else {
            // Any other word must be a method or an operation. "copyToClipBoard never" has a known
            // name and a known mode, and is refused only by ModeFits because that method has no
            // callback.
            if (!KnownOperation(head)) return bad("no device operation '" + head + "'");
            auto mode = ModeNamed(value);
            if (!mode) return bad("no answer mode '" + value + "'");
            if (!ModeFits(head, *mode)) return bad("'" + value + "' does not apply to " + head);
            script.device[head] = *mode;
        }
    }
    // A text that is empty or holds only comments ends here too, with the defaults.
    return script;
}

engine::Result<DeviceScript> DeviceScript::Load(const std::filesystem::path& file) {
    // Binary mode leaves Windows line ends as they are; Words then drops the "\r" as white space.
    std::ifstream in(file, std::ios::binary);
    if (!in) return engine::Fail("cannot read the device script " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str());
}

} // namespace sim
