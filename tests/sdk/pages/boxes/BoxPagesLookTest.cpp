/*
 * Opens each box page at two screen sizes and checks that its buttons can be reached and its words
 * fit. Every test gives ExpectLegible a way to open the page, the names of its buttons and the
 * seconds to wait before looking. For each size the helper builds a new world, opens the page,
 * goes through the languages, and then reads the drawn pixels under the buttons.
 */
#include "engine/core/GameObject.h"
#include "sdk/core/ECountryCode.h"
#include "sdk/core/LanguagesTool.h"
#include "sdk/pages/SlotModel.h"
#include "sdk/pages/boxes/JQRewardView.h"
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

// The page last opened: the topmost of the view manager's pages.
engine::GameObject* OpenPage() {
    auto* root = SDKUIManager::Instance()->UIRoot();
    // Null when the manager has no root or no page is open; the last child counts as the topmost.
    return root && root->ChildCount() > 0 ? root->GetChild(root->ChildCount() - 1)->GetGameObject() : nullptr;
}

// A page as a player sees it on a phone and on a tablet: its buttons lie whole inside the screen
// and are drawn where a finger would go (a pixel at each button's centre is not the page's dark
// shade), and its words are whole in every language of the sheets.
void ExpectLegible(const char* name, const std::function<void()>& open, const std::vector<const char*>& buttons,
                   float settle) {
    // Screenshots are optional: with the variable unset this is null and none is written. With a
    // folder set, the names come out like reward-720.png.
    const char* folder = std::getenv("MINIGAMES_KEEP_SHOTS");
    for (auto [width, height] : {std::pair{720, 1280}, std::pair{1536, 2048}}) {
        SCOPED_TRACE(std::string(name) + " at " + std::to_string(width) + "x" + std::to_string(height));
        BoxPagesWorld world({.render = true, .screenWidth = width, .screenHeight = height});
        auto* slot = SlotModel::Instance();
        // The pages are opened without SlotModel's own Show, so the nine awards, ids "1" to "9",
        // are filled in by hand.
        for (int id = 1; id <= 9; ++id) {
            RZAward award;
            award.id = std::to_string(id);
            slot->slotConfig.awards.push_back(award);
        }
        open();
        world.game.Step(settle);
        testsupport::ExpectButtonsOnScreen(OpenPage());
        // English comes last, so the screenshot and the pixel checks below see the page in
        // English.
        for (auto language : {ECountryCode::ZH, ECountryCode::RU, ECountryCode::PH, ECountryCode::MY, ECountryCode::BR,
                              ECountryCode::JP, ECountryCode::KR, ECountryCode::TH, ECountryCode::ID, ECountryCode::VN,
                              ECountryCode::MX, ECountryCode::EN}) {
            SCOPED_TRACE(ToString(language));
            LanguagesTool::Ins()->ChangeLanguages(static_cast<int>(language));
            world.game.Frames(1);
            testsupport::ExpectWholeTexts(OpenPage());
        }
        if (folder) world.game.Screenshot(std::string(folder) + "/" + name + "-" + std::to_string(width) + ".png");
        for (const char* button : buttons) {
            SCOPED_TRACE(button);
            auto point = world.game.ScreenPointOf(button);
            // A button that is not found ends the whole helper, including the sizes still to come,
            // since the point is dereferenced next.
            ASSERT_TRUE(point);
            EXPECT_GT(point->x, 0);
            EXPECT_LT(point->x, static_cast<float>(width));
            EXPECT_GT(point->y, 0);
            EXPECT_LT(point->y, static_cast<float>(height));
            const auto pixel = world.game.PixelAt(*point);
            // The three channels are added up: a dark grey of 40, 40, 40 gives 120 and still
            // fails.
            EXPECT_GT(pixel.r + pixel.g + pixel.b, 120) << "drawn, not the shade";
        }
    }
}

// Returns the opening as a function because it must run later, once per size, inside the world
// built for that size. The type is captured by value since the parameter is gone by then.
std::function<void()> Show(SceneType type) {
    return [type] { SDKUIManager::Instance()->ShowView(type, nullptr); };
}

TEST(BoxPagesLook, TheRewardDialog) {
    ExpectLegible("reward", [] { JQRewardView::ShowView(1234.5, 2.25, true, "BubbleBox"); }, {"DoubleBtn", "CloseBtn"}, 0.5f);
}
TEST(BoxPagesLook, TheBubbleBox) { ExpectLegible("bubble", Show(SceneType::BubbleBox), {"BubbleBtn"}, 1); }
// The box moves, so the 4 seconds also choose the point of its flight at which the button must lie
// whole on the screen.
TEST(BoxPagesLook, TheFloatBoxInFlight) { ExpectLegible("float", Show(SceneType::FloatBox), {"FloatBoxBtn"}, 4); }
TEST(BoxPagesLook, ThePopupBox) { ExpectLegible("popup", Show(SceneType::PopupBox), {"BoxBtn", "NoThanksBtn"}, 1); }
TEST(BoxPagesLook, TheOfflineBox) {
    ExpectLegible("offline", Show(SceneType::OfflineBox), {"Gift1Btn", "Gift2Btn", "Gift3Btn", "NoThankBtn"}, 2.5f);
}
TEST(BoxPagesLook, TheSlotMachine) { ExpectLegible("slot", Show(SceneType::Slot), {"SpinBtn", "BackBtn"}, 1); }

} // namespace
