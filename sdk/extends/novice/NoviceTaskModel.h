#pragma once
#include "sdk/core/ExtendsViewModel.h"
#include "sdk/pages/withdraw/JQWithdrawInfo.h"

#include <functional>
#include <memory>
#include <string>

namespace sdk {

// The new-user envelope of the game service: fetched, held back when the first advert's eCPM falls
// in a band the server switched off, a coin envelope claimed, then its reward page opened. The
// extension switch keeps the model's own opening closed; the credit-card pages, the points mall and
// the daily bonus use its requests. `commonData` holds the last envelope shown (JQNewUserAmount).
class NoviceTaskModel : public DEDADUredode::ViewModel<NoviceTaskModel> {
public:
    // Whether the requests show the SDK loading page.
    bool isLoading = true;

    // fail gets the server's code and message, or -2 and the failure text.
    void ReqNewUserEnvelope(std::function<void(const JQNewUserAmount&)> success, std::function<void(int, const std::string&)> fail);
    // success gets the claimed coins, or -1 when the claim failed.
    void ReqCoin(std::function<void(double)> success);

    void Show(std::shared_ptr<SDKViewLifeListener> listener) override;
    void ShowWithLoading(std::shared_ptr<SDKViewLifeListener> listener);
    void ShowWithoutLoading(std::shared_ptr<SDKViewLifeListener> listener);
    void ReqStar(std::function<void()> success, std::function<void()> fail) override;

    // The last envelope shown; null before the first.
    const JQNewUserAmount* Envelope() const;

    // The band that holds an envelope back at this eCPM, if any: bands are tried in order and the
    // first matching one with canTake 0 decides; allowed bands do not stop the search.
    static const JQNewUserEcpmItem* HoldingBand(const JQNewUserAmount& envelope, double ecpm);
    // "0.######": up to six decimals, no trailing zeros, invariant.
    static std::string EcpmText(double ecpm);

private:
    void OnEnvelope(JQNewUserAmount envelope);
};

} // namespace sdk
