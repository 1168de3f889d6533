/*
 * Fills the seven-day calendar from SignInModel's record and sends the player's claim. Start finds
 * the cells by path, sets the fixed texts, wires the buttons and ends in UpdateView, which draws
 * the model's current state. A claim goes through GetReward to the model and returns through
 * reqFinishSuccess or reqFinishFail. isLockView is set for that time and makes both claim and
 * close return early. Callbacks hold a Ref to the view and check it, as the page may be gone when
 * they run.
 */
#include "sdk/pages/dormant/JQSignInView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ButtonCustom.h"
#include "sdk/core/AudioManager.h"
#include "sdk/core/DoubleExtensions.h"
#include "sdk/core/JQToastView.h"
#include "sdk/core/LanguagesTool.h"
#include "sdk/core/SDKResConfig.h"
#include "sdk/core/SDKTool.h"
#include "sdk/pages/SignInModel.h"

#include <string>
#include <type_traits>

namespace sdk {
namespace {

// Gives an empty Ref when the parent is null or the path is not found. A missing cell therefore
// leaves its parts empty as well, and the code that uses them skips them. A Transform is returned
// as found; other types are looked up as components on its object.
template <class T>
engine::Ref<T> Under(engine::Transform* parent, const std::string& path) {
    engine::Transform* found = parent ? parent->Find(path) : nullptr;
    if (!found) return {};
    if constexpr (std::is_same_v<T, engine::Transform>) return engine::Ref<T>(found);
    else return engine::Ref<T>(found->GetGameObject()->GetComponent<T>());
}

// The title's "7" in the highlight colour, every one of them.
std::string HighlightSeven(const std::string& text) {
    std::string out;
    // Goes byte by byte, which is sound for UTF-8 text: the byte of '7' does not occur inside a
    // longer character.
    for (char c : text) {
        if (c == '7') out += "<color=#FDE034>7</color>";
        else out += c;
    }
    return out;
}

void Show(const engine::Ref<engine::Transform>& part, bool shown) {
    if (auto* t = part.Get()) t->GetGameObject()->SetActive(shown);
}

}  // namespace

void JQSignInView::Start() {
    JQView::Start();
    engine::Transform* page = GetTransform();
    auto* language = LanguagesTool::Ins();
    // Days count from 1 in the object names and captions but from 0 in `items`, hence the n - 1.
    for (int n = 1; n <= static_cast<int>(items.size()); ++n) {
        SignItem& item = items[n - 1];
        item.transform = Under<engine::Transform>(page, "Root/ItemLayout/item" + std::to_string(n));
        engine::Transform* cell = item.transform.Get();
        item.coinIcon = Under<engine::Image>(cell, "coinIcon");
        item.amoutText = Under<engine::Text>(cell, "amountText");
        item.mask = Under<engine::Transform>(cell, "mask");
        item.signedIcon = Under<engine::Transform>(cell, "signed");
        item.signEffect = Under<engine::Transform>(cell, "signFrame");
        item.dayText = Under<engine::Text>(cell, "day/Text");
        if (auto* day = item.dayText.Get()) {
            day->SetAlignment(engine::TextAnchor::MiddleCenter);
            day->SetText(engine::Format(language->GetTextByKey("Dayx"), n));
        }
        // The small tick beside the day is unused by this view; a signed day shows through the
        // mask and the large tick.
        Show(Under<engine::Transform>(cell, "day/Image"), false);
    }
    if (auto title = Under<engine::Text>(page, "Root/titleImage/Text"); title.Get())
        title->SetText(HighlightSeven(language->GetTextByKey("Checkin7days")));
    if (auto claim = Under<engine::Text>(page, "Root/cliamBtn_click/claim"); claim.Get())
        claim->SetText(language->GetTextByKey("Claim"));

    engine::Ref<JQSignInView> self(this);
    if (auto* b = closeBtn.Get()) b->onClick.Add(self, [self] {
        if (auto* view = self.Get()) view->CloseView();
    });
    if (auto* b = getBtn.Get()) {
        b->isOpenClickScale = true;
        b->onClick.Add(self, [self] {
            if (auto* view = self.Get()) view->GetReward();
        });
    }
    UpdateView();
}

void JQSignInView::UpdateView() {
    auto* model = SignInModel::Instance();
    if (auto* button = getBtn.Get()) {
        // Done before the config check below, so the button follows the limit even when there is
        // no record to draw.
        button->GetGameObject()->SetActive(!model->IsUpLimit());
        if (auto* rect = button->GetGameObject()->GetComponent<engine::RectTransform>())
            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    }
    if (!model->config) return;
    const RZSignConfig& config = *model->config;
    // Stops at the shorter of the two lists: surplus awards are ignored, and cells without an
    // award keep their present look.
    for (std::size_t i = 0; i < config.awards.size() && i < items.size(); ++i) {
        const RZAward& award = config.awards[i];
        SignItem& item = items[i];
        SDKTool::SetCurrencyIcon(item.coinIcon, award.sysCode, award.sysIcon);
        if (auto* text = item.amoutText.Get()) text->SetText(DoubleExtensions::ToCurrencyString(award.amount, true));
        const int day = static_cast<int>(i);
        // currentDay counts from 0, like i. With currentDay 2 and checkedToday 0, cells 0 and 1
        // are signed and cell 2 glows; once checkedToday is 1, cell 2 is signed too and none
        // glows.
        const bool signedDay = day < config.currentDay || (day == config.currentDay && config.checkedToday == 1);
        Show(item.mask, signedDay);
        Show(item.signedIcon, signedDay);
        Show(item.signEffect, day == config.currentDay && config.checkedToday == 0);
    }
}

void JQSignInView::GetReward() {
    // Sounds before the lock is tested, so a tap during a pending claim still clicks.
    if (auto* audio = AudioManager::Instance.Get()) audio->SoundPlay(ToString(SoundName::GameEnsure), 1);
    if (isLockView) return;
    auto* model = SignInModel::Instance();
    model->ReportEvent_spinClick();
    if (model->config && model->config->checkedToday == 1) {
        JQToastView::Show(AlreadySignedText, false, 2);
        return;
    }
    // Set before the request goes out, so that a second tap cannot send another and an answer
    // arriving at once finds the lock to clear.
    isLockView = true;
    engine::Ref<JQSignInView> self(this);
    model->ReqFinished(
        [self] {
            if (auto* view = self.Get()) view->reqFinishSuccess();
        },
        [self] {
            if (auto* view = self.Get()) view->reqFinishFail();
        });
}

void JQSignInView::reqFinishSuccess() {
    isLockView = false;
    // Reads the model afresh, so the mask, glow and button follow whatever the claim changed
    // there.
    UpdateView();
}

// Leaves the cells as they were and only frees the buttons, so the player can try again or close.
void JQSignInView::reqFinishFail() { isLockView = false; }

void JQSignInView::CloseView() {
    if (isLockView) return;
    Destroy();
    ReportEvent_pageQuitClick();
}

} // namespace sdk
