#pragma once
#include "engine/core/Result.h"
#include "sim/DeviceScript.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sim {

// The stand-in for the SDK's device service: the class of static methods that the device bridge
// calls by name, registered with the engine's native bridge under the bridge's class name (and the
// player activity class beside it). It logs in from the login profile (assets "sim/LoginProfile"),
// plays adverts with their callback types in a phone's order, records reports, keeps coin accounts,
// and answers through the native callback message on the main thread, a frame or more after the
// call. Every operation follows the device script: succeed, fail, answer twice, never, or throw.
// Main thread only.
class SdkDeviceService {
public:
    struct Report {
        std::string name;
        nlohmann::json values;
    };
    struct CoinAccount {
        nlohmann::json config;  // the coin type as the service lists it
        double coin = 0;
        double totalAdd = 0;
    };

    // Builds the service from the login profile and the script, registers it and returns it; the
    // country (when not empty, else the script's) replaces the profile's.
    static engine::Result<std::shared_ptr<SdkDeviceService>> Install(DeviceScript script, std::string country = {});
    // The installed service, or null.
    static SdkDeviceService* Current();
    // Forgets the installed service (a fresh start between tests).
    static void ResetForTests();

    // What the module asked of the device, for tests and the program's log.
    std::vector<std::string> calls;                 // method names in call order
    std::vector<Report> reports, afReports, profileReports;
    std::vector<std::string> adEventsSent;          // callback-type names in the order sent
    std::map<std::string, CoinAccount> coins;       // by system code
    std::vector<std::string> shares, clipboard, emails, openedLinks;
    // Every mail handed to the composer, whole; nothing is ever sent.
    struct Mail {
        std::string to, title, text;
    };
    std::vector<Mail> mails;
    bool bannerShown = false;
    std::string lastLoginConfig;                    // the login configuration the last login sent
    std::string accessToken;                        // the token of this run's logins

    const DeviceScript& Script() const { return script_; }
    // The login profile the next logins answer from (tests change a member or two).
    nlohmann::json& Profile() { return profile_; }
    std::size_t PendingAnswers() const { return pending_.size(); }

private:
    struct Pending {
        double due;
        std::string method;  // the SDK host object's method the message goes to
        std::string message;
    };

    void Register();
    void EnsureHook();
    void Deliver();
    // Queues `payload` for callback `id`, `after` seconds past the scripted delay.
    void Answer(const std::string& id, const std::string& payload, double after = 0);
    // Applies the script to a callback operation: throws, drops, fails, or answers once or twice.
    // Returns false when the operation must not answer on its own (never, fail, twice handled here).
    bool Scripted(const std::string& method, const std::string& id, const std::string& failure,
                  const std::function<std::string()>& success);
    void Called(const std::string& method);

    std::string LoginAnswer(const std::string& configJson, AnswerMode mode);
    void PlayAd(const std::string& placement, const std::string& adType, const std::string& id);
    std::string CoinInfo(const std::string& sysCode) const;
    engine::Result<std::string> ChangeScore(const std::string& sysCode, const std::string& backup,
                                            const std::string& countText, double sign);

    DeviceScript script_;
    nlohmann::json profile_;
    std::vector<Pending> pending_;
    std::vector<std::string> spinPlacements_;
    std::uint64_t hookGeneration_ = 0;
    int requestNo_ = 0;
    bool adShown_ = false;
};

} // namespace sim
