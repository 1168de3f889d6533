// What the SDK's core may start of the extension features, which live above it: the new wheel's
// count of the day, the notice ticker at login, the bonus pool's coin information and the newcomer
// welfare's counting for the score store, the offer wall's items, the home banner, and what the
// credit-card page hands over to. Handed down when the SDK loads.
#include "sdk/core/FeatureCalls.h"
#include "sdk/core/PageModels.h"
#include "sdk/core/SceneType.h"
#include "sdk/extends/JQBannerItem.h"
#include "sdk/extends/JQBonusPoolModel.h"
#include "sdk/extends/JQIntegralWallModel.h"
#include "sdk/extends/JQNewWheelModel.h"
#include "sdk/extends/JQNewcomerWelfareEntrance.h"
#include "sdk/extends/JQNewcomerWelfareTaskModel.h"
#include "sdk/extends/JQNoticeTipsModel.h"
#include "sdk/extends/JQPointsMallModel.h"
#include "sdk/extends/novice/NoviceTaskModel.h"
#include "sdk/extends/operations/JQQuestionViewModel.h"
#include "sdk/pages/creditcard/JQCreditCardView.h"

#include <string>
#include <utility>
#include <vector>

namespace sdk {
namespace {

const PageModelRegistration newWheel(ToString(ExtendsSceneType::NewLuckyWheel),
                                     {{}, {}, [](int level) { JQNewWheelModel::Instance()->SetCurrentLevel(level); }});

const bool featureCallsFilled = [] {
    FeatureCalls::startNoticeTicker = [](const JQAnnounceMarqueeConfig& marquee) { JQNoticeTipsModel::Instance()->ReqCallBack(marquee); };
    // A failed answer leaves the coin information as it was.
    FeatureCalls::requestBonusPoolInfo = [](std::function<void(const JQAdRebateCoinInfo&)> success) {
        JQBonusPoolModel::Instance()->ReqConfig(std::move(success), nullptr);
    };
    FeatureCalls::newcomerWelfareGuide = [] { return JQNewcomerWelfareEntrance::NewcomerWelfareGuide(); };
    FeatureCalls::newcomerWelfareCounted = [](PlayerInfo::NewcomerWelfareTaskType type, int count) {
        if (JQNewcomerWelfareTaskModel::NewcomerWelfareDataListener) JQNewcomerWelfareTaskModel::NewcomerWelfareDataListener(type, count);
    };
    FeatureCalls::offerWallItems = [] {
        std::vector<std::pair<std::string, int>> items;
        if (const auto& config = JQIntegralWallModel::Instance()->integralWallConfig)
            for (const JQIntegralItem& item : config->withdrawItems) items.emplace_back(item.pkgName, item.invitedType);
        return items;
    };
    FeatureCalls::activateHomeBanner = [] {
        if (auto* banner = JQBannerItem::Instance.Get()) banner->GetGameObject()->SetActive(true);
    };
    // The credit-card page's envelope, help page and paid envelope.
    JQCreditCardView::requestNewUserEnvelope = [](std::function<void(const JQNewUserAmount&)> success,
                                                  std::function<void(int, const std::string&)> fail) {
        NoviceTaskModel::Instance()->ReqNewUserEnvelope(std::move(success), std::move(fail));
    };
    JQCreditCardView::openHelpPage = [] { JQQuestionViewModel::Instance()->Show(nullptr); };
    JQCreditCardView::forgetNewUserEnvelope = [] { JQPointsMallModel::Instance()->newUserAmount.reset(); };
    return true;
}();

}  // namespace
} // namespace sdk
