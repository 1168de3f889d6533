#pragma once
#include "sdk/pages/withdraw/JQWithdrawInfo.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace sdk {

// The requests every payout page shares: the withdraw list, the bound payout accounts, binding an
// account, the withdrawal itself (the "apply") and the withdrawal records. Each runs as a stepwise
// task on the SDK host object, so it outlives the page that started it, and ends in at most one
// call of its actions. What is paid is the server's decision: the client only names the payout.
class JQWithdrawUtils {
public:
    using TextAction = std::function<void(const std::string&)>;

    // The last withdraw list answer.
    static inline std::vector<RZData_WithdrawInfo> withdrawList;

    static void GetWithDrawList(std::function<void(const std::vector<RZData_WithdrawInfo>&)> success, TextAction fail);
    // The bound payout accounts. A refusal or a transport failure shows its toast (the player is
    // not left waiting for a page that never opens) and calls no action.
    static void GetAccountInfo(std::function<void(const std::vector<JQAccountInfo>&)> success);
    // Binds the account; finish gets the wallet type that was sent. The caller has shown the
    // loading page: a success leaves it up for the apply, a failure hides it.
    static void BindAccount(const JQAccountInfo& accountInfo, TextAction finish, std::function<void()> bindLimit);
    static void BindAccount(const std::vector<std::pair<std::string, std::string>>& exts, const std::string& withdrawType,
                            TextAction finish, std::function<void()> bindLimit);
    // Binds the player's e-mail on the account service; on success the login keeps it. A failure
    // hides the loading page and shows its toast (EmailFail for a refusal, NetworkError for the
    // transport) before `failed` runs.
    static void BindEmail(const std::string& email, std::function<void()> bound, std::function<void()> failed);
    // The apply, one second after the call; finish(true) only when the server accepted the payout.
    // While an apply of the same payout (kind and id) runs, another is ignored: it only hides the
    // loading page its caller showed.
    static void Withdraw(std::shared_ptr<JQWithdrawInfo> info, std::function<void(bool)> finish);
    static bool IsApplying(const JQWithdrawInfo& info);

    // The records of one kind (with the loading page) or of several kinds in one answer.
    static void GetWithdrawRecord(JQWithdrawType sysCode, std::function<void(const JQInvitationAdWithdrawRecord&)> finish,
                                  std::function<void()> fail);
    static void GetWithdrawRecords(const std::vector<JQWithdrawType>& sysCodes,
                                   std::function<void(const JQInvitationAdWithdrawRecord&)> finish,
                                   std::function<void()> fail, bool isShowLoading);

    // The report properties every withdrawal report carries.
    static std::vector<std::pair<std::string, std::string>> ReportProperties(const JQWithdrawInfo& info);
    static void Report(const std::string& eventName, const JQWithdrawInfo& info);

    // The server's text for a failed deduction of points, which an apply's failure may carry.
    static constexpr const char* DeductionFailedText = "扣减积分失败";

    static void ResetForTests();

private:
    static inline std::set<std::pair<int, int>> applying_;
};

} // namespace sdk
