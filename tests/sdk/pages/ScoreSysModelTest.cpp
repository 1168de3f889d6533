/*
 * Checks how coin answers are parsed, how counts are written out and how balances are stored, with
 * the platform bridge replaced by a scripted one. A test puts an answer text into the script,
 * calls ScoreSysModel or ScoreInfoSys, and reads the outcome and the recorded calls. The script
 * answers inside the call, so results can be checked on the next line without stepping the game.
 * An answer is a status, a bar and a record, such as 1|{"coin":40}.
 */
#include "engine/testing/Harness.h"
#include "engine/text/Culture.h"
#include "sdk/bridge/PlatformUtilDefault.h"
#include "sdk/core/SDKConfig.h"
#include "sdk/pages/ScoreInfoSys.h"
#include "sdk/pages/ScoreSysModel.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace sdk;

// The device service's coin calls, answered at once with the scripted payload of each method; the
// arguments of every call are kept.
struct ScriptedCoins : PlatformUtilDefault {
    // Keyed by method name, or by method name, a space and the first argument when one coin type
    // needs its own answer.
    std::map<std::string, std::string> answers;
    // Each entry is the method name followed by its arguments in the order passed, so the count of
    // a score change sits at index 4.
    std::vector<std::vector<std::string>> calls;
    // The call is recorded before the callback runs, so a request made from within a callback is
    // listed after the one that led to it.
    void Answer(std::vector<std::string> call, const StringCallback& callback) {
        calls.push_back(call);
        // "getUserCoinInfo gold" before "getUserCoinInfo": a type's own answer.
        auto own = call.size() > 1 ? answers.find(call[0] + " " + call[1]) : answers.end();
        // A method without a scripted answer gets an empty text, because operator[] inserts one;
        // the model treats that as a failure.
        callback(own != answers.end() ? own->second : answers[call[0]]);
    }
    void GetCoinConfigList(StringCallback cb) override { Answer({"getCoinConfigList"}, cb); }
    void GetUserCoinInfo(const std::string& sysCode, StringCallback cb) override { Answer({"getUserCoinInfo", sysCode}, cb); }
    void GetUserCoinInfoSysCode(const std::string& sysCode, const std::string& coinCode, StringCallback cb) override {
        Answer({"getUserCoinInfoSysCode", sysCode, coinCode}, cb);
    }
    void GenerateCoinSysCode(const std::string& sysCode, StringCallback cb) override {
        Answer({"generateCoinSysCode", sysCode}, cb);
    }
    void AddUserScore(const std::string& sysCode, const std::string& coinCode, const std::string& backup,
                      const std::string& coinCount, StringCallback cb) override {
        Answer({"addUserScore", sysCode, coinCode, backup, coinCount}, cb);
    }
    void SubUserScore(const std::string& sysCode, const std::string& coinCode, const std::string& backup,
                      const std::string& coinCount, StringCallback cb) override {
        Answer({"subUserScore", sysCode, coinCode, backup, coinCount}, cb);
    }
};

// The harness is a member and is therefore running before the constructor body swaps the bridge.
struct ScoreWorld {
    engine::testing::Harness game{{.scene = ""}};
    ScriptedCoins* coins = nullptr;
    ScoreWorld() {
        auto bridge = std::make_unique<ScriptedCoins>();
        // The raw pointer is taken before the move, which leaves the unique_ptr null. PlatformUtil
        // owns the bridge from then on; this pointer only gives tests access to the script.
        coins = bridge.get();
        PlatformUtil::SetInstance(std::move(bridge));
    }
};

TEST(ScoreSysModel, AnswersAreCutAtTheirFirstBarAndAnythingButZeroOrOneWithARecordFails) {
    ScoreWorld world;
    struct Case {
        const char* answer;
        const char* outcome;  // "fail", or the balance's balance text read by the success action
    };
    // The first row has a bar inside its JSON, so cutting at every bar would break the record. The
    // row with 10 shows that the whole status is compared, not its first character. The last two
    // rows have the right status but a record that is no JSON, or a coin that is no number.
    const Case cases[] = {
        {"1|{\"coin\":12.5,\"sysCode\":\"gold\",\"balance\":\"a|b\"}", "a|b"},
        {"0", "fail"},
        {"0|{\"coin\":1}", "fail"},
        {"1", "fail"},
        {"1|", "fail"},
        {"2|{\"coin\":1}", "fail"},
        {"", "fail"},
        {"10|{\"coin\":1}", "fail"},
        {"1|not json", "fail"},
        {"1|{\"coin\":\"many\"}", "fail"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        world.coins->answers["getUserCoinInfo"] = c.answer;
        // A list rather than a flag, so that an action run twice, or both actions run, also fails
        // the comparison.
        std::vector<std::string> outcomes;
        ScoreSysModel::GetUserCoinInfo(
            "gold", [&](const SceneAdSdkCoinModel& balance) { outcomes.push_back(balance.balance); },
            [&] { outcomes.push_back("fail"); });
        EXPECT_EQ(outcomes, std::vector<std::string>{c.outcome});
    }
    // Absent actions are allowed on either road.
    ScoreSysModel::GetUserCoinInfo("gold", nullptr, nullptr);
    // The call above still met the table's last, failing answer; this one switches to a status of
    // 1 with an empty record.
    world.coins->answers["getUserCoinInfo"] = "1|{}";
    ScoreSysModel::GetUserCoinInfo("gold", nullptr, nullptr);

    // The coin-of-a-code answer is handed over as text, whatever it holds.
    world.coins->answers["getUserCoinInfoSysCode"] = "1|plain|text";
    std::string text;
    ScoreSysModel::GetUserCoinInfoSysCode("gold", "10220", [&](const std::string& t) { text = t; }, nullptr);
    EXPECT_EQ(text, "plain|text");
    EXPECT_EQ(world.coins->calls.back(), (std::vector<std::string>{"getUserCoinInfoSysCode", "gold", "10220"}));
}

// Indonesian writes a decimal comma, so a count formatted by the current culture would go out as
// 0,1 instead of 0.1.
TEST(ScoreSysModel, ScoreChangesSendTheCountInItsRoundTripFormInEveryCulture) {
    ScoreWorld world;
    world.coins->answers["addUserScore"] =
        R"(1|{"optCoin":0.1,"userCoin":{"sysCode":"gold","convertCoin":10000},"userCoinDetail":{"requestNo":"r7","actualCoin":2500.1}})";
    world.coins->answers["subUserScore"] = "0";
    engine::Culture::SetCurrent(engine::Culture::Get("id-ID"));
    std::vector<SceneAdSdkCreditsModel> credits;
    int failures = 0;
    ScoreSysModel::AddUserScore("gold", "10220", "add score", 0.1, [&](const auto& c) { credits.push_back(c); },
                                [&] { ++failures; });
    ScoreSysModel::SubUserScore("gold", "10074", "add score", 1e21, [&](const auto& c) { credits.push_back(c); },
                                [&] { ++failures; });
    ScoreSysModel::AddUserScore("gold", "10220", "", 1.0 / 3, nullptr, nullptr);
    // Restored before the checks, because a failing ASSERT leaves the test at once and would keep
    // the Indonesian culture set.
    engine::Culture::SetCurrent(engine::Culture::Invariant());
    ASSERT_EQ(world.coins->calls.size(), 3u);
    EXPECT_EQ(world.coins->calls[0], (std::vector<std::string>{"addUserScore", "gold", "10220", "add score", "0.1"}));
    EXPECT_EQ(world.coins->calls[1][4], "1E+21");
    // Parsed back instead of compared as text: what matters is that no bit of 1.0 / 3 is lost, not
    // how many digits are written.
    EXPECT_EQ(std::stod(world.coins->calls[2][4]), 1.0 / 3) << world.coins->calls[2][4];
    ASSERT_EQ(credits.size(), 1u);
    EXPECT_EQ(credits[0].userCoin.convertCoin, 10000);
    EXPECT_EQ(credits[0].userCoinDetail.requestNo, "r7");
    // Only the refused subtraction counts; the third call passed no actions and so adds to neither
    // tally.
    EXPECT_EQ(failures, 1);
}

TEST(ScoreInfoSys, KeepsTheBalancesThatArriveAndTellsTheListenerOfEveryChange) {
    ScoreWorld world;
    std::vector<std::pair<std::string, double>> heard;
    ScoreInfoSys::scoreSyncListener = [&](const std::string& code, double coin) { heard.emplace_back(code, coin); };

    // A code never fetched: the listener hears it, nothing is stored.
    ScoreInfoSys::UpdateScore("gold", 9);
    EXPECT_EQ(ScoreInfoSys::GetUserScoreInfoBySysCode("gold"), nullptr);

    // One answer per configured type, in list order; a failed one keeps what it had.
    ASSERT_EQ(SDKConfig::Instance()->currencyConfig.size(), 2u);
    EXPECT_EQ(SDKConfig::Instance()->currencyConfig[1].sysCode, "gem");
    world.coins->answers["getCoinConfigList"] = R"(1|[{"sysCode":"gold","configName":"Gold"}])";
    world.coins->answers["getUserCoinInfo gold"] = R"(1|{"coin":2500,"sysCode":"gold"})";
    world.coins->answers["getUserCoinInfo gem"] = "0";
    ScoreInfoSys::InitUserScoreInfo();
    ASSERT_TRUE(ScoreInfoSys::coinConfigArr);
    EXPECT_EQ(ScoreInfoSys::coinConfigArr->at(0).configName, "Gold");
    // The coin list is asked for first, then each balance. The balances follow currencyConfig and
    // not the list just received: gem is asked for although the answer names only gold.
    EXPECT_EQ(world.coins->calls, (std::vector<std::vector<std::string>>{
                                      {"getCoinConfigList"}, {"getUserCoinInfo", "gold"}, {"getUserCoinInfo", "gem"}}));
    EXPECT_EQ(ScoreInfoSys::GetUserScoreInfoBySysCode("gem"), nullptr);

    // The roles are swapped: gold now fails and must keep its 2500, while gem gets its first
    // balance.
    world.coins->answers["getUserCoinInfo gold"] = "0";
    world.coins->answers["getUserCoinInfo gem"] = R"(1|{"coin":40,"sysCode":"gem"})";
    ScoreInfoSys::UpdateUserAllScoreInfo();
    ASSERT_NE(ScoreInfoSys::GetUserScoreInfoBySysCode("gold"), nullptr);
    EXPECT_EQ(ScoreInfoSys::GetUserScoreInfoBySysCode("gold")->coin, 2500);
    EXPECT_EQ(ScoreInfoSys::GetUserScoreInfoBySysCode("gem")->coin, 40);
    ScoreInfoSys::UpdateScore("gold", 2600);
    EXPECT_EQ(ScoreInfoSys::GetUserScoreInfoBySysCode("gold")->coin, 2600);
    // Four entries, although four balance requests and two direct updates were made: the two
    // failed requests tell the listener nothing.
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, double>>{{"gold", 9}, {"gold", 2500}, {"gem", 40}, {"gold", 2600}}));

    // No types configured: nothing is asked.
    SDKConfig::Instance()->currencyConfig.clear();
    // Emptied so that the check below sees only what the next update asks for.
    world.coins->calls.clear();
    ScoreInfoSys::UpdateUserAllScoreInfo();
    EXPECT_TRUE(world.coins->calls.empty());
}

} // namespace
