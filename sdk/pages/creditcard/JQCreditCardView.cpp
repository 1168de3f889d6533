/*
 * Loads the account's card, opens the page that shows it and lists the payouts made to it. Both
 * ShowView overloads go through GetCreditCardInfo, keep the result in the static creditCardInfo
 * and then call SetUp, which fills the labels and asks for the records. OnRecords receives them
 * and either fills the grid or starts the guide, whose card tap runs Claim. A paid claim hides the
 * guide and loads the records again. Server answers can arrive after the page is gone, so
 * callbacks reach it through a Ref and test it first.
 */
#include "sdk/pages/creditcard/JQCreditCardView.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/Json.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/core/PlatformUtil.h"
#include "sdk/core/AdModel.h"
#include "sdk/core/FrameConst.h"
#include "sdk/core/JQScrollGridVertical.h"
#include "sdk/core/JQToastView.h"
#include "sdk/core/PersonalData.h"
#include "sdk/core/SDKGaming.h"
#include "sdk/core/SDKTool.h"
#include "sdk/core/SDKUIManager.h"
#include "sdk/core/ServerEnvelope.h"
#include "sdk/core/SDKExtendsReport.h"
#include "sdk/pages/withdraw/JQWithdrawAccountView.h"
#include "sdk/pages/withdraw/JQWithdrawView.h"

#include <cctype>

namespace sdk {
namespace {

// Without the novice feature the envelope is refused, as a failed request would be.
void RequestNewUserEnvelope(std::function<void(const JQNewUserAmount&)> success, std::function<void(int, const std::string&)> fail) {
    // With the hook empty, fail runs before this function returns. Callers therefore show the
    // loading overlay before calling, so that the hide in their callback comes after it.
    if (JQCreditCardView::requestNewUserEnvelope) JQCreditCardView::requestNewUserEnvelope(std::move(success), std::move(fail));
    else if (fail) fail(-2, "the new-user envelope is not available");
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (auto* l = label.Get()) l->SetText(text);
}

// Gives null both for a missing child and for a child without a Text, so callers need just one
// test.
engine::Text* ChildText(engine::GameObject* cell, const char* name) {
    auto* child = cell->GetTransform()->Find(name);
    return child ? child->GetGameObject()->GetComponent<engine::Text>() : nullptr;
}

} // namespace

// 0, also the default when nothing is stored, means the guide is still due; 1 means it is over.
int JQCreditCardView::CreditCardEntranceGuide() { return engine::PlayerPrefs::GetInt(CreditCardEntranceGuideKey, 0); }
void JQCreditCardView::SetCreditCardEntranceGuide(int value) { engine::PlayerPrefs::SetInt(CreditCardEntranceGuideKey, value); }

// Turns "2027-09-30" into "09/27": characters 5 and 6 are the month, 2 and 3 the short year. Only
// the first ten characters are looked at, so a time after them changes nothing.
std::string JQCreditCardView::ExpiryText(const std::string& expiry) {
    // yyyy-MM-dd
    if (expiry.size() < 10 || expiry[4] != '-' || expiry[7] != '-') return "";
    // With these eight positions known to be digits, the stoi calls below cannot throw.
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!std::isdigit(static_cast<unsigned char>(expiry[static_cast<std::size_t>(i)]))) return "";
    const int month = std::stoi(expiry.substr(5, 2));
    const int day = std::stoi(expiry.substr(8, 2));
    // A plain range test, not a calendar: "2027-02-31" passes and gives "02/27", since the day is
    // not shown.
    if (month < 1 || month > 12 || day < 1 || day > 31) return "";
    return expiry.substr(5, 2) + "/" + expiry.substr(2, 2);
}

// Calls finish once the server has answered: with the card, or with nullopt when the answer is
// refused or cannot be read. With no host object or a failed request it only logs, so callers must
// not count on finish being run.
void JQCreditCardView::GetCreditCardInfo(std::function<void(std::optional<JQCreditCardInfo>)> finish) {
    auto failed = [](const std::string& text) {
        // The text may carry account data from the server, so it is masked before it reaches the
        // log.
        engine::Log::Error("<color=#FF0000>获取账号信息失败</color> 返回结果=" + PersonalData::Mask(text));
    };
    SDKGaming* host = SDKGaming::instance.Get();
    if (!host) return failed("no SDK host object");
    JQSDKCommon::ShowLoading();
    auto answered = [finish, failed](const std::string& text) {
        JQSDKCommon::HideLoading();
        auto reply = ServerEnvelope::Read(text);
        if (!reply || !reply->Ok()) {
            // error() describes why the envelope could not be read, so it is used only when there
            // is no reply to take msg from.
            failed(reply ? reply->msg : "malformed answer: " + reply.error());
            if (finish) finish(std::nullopt);
            return;
        }
        auto card = engine::json::FromJson<JQCreditCardInfo>(reply->DataObject());
        if (!card) {
            failed("data: " + card.error());
            if (finish) finish(std::nullopt);
            return;
        }
        if (finish) finish(*card);
    };
    host->StartCoroutine(SDKTool::SendPostRequest(FrameConst::PayServerHost() + "/api/withdraw_account/creditCardInfo", "",
                                                  answered, [failed](const std::string& text) {
                                                      JQSDKCommon::HideLoading();
                                                      failed(text);
                                                  }));
}

void JQCreditCardView::ShowView() {
    GetCreditCardInfo([](std::optional<JQCreditCardInfo> card) {
        // Stored even when empty, so the page never shows a card left from an earlier opening; it
        // must be set before SetUp reads it. Without a card the page still opens, with its labels
        // unfilled.
        creditCardInfo = std::move(card);
        auto* object = SDKUIManager::Instance()->ShowView(SceneCommonType::CreditCard, nullptr);
        if (auto* page = object ? object->GetComponent<JQCreditCardView>() : nullptr) page->SetUp();
    });
}

// Opens the page only when there is a card. Otherwise it requests the new-user envelope and leaves
// the next page to failCallBack: guide mode with the amount if the stored flag is 0, or no guide
// and no amount if the request fails.
void JQCreditCardView::ShowView(std::function<void(bool, std::optional<JQNewUserAmount>)> failCallBack) {
    GetCreditCardInfo([failCallBack](std::optional<JQCreditCardInfo> card) {
        if (card) {
            creditCardInfo = std::move(card);
            auto* object = SDKUIManager::Instance()->ShowView(SceneCommonType::CreditCard, nullptr);
            if (auto* page = object ? object->GetComponent<JQCreditCardView>() : nullptr) page->SetUp();
            return;
        }
        // GetCreditCardInfo has already hidden its own overlay by now, so the second request needs
        // a new one.
        JQSDKCommon::ShowLoading();
        RequestNewUserEnvelope(
            [failCallBack](const JQNewUserAmount& amount) {
                JQSDKCommon::HideLoading();
                if (failCallBack) failCallBack(CreditCardEntranceGuide() == 0, amount);
            },
            [failCallBack](int, const std::string&) {
                JQSDKCommon::HideLoading();
                if (failCallBack) failCallBack(false, std::nullopt);
            });
    });
}

// Handlers are wired once, but labels and records are refreshed on each call. The grid gets its
// template and listener before LoadRecords, whose answer sets the cell count.
void JQCreditCardView::SetUp() {
    if (!setUp_) {
        setUp_ = true;
        JQWithdrawAccountView::WireButton(btn_close, this, &JQCreditCardView::Close);
        JQWithdrawAccountView::WireButton(btn_card_number, this, &JQCreditCardView::Copy);
        auto kf = btn_kf.Get() ? btn_kf.Get()->GetComponent<engine::Button>() : nullptr;
        if (kf) kf->onClick.Add(engine::Ref<JQCreditCardView>(this), [] {
            // The hook is read at the tap, not when wired, so one filled in later still works.
            if (openHelpPage) openHelpPage();
        });
        if (auto* grid = BillItemContent.Get()) {
            grid->tempCell = BillItem;
            auto self = engine::Ref<JQCreditCardView>(this);
            grid->AddCellListener([self](JQScrollGridCell& cell) {
                if (auto* page = self.Get()) page->UpdateCell(cell);
            });
        }
        if (auto* cover = mask.Get()) cover->SetActive(false);
    }
    UpdateView();
    LoadRecords();
}

void JQCreditCardView::UpdateView() {
    if (!creditCardInfo) return;
    SetText(labBalance, creditCardInfo->amount);
    SetText(labCardNumber, creditCardInfo->cardNumber);
    const std::string expiry = ExpiryText(creditCardInfo->expiry);
    // An expiry that cannot be read blanks the whole label instead of leaving a bare "DEADLINE: ".
    SetText(labDeadLine, expiry.empty() ? "" : "DEADLINE: " + expiry);
    SetText(labCVV, "CVV2: " + creditCardInfo->cvc);
}

void JQCreditCardView::LoadRecords() {
    std::vector<JQWithdrawType> kinds;
    // Relies on the enum running without gaps from 0 to custom_withdraw. A type added after
    // custom_withdraw would not be requested.
    for (int kind = 0; kind <= static_cast<int>(JQWithdrawType::custom_withdraw); ++kind)
        if (static_cast<JQWithdrawType>(kind) != JQWithdrawType::coin_wall) kinds.push_back(static_cast<JQWithdrawType>(kind));
    auto self = engine::Ref<JQCreditCardView>(this);
    JQWithdrawUtils::GetWithdrawRecords(kinds, [self](const JQInvitationAdWithdrawRecord& record) {
        if (auto* page = self.Get()) page->OnRecords(record);
    }, nullptr, true);
}

// Replaces the earlier list, so it can run again after a claim. Symbol, currency and billList must
// be set before SetCellCount, because UpdateCell reads them to draw the cells.
void JQCreditCardView::OnRecords(const JQInvitationAdWithdrawRecord& record) {
    symbol = record.symbol;
    currency = record.currency;
    billList.clear();
    for (const auto& bill : record.beanList)
        if (bill.withdrawType == "CreditCard") billList.push_back(bill);
    if (auto* grid = BillItemContent.Get()) grid->SetCellCount(static_cast<int>(billList.size()));
    // No card payout starts the guide, with or without card data. When there are payouts but the
    // card could not be loaded, the mask object covers the page instead.
    if (billList.empty()) ShowGuide();
    else if (!creditCardInfo && mask.Get()) mask.Get()->SetActive(true);
}

void JQCreditCardView::UpdateCell(JQScrollGridCell& cell) {
    const int index = cell.index();
    // Guards against a cell whose index no longer fits the list, for example after a reload made
    // it shorter.
    if (index < 0 || static_cast<std::size_t>(index) >= billList.size()) return;
    const auto& bill = billList[static_cast<std::size_t>(index)];
    auto* object = cell.GetGameObject();
    if (auto* date = ChildText(object, "data")) date->SetText(bill.ctime);
    // Symbol "$", amount "5.00" and currency "USD" give "+$ 5.00 USD".
    if (auto* dollar = ChildText(object, "dollar")) dollar->SetText("+" + symbol + " " + bill.amount + " " + currency);
    if (auto* status = object->GetTransform()->Find("status")) {
        if (auto* image = status->GetGameObject()->GetComponent<engine::Image>()) {
            const int state = bill.transferStatus;
            // States 3 and 4 show the fail sprite and 2 the success sprite; any other value counts
            // as under review.
            image->SetSprite(state == 3 || state == 4 ? fail : state == 2 ? success : underReview);
            image->SetNativeSize();
        }
    }
}

void JQCreditCardView::Close() {
    if (!isLockView) Destroy();
}

void JQCreditCardView::Copy() {
    if (!creditCardInfo) return;
    // Takes the label's text, so the player gets exactly what is on screen; the stored number
    // serves when there is no label.
    PlatformUtil::GetInstance()->CopyToClipBoard(labCardNumber.Get() ? labCardNumber.Get()->GetText() : creditCardInfo->cardNumber);
    JQToastView::Show("Copied", false, 2);
}

// Stacks three layers above the page by sorting order. If the page's canvas has order 10, the
// guide gets 11, the card 12 and the hand 13; without a canvas the base is 0. Nothing happens
// unless both the guide and the card object exist.
void JQCreditCardView::ShowGuide() {
    auto* guide = guideView.Get();
    auto* card = cardObj.Get();
    if (!guide || !card) return;
    guide->SetActive(true);
    auto* own = GetGameObject()->GetComponent<engine::Canvas>();
    const int order = own ? own->SortingOrder() : 0;
    if (auto* canvas = guideCanvas.Get()) {
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(order + 1);
    }
    // The card is lifted above the guide's dim and becomes the claim button.
    auto* lifted = card->GetComponent<engine::Canvas>();
    if (!lifted) lifted = card->AddComponent<engine::Canvas>();
    lifted->SetOverrideSorting(true);
    lifted->SetSortingOrder(order + 2);
    // The guide can be shown again after a reload, and this test keeps a second button and Claim
    // handler off the card.
    if (!card->GetComponent<engine::Button>()) {
        auto* button = card->AddComponent<engine::Button>();
        auto self = engine::Ref<JQCreditCardView>(this);
        button->onClick.Add(self, [self] {
            if (auto* page = self.Get()) page->Claim();
        });
    }
    if (auto* hand = handCanvas.Get()) {
        hand->SetOverrideSorting(true);
        hand->SetSortingOrder(order + 3);
        auto* handRect = dynamic_cast<engine::RectTransform*>(hand->GetGameObject()->GetTransform());
        auto* cardRect = dynamic_cast<engine::RectTransform*>(card->GetTransform());
        if (handRect && cardRect) handRect->SetPosition(cardRect->Position());
    }
}

// Undoes ShowGuide: without its Button the card no longer claims, and without its Canvas it
// returns to the page's own drawing order.
void JQCreditCardView::HideGuide() {
    if (auto* guide = guideView.Get()) guide->SetActive(false);
    auto* card = cardObj.Get();
    if (!card) return;
    if (auto* button = card->GetComponent<engine::Button>()) engine::Object::Destroy(button);
    if (auto* canvas = card->GetComponent<engine::Canvas>()) engine::Object::Destroy(canvas);
}

// Two locks follow each other: claiming_ covers the envelope request, and IsApplying covers the
// payout started from it. A tap during either is dropped.
void JQCreditCardView::Claim() {
    // Locked from the tap until the envelope's payout has been answered.
    JQWithdrawInfo envelopePayout;
    envelopePayout.type = JQWithdrawType::new_user_envelope;
    if (claiming_ || JQWithdrawUtils::IsApplying(envelopePayout)) return;
    claiming_ = true;
    auto self = engine::Ref<JQCreditCardView>(this);
    auto unlock = [self] {
        if (auto* page = self.Get()) page->claiming_ = false;
    };
    JQSDKCommon::ShowLoading();
    RequestNewUserEnvelope(
        [self, unlock](const JQNewUserAmount& envelope) {
            JQSDKCommon::HideLoading();
            // This reward type is not paid by a withdrawal, so the guide just ends and no payout
            // page opens.
            if (envelope.rewardType == 2) {
                unlock();
                if (auto* page = self.Get()) page->HideGuide();
                return;
            }
            SDKExtendsReport::Report(SDKExtendsReportEvent::novice_task_withdraw_click);
            auto info = std::make_shared<JQWithdrawInfo>();
            info->amount = envelope.cash;
            info->type = JQWithdrawType::new_user_envelope;
            info->id = 1;
            const int video = envelope.video;
            JQWithdrawView::ShowView(info, [self, video] {
                SDKExtendsReport::Report(SDKExtendsReportEvent::novice_task_withdraw_success);
                SDKExtendsAFReport::Report(SDKExtendsReportAFEvent::novice_task_withdraw_success);
                if (forgetNewUserEnvelope) forgetNewUserEnvelope();
                if (auto* page = self.Get()) {
                    // The guide is removed before the reload, because OnRecords decides afresh
                    // whether it is needed and would show it again for an empty list.
                    page->HideGuide();
                    page->LoadRecords();
                }
                if (video == 1) AdModel::Play("NoviceTask", AdType::reward, BannerType::size_smart, AdCallbacks{});
            });
            // From here the payout's own lock holds the card until the apply is answered.
            unlock();
        },
        [unlock](int, const std::string&) {
            JQSDKCommon::HideLoading();
            unlock();
        });
}

} // namespace sdk
