// The crazy-bomb props refilled by rewarded adverts, tapped on the HUD's buttons against the
// stand-in device service, whose adverts are scripted to reward, to be closed early or to fail.
#include "tests/games/crazybomb/CrazyBombGame.h"

#include "engine/core/GameObject.h"
#include "framework/Data.h"
#include "sdk/core/SDKGaming.h"
#include "sim/DeviceScript.h"
#include "sim/device/SdkDeviceService.h"
#include "tests/support/sdk/SdkHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

namespace {

using crazytest::CrazyBombGame;
using fw::Data;

// The SDK's host object on the device stand-in, set up before the game scene loads (it lives on).
std::function<void()> WithDevice(const std::string& script, std::shared_ptr<sim::SdkDeviceService>& device,
                                 std::function<void()> more = {}) {
    // The script and the extra step are copied into the closure, but the device pointer is held by
    // reference: it is filled only when the game runs this setup, so the caller's variable must
    // still exist then.
    return [script, &device, more] {
        device = sim::SdkDeviceService::Install(sim::DeviceScript::Parse(script).value()).value();
        // The extra step runs last, after the device service is installed and the host object is
        // made.
        testsupport::MakeSdkHost();
        if (more) more();
    };
}

void NoStock() {
    Data::SetBombCount(0);
    Data::SetRefreshCount(0);
    Data::SetBrushCount(0);
    Data::SetWindmillCount(0);
}

// Counts the entries equal to "playAd" in the device's call log, which builds up over the device's
// life; a test that taps twice therefore compares running totals.
int Adverts(const sim::SdkDeviceService& device) {
    return static_cast<int>(std::count(device.calls.begin(), device.calls.end(), "playAd"));
}

TEST(CrazyBombAdvert, APropWithoutStockIsRefilledOnlyByAnAdvertWatchedToItsReward) {
    const char* buttons[] = {"BombBtn", "RefreshBtn", "BrushBtn", "WindmillBtn"};
    struct Outcome { const char* script; bool rewarded; };
    // Three advert outcomes by four props make twelve rounds. Each builds its own device and game
    // with stock set to zero, so one round's refill cannot show up in the next.
    for (const Outcome outcome : {Outcome{"", true}, Outcome{"ad closed", false}, Outcome{"ad fail", false}}) {
        for (int prop = 0; prop < 4; ++prop) {
            SCOPED_TRACE(std::string(buttons[prop]) + " with the advert scripted \"" + outcome.script + "\"");
            std::shared_ptr<sim::SdkDeviceService> device;
            CrazyBombGame game(crazytest::Screen(720, 1280), true, WithDevice(outcome.script, device, NoStock));
            game.harness.Step(1);
            auto& hud = game.Hud();
            // Same order as the button names above, so one index picks both a prop's button and
            // its badge.
            const engine::Ref<engine::GameObject> badges[] = {hud.BombBtnTV, hud.RefreshBtnTV, hud.BrushBtnTV, hud.WindmillBtnTV};
            EXPECT_TRUE(badges[prop]->ActiveSelf()) << "the advert badge of an empty prop";
            game.TapHud(buttons[prop]);
            game.harness.Step(3);
            EXPECT_EQ(Adverts(*device), 1);
            const bool r = outcome.rewarded;
            // A reward pays out in two ways: bomb and brush gain one in stock, from 0 to 1, while
            // refresh and windmill act on the board at once, so their use count rises and their
            // stock stays 0.
            switch (prop) {
                case 0: EXPECT_EQ(Data::BombCount(), r ? 1 : 0); break;
                case 2: EXPECT_EQ(Data::BrushCount(), r ? 1 : 0); break;
                case 1:
                    EXPECT_EQ(Data::UseProp2(), r ? 1 : 0) << "the board is recoloured at once";
                    EXPECT_EQ(Data::RefreshCount(), 0) << "no stock is given";
                    break;
                default:
                    EXPECT_EQ(game.Board().bubbles.empty(), r) << "the jar is swept at once";
                    EXPECT_EQ(Data::UseProp4(), r ? 1 : 0);
                    EXPECT_EQ(Data::WindmillCount(), 0) << "no stock is given";
                    break;
            }
            // The badge follows the stock. A rewarded bomb now has one, so its badge goes; a
            // rewarded windmill is still at 0, so its badge stays on.
            EXPECT_EQ(badges[prop]->ActiveSelf(), !(r && (prop == 0 || prop == 2)));
            EXPECT_EQ(game.Board().downType, games::DownType::Elimination) << "a refill arms nothing";
            // Only the rewarded windmill changes the number of bubbles; the other eleven rounds
            // must leave all 75.
            if (!r || prop != 3) {
                EXPECT_EQ(game.Board().bubbles.size(), 75u);
            }
        }
    }
}

TEST(CrazyBombAdvert, RefreshAndWindmillRefillsWaitWhileABrushRunsBombAndBrushDoNot) {
    std::shared_ptr<sim::SdkDeviceService> device;
    CrazyBombGame game(crazytest::Screen(720, 1280), true, WithDevice("", device, NoStock));
    game.harness.Step(1);
    // This flag is static and outlives the game, so it is put back at the end. The checks between
    // are EXPECTs, which carry on after a failure and so still reach that line.
    games::BubbleComponent::canProp = false;  // a brush's links are flying
    game.TapHud("WindmillBtn");
    game.TapHud("RefreshBtn");
    game.harness.Step(3);
    // Neither tap even asks for an advert, so the player does not watch one for a prop that cannot
    // act yet.
    EXPECT_EQ(Adverts(*device), 0);
    EXPECT_EQ(game.Board().bubbles.size(), 75u);
    game.TapHud("BombBtn");
    game.harness.Step(3);
    EXPECT_EQ(Adverts(*device), 1);
    EXPECT_EQ(Data::BombCount(), 1);
    games::BubbleComponent::canProp = true;
}

} // namespace
