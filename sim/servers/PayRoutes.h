#pragma once
#include <nlohmann/json.hpp>

#include <string>

namespace sim {

// The routes of the withdrawal road: the game service's withdraw list and apply, the pay service's
// payout accounts, bind, records and credit card, the account service's e-mail binding, and the
// game service's new-user envelope. All signed; the apply is a payout and takes only a freshly
// signed header.
//
// The server decides what is paid. Each kind of payout (its businessCode) has payouts by id, each
// with the most it may pay and a status (1 open, 2 taken). An apply is refused, and nothing paid,
// when its payout is unknown or not open (106), already taken (105), names more than the payout
// allows (103), would pass the account's total (104), or goes to a wallet that is not bound or an
// e-mail the account has none of (107). An accepted apply takes the payout, adds a record under
// review and, for the card, raises the card's balance (a first card payout issues the card).
//
// Account values a test (or the program) sets; unset ones take the defaults below:
//   "withdraw_payouts"      {businessCode: [{"id", "amount", "status"}]} (DefaultPayouts())
//   "withdraw_list"         the withdraw list's data as it is (default: from the payouts)
//   "withdraw_accounts"     the bound accounts [{"withdrawType", "exts": {"payeeAccount", "payeeName"}}]
//   "withdraw_bind_limit"   binds the account may make (default 3); beyond it a bind gets 101
//   "withdraw_total_limit"  the most all payouts may add up to (default 1000)
//   "withdraw_apply_code"   every apply is refused with this code (nothing paid)
//   "withdraw_bind_code"    every bind is refused with this code (nothing bound)
//   "withdraw_accounts_code", "withdraw_records_code", "credit_card_code", "bind_email_code",
//   "new_user_envelope_code"   the same for those routes
//   "withdraw_records"      the records, newest first (filled by applies)
//   "credit_card"           the card {"amount", "cardNumber", "cvc", "expiry", "ppCardId"}; none until
//                           the first card payout
//   "email"                 the bound e-mail address
//   "new_user_envelope"     the envelope (DefaultNewUserEnvelope())
//   "currency", "symbol"    of the records (default: the account's country's, else US dollars)
class PayRoutes {
public:
    static constexpr const char* WithdrawListPath = "/overseas_game_service/api/game/withdraw/list";
    static constexpr const char* ApplyPath = "/overseas_game_service/api/game/withdraw/apply";
    static constexpr const char* AccountsPath = "/overseas_pay_service/api/withdraw_account";
    static constexpr const char* BindPath = "/overseas_pay_service/api/withdraw_account/bind";
    static constexpr const char* RecordsPath = "/overseas_pay_service/api/pointsWithdraw/withdrawRecord";
    static constexpr const char* CreditCardPath = "/overseas_pay_service/api/withdraw_account/creditCardInfo";
    static constexpr const char* BindEmailPath = "/overseas_account_service/api/account/bindEmail";
    static constexpr const char* NewUserEnvelopePath = "/overseas_game_service/api/new_user_envelope";

    static constexpr int BadRequestCode = 400;
    static constexpr int BindLimitCode = 101;
    static constexpr int BindRefusedCode = 102;
    static constexpr int AmountLimitCode = 103;
    static constexpr int TotalLimitCode = 104;
    static constexpr int TakenCode = 105;
    static constexpr int NoPayoutCode = 106;
    static constexpr int NotBoundCode = 107;
    static constexpr int NoCardCode = 1;

    // One payout of 50.00 open for each kind (the envelope's 1.00), and three invitation steps of
    // which the first is open.
    static nlohmann::json DefaultPayouts();
    static nlohmann::json DefaultNewUserEnvelope();
};

} // namespace sim
