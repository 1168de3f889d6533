// Every payout and card page drawn as a player sees it, in each currency the routing knows and in
// its country's language, on a phone and on a tablet, every text whole. PAY_PAGES_SHOTS=<folder>
// keeps the pictures for a look.
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "sdk/core/LanguagesTool.h"
#include "sdk/pages/creditcard/JQCreditCardMaskView.h"
#include "sdk/pages/creditcard/JQCreditCardView.h"
#include "sdk/pages/withdraw/JQWithdrawView.h"
#include "tests/support/sim/PayWorld.h"
#include "tests/support/TempDir.h"
#include "tests/support/sdk/PageLook.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

using sdk::SceneCommonType;
using testsupport::PayWorld;

// Each of a payout page's panels shown alone in turn, as the page's own steps show them: the input,
// the send panel, and the guided pages' install, account and quit questions.
void ExpectEveryPanelLegible(engine::testing::Harness& game, engine::GameObject* page) {
    // The names cover all payout pages together. A page has only some of them, and names it lacks
    // are simply not found, so a renamed panel would drop out of the check without a failure.
    const char* names[] = {"inputBg", "sendBg", "enterBg", "emailBg", "closeBg", "registerBg", "accountInputBg", "accountSendBg"};
    std::vector<engine::GameObject*> panels;
    // The true takes in inactive objects too. Most panels are hidden when a page opens and would
    // be missed without it.
    for (auto* rect : page->GetComponentsInChildren<engine::RectTransform>(true))
        for (const char* name : names)
            if (rect->GetGameObject()->Name() == name) panels.push_back(rect->GetGameObject());
    // The page is not put back afterwards: the panel found last stays shown alone. Whoever needs
    // the page as it opened must look at it before calling this.
    for (auto* shown : panels) {
        SCOPED_TRACE(shown->Name());
        for (auto* panel : panels) panel->SetActive(panel == shown);
        game.Frames(1);
        testsupport::ExpectLegiblePage(page);
    }
}

// An empty variable counts as unset, and the null check comes before the first character is read.
// Otherwise the pictures go into the temporary folder, which must outlive every use of the path.
std::filesystem::path ShotFolder(const testsupport::TempDir& temp) {
    const char* kept = std::getenv("PAY_PAGES_SHOTS");
    return kept && *kept ? std::filesystem::path(kept) : temp.Path();
}

// Each screen goes through the payout pages first, then the card, gift and mask pages. Pages are
// destroyed after their picture, so none lies over the next.
TEST(PayPagesLook, EachCurrencysPageAndTheCardPagesDrawOnPhonesAndTablets) {
    using sdk::ECountryCode;
    struct Currency { const char* code; const char* symbol; SceneCommonType page; ECountryCode language; };
    // Each row ties the currency to the symbol its amount must show, the page routing must open
    // and the language it is drawn in. Nigeria and the euro page use English.
    const Currency currencies[] = {{"IDR", "Rp", SceneCommonType::Withdraw_IDR, ECountryCode::ID},
                                   {"BRL", "R$", SceneCommonType::Withdraw_BRL, ECountryCode::BR},
                                   {"THB", "฿", SceneCommonType::Withdraw_THB, ECountryCode::TH},
                                   {"RUB", "₽", SceneCommonType::Withdraw_RUB, ECountryCode::RU},
                                   {"NGN", "₦", SceneCommonType::Withdraw_NGN, ECountryCode::EN},
                                   {"PHP", "₱", SceneCommonType::Withdraw_PHP, ECountryCode::PH},
                                   {"EUR", "€", SceneCommonType::Withdraw, ECountryCode::EN}};
    auto whole = [](auto type) { testsupport::ExpectLegiblePage(sdk::SDKUIManager::Instance()->GetView(type)); };
    struct Screen { const char* name; int width, height; };
    const Screen screens[] = {{"phone", 720, 1280}, {"tablet", 1536, 2048}};
    testsupport::TempDir temp;
    const auto folder = ShotFolder(temp);
    for (const auto& screen : screens) {
        // The screen size is fixed when the world is built, so each screen needs its own.
        // Rendering is switched on here because the pictures need it.
        PayWorld world("USD", "$", {.render = true, .screenWidth = screen.width, .screenHeight = screen.height});
        // The saved account is a TrueMoney one, the type the Thai page binds, so that page has a
        // number to show.
        world.session.Set("withdraw_accounts", nlohmann::json::parse(
            R"([{"withdrawType":"TrueMoney","exts":{"payeeAccount":"0812345678","payeeName":""}}])"));
        for (const auto& c : currencies) {
            SCOPED_TRACE(std::string(screen.name) + " " + c.code);
            world.SetCurrency(c.code, c.symbol);
            // The language is changed before the page opens, so its texts are built in that
            // language from the start.
            sdk::LanguagesTool::Ins()->ChangeLanguages(static_cast<int>(c.language));
            auto info = std::make_shared<sdk::JQWithdrawInfo>();
            info->type = sdk::JQWithdrawType::daily_task;
            // A five-digit amount with a fraction makes a wider text than the small sums
            // elsewhere, which puts the amount label to the test on the narrow phone.
            info->amount = 12345.5;
            sdk::JQWithdrawView::ShowView(info, nullptr);
            ASSERT_TRUE(world.StepUntil([&] { return PayWorld::Shows(c.page); }));
            world.session.game.Frames(3);
            EXPECT_NE(world.session.game.FindText("labAmount").find(c.symbol), std::string::npos);
            // Checks the page just as it opened. This has to come before the panels are switched
            // one by one, and the picture taken after that shows the last of them.
            whole(c.page);
            ExpectEveryPanelLegible(world.session.game, sdk::SDKUIManager::Instance()->GetView(c.page));
            EXPECT_TRUE(world.session.game.Screenshot(folder / (std::string(screen.name) + "-" + c.code + ".png")));
            sdk::SDKUIManager::Instance()->DestroyView(c.page);
            world.session.game.Frames(1);
        }
        // The loop ends on the euro, so currency and language are set back before the card pages
        // open.
        world.SetCurrency("USD", "$");
        sdk::LanguagesTool::Ins()->ChangeLanguages(static_cast<int>(ECountryCode::EN));
        world.session.Set("credit_card", nlohmann::json::parse(
            R"({"amount":"12.50","cardNumber":"4000123412341234","cvc":"321","expiry":"2028-03-31","ppCardId":"p"})"));
        // One record with status 0, under review, and one with status 2, so the card page draws
        // its list with two different states.
        world.session.Set("withdraw_records", nlohmann::json::parse(
            R"([{"amount":"1.00","ctime":"2026-01-01 12:00:00","transferStatus":0,"withdrawType":"CreditCard","businessCode":"daily_task"},
                {"amount":"2.00","ctime":"2026-01-02 08:30:00","transferStatus":2,"withdrawType":"CreditCard","businessCode":"daily_task"}])"));
        sdk::JQCreditCardView::ShowView();
        ASSERT_TRUE(world.StepUntil([] { return PayWorld::Shows(SceneCommonType::CreditCard); }));
        world.Settle();
        whole(SceneCommonType::CreditCard);
        EXPECT_TRUE(world.session.game.Screenshot(folder / (std::string(screen.name) + "-card.png")));
        sdk::SDKUIManager::Instance()->DestroyView(SceneCommonType::CreditCard);
        sdk::SDKUIManager::Instance()->ShowView(SceneCommonType::CreditCardGiftView, nullptr);
        world.session.game.Frames(3);
        whole(SceneCommonType::CreditCardGiftView);
        EXPECT_TRUE(world.session.game.Screenshot(folder / (std::string(screen.name) + "-gift.png")));
        sdk::SDKUIManager::Instance()->DestroyView(SceneCommonType::CreditCardGiftView);
        // The mask page gets its arguments through Init, which has to run before the page is
        // shown.
        sdk::JQCreditCardMaskView::Init(false, std::nullopt);
        sdk::SDKUIManager::Instance()->ShowView(SceneCommonType::CreditCardMask, nullptr);
        world.session.game.Step(3.2f);
        whole(SceneCommonType::CreditCardMask);
        EXPECT_TRUE(world.session.game.Screenshot(folder / (std::string(screen.name) + "-mask.png")));
        sdk::SDKUIManager::Instance()->DestroyView(SceneCommonType::CreditCardMask);
        world.session.game.Frames(1);
    }
}

} // namespace
