#pragma once
#include "sdk/pages/withdraw/JQWithdrawInfo.h"

#include <functional>
#include <string>

namespace sdk {

// Stand-in until the novice task arrives: only the new-user envelope's request, which the card
// pages claim as a first payout. The real model (its page, bands and coin claim) replaces this
// header in place.
class NoviceTaskModel {
public:
    static NoviceTaskModel* Instance();
    // POST of the game service's "/api/new_user_envelope"; fail gets the refusal's code and text,
    // -2 and the failure's text for a transport failure.
    void ReqNewUserEnvelope(std::function<void(const JQNewUserAmount&)> success,
                            std::function<void(int, const std::string&)> fail);
};

} // namespace sdk
