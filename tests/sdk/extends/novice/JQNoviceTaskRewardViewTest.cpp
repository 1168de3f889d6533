// The new-user envelope against the stand-in game service, as the client's
// models and the envelope's reward page meet them: the service alone decides what a take pays.
#include "engine/ui/Text.h"
#include "sdk/core/AdModel.h"
#include "sdk/core/DoubleExtensions.h"
#include "sdk/extends/JQPointsMallModel.h"
#include "sdk/extends/novice/JQNoviceTaskRewardView.h"
#include "sdk/extends/novice/NoviceTaskModel.h"
#include "sim/host/HostAppService.h"
#include "sim/servers/MallRoutes.h"
#include "sim/servers/PayRoutes.h"
#include "tests/support/sdk/PageLook.h"
#include "tests/support/sim/PayWorld.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using sdk::ExtendsSceneType;
using sdk::NoviceTaskModel;
using sim::MallRoutes;
using sim::PayRoutes;
using testsupport::PayWorld;

// Starts from the service's default envelope, so fields not named here keep their usual values. A
// reward type of 1 is cash and 2 is coins; video 0 means that no advert follows the claim.
nlohmann::json Envelope(int rewardType, double cash, int video = 0) {
    auto envelope = PayRoutes::DefaultNewUserEnvelope();
    envelope["rewardType"] = rewardType;
    envelope["cash"] = cash;
    envelope["video"] = video;
    return envelope;
}

struct MallWorld : PayWorld {
    // Not owned: only the address is kept, to read which pages the host was asked to open.
    sim::HostAppService* host = nullptr;
    bool succeeded = false, failed = false;

    // Rendering is on by default because several tests take screenshots; the page checks pass
    // their own screen size.
    explicit MallWorld(const std::string& currency = "USD", const std::string& symbol = "$",
                       engine::testing::HarnessOptions options = {.render = true})
        : PayWorld(currency, symbol, std::move(options)) {
        host = sim::HostAppService::Install(sim::DeviceScript::Parse("").value()).value().get();
    }
    // The model's own opening, as the switch would run it: fetch, gate, claim, show.
    void Start() {
        // Waits for the first callback, then settles so that late reports and requests are in
        // before the caller checks them. The flags are not reset here: a second Start in the same
        // world must clear them first, or the wait would end at once on the old outcome.
        auto* model = NoviceTaskModel::Instance();
        model->sceneType = ExtendsSceneType::NoviceTaskReward;
        model->ReqStar([this] { succeeded = true; }, [this] { failed = true; });
        StepUntil([this] { return succeeded || failed; });
        Settle();
    }
    // Codes in the order they were reported, so a test can check the sequence as well as the
    // values. A report without a code gives an empty text and is not skipped.
    std::vector<std::string> FailCodes() const {
        std::vector<std::string> codes;
        for (const auto& r : device->reports)
            if (r.name == "novice_task_page_show_fail") codes.push_back(r.values.value("error_code", ""));
        return codes;
    }
    int Reported(const char* name) const {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const auto& r : device->reports) n += r.name == name;
        return n;
    }
    // Static, so the waiting lambdas can ask without capturing a world.
    static bool RewardShows() { return sdk::SDKUIManager::Instance()->IsShow(ExtendsSceneType::NoviceTaskReward); }
    // Reads the balance from the service's account and not from the client, so it shows what was
    // really paid. An account without a coin record counts as 0.
    double Points() {
        return sim::Servers::GetAccount().With([](sim::Account::Data& d) {
            const auto info = d.values.find("ad_rebate_coin_info");
            // The type is checked first because value() throws on JSON that is not an object.
            return info != d.values.end() && info->is_object() ? info->value("coin", 0.0) : 0.0;
        });
    }
};

TEST(NoviceEnvelope, ACashEnvelopeShowsTheRatedAmountAndWithdrawsTheWholeCashAsTheNewUserPayout) {
    MallWorld world;
    world.session.Set("new_user_envelope", Envelope(1, 1000));
    // Offers the whole cash of 1000 as a single payout, under the list kept for new users.
    world.session.Set("withdraw_payouts", {{"new_user_envelope", {{{"id", 1}, {"amount", 1000.0}, {"status", 1}}}}});
    sdk::PlayerInfo::PlayerWithdrawInfo = sdk::JQAdRebateCoinInfo{};
    // The page divides the cash by this rate: 1000 / 100 gives the "$10" expected below.
    sdk::PlayerInfo::PlayerWithdrawInfo->rate = 100;
    // Filled in beforehand, so the check at the end can tell that the withdrawal cleared it.
    sdk::JQPointsMallModel::Instance()->newUserAmount = sdk::JQNewUserAmount{};
    world.Start();
    ASSERT_TRUE(world.succeeded);
    ASSERT_TRUE(MallWorld::RewardShows());
    EXPECT_EQ(world.session.game.FindText("amountText"), "$10");
    EXPECT_EQ(world.Reported("novice_task_page_show"), 1);
    world.session.game.Screenshot(std::filesystem::temp_directory_path() / "novice_reward_cash.png");

    ASSERT_TRUE(world.session.game.TapObject("withdrawBtn"));
    ASSERT_TRUE(world.StepUntil([] { return !MallWorld::RewardShows(); }));
    // The page closes before everything is finished; settling lets the record and the success
    // report arrive.
    world.Settle();
    // The lambda returns a copy, so the checks do not touch the account's data outside With. A
    // missing entry would read as null with size 0, and the ASSERT stops before records[0] is
    // used.
    const auto records = sim::Servers::GetAccount().With([](sim::Account::Data& d) { return d.values["withdraw_records"]; });
    ASSERT_EQ(records.size(), 1u);
    // The service is asked for the stored cash, not for the rated $10 that the page shows.
    EXPECT_EQ(records[0].value("amount", ""), "1000.00");
    EXPECT_EQ(world.Reported("novice_task_withdraw_success"), 1);
    EXPECT_FALSE(sdk::JQPointsMallModel::Instance()->newUserAmount.has_value());
    EXPECT_EQ(sdk::AdModel::WaitingPlays(), 0u) << "video 0: no advert after the claim";
}

TEST(NoviceEnvelope, ACoinEnvelopeIsTakenOnceHidesTheDeclineAndSendsThePlayerToTheHostsMall) {
    MallWorld world;
    // Coins are shown as they are, without a currency symbol and without the rate: 300 stays
    // "300".
    world.session.Set("new_user_envelope", Envelope(2, 300));
    world.Start();
    ASSERT_TRUE(world.succeeded);
    // Already paid before any tap: coins are claimed while the page is being opened, and the
    // button only leads on to the mall.
    EXPECT_EQ(world.Points(), 300);
    EXPECT_EQ(world.session.game.FindText("amountText"), "300");
    auto* decline = sdk::SDKUIManager::Instance()->GetView(ExtendsSceneType::NoviceTaskReward)->GetTransform()->Find("noThanksBtn");
    ASSERT_NE(decline, nullptr);
    // The button is hidden by scaling it to 0, so Find still returns it and its presence alone
    // would prove nothing.
    EXPECT_EQ(decline->LocalScale().x, 0);
    ASSERT_TRUE(world.session.game.TapObject("withdrawBtn"));
    world.session.game.Frames(2);
    EXPECT_FALSE(MallWorld::RewardShows());
    EXPECT_EQ(world.host->pagesOpened, std::vector<std::string>{"points-mall"});
    EXPECT_EQ(world.Hits("GET", MallRoutes::PointsMallPagePath), 0) << "the switch is off: the host's page, no request";

    // The same envelope again: the service pays nothing twice, and the page stays shut.
    world.succeeded = false;
    world.Start();
    EXPECT_TRUE(world.failed);
    EXPECT_EQ(world.Points(), 300);
    // Only -3 is reported and no code from the service, unlike a take that the service refuses
    // outright, which puts its own code in front.
    EXPECT_EQ(world.FailCodes(), std::vector<std::string>{"-3"});
    EXPECT_FALSE(MallWorld::RewardShows());
}

TEST(NoviceEnvelope, RefusalsReportTheirCodesAndShowNothing) {
    // In the first case the envelope request itself is refused, so 7 is the only code. In the
    // second the envelope arrives but the take fails: 500 comes from the service, then -3 for the
    // opening that ended without coins.
    struct Case { const char* key; int code; nlohmann::json envelope; std::vector<std::string> codes; };
    const Case cases[] = {
        {"new_user_envelope_code", 7, Envelope(1, 5), {"7"}},
        {"new_user_envelope_take_code", 500, Envelope(2, 50), {"500", "-3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // A new world for each case, so flags, reports and balance do not carry over from the one
        // before.
        MallWorld world;
        world.session.Set("new_user_envelope", c.envelope);
        world.session.Set(c.key, c.code);
        world.Start();
        EXPECT_TRUE(world.failed);
        EXPECT_EQ(world.FailCodes(), c.codes);
        EXPECT_FALSE(MallWorld::RewardShows());
        EXPECT_EQ(world.Points(), 0);
    }
    // A cash envelope cannot be taken as coins, whatever the client asks.
    MallWorld world;
    // Empty until the callback runs, which tells "not answered yet" from any number, including the
    // -1 of a refusal.
    std::optional<double> coins;
    // Asks for the coins directly, without Start, so only the service's own check of the reward
    // type stands in the way.
    NoviceTaskModel::Instance()->ReqCoin([&](double c) { coins = c; });
    ASSERT_TRUE(world.StepUntil([&] { return coins.has_value(); }));
    // A refused take still runs its callback; -1 marks the refusal, so callers must not treat the
    // number as an amount without checking.
    EXPECT_EQ(*coins, -1);
    EXPECT_EQ(world.FailCodes(), std::vector<std::string>{std::to_string(MallRoutes::NotCoinCode)});
}

TEST(NoviceEnvelope, ABandSwitchedOffForTheFirstAdvertsEcpmHoldsTheEnvelopeBack) {
    MallWorld world;
    auto envelope = Envelope(1, 5);
    // Two bands that meet at 5, where a maximum of -1 means no upper end. The advert's 7.5 falls
    // into the second, whose canTake is 0, so the envelope is held back; a value of 3 would fall
    // into the first and pass.
    envelope["ecpmItems"] = {{{"minECPM", 0}, {"maxECPM", 5}, {"canTake", 1}, {"id", 1}},
                             {{"minECPM", 5}, {"maxECPM", -1}, {"canTake", 0}, {"id", 2}}};
    world.session.Set("new_user_envelope", envelope);
    // Set before the play, so that the first advert of this world carries it.
    world.device->Profile()["firstAdEcpm"] = 7.5;
    bool played = false;
    sdk::AdModel::Play("Test", sdk::AdType::reward, sdk::BannerType::size_smart,
                       sdk::AdCallbacks{{sdk::adCallbackType::close, [&] { played = true; }}});
    // The advert has to be over before Start, because the gate looks at the value of the first
    // advert played.
    ASSERT_TRUE(world.StepUntil([&] { return played; }));
    world.Start();
    EXPECT_TRUE(world.failed);
    EXPECT_FALSE(MallWorld::RewardShows());
    // A held-back envelope is reported as hidden, once. The ASSERT also makes sure that the loop
    // below finds a report to check.
    ASSERT_EQ(world.Reported("novice_task_page_hide"), 1);
    for (const auto& r : world.device->reports)
        if (r.name == "novice_task_page_hide") {
            // The value is reported as text, so it is compared with "7.5" and not with a number.
            EXPECT_EQ(r.values.value("ecpm", ""), "7.5");
        }
}

TEST(NoviceEnvelope, TheGiftBoxOpensOnATapIgnoresASecondTapAndHandsOverToTheRewardPage) {
    MallWorld world("IDR", "Rp");
    sdk::JQNewUserAmount envelope;
    envelope.cash = 25000;
    envelope.rewardType = 1;
    // Put straight into the model, so the pages have an envelope without a fetch, a gate or a
    // claim.
    NoviceTaskModel::Instance()->commonData = envelope;
    sdk::SDKUIManager::Instance()->ShowView(ExtendsSceneType::NoviceTask, nullptr);
    world.session.game.Frames(2);
    EXPECT_EQ(world.Reported("novice_task_page_show"), 1);
    world.session.game.Screenshot(std::filesystem::temp_directory_path() / "novice_gift_box.png");
    ASSERT_TRUE(world.session.game.TapObject("Shade"));
    // Far enough to be inside the opening, but before the reward page replaces the box.
    world.session.game.Step(0.5f);
    // The tap itself must land, hence the ASSERT; that it has no effect shows in the report count,
    // which stays at 2.
    ASSERT_TRUE(world.session.game.TapObject("Shade"));  // busy: ignored
    ASSERT_TRUE(world.StepUntil([] { return MallWorld::RewardShows(); }, 5));
    world.session.game.Frames(2);
    // The box must be gone after the handover and not merely covered by the reward page.
    EXPECT_EQ(sdk::SDKUIManager::Instance()->GetView(ExtendsSceneType::NoviceTask), nullptr);
    // The expected text is built with the client's own formatter, so this checks the symbol and
    // the unchanged amount of 25000, not the way digits are grouped.
    EXPECT_EQ(world.session.game.FindText("amountText"), "Rp" + sdk::DoubleExtensions::ToCurrencyString(25000, true));
    EXPECT_EQ(world.Reported("novice_task_page_show"), 2) << "the box's and the reward page's";
    world.session.game.Screenshot(std::filesystem::temp_directory_path() / "novice_reward_idr.png");
}

// The gift box, then the reward page of a coin and of a cash envelope, whole on a phone and a tablet.
TEST(NoviceEnvelope, TheGiftBoxAndTheRewardPageKeepTheirButtonsAndWordsOnPhonesAndTablets) {
    // A narrow 9:16 screen and a wider 3:4 one, at the same dpi, so the layout is tried at both
    // shapes.
    for (auto [width, height] : {std::pair{720, 1280}, std::pair{1536, 2048}}) {
        SCOPED_TRACE(width);
        MallWorld world("PHP", "₱", {.render = true, .screenWidth = width, .screenHeight = height, .dpi = 264});
        auto* manager = sdk::SDKUIManager::Instance();
        manager->ShowView(ExtendsSceneType::NoviceTask, nullptr);
        world.session.game.Frames(2);
        testsupport::ExpectLegiblePage(manager->GetView(ExtendsSceneType::NoviceTask));
        // Removed before the reward page is shown, so the next check does not see both pages.
        manager->DestroyView(ExtendsSceneType::NoviceTask);
        // Coins first, then cash: the coin page hides its decline button, so the two have
        // different sets of buttons to keep legible.
        for (int rewardType : {2, 1}) {
            SCOPED_TRACE(rewardType);
            sdk::JQNewUserAmount envelope;
            envelope.cash = 300;
            envelope.rewardType = rewardType;
            // Must be set before ShowView, since the page takes its amount and reward type from
            // here.
            NoviceTaskModel::Instance()->commonData = envelope;
            manager->ShowView(ExtendsSceneType::NoviceTaskReward, nullptr);
            world.session.game.Frames(2);
            // The same 300 carries the currency symbol as cash and stands bare as coins.
            EXPECT_EQ(world.session.game.FindText("amountText"), rewardType == 1 ? "₱300" : "300");
            testsupport::ExpectLegiblePage(manager->GetView(ExtendsSceneType::NoviceTaskReward));
            manager->DestroyView(ExtendsSceneType::NoviceTaskReward);
            // Lets a frame pass after the removal, because the next page uses the same object
            // names and FindText looks them up by name.
            world.session.game.Frames(1);
        }
    }
}

} // namespace
