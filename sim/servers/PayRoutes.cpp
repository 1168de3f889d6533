/*
 * Plays the withdrawal side of the game service: payouts, bound payout accounts, the payout
 * itself, its records, the virtual card and the new-user envelope. Bind and BindEmail leave in the
 * account what Apply later asks for through IsBound, so for most withdraw types a binding has to
 * come first. Apply marks the payout as withdrawn, raises the paid total and adds a record, and
 * for a card withdrawal tops up the card; Records and CreditCard then read these back. The
 * handlers look for a forced refusal before anything else, and those that read a body check it
 * before they touch the account.
 */
#include "sim/servers/PayRoutes.h"

#include "engine/core/Clock.h"
#include "sdk/core/JQSDK.h"
#include "sim/servers/RequestSignature.h"
#include "sim/servers/Route.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>
#include <sstream>

namespace sim {
namespace {

using Json = nlohmann::json;

// DefaultPayouts gives each of these business codes a payout list. Under the default table, Apply
// answers any other code with NoPayoutCode.
constexpr const char* kinds[] = {"invitation", "daily_task", "new_user_envelope", "ad_rebate", "bonus_pool",
                                 "newcomer_task", "daily_bonus", "old_invited", "new_lucky_wheel", "coin_wall",
                                 "custom_withdraw"};

// A missing name and a value that is no object both give null, so calls can be nested without
// checks between them. The result is a copy: a change to it reaches the account only when it is
// written back.
Json Member(const Json& object, const std::string& name) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(name);
    return it == object.end() ? Json() : *it;
}

// A stored null counts as unset. The type of a stored value is not checked here, so a caller that
// needs a number or an array must look for itself.
Json ValueOr(const Json& values, const char* key, Json fallback) {
    Json value = Member(values, key);
    return value.is_null() ? fallback : value;
}

std::optional<int> ForcedCode(const Json& values, const char* key) {
    Json code = Member(values, key);
    if (code.is_number_integer()) return code.get<int>();
    return std::nullopt;
}

// A refusal a test asked for, answered before anything is read or changed.
std::optional<ServerReply> Forced(Account& account, const char* key) {
    auto code = account.With([key](Account::Data& data) { return ForcedCode(data.values, key); });
    if (!code) return std::nullopt;
    return ServerReply::Envelope(*code, std::string("refused (") + key + ")");
}

// An empty body counts as an empty object, so its missing members are judged by the handler's own
// checks. Nullopt means the body did not parse or is not an object.
std::optional<Json> Body(const ServerRequest& request) {
    if (request.body.empty()) return Json::object();
    auto body = request.JsonBody();
    if (!body || !body->is_object()) return std::nullopt;
    return *body;
}

// A value that is not a string reads as empty, so a number sent as payeeAccount is refused just
// like a missing one.
std::string Text(const Json& value) { return value.is_string() ? value.get<std::string>() : std::string(); }

// Two decimals, as in 12.5 to "12.50". Records and the card keep their amounts as this text, and
// it is turned back with std::stod when they are added up.
std::string Money(double amount) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", amount);
    return text;
}

bool LooksLikeEmail(const std::string& text) {
    const auto at = text.find('@');
    return text.size() <= 254 && at != std::string::npos && at > 0 && text.find('.', at) != std::string::npos &&
           text.back() != '.';
}

// The currency of the account's country, US dollars when the table has none.
std::pair<std::string, std::string> Currency(const Account::Data& data) {
    std::string country = data.countryCode;
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char may hold.
    for (char& c : country) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::string currency = "USD", symbol = "$";
    if (const auto* found = sdk::JQSDK::Currencys.Find(country)) {
        currency = found->currency;
        symbol = found->symbol;
    }
    // The account's own "currency" and "symbol" win over the table, each on its own, so a test
    // that sets one should mostly set both.
    return {Text(ValueOr(data.values, "currency", currency)), Text(ValueOr(data.values, "symbol", symbol))};
}

ServerReply WithdrawList(const ServerRequest&, Account& account) {
    if (auto forced = Forced(account, "withdraw_list_code")) return *forced;
    return account.With([](Account::Data& data) {
        // A list set by a test is answered as it stands, and the payout table is then not looked
        // at. Apply never reads this list, so it does not change what can be withdrawn.
        Json list = Member(data.values, "withdraw_list");
        if (!list.is_null()) return ServerReply::Ok(list);
        Json answer = Json::array();
        for (const auto& [code, payouts] : ValueOr(data.values, "withdraw_payouts", PayRoutes::DefaultPayouts()).items()) {
            Json amounts = Json::array();
            for (const auto& payout : payouts)
                amounts.push_back({{"amount", ValueOr(payout, "amount", 0.0)}, {"id", ValueOr(payout, "id", 0)},
                                   {"status", ValueOr(payout, "status", 0)}});
            answer.push_back({{"businessCode", code}, {"amounts", amounts}});
        }
        return ServerReply::Ok(answer);
    });
}

ServerReply Accounts(const ServerRequest&, Account& account) {
    if (auto forced = Forced(account, "withdraw_accounts_code")) return *forced;
    return ServerReply::Ok(account.With([](Account::Data& data) {
        return ValueOr(data.values, "withdraw_accounts", Json::array());
    }));
}

// Keeps one account per withdraw type: a second bind of the same type overwrites the first. Only
// the type and the payee account are required; the payee name may be empty.
ServerReply Bind(const ServerRequest& request, Account& account) {
    if (auto forced = Forced(account, "withdraw_bind_code")) return *forced;
    auto body = Body(request);
    if (!body) return ServerReply::Envelope(PayRoutes::BadRequestCode, "the body is not a JSON object");
    const std::string type = Text(Member(*body, "withdrawType"));
    const Json exts = Member(*body, "exts");
    const std::string payee = Text(Member(exts, "payeeAccount"));
    const std::string name = Text(Member(exts, "payeeName"));
    if (type.empty() || payee.empty() || payee.size() > 254 || name.size() > 254)
        return ServerReply::Envelope(PayRoutes::BindRefusedCode, "withdrawType and exts.payeeAccount are required");
    return account.With([&](Account::Data& data) {
        // With the default limit of 3, the fourth bind is refused. A limit that is not an integer
        // refuses every bind.
        const Json limit = ValueOr(data.values, "withdraw_bind_limit", 3);
        const int binds = ValueOr(data.values, "withdraw_bind_count", 0).get<int>();
        if (!limit.is_number_integer() || binds >= limit.get<int>())
            return ServerReply::Envelope(PayRoutes::BindLimitCode, "bind limit reached");
        Json accounts = ValueOr(data.values, "withdraw_accounts", Json::array());
        if (!accounts.is_array()) accounts = Json::array();
        Json bound = {{"withdrawType", type}, {"exts", {{"payeeAccount", payee}, {"payeeName", name}}}};
        bool replaced = false;
        // The loop does not stop at the first match, so if a test stored several entries of this
        // type, all are overwritten.
        for (auto& entry : accounts)
            if (Text(Member(entry, "withdrawType")) == type) {
                entry = bound;
                replaced = true;
            }
        if (!replaced) accounts.push_back(bound);
        data.values["withdraw_accounts"] = accounts;
        // Overwriting an entry uses up a bind just as adding one does; a refused bind does not.
        data.values["withdraw_bind_count"] = binds + 1;
        return ServerReply::Ok(nullptr);
    });
}

// An empty type and "Paypal" rest on the e-mail set by BindEmail, and an entry of that type left
// by Bind does not count for them. Other types need an entry from Bind with exactly the same
// spelling. Called inside Apply's hold of the account, so it works on the data it is handed.
bool IsBound(const Account::Data& data, const std::string& withdrawType) {
    if (withdrawType == "CreditCard") return true;  // every US-dollar account has its card
    if (withdrawType.empty() || withdrawType == "Paypal") return !Text(Member(data.values, "email")).empty();
    for (const auto& entry : ValueOr(data.values, "withdraw_accounts", Json::array()))
        if (Text(Member(entry, "withdrawType")) == withdrawType) return true;
    return false;
}

// A card number, a CVC and an expiry two years on, derived from the user id so that they stay put.
Json NewCard(const Account::Data& data) {
    std::uint64_t seed = 1469598103934665603ull;
    // Each byte is mixed in by xor and multiplication, with unsigned 64-bit wrap-around, so the
    // same user id gives the same seed. The cast keeps bytes above 127 from being sign-extended
    // where char is signed.
    for (char c : data.userId) seed = (seed ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    std::ostringstream number;
    // The remainder has at most 15 digits, so with the leading 4 the number never exceeds 16. A
    // short one is filled with zeros at the end: a remainder of 42 gives "442" and thirteen zeros.
    number << "4" << (seed % 1000000000000000ull + 1000000000000000ull) % 1000000000000000ull;
    std::string digits = number.str();
    while (digits.size() < 16) digits += '0';
    // The expiry depends on the clock, not on the user id; it stays the same because Apply stores
    // the card and makes a new one only when none is there. Day 28 exists in every month.
    const auto now = engine::Clock::UtcNow();
    char expiry[32];
    std::snprintf(expiry, sizeof expiry, "%04d-%02d-28", now.year + 2, now.month);
    char cvc[8];
    // Padded to three digits, so 7 becomes "007".
    std::snprintf(cvc, sizeof cvc, "%03u", static_cast<unsigned>(seed % 1000));
    return {{"amount", "0.00"}, {"cardNumber", digits}, {"cvc", cvc}, {"expiry", expiry}, {"ppCardId", "pp-" + data.userId}};
}

// Pays out one entry of the payout table. The checks run in a fixed order, and the first that
// fails decides the code: body, amount, payout, status, the payout's own amount, the account's
// total, the binding. All of them come before the first write, so a refusal leaves the account as
// it was.
ServerReply Apply(const ServerRequest& request, Account& account) {
    if (auto forced = Forced(account, "withdraw_apply_code")) return *forced;
    auto body = Body(request);
    if (!body) return ServerReply::Envelope(PayRoutes::BadRequestCode, "the body is not a JSON object");
    const Json amountValue = Member(*body, "amount");
    const Json idValue = Member(*body, "id");
    const std::string code = Text(Member(*body, "businessCode"));
    const std::string withdrawType = Text(Member(*body, "withdrawType"));
    // A missing withdrawType is allowed; it stands for a withdrawal by e-mail, which IsBound and
    // the record below both handle.
    if (!amountValue.is_number() || !idValue.is_number_integer() || code.empty())
        return ServerReply::Envelope(PayRoutes::BadRequestCode, "amount, businessCode and id are required");
    const double amount = amountValue.get<double>();
    const int id = idValue.get<int>();
    if (!std::isfinite(amount) || amount <= 0) return ServerReply::Envelope(PayRoutes::AmountLimitCode, "no such amount");

    // Checked and taken under one hold of the lock: two applies at once cannot both take a payout.
    return account.With([&](Account::Data& data) {
        // This is a copy, and payout will point into it, so the new status counts only once the
        // whole table is written back.
        Json payouts = ValueOr(data.values, "withdraw_payouts", PayRoutes::DefaultPayouts());
        Json* payout = nullptr;
        // The contains check comes first because operator[] on a non-const object would add the
        // missing code as null.
        if (payouts.is_object() && payouts.contains(code) && payouts[code].is_array())
            for (auto& entry : payouts[code])
                if (Member(entry, "id") == Json(id)) payout = &entry;
        if (!payout) return ServerReply::Envelope(PayRoutes::NoPayoutCode, "no such payout");
        // Status 1 is open and 2 is withdrawn; 0, also taken when the member is missing, and any
        // other value are not open.
        const int status = ValueOr(*payout, "status", 0).get<int>();
        if (status == 2) return ServerReply::Envelope(PayRoutes::TakenCode, "this payout was already withdrawn");
        if (status != 1) return ServerReply::Envelope(PayRoutes::NoPayoutCode, "this payout is not open");
        const Json allowed = Member(*payout, "amount");
        // Less than the allowed amount may be asked for, but the payout is used up all the same.
        // The 1e-9 forgives rounding in doubles, where 0.1 + 0.2 comes out just above 0.3.
        if (!allowed.is_number() || amount > allowed.get<double>() + 1e-9)
            return ServerReply::Envelope(PayRoutes::AmountLimitCode, "more than this payout allows");
        const double paid = ValueOr(data.values, "withdraw_paid_total", 0.0).get<double>();
        const Json total = ValueOr(data.values, "withdraw_total_limit", 1000.0);
        // The total covers all business codes together: at the default limit of 1000, an account
        // that was paid 960 is refused another 50.
        if (!total.is_number() || paid + amount > total.get<double>() + 1e-9)
            return ServerReply::Envelope(PayRoutes::TotalLimitCode, "over the account's total");
        if (!IsBound(data, withdrawType)) return ServerReply::Envelope(PayRoutes::NotBoundCode, "no bound payout account");

        (*payout)["status"] = 2;
        // On a first payout this stores the whole default table in the account, which from then on
        // uses its own copy.
        data.values["withdraw_payouts"] = payouts;
        data.values["withdraw_paid_total"] = paid + amount;
        Json records = ValueOr(data.values, "withdraw_records", Json::array());
        // Inserted at the front, so the newest record comes first.
        records.insert(records.begin(), Json{{"amount", Money(amount)},
                                             {"autoCheckStatus", 0},
                                             {"ctime", engine::Clock::UtcNow().ToString()},
                                             {"manualCheckStatus", 0},
                                             {"remark", ""},
                                             {"rewardType", 1},
                                             {"transferRemark", ""},
                                             {"transferStatus", 0},
                                             {"transferTime", ""},
                                             {"withdrawType", withdrawType.empty() ? "Email" : withdrawType},
                                             {"businessCode", code}});
        data.values["withdraw_records"] = records;
        if (withdrawType == "CreditCard") {
            Json card = Member(data.values, "credit_card");
            // The card comes into being with the first card withdrawal; later ones keep its number
            // and only raise its amount.
            if (!card.is_object()) card = NewCard(data);
            double balance = 0;
            try {
                // An amount that is not readable as a number makes std::stod throw and counts as
                // 0. Otherwise "50.00" and a payout of 10 make "60.00".
                balance = std::stod(Text(Member(card, "amount")));
            } catch (const std::exception&) {
            }
            card["amount"] = Money(balance + amount);
            data.values["credit_card"] = card;
        }
        return ServerReply::Ok(nullptr);
    });
}

// Answers the records whose business code is among the wanted ones, with the sum of just those
// records.
ServerReply Records(const ServerRequest& request, Account& account) {
    if (auto forced = Forced(account, "withdraw_records_code")) return *forced;
    auto body = Body(request);
    if (!body) return ServerReply::Envelope(PayRoutes::BadRequestCode, "the body is not a JSON object");
    const std::string sysCode = Text(Member(Member(*body, "data"), "sysCode"));
    std::vector<std::string> wanted;
    std::stringstream names(sysCode);
    // Splits at commas without trimming, so "a, b" looks for "a" and " b". An empty sysCode gives
    // no names at all, and the answer is an empty list with a total of "0.00".
    for (std::string name; std::getline(names, name, ',');) wanted.push_back(name);
    return account.With([&](Account::Data& data) {
        Json list = Json::array();
        double total = 0;
        for (const auto& record : ValueOr(data.values, "withdraw_records", Json::array())) {
            const std::string code = Text(Member(record, "businessCode"));
            if (std::find(wanted.begin(), wanted.end(), code) == wanted.end()) continue;
            list.push_back(record);
            // A record with an unreadable amount stays in the list and adds nothing to the total.
            try {
                total += std::stod(Text(Member(record, "amount")));
            } catch (const std::exception&) {
            }
        }
        // The currency only labels the answer; amounts are added as stored, with no conversion.
        const auto [currency, symbol] = Currency(data);
        return ServerReply::Ok({{"amountTotal", Money(total)}, {"beanList", list}, {"currency", currency}, {"symbol", symbol}});
    });
}

// Reads only. Until Apply has made a card, or a test has set one, the answer is NoCardCode.
ServerReply CreditCard(const ServerRequest&, Account& account) {
    if (auto forced = Forced(account, "credit_card_code")) return *forced;
    return account.With([](Account::Data& data) {
        Json card = Member(data.values, "credit_card");
        if (!card.is_object()) return ServerReply::Envelope(PayRoutes::NoCardCode, "no card yet");
        return ServerReply::Ok(card);
    });
}

ServerReply BindEmail(const ServerRequest& request, Account& account) {
    if (auto forced = Forced(account, "bind_email_code")) return *forced;
    auto body = Body(request);
    if (!body) return ServerReply::Envelope(PayRoutes::BadRequestCode, "the body is not a JSON object");
    const std::string email = Text(Member(Member(*body, "data"), "email"));
    if (!LooksLikeEmail(email)) return ServerReply::Envelope(PayRoutes::BadRequestCode, "not an e-mail address");
    // A later address replaces the earlier one, and the bind limit does not apply here. This value
    // is what IsBound looks for when the type is empty or "Paypal".
    account.With([&](Account::Data& data) { data.values["email"] = email; });
    return ServerReply::Ok(nullptr);
}

// Shows the envelope without taking it. The mall's coin take reads the same account value, so both
// see the same cash and rewardType.
ServerReply NewUserEnvelope(const ServerRequest&, Account& account) {
    if (auto forced = Forced(account, "new_user_envelope_code")) return *forced;
    return ServerReply::Ok(account.With([](Account::Data& data) {
        return ValueOr(data.values, "new_user_envelope", PayRoutes::DefaultNewUserEnvelope());
    }));
}

const RouteRegistration listRoute("GET", PayRoutes::WithdrawListPath, RequestSignature::Signed(&WithdrawList));
// The one route here wrapped in Fresh, as it is the one that pays out; the two binds change the
// account as well but take Signed.
const RouteRegistration applyRoute("POST", PayRoutes::ApplyPath, RequestSignature::Fresh(&Apply));
const RouteRegistration accountsRoute("POST", PayRoutes::AccountsPath, RequestSignature::Signed(&Accounts));
const RouteRegistration bindRoute("POST", PayRoutes::BindPath, RequestSignature::Signed(&Bind));
const RouteRegistration recordsRoute("POST", PayRoutes::RecordsPath, RequestSignature::Signed(&Records));
const RouteRegistration cardRoute("POST", PayRoutes::CreditCardPath, RequestSignature::Signed(&CreditCard));
const RouteRegistration bindEmailRoute("POST", PayRoutes::BindEmailPath, RequestSignature::Signed(&BindEmail));
const RouteRegistration envelopeRoute("POST", PayRoutes::NewUserEnvelopePath, RequestSignature::Signed(&NewUserEnvelope));

} // namespace

Json PayRoutes::DefaultPayouts() {
    Json payouts = Json::object();
    // Every kind first gets one open payout of 50, and the two lists below then replace theirs, so
    // the loop has to run first. Used up in full, the open defaults come to 452 (nine of 50 and
    // two of 1), which stays under the default total of 1000.
    for (const char* kind : kinds) payouts[kind] = Json::array({{{"id", 1}, {"amount", 50.0}, {"status", 1}}});
    payouts["new_user_envelope"] = Json::array({{{"id", 1}, {"amount", 1.0}, {"status", 1}}});
    // Only the first invitation payout is open; the other two are refused by Apply until their
    // status is set to 1.
    payouts["invitation"] = Json::array({{{"id", 1}, {"amount", 1.0}, {"status", 1}},
                                         {{"id", 2}, {"amount", 5.0}, {"status", 0}},
                                         {{"id", 3}, {"amount", 10.0}, {"status", 0}}});
    return payouts;
}

// A rewardType of 1 makes this a cash envelope. Its cash of 1.0 equals the default payout under
// "new_user_envelope", so the full sum can be withdrawn; keep the two in step.
Json PayRoutes::DefaultNewUserEnvelope() {
    return {{"cash", 1.0},   {"currency", "USD"}, {"withdrawType", ""}, {"withdrawTypeIcon", ""},
            {"video", 0},    {"rewardType", 1},   {"ecpmItems", Json::array()}};
}

} // namespace sim
