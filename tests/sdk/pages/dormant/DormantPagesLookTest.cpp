/*
 * Draws the sign-in calendar and the turntable and checks that their texts and buttons can be read
 * and reached. Each opener fills its page's model by hand and then shows the view, so no server
 * answer is needed. A rendering world must exist before an opener runs, since the view is shown in
 * that world's game. Screen sizes are tried in one test per page, languages in a test that opens
 * both.
 */
#include "engine/core/GameObject.h"
#include "sdk/core/LanguagesTool.h"
#include "sdk/core/SDKUIManager.h"
#include "sdk/pages/SignInModel.h"
#include "sdk/pages/TurntableModel.h"
#include "tests/support/sdk/BoxPagesWorld.h"
#include "tests/support/sdk/PageLook.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace sdk;
using testsupport::BoxPagesWorld;

// A page as a player sees it on a phone and on a tablet: every text whole, every button whole inside
// the screen, and each of `parts` drawn where a finger would go (not the page's dark shade).
void ExpectLegible(const char* name, SceneType type, const std::function<void()>& open, const std::vector<const char*>& parts) {
    // When the variable is set, a PNG per page and width is kept in that folder; unset, it reads
    // as null and nothing is written.
    const char* folder = std::getenv("MINIGAMES_KEEP_SHOTS");
    for (auto [width, height] : {std::pair{720, 1280}, std::pair{1536, 2048}}) {
        SCOPED_TRACE(std::string(name) + " at " + std::to_string(width) + "x" + std::to_string(height));
        // Each size gets a world of its own, which ends with the pass, so no layout carries over.
        BoxPagesWorld world({.render = true, .screenWidth = width, .screenHeight = height});
        open();
        world.game.Step(1);
        if (folder) world.game.Screenshot(std::string(folder) + "/" + name + "-" + std::to_string(width) + ".png");
        testsupport::ExpectLegiblePage(SDKUIManager::Instance()->GetView(type));
        for (const char* part : parts) {
            SCOPED_TRACE(part);
            auto point = world.game.ScreenPointOf(part);
            // A part that isn't on the screen ends the whole function, including the sizes still
            // to come, because there is no point to read a pixel from.
            ASSERT_TRUE(point);
            const auto pixel = world.game.PixelAt(*point);
            // The three channels together must exceed 120, an average above 40 each.
            EXPECT_GT(pixel.r + pixel.g + pixel.b, 120) << "drawn, not the shade";
        }
    }
}

// Days count from 0, so currentDay 2 is the third day. Days 0 to 5 pay 100 to 600 gold; the last
// pays 1500 gems, which tries another icon and a longer number.
void OpenSignIn() {
    RZSignConfig calendar;
    calendar.currentDay = 2;
    for (int day = 0; day < SignInModel::DayCount; ++day) {
        RZAward award;
        award.sysCode = day == 6 ? "gem" : "gold";
        award.amount = day == 6 ? 1500 : 100.0 * (day + 1);
        calendar.awards.push_back(award);
    }
    SignInModel::Instance()->config = calendar;
    SDKUIManager::Instance()->ShowView(SceneType::SignIn, nullptr);
}

// Sectors 2 and 5 pay gems, the others gold. Amounts run from 10 to 80 except for 2500 in sector
// 4, the widest text a sector must hold here.
void OpenTurntable() {
    RZTurntableConfig wheel;
    for (int i = 0; i < 8; ++i) {
        RZAward award;
        award.id = std::to_string(i);
        award.sysCode = i % 3 == 2 ? "gem" : "gold";
        award.amount = i == 4 ? 2500 : 10.0 * (i + 1);
        wheel.awards.push_back(award);
    }
    TurntableModel::Instance()->config = wheel;
    SDKUIManager::Instance()->ShowView(SceneType::Turntable, nullptr);
}

TEST(DormantPagesLook, TheSignInCalendarOnItsThirdDay) {
    ExpectLegible("signin", SceneType::SignIn, OpenSignIn, {"cliamBtn_click", "CloseBtn", "item1", "item3", "item7"});
}

TEST(DormantPagesLook, TheTurntableOfEightSectors) {
    ExpectLegible("turntable", SceneType::Turntable, OpenTurntable, {"SpinBtn", "BackBtn", "Pointer", "Rim"});
}

// Every language of the sheet: the titles, day names and button words fit their boxes.
TEST(DormantPagesLook, BothPagesReadWholeInEveryLanguage) {
    for (int country = 1; country <= 14; ++country) {
        SCOPED_TRACE(country);
        BoxPagesWorld world({.render = true});
        // The language is set before the pages open, so their texts are built in it.
        LanguagesTool::Ins()->ChangeLanguages(country);
        OpenSignIn();
        OpenTurntable();
        world.game.Step(0.5f);
        testsupport::ExpectLegiblePage(SDKUIManager::Instance()->GetView(SceneType::SignIn));
        testsupport::ExpectLegiblePage(SDKUIManager::Instance()->GetView(SceneType::Turntable));
    }
}

} // namespace
