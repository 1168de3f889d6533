/*
 * Checks how the slot and popup box models act around their daily cap: what a spin click reports,
 * and whether ShowView opens a page, toasts or stays quiet. ModelsWorld swaps both real pages for
 * one plain template, so only the model's decision is tested. The models are shared instances, so
 * tests set SceneConfig and the level on them directly and reset SceneConfig afterwards.
 */
#include "engine/core/GameObject.h"
#include "engine/resources/TemplateRegistration.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/Text.h"
#include "sdk/core/JQToastView.h"
#include "sdk/core/JQView.h"
#include "sdk/core/SDKResConfig.h"
#include "sdk/core/SDKGaming.h"
#include "sdk/core/SDKUIManager.h"
#include "sdk/pages/PopupBoxModel.h"
#include "sdk/pages/SlotModel.h"
#include "sim/DeviceScript.h"
#include "sim/device/SdkDeviceService.h"
#include "tests/support/sim/DeviceWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using sdk::SceneType;

// The reward pages are plain pages here: what is tested is whether a model opens one.
engine::TemplateRegistration plainRewardPage("Tests/PageModels/Reward", [] {
    auto* root = engine::ui::MakeCanvasRoot("RewardPage");
    root->AddComponent<sdk::JQView>();
    return root;
});

struct ModelsWorld {
    engine::testing::Harness game;
    sim::SdkDeviceService* device = nullptr;
    ModelsWorld() {
        device = testsupport::InstallDevice("");
        testsupport::MakeSdkHost();
        // Entries are changed by reference in the shared config, before any test calls ShowView.
        for (auto& entry : sdk::SDKResConfig::Instance()->uiConfig)
            if (entry.type == SceneType::Slot || entry.type == SceneType::PopupBox) entry.view = "Tests/PageModels/Reward";
        game.Frames(2);
        // Reports from start-up are dropped, so a test can index its own from 0.
        device->reports.clear();
    }
    std::string Toast() {
        auto* view = sdk::JQToastView::Instance.Get();
        auto* text = view ? view->contentText.Get() : nullptr;
        return text ? text->GetText() : std::string();
    }
};

sdk::JQGameSceneConfig CappedAt(int cap) {
    sdk::JQGameSceneConfig rules;
    rules.levelMaxPerDay = cap;
    return rules;
}

TEST(PageModels, ASpinClickReportsTheStatusAndAMissingSignDayAsJsonNull) {
    ModelsWorld world;
    auto* slot = sdk::SlotModel::Instance();
    slot->ReportEvent_spinClick();
    slot->SceneConfig = CappedAt(1);
    slot->SetCurrentLevel(1);
    slot->ReportEvent_spinClick();
    slot->SceneConfig.reset();
    ASSERT_EQ(world.device->reports.size(), 2u);
    EXPECT_EQ(world.device->reports[0].name, "buttom_click");
    // The comparison is exact: an extra property fails it, and so does leaving check-day out
    // instead of sending null. The key spellings are part of what is checked.
    EXPECT_EQ(world.device->reports[0].values,
              (nlohmann::json{{"page_name", "slot"}, {"buttom_stutas", "2"}, {"check-day", nullptr}}));
    EXPECT_EQ(world.device->reports[1].values["buttom_stutas"], "3") << "at the daily cap";
}

TEST(PageModels, APopupBoxAtItsCapToastsOnlyWhileLoadingAndASlotAtItsCapStillOpens) {
    ModelsWorld world;
    auto* popup = sdk::PopupBoxModel::Instance();
    popup->SceneConfig = CappedAt(2);
    popup->SetCurrentLevel(2);
    // The quiet case has to come first, because Toast() reads whatever text the view still holds.
    popup->isLoading = false;
    popup->ShowView();
    world.game.Frames(2);
    EXPECT_EQ(world.Toast(), "");
    popup->isLoading = true;
    popup->ShowView();
    world.game.Frames(2);
    EXPECT_NE(world.Toast(), "");
    EXPECT_FALSE(sdk::SDKUIManager::Instance()->IsShow(SceneType::PopupBox));
    popup->isLoading = false;
    popup->SceneConfig.reset();

    auto* slot = sdk::SlotModel::Instance();
    // Level 1 against a cap of 1 is at the limit, as 2 against 2 was for the popup box.
    slot->SceneConfig = CappedAt(1);
    slot->SetCurrentLevel(1);
    slot->ShowView();
    world.game.Frames(2);
    EXPECT_TRUE(sdk::SDKUIManager::Instance()->IsShow(SceneType::Slot)) << "the page itself shows the limit";
    slot->DestroyView();
    slot->SceneConfig.reset();
}

} // namespace
