#pragma once
#include <array>
#include <string>
#include <string_view>

namespace sdk {

// The player's personal data in texts that go to a log: the withdrawal and extension pages send
// e-mail addresses, wallet and phone numbers, names and codes through the transport, and the log
// page shows and copies whatever was logged. One list of field words decides what is personal; the
// transport and the log page both mask with it.
class PersonalData {
public:
    // A member or query parameter is personal when one of the words of its name (split at "_", "-"
    // and lower-to-upper case changes, compared in lower case) is one of these: "email",
    // "walletNumber", "phone_no", "accountName", "redeemCode" all are.
    // "card", "cvc" and "expiry" cover the credit card's number, id, security code and expiry date.
    static constexpr std::array<std::string_view, 9> Fields = {"account", "email", "phone", "wallet", "name",
                                                               "code",    "card",  "cvc",   "expiry"};
    static constexpr std::string_view Masked = "***";

    static bool IsPersonal(std::string_view key);
    // The text with the value of every personal JSON member ("email": "a@b.c", "phone": 628123) and
    // every personal query parameter (?email=a%40b.c&...) replaced by "***". The answer envelope's
    // numeric "code" is a status, not a code of the player's, and stays. Anything else is kept as it
    // is, JSON or not.
    static std::string Mask(std::string_view text);
};

} // namespace sdk
