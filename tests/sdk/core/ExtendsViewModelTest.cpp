/*
 * Drives the models of the extension pages against a simulated device and host, and records what
 * their listeners are told. Gated models are expected to fail their listener or hand over to the
 * host's page, while a small test model opens at once so that the shared open, report and destroy
 * path can be followed. The fixture points each configured page at one plain test page, and
 * listeners append to one event list, so a single comparison checks both which callbacks came and
 * in what order.
 */
#include "engine/core/GameObject.h"
#include "engine/resources/TemplateRegistration.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UIBuilder.h"
#include "sdk/bridge/DaziHelperDefault.h"
#include "sdk/core/DEDADUredode.h"
#include "sdk/core/ExtendsViewModel.h"
#include "sdk/core/JQExtendsView.h"
#include "sdk/core/SDKExtendsResConfig.h"
#include "sdk/core/SDKGaming.h"
#include "sdk/core/SDKUIManager.h"
#include "sdk/extends/JQBonusPoolModel.h"
#include "sdk/extends/JQNewWheelModel.h"
#include "sim/DeviceScript.h"
#include "sim/device/SdkDeviceService.h"
#include "tests/support/sim/DeviceWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using sdk::ExtendsSceneType;
using sdk::SDKUIManager;

// Registered during static initialisation, so the path is known before a test asks for the page.
// The root carries a JQExtendsView.
engine::TemplateRegistration plainExtendsPage("Tests/ExtendsModels/Page", [] {
    auto* root = engine::ui::MakeCanvasRoot("ExtendsModelPage");
    root->AddComponent<sdk::JQExtendsView>();
    return root;
});

// Holds a reference to the caller's list, which must outlive the listener. The error text is
// appended to the event name, so an empty error is recorded as "OnFail:" and still differs from no
// event.
class Recorder : public sdk::SDKViewLifeListener {
public:
    explicit Recorder(std::vector<std::string>& events) : events_(events) {}
    void OnShow() override { events_.push_back("OnShow"); }
    void OnOpen() override { events_.push_back("OnOpen"); }
    void OnFail(const std::string& error) override { events_.push_back("OnFail:" + error); }
    void OnHide() override { events_.push_back("OnHide"); }
    void OnDestroy() override { events_.push_back("OnDestroy"); }

private:
    std::vector<std::string>& events_;
};

// Counts requests for the host's bonus page in an integer owned by the fixture, so the count can
// be read after this object has been handed over.
class HostRecorder : public sdk::DaziHelperDefault {
public:
    explicit HostRecorder(int& opened) : opened_(opened) {}
    void OpenBonusView() override { ++opened_; }

private:
    int& opened_;
};

// An extension model that opens its page as soon as it is asked, to see the base's open path.
class OpenAtOnceModel : public sdk::DEDADUredode::ViewModel<OpenAtOnceModel> {
public:
    // Listener and scene type are set before ReqStar, since that call reports success before it
    // returns and the page needs both by then. The callback goes through Instance(), so this works
    // on the singleton and not on a separate object.
    void Show(std::shared_ptr<sdk::SDKViewLifeListener> target) override {
        listener = std::move(target);
        sceneType = ExtendsSceneType::DailyTask;
        ReqStar([] { Instance()->ShowView(); }, nullptr);
    }
    // Makes no request. The callbacks must be stored before success is reported, or there would be
    // nothing to call.
    void ReqStar(std::function<void()> success, std::function<void()> fail) override {
        SetReqCallBack(std::move(success), std::move(fail));
        ReqSuccessCallback();
    }
};

// Installs the device, then the SDK host, then redirects the page configuration and the host
// helper, and runs two frames so that the new objects have started before a test acts.
struct ExtendsWorld {
    engine::testing::Harness game;
    sim::SdkDeviceService* device = nullptr;
    std::vector<std::string> events;
    int bonusPagesOpened = 0;

    ExtendsWorld() {
        device = testsupport::InstallDevice("");
        testsupport::MakeSdkHost();
        for (auto& entry : sdk::SDKExtendsResConfig::Instance()->uiConfig) entry.view = "Tests/ExtendsModels/Page";
        sdk::DaziHelper::SetInstance(std::make_unique<HostRecorder>(bonusPagesOpened));
        game.Frames(2);
    }
    // The installed helper refers to bonusPagesOpened, which dies with this fixture, so it is
    // taken out first.
    ~ExtendsWorld() { sdk::DaziHelper::SetInstance(nullptr); }
    // Separate listeners share the one event list, which keeps the order across them.
    std::shared_ptr<Recorder> Listener() { return std::make_shared<Recorder>(events); }
};

TEST(ExtendsModels, TheFeatureSwitchIsOffSoGatedModelsFailTheirListenerWithAnEmptyText) {
    ExtendsWorld world;
    for (ExtendsSceneType type : sdk::AllExtendsSceneTypes())
        EXPECT_FALSE(sdk::DEDADUredode::SceneEntrance(type)) << sdk::ToString(type);

    sdk::JQNewWheelModel::Instance()->Show(world.Listener());
    sdk::JQNewWheelModel::Instance()->Show(nullptr);  // no listener: nothing to tell
    world.game.Frames(2);
    // An exact match on one entry shows that the call without a listener added nothing and that no
    // OnShow or OnOpen slipped in.
    EXPECT_EQ(world.events, std::vector<std::string>{"OnFail:"});
    EXPECT_FALSE(SDKUIManager::Instance()->IsShow(ExtendsSceneType::NewLuckyWheel));

    // The bonus pool hands over to the host's own page and tells its listener nothing.
    world.events.clear();
    sdk::JQBonusPoolModel::Instance()->Show(world.Listener());
    // The overload that takes coin information leads to the same host page, hence a count of two.
    sdk::JQBonusPoolModel::Instance()->Show(sdk::JQAdRebateCoinInfo{}, nullptr);
    EXPECT_EQ(world.bonusPagesOpened, 2);
    EXPECT_TRUE(world.events.empty());
    EXPECT_FALSE(SDKUIManager::Instance()->IsShow(ExtendsSceneType::BonusPool));
}

TEST(ExtendsModels, AModelThatMayOpenReportsThePageByItsTypeNameAndOpensItWithItsListener) {
    ExtendsWorld world;
    // Drops whatever setup reported, so the single report expected below belongs to this page.
    world.device->reports.clear();
    OpenAtOnceModel::Instance()->Show(world.Listener());
    world.game.Frames(1);
    EXPECT_TRUE(OpenAtOnceModel::Instance()->ViewIsShow(ExtendsSceneType::DailyTask));
    EXPECT_FALSE(OpenAtOnceModel::Instance()->ViewIsShow(ExtendsSceneType::PointsMall)) << "asks about the type given";
    ASSERT_EQ(world.device->reports.size(), 1u);
    EXPECT_EQ(world.device->reports[0].name, "page_show");
    EXPECT_EQ(world.device->reports[0].values, (nlohmann::json{{"page_name", "DailyTask"}}));
    OpenAtOnceModel::Instance()->DestroyView();
    world.game.Frames(1);
    // Destroying an open page reports OnDestroy without an OnHide before it.
    EXPECT_EQ(world.events, (std::vector<std::string>{"OnShow", "OnOpen", "OnDestroy"}));

    // Shown through the static function and hidden through a model, to prove that both act on the
    // same loading page.
    sdk::DEDADUredode::ShowLoading();
    EXPECT_TRUE(SDKUIManager::Instance()->IsShow(sdk::SceneType::Loading));
    OpenAtOnceModel::Instance()->HideLoading();
    EXPECT_FALSE(SDKUIManager::Instance()->IsShow(sdk::SceneType::Loading));
}

} // namespace
