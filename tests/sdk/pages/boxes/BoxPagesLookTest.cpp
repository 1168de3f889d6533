#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "sdk/pages/SlotModel.h"
#include "sdk/pages/boxes/JQRewardView.h"
#include "tests/support/sdk/BoxPagesWorld.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace sdk;
using testsupport::BoxPagesWorld;

// Whether the named object's rectangle lies whole on a screen of that size.
bool WholeOnScreen(const char* name, int width, int height) {
    auto* object = engine::GameObject::Find(name);
    auto* rect = object ? dynamic_cast<engine::RectTransform*>(object->GetTransform()) : nullptr;
    engine::Canvas* canvas = nullptr;
    for (auto* o = object; o && !canvas; o = o->Parent()) canvas = o->GetComponent<engine::Canvas>();
    if (!rect || !canvas) return false;
    for (const auto& corner : rect->GetWorldCorners()) {
        const auto point = engine::RectTransformUtility::WorldToScreenPoint(canvas->EventCamera(), corner);
        if (point.x < -0.5f || point.y < -0.5f || point.x > static_cast<float>(width) + 0.5f ||
            point.y > static_cast<float>(height) + 0.5f)
            return false;
    }
    return true;
}

// A page as a player sees it on a phone and on a tablet: its buttons lie whole inside the screen
// and are drawn where a finger would go (a pixel at each button's centre is not the page's dark
// shade).
void ExpectLegible(const char* name, const std::function<void()>& open, const std::vector<const char*>& buttons,
                   float settle) {
    const char* folder = std::getenv("MINIGAMES_KEEP_SHOTS");
    for (auto [width, height] : {std::pair{720, 1280}, std::pair{1536, 2048}}) {
        SCOPED_TRACE(std::string(name) + " at " + std::to_string(width) + "x" + std::to_string(height));
        BoxPagesWorld world({.render = true, .screenWidth = width, .screenHeight = height});
        auto* slot = SlotModel::Instance();
        for (int id = 1; id <= 9; ++id) {
            RZAward award;
            award.id = std::to_string(id);
            slot->slotConfig.awards.push_back(award);
        }
        open();
        world.game.Step(settle);
        if (folder) world.game.Screenshot(std::string(folder) + "/" + name + "-" + std::to_string(width) + ".png");
        for (const char* button : buttons) {
            SCOPED_TRACE(button);
            auto point = world.game.ScreenPointOf(button);
            ASSERT_TRUE(point);
            EXPECT_GT(point->x, 0);
            EXPECT_LT(point->x, static_cast<float>(width));
            EXPECT_GT(point->y, 0);
            EXPECT_LT(point->y, static_cast<float>(height));
            EXPECT_TRUE(WholeOnScreen(button, width, height));
            const auto pixel = world.game.PixelAt(*point);
            EXPECT_GT(pixel.r + pixel.g + pixel.b, 120) << "drawn, not the shade";
        }
    }
}

std::function<void()> Show(SceneType type) {
    return [type] { SDKUIManager::Instance()->ShowView(type, nullptr); };
}

TEST(BoxPagesLook, TheRewardDialog) {
    ExpectLegible("reward", [] { JQRewardView::ShowView(1234.5, 2.25, true, "BubbleBox"); }, {"DoubleBtn", "CloseBtn"}, 0.5f);
}
TEST(BoxPagesLook, TheBubbleBox) { ExpectLegible("bubble", Show(SceneType::BubbleBox), {"BubbleBtn"}, 1); }
TEST(BoxPagesLook, TheFloatBoxInFlight) { ExpectLegible("float", Show(SceneType::FloatBox), {"FloatBoxBtn"}, 4); }
TEST(BoxPagesLook, ThePopupBox) { ExpectLegible("popup", Show(SceneType::PopupBox), {"BoxBtn", "NoThanksBtn"}, 1); }
TEST(BoxPagesLook, TheOfflineBox) {
    ExpectLegible("offline", Show(SceneType::OfflineBox), {"Gift1Btn", "Gift2Btn", "Gift3Btn", "NoThankBtn"}, 2.5f);
}
TEST(BoxPagesLook, TheSlotMachine) { ExpectLegible("slot", Show(SceneType::Slot), {"SpinBtn", "BackBtn"}, 1); }

} // namespace
