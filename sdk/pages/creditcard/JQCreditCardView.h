#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "sdk/core/JQCommonView.h"
#include "sdk/pages/withdraw/JQWithdrawInfo.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Canvas;
class Sprite;
class Text;
}

namespace sdk {

class JQScrollGridVertical;
class JQScrollGridCell;

// The card of a US-dollar account, as the pay service formats it. Card data is personal: it is
// shown on the card page and copied on request, never logged in the clear.
struct JQCreditCardInfo {
    std::string amount, cardNumber, cvc, expiry, ppCardId;
    template <class V> void Json(V& v) {
        v("amount", amount); v("cardNumber", cardNumber); v("cvc", cvc); v("expiry", expiry); v("ppCardId", ppCardId);
    }
};

// The credit-card page: the card (balance, number, expiry, CVV) and the payouts made to it. A
// player without any card payout is led by a hand to tap the card, which claims the new-user
// envelope as the first payout.
class JQCreditCardView : public JQCommonView {
public:
    static inline std::optional<JQCreditCardInfo> creditCardInfo;
    static constexpr const char* CreditCardEntranceGuideKey = "CreditCardEntranceGuide";
    static int CreditCardEntranceGuide();
    static void SetCreditCardEntranceGuide(int value);

    // The extension features that the card hands over to, which live above the pages and fill these
    // while the SDK loads: the new-user envelope's request (fail gets the server's code and message,
    // or -2 and the failure text), the help page, and forgetting the envelope once it is paid.
    using EnvelopeRequest = std::function<void(std::function<void(const JQNewUserAmount&)> success,
                                               std::function<void(int, const std::string&)> fail)>;
    static inline EnvelopeRequest requestNewUserEnvelope;
    static inline std::function<void()> openHelpPage;
    static inline std::function<void()> forgetNewUserEnvelope;

    engine::Ref<engine::GameObject> btn_close, btn_card_number, btn_kf, mask, guideView, cardObj, BillItem;
    engine::Ref<engine::Text> labBalance, labCardNumber, labDeadLine, labCVV;
    engine::Ref<engine::Canvas> guideCanvas, handCanvas;
    engine::Ref<JQScrollGridVertical> BillItemContent;
    std::shared_ptr<engine::Sprite> success, fail, underReview;

    std::vector<JQInvitationAdWithdrawRecord_beanList> billList;
    std::string symbol, currency;

    static void ShowView();
    static void ShowView(std::function<void(bool isGuide, std::optional<JQNewUserAmount> amount)> failCallBack);
    static void GetCreditCardInfo(std::function<void(std::optional<JQCreditCardInfo>)> finish);
    // "MM/yy" of an expiry in the server's format "yyyy-MM-dd" (a time may follow); empty when the
    // text is not one.
    static std::string ExpiryText(const std::string& expiry);

    void SetUp();
    void UpdateView();
    void LoadRecords();
    void OnRecords(const JQInvitationAdWithdrawRecord& record);
    void UpdateCell(JQScrollGridCell& cell);
    void Close();
    void Copy();
    void ShowGuide();
    void HideGuide();
    void Claim();

private:
    bool setUp_ = false;
    bool claiming_ = false;  // one claim at a time: the card ignores taps until it ends
};

} // namespace sdk
