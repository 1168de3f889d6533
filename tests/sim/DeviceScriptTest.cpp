/*
 * Parses the small text language that tells the simulated phone how to answer, then reads the
 * result back through its fields and per-method lookups. One test takes a script with many
 * instructions at once, where general and specific lines overlap; the other gives one faulty line
 * at a time and looks for its message. Parsing returns either a script or an error text, so
 * success is tested before the script is used.
 */
#include "sim/DeviceScript.h"

#include <gtest/gtest.h>

namespace {

using sim::AnswerMode;
using sim::DeviceScript;

TEST(DeviceScript, ReadsEveryInstruction) {
    // The script mixes whole-line and trailing comments with instructions, so both kinds of
    // comment must be skipped.
    auto script = DeviceScript::Parse(R"(# a phone on a bad day
login twice
coin fail      # all six coin calls
addUserScore ok
ad closed
getAdId throw
host getGameIndex throw
game-index 1
country th
diamond 12.5
delay 0.5
ad Slot reward-after-close
ad-load 16
ad-load Slot 2
okspin wall not-loaded
server-skew -90
money-rain long
)");
    ASSERT_TRUE(script) << script.error();
    EXPECT_EQ(script->ModeOf("sdkInit"), AnswerMode::Twice);
    EXPECT_EQ(script->ModeOf("getUserCoinInfo"), AnswerMode::Fail);
    EXPECT_EQ(script->ModeOf("addUserScore"), AnswerMode::Ok) << "a method's own line wins over its operation's";
    EXPECT_EQ(script->ModeOf("playAd"), AnswerMode::Closed);
    EXPECT_EQ(script->ModeOf("getAdId"), AnswerMode::Throw);
    // No line above mentions this method or a group holding it, so it gets the default answer.
    EXPECT_EQ(script->ModeOf("reportEvent"), AnswerMode::Ok);
    EXPECT_TRUE(script->hostThrows.contains("getGameIndex"));
    EXPECT_EQ(script->gameIndex, 1);
    EXPECT_EQ(script->country, "th");
    EXPECT_EQ(script->diamond, 12.5);
    EXPECT_EQ(script->answerDelay, 0.5);
    EXPECT_EQ(script->AdModeOf("Slot"), AnswerMode::RewardAfterClose);
    // "ad-load 16" sets the time for adverts in general and "ad-load Slot 2" overrides it for one
    // placement; a placement without its own line falls back to 16.
    EXPECT_EQ(script->AdLoadOf("Slot"), 2);
    EXPECT_EQ(script->AdLoadOf("PopStarProp"), 16);
    EXPECT_FALSE(script->OkSpinLoads("wall"));
    EXPECT_TRUE(script->OkSpinLoads("home"));
    EXPECT_EQ(script->serverSkewSeconds, -90);
    EXPECT_EQ(script->moneyRain, "long");

    // Like a phone, not like a test double: answers a few hundred milliseconds late, a server clock
    // a few minutes off.
    const DeviceScript plain = DeviceScript::Parse("").value();
    // A range instead of an exact figure leaves room to tune the default delay.
    EXPECT_GE(plain.answerDelay, 0.1);
    EXPECT_LE(plain.answerDelay, 1.0);
    EXPECT_GE(plain.serverSkewSeconds, 60);
}

TEST(DeviceScript, RejectsWhatItCannotDoWithTheLine) {
    struct Case { const char* text; const char* error; };
    const Case cases[] = {
        {"login", "device script line 1: expected two words"},
        {"\nlogin sometimes", "device script line 2: no answer mode 'sometimes'"},
        {"teleport ok", "no device operation 'teleport'"},
        {"coin bad-json", "'bad-json' does not apply to coin"},
        {"getAdId never", "'never' does not apply to getAdId"},
        {"host getGameIndex", "expected: host <method> throw|ok"},
        {"host launchRocket throw", "no host-app method 'launchRocket'"},
        {"game-index two", "game-index needs a whole number"},
        {"country PHL", "country needs a two-letter code"},
        {"delay -1", "delay needs seconds from 0 to 3600"},
        {"delay nan", "line 1: delay needs seconds from 0 to 3600 (\"delay nan\")"},
        {"delay inf", "delay needs seconds from 0 to 3600"},
        {"diamond nan", "diamond needs a finite number"},
        {"show-rate -inf", "show-rate needs a finite number"},
        {"ad-load -2", "ad-load needs seconds from 0 to 3600"},
        {"server-skew nan", "server-skew needs seconds within a year either way"},
        {"okspin", "expected: okspin [placement] not-loaded|ok"},
        {"login click", "'click' does not apply to login"},
        {"money-rain sometimes", "money-rain needs open, closed, later, long or no-plays"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto script = DeviceScript::Parse(c.text);
        ASSERT_FALSE(script);
        // A substring match lets most rows leave out the common prefix with the line number.
        EXPECT_NE(script.error().find(c.error), std::string::npos) << script.error();
    }
    EXPECT_FALSE(DeviceScript::Load("/nonexistent/script.txt"));
}

} // namespace
