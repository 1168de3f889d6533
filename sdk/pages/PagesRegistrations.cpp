// What the SDK's core may start of the pages, which live above it: the page models it opens from an
// entrance, at login and resets at a new day, the custom coin's total for the score store, and the
// rating page that the device bridge's rating operation opens. Handed down when the SDK loads.
#include "sdk/core/FeatureCalls.h"
#include "sdk/core/PageModels.h"
#include "sdk/core/PlatformUtil.h"
#include "sdk/core/SceneType.h"
#include "sdk/pages/BubbleModel.h"
#include "sdk/pages/CustomCoinModel.h"
#include "sdk/pages/FloatModel.h"
#include "sdk/pages/OfflineBoxModel.h"
#include "sdk/pages/PopupBoxModel.h"
#include "sdk/pages/ScratchCardModel.h"
#include "sdk/pages/SignInModel.h"
#include "sdk/pages/SlotModel.h"
#include "sdk/pages/TurntableModel.h"
#include "sdk/pages/score/JQRateView.h"

#include <memory>
#include <utility>

namespace sdk {
namespace {

template <class Model>
PageModels::Calls AutoShown() {
    auto calls = ModelCalls<Model>();
    calls.autoShow = [](std::shared_ptr<SDKViewLifeListener> listener) { Model::Instance()->AutoShow(std::move(listener)); };
    return calls;
}

const PageModelRegistration bubble(ToString(SceneType::BubbleBox), ModelCalls<BubbleModel>());
const PageModelRegistration floatBox(ToString(SceneType::FloatBox), ModelCalls<FloatModel>());
const PageModelRegistration popupBox(ToString(SceneType::PopupBox), ModelCalls<PopupBoxModel>());
const PageModelRegistration slot(ToString(SceneType::Slot), ModelCalls<SlotModel>());
const PageModelRegistration scratchCard(ToString(SceneType::ScratchCard), ModelCalls<ScratchCardModel>());
const PageModelRegistration offlineBox(ToString(SceneType::OfflineBox), AutoShown<OfflineBoxModel>());
const PageModelRegistration signIn(ToString(SceneType::SignIn), {{}, [](std::shared_ptr<SDKViewLifeListener> listener) {
                                       SignInModel::Instance()->AutoShow(std::move(listener));
                                   }, {}});
// The turntable counts its spins against its daily cap, so a switched-on wheel starts each day anew.
const PageModelRegistration turntable(ToString(SceneType::Turntable), ModelCalls<TurntableModel>());

const bool featureCallsFilled = [] {
    FeatureCalls::requestCustomCoinTotal = [](std::function<void(double)> finish) { CustomCoinModel::ReqTotalCoin(std::move(finish)); };
    PlatformUtil::RegisterRateGuide([] { JQRateView::ShowView(); });
    return true;
}();

}  // namespace
} // namespace sdk
