// The cash road as a player takes it in the program: headless, against the stand-ins, every step a
// scripted tap on the real buttons, the results read from outside (the pay service's account, the
// log, the shots).
//
// No screen of the games opens a cash reward yet: the features that pay cash through the reward
// dialog (the new wheel, guess colour) and the novice envelope's gift box stay behind the extension
// switch, which is off. The test stands in for them: at a set time of the run it opens what they
// open, as they open it (the dialog's cash form with the new wheel's payout, the envelope's model
// past its switch, the card page as the malls' record buttons do), and the player does the rest.
#include "app/Launcher.h"
#include "app/Options.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "framework/Data.h"
#include "sdk/core/FrameConst.h"
#include "sdk/core/JQToastView.h"
#include "sdk/core/LanguagesTool.h"
#include "sdk/core/SDKGaming.h"
#include "sdk/core/SDKUIManager.h"
#include "sdk/extends/novice/NoviceTaskModel.h"
#include "sdk/pages/boxes/JQRewardView.h"
#include "sdk/pages/creditcard/JQCreditCardView.h"
#include "sim/device/SdkDeviceService.h"
#include "sim/servers/PayRoutes.h"
#include "sim/servers/Servers.h"
#include "tests/support/LogCapture.h"
#include "tests/support/NetPacing.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;
using sim::PayRoutes;

// Where the shots go: the folder MINIGAMES_KEEP_SHOTS names, else the test's own.
std::filesystem::path ShotFolder(const testsupport::TempDir& dir) {
    const char* folder = std::getenv("MINIGAMES_KEEP_SHOTS");
    return folder && *folder ? std::filesystem::path(folder) : dir.Path();
}

// A script written with its own clock, so that the stand-in openers below can be timed against
// it: a tap takes two frames (down, then up), a wait its seconds, a shot or typing no time.
class Play {
public:
    Play(std::filesystem::path shots, std::string prefix) : shots_(std::move(shots)), prefix_(std::move(prefix)) {}
    Play& Tap(int x, int y, const char* what) {
        text_ << "# " << what << "\ntap " << x << ' ' << y << '\n';
        now_ += 2.0 / 45;
        return *this;
    }
    Play& Wait(double seconds) {
        text_ << "wait " << seconds << '\n';
        now_ += seconds;
        return *this;
    }
    Play& Until(double time) { return time > now_ ? Wait(time - now_) : *this; }
    Play& Type(const std::string& text) {
        text_ << "type " << text << '\n';
        return *this;
    }
    Play& Shot(const std::string& name) {
        text_ << "shot " << (shots_ / (prefix_ + "-" + name + ".png")).string() << '\n';
        return *this;
    }
    double Now() const { return now_; }
    std::string Text() const { return text_.str(); }

private:
    std::filesystem::path shots_;
    std::string prefix_;
    std::ostringstream text_;
    double now_ = 0;
};

// What the switched-off features would open, at set times of the run (seconds since its first
// frame, the script's clock), and what the toast said at set times. The hook goes with the frame
// loop's reset at the end of the run.
class Openers {
public:
    void At(double time, std::function<void()> action) { actions_.push_back({time, std::move(action)}); }
    // Notes the toast's text at that time under `label`, with the text of the language key it
    // should show (in the language of the run), or `text` itself when it is no key.
    void ToastAt(double time, std::string label, std::string key) {
        At(time, [this, label, key] {
            auto* toast = sdk::JQToastView::Instance.Get();
            auto* text = toast ? toast->contentText.Get() : nullptr;
            const std::string keyText = sdk::LanguagesTool::Ins()->GetTextByKey(key);
            toasts[label] = {text && toast->running ? text->GetText() : "", keyText.empty() ? key : keyText};
        });
    }
    void Install() {
        engine::Runtime::AddHook(engine::FramePhase::Timers, [this] {
            const double now = engine::Time::UnscaledTotalTime();
            if (start_ < 0) start_ = now;
            for (auto& action : actions_)
                if (!action.done && now - start_ >= action.time - 1e-4) {
                    action.done = true;
                    action.run();
                }
        });
    }
    int Done() const {
        int done = 0;
        for (const auto& action : actions_) done += action.done;
        return done;
    }
    int Count() const { return static_cast<int>(actions_.size()); }

    struct Seen { std::string shown, wanted; };
    std::map<std::string, Seen> toasts;

private:
    struct Action { double time; std::function<void()> run; bool done = false; };
    std::vector<Action> actions_;
    double start_ = -1;
};

// The new wheel's cash prize, shown by the dialog's cash form without doubling.
void OpenCashReward(double amount) {
    sdk::JQWithdrawInfo info;
    info.amount = amount;
    info.type = sdk::JQWithdrawType::new_lucky_wheel;
    info.id = 1;
    info.withdrawType = "Paypal";
    sdk::JQRewardView::ShowView(info, false);
}

// The apply's refusal the pay service is told to give (none: it decides by itself).
void RefuseAppliesWith(std::optional<int> code) {
    sim::Servers::GetAccount().With([&](sim::Account::Data& data) {
        if (code) data.values["withdraw_apply_code"] = *code;
        else data.values.erase("withdraw_apply_code");
    });
}

// The SDK's log page as a tester keeps it open over a run (its stored switch on): its lines hidden
// by a tap on its switch before play, shown again at the end and copied with its copy button.
struct LogPage {
    std::vector<std::string> kept;  // the lines the page held at the end
    std::string copied;             // what its copy button put on the device's clipboard

    static void HideLines(Play& play) { play.Tap(80, 1230, "the log page's switch: its lines hidden").Wait(0.5); }
    void ShowAndCopy(Play& play, Openers& openers) {
        play.Wait(1).Tap(80, 1230, "the log page's switch: its lines shown").Wait(0.5).Shot("log");
        play.Tap(360, 1230, "the log page's copy").Wait(0.5);
        openers.At(play.Now(), [this] {
            for (const auto& line : sdk::FrameConst::logList) kept.push_back(line.message);
            if (auto* device = sim::SdkDeviceService::Current(); device && !device->clipboard.empty()) copied = device->clipboard.back();
        });
    }
};

// Every line the run logged, every line its log page kept and the copied log: where no secret may be.
std::string Logged(const testsupport::LogCapture& log, const LogPage& page) {
    EXPECT_GT(page.kept.size(), 10u) << "the log page kept the run's lines";
    EXPECT_NE(page.copied.find("withdraw/apply"), std::string::npos) << "the copied log holds the withdrawal";
    std::string all = page.copied;
    for (const auto& line : log.Lines()) all += line + "\n";
    for (const auto& line : page.kept) all += line + "\n";
    return all;
}

Json AccountValue(const char* key) {
    return sim::Servers::GetAccount().With([key](sim::Account::Data& data) { return data.values.value(key, Json()); });
}

// The program itself on the 720 x 1280 phone, pop star chosen, the tutorial done before, logged in
// with the profile of `country`.
int RunProgram(const testsupport::TempDir& dir, const std::string& country, const Play& play, bool logPageOpen = false) {
    const auto data = dir.Path() / "data";
    engine::DataFolder::Set(data);
    fw::Data::SetPopStarGuideDazi(-1);
    if (logPageOpen) engine::PlayerPrefs::SetInt(sdk::SDKGaming::LogOpenKey, 1);
    engine::PlayerPrefs::Close();
    engine::DataFolder::Set({});
    const auto script = dir.Path() / "script.txt";
    std::ofstream(script) << play.Text();
    testsupport::NetPacedFrames paced;
    auto options = app::Options::Parse(
        {"--headless", "--game", "popstar", "--country", country, "--data", data.string(), "--script", script.string()});
    EXPECT_TRUE(options) << options.error();
    return options ? app::Launcher::Run(*options) : -1;
}

// The toast each refusal shows, in an order in which no two neighbours share a text, so that a
// toast still up from the last apply cannot pass for the next one's.
struct Refusal { int code; const char* toast; };
const Refusal refusals[] = {{PayRoutes::AmountLimitCode, "WithdrawLimitTips"}, {PayRoutes::TotalLimitCode, "WithdrawTotalLimitTips"},
                            {PayRoutes::TakenCode, "WithdrawLimitTips"},       {1, "WithdrawFailedTips"},
                            {PayRoutes::NoPayoutCode, "WithdrawLimitTips"}};

// Pop star's start screen, then its board; with the log page open, its lines are hidden first.
void StartTheGame(Play& play, bool logPageOpen = false) {
    play.Wait(2);
    if (logPageOpen) LogPage::HideLines(play);
    play.Tap(360, 440, "Play").Wait(1.5);
}

// The Philippine page's places on the phone.
constexpr int kGuideLeft[] = {210, 470}, kGuideRight[] = {510, 470};
// A tap right of the typed text puts the caret at its end.
constexpr int kInput[] = {620, 650}, kOk[] = {510, 510}, kSend[] = {510, 510};
constexpr int kClaim[] = {360, 450};  // the reward dialog's claim

TEST(CashRoadScript, APhilippinePlayerBindsAWalletForACashRewardAndEveryRefusalShowsItsToastAndPaysNothing) {
    testsupport::TempDir dir;
    testsupport::LogCapture log;
    Openers openers;
    LogPage logPage;
    Play play(ShotFolder(dir), "php");
    StartTheGame(play, true);
    openers.At(play.Now() + 0.5, [] { OpenCashReward(2.5); });
    play.Wait(1.5).Shot("reward");
    play.Tap(kClaim[0], kClaim[1], "Claim: on to the withdrawal").Wait(1.5).Shot("guide");
    // No marketplace app on the phone: the page asks to install it first; "later", then "I have an account".
    play.Tap(kGuideLeft[0], kGuideLeft[1], "Later").Wait(0.5).Shot("have-account");
    play.Tap(kGuideRight[0], kGuideRight[1], "Enter my account").Wait(0.5);
    play.Tap(kInput[0], kInput[1], "the account field").Type("0912345").Wait(0.3);
    play.Tap(kOk[0], kOk[1], "OK: too short").Wait(0.5).Shot("too-short");
    openers.ToastAt(play.Now(), "too short", "Invalid Account format");
    play.Tap(kInput[0], kInput[1], "the account field").Type("6789").Wait(0.3).Shot("typed");
    play.Tap(kOk[0], kOk[1], "OK").Wait(0.5).Shot("send");
    play.Tap(kSend[0], kSend[1], "Send: bind, then apply").Wait(3).Shot("paid");
    openers.ToastAt(play.Now(), "paid", "WithdrawSuccessTips");
    // Each refusal: a new cash reward, the saved wallet on the send panel, Send, the toast.
    for (const auto& refusal : refusals) {
        play.Wait(1);
        const int code = refusal.code;
        openers.At(play.Now(), [code] {
            RefuseAppliesWith(code);
            OpenCashReward(2.5);
        });
        play.Wait(1).Tap(kClaim[0], kClaim[1], "Claim").Wait(1.5);
        play.Tap(kSend[0], kSend[1], "Send").Wait(2.5);
        openers.ToastAt(play.Now(), std::to_string(code), refusal.toast);
        play.Shot("refused-" + std::to_string(code));
    }
    logPage.ShowAndCopy(play, openers);
    openers.Install();
    ASSERT_EQ(RunProgram(dir, "PH", play, true), 0);
    ASSERT_EQ(openers.Done(), openers.Count()) << "the run ended before every opener had its turn";

    ASSERT_EQ(openers.toasts.size(), 2 + std::size(refusals));
    for (const auto& [label, seen] : openers.toasts) EXPECT_EQ(seen.shown, seen.wanted) << label;

    // The wallet went to the pay service once; one payout under review, the refusals paid nothing.
    const Json accounts = AccountValue("withdraw_accounts");
    ASSERT_EQ(accounts.size(), 1u) << accounts.dump();
    EXPECT_EQ(accounts[0]["withdrawType"], "LAZADA");
    EXPECT_EQ(accounts[0]["exts"]["payeeAccount"], "09123456789");
    const Json records = AccountValue("withdraw_records");
    ASSERT_EQ(records.size(), 1u) << records.dump();
    EXPECT_EQ(records[0]["withdrawType"], "LAZADA");
    EXPECT_EQ(records[0]["businessCode"], "new_lucky_wheel");
    EXPECT_EQ(records[0]["amount"], "2.50");
    EXPECT_EQ(records[0]["transferStatus"], 0) << "under review";
    EXPECT_DOUBLE_EQ(AccountValue("withdraw_paid_total").get<double>(), 2.5);
    EXPECT_EQ(sim::Servers::HitCount("POST", PayRoutes::BindPath), 1) << "the saved wallet is not bound again";
    EXPECT_EQ(sim::Servers::HitCount("POST", PayRoutes::ApplyPath), 1 + static_cast<int>(std::size(refusals)));
    EXPECT_EQ(log.Count("withdraw_success"), 1);
    EXPECT_EQ(Logged(log, logPage).find("09123456789"), std::string::npos) << "the wallet number is masked in every log";
}

// The card page's places on the phone.
constexpr int kCardClose[] = {610, 1180};

TEST(CashRoadScript, AUsDollarPlayersCashRewardGoesStraightToTheCardListedUnderReviewAndEveryRefusalShowsItsToast) {
    testsupport::TempDir dir;
    testsupport::LogCapture log;
    Openers openers;
    LogPage logPage;
    Play play(ShotFolder(dir), "usd");
    StartTheGame(play, true);
    openers.At(play.Now() + 0.5, [] { OpenCashReward(2.5); });
    play.Wait(1.5).Shot("reward");
    // US dollars open no page: the claim applies to the card at once.
    play.Tap(kClaim[0], kClaim[1], "Claim: paid to the card").Wait(3).Shot("paid");
    openers.ToastAt(play.Now(), "paid", "WithdrawSuccessTips");
    // The card page, as the record buttons of the malls open it.
    openers.At(play.Now() + 0.5, [] { sdk::JQCreditCardView::ShowView(); });
    struct Listed { bool card = false; std::vector<sdk::JQInvitationAdWithdrawRecord_beanList> bills; } listed;
    play.Wait(2.5).Shot("card");
    openers.At(play.Now(), [&listed] {
        auto* page = sdk::SDKUIManager::Instance()->GetView(sdk::SceneCommonType::CreditCard);
        auto* view = page ? page->GetComponent<sdk::JQCreditCardView>() : nullptr;
        listed.card = sdk::JQCreditCardView::creditCardInfo.has_value();
        if (view) listed.bills = view->billList;
    });
    play.Tap(kCardClose[0], kCardClose[1], "the card page's close").Wait(0.5);
    for (const auto& refusal : refusals) {
        // Past the last toast: a toast that comes while one is up only takes over its text and time.
        play.Wait(3.5);
        const int code = refusal.code;
        openers.At(play.Now(), [code] {
            RefuseAppliesWith(code);
            OpenCashReward(2.5);
        });
        play.Wait(1).Tap(kClaim[0], kClaim[1], "Claim").Wait(2.5);
        openers.ToastAt(play.Now(), std::to_string(code), refusal.toast);
        play.Shot("refused-" + std::to_string(code));
    }
    logPage.ShowAndCopy(play, openers);
    openers.Install();
    ASSERT_EQ(RunProgram(dir, "US", play, true), 0);
    ASSERT_EQ(openers.Done(), openers.Count()) << "the run ended before every opener had its turn";

    ASSERT_EQ(openers.toasts.size(), 1 + std::size(refusals));
    for (const auto& [label, seen] : openers.toasts) EXPECT_EQ(seen.shown, seen.wanted) << label;
    EXPECT_TRUE(listed.card) << "the first card payout issues the card";
    ASSERT_EQ(listed.bills.size(), 1u);
    EXPECT_EQ(listed.bills[0].withdrawType, "CreditCard");
    EXPECT_EQ(listed.bills[0].transferStatus, 0) << "under review";
    EXPECT_EQ(listed.bills[0].amount, "2.50");

    const Json records = AccountValue("withdraw_records");
    ASSERT_EQ(records.size(), 1u) << records.dump();
    EXPECT_EQ(records[0]["withdrawType"], "CreditCard");
    EXPECT_EQ(AccountValue("credit_card")["amount"], "2.50") << "the refusals added nothing to the card";
    EXPECT_EQ(sim::Servers::HitCount("POST", PayRoutes::AccountsPath), 0) << "no account page for US dollars";
    EXPECT_EQ(sim::Servers::HitCount("POST", PayRoutes::ApplyPath), 1 + static_cast<int>(std::size(refusals)));
    const Json card = AccountValue("credit_card");
    const std::string logged = Logged(log, logPage);
    ASSERT_NE(logged.find("creditCardInfo"), std::string::npos) << "the card request was logged";
    EXPECT_EQ(logged.find(card["cardNumber"].get<std::string>()), std::string::npos);
    EXPECT_EQ(logged.find("\"cvc\":\"" + card["cvc"].get<std::string>()), std::string::npos);
}

// The envelope reward page's claim on the phone; the e-mail page shares the single-field card above.
constexpr int kEnvelopeClaim[] = {360, 520};

// A German player (euros: the e-mail page) opens the new-user envelope's gift box, claims its cash
// on the reward page and gives an e-mail address; the service binds it and pays the envelope once.
TEST(NoviceEnvelopeScript, TheGiftBoxOpensOnATapAndTheRewardPagesClaimPaysTheEnvelopeThroughTheEmailPage) {
    testsupport::TempDir dir;
    testsupport::LogCapture log;
    Openers openers;
    Play play(ShotFolder(dir), "novice");
    StartTheGame(play);
    // The envelope's model past its switch: fetched, then its gift box.
    openers.At(play.Now() + 0.5, [] {
        auto model = sdk::NoviceTaskModel::Instance();
        model->sceneType = sdk::ExtendsSceneType::NoviceTask;
        model->ReqStar(nullptr, nullptr);
    });
    play.Wait(1.5).Shot("gift");
    play.Tap(360, 640, "the gift box").Wait(3).Shot("reward");
    play.Tap(kEnvelopeClaim[0], kEnvelopeClaim[1], "Withdraw").Wait(1.5).Shot("email");
    play.Tap(kInput[0], kInput[1], "the e-mail field").Type("ana.weber@example.de").Wait(0.3);
    play.Tap(kOk[0], kOk[1], "OK").Wait(0.5).Shot("send");
    play.Tap(kSend[0], kSend[1], "Send: the address, then the apply").Wait(3).Shot("paid");
    openers.ToastAt(play.Now(), "paid", "WithdrawSuccessTips");
    play.Wait(0.5);
    openers.Install();
    ASSERT_EQ(RunProgram(dir, "DE", play), 0);
    ASSERT_EQ(openers.Done(), openers.Count());

    for (const auto& [label, seen] : openers.toasts) EXPECT_EQ(seen.shown, seen.wanted) << label;
    EXPECT_EQ(AccountValue("email"), "ana.weber@example.de");
    const Json records = AccountValue("withdraw_records");
    ASSERT_EQ(records.size(), 1u) << records.dump();
    EXPECT_EQ(records[0]["businessCode"], "new_user_envelope");
    EXPECT_EQ(records[0]["amount"], "1.00");
    EXPECT_EQ(records[0]["transferStatus"], 0) << "under review";
    EXPECT_EQ(log.Count("novice_task_withdraw_success"), 2) << "the event and the attribution event";
    EXPECT_EQ(log.Count("email_send"), 1);
    for (const auto& line : log.Lines()) EXPECT_EQ(line.find("ana.weber@example.de"), std::string::npos) << line;
}

} // namespace
