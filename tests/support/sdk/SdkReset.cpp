// The SDK's shared state, reset around every test of a program that links the SDK: what the run
// loads or makes on first use is made again by the next test that asks for it.
#include "tests/support/SharedState.h"

#include "sdk/core/DaziHelper.h"
#include "sdk/core/PlatformUtil.h"
#include "sdk/bridge/PlatformUtilDefault.h"
#include "sdk/core/AdModel.h"
#include "sdk/core/ConfigManager.h"
#include "sdk/core/EnterSDKConfigManager.h"
#include "sdk/core/FrameConst.h"
#include "sdk/core/JQSDK.h"
#include "sdk/core/PageModelBase.h"
#include "sdk/core/LanguagesTool.h"
#include "sdk/core/PlayerInfo.h"
#include "sdk/core/SDKCommonResConfig.h"
#include "sdk/core/SDKConfig.h"
#include "sdk/core/SDKExtendsResConfig.h"
#include "sdk/core/SDKResConfig.h"
#include "sdk/core/SDKTool.h"
#include "sdk/core/SDKUIManager.h"
#include "sdk/core/TimeHandle.h"
#include "sdk/core/TimeMgr.h"
#include "sdk/core/TimerManager.h"
#include "sdk/core/JQToastView.h"
#include "sdk/extends/JQPointsMallModel.h"
#include "sdk/pages/creditcard/JQCreditCardMaskView.h"
#include "sdk/pages/creditcard/JQCreditCardView.h"
#include "sdk/pages/withdraw/JQWithdrawUtils.h"
#include "sdk/extends/JQBonusPoolModel.h"
#include "sdk/core/JQCurrencyMallModel.h"
#include "sdk/extends/JQIntegralWallModel.h"
#include "sdk/extends/JQNoticeTipsModel.h"
#include "sdk/pages/ScoreInfoSys.h"
#include "sdk/pages/boxes/JQRewardView.h"
#include "sdk/pages/score/JQRateView.h"

namespace {

// State is reset in three ways here: a class's own ResetForTests, Unload or Reset, a fresh object
// assigned over a singleton, and statics cleared one by one. A new static that tests can change
// needs its own line unless one of those calls already covers it.
void ResetSdk() {
    sdk::PageModelBase::ResetForTests();
    sdk::JQSDK::ResetForTests();
    sdk::ScoreInfoSys::ResetForTests();
    sdk::SDKConfig::Unload();
    sdk::SDKResConfig::Unload();
    sdk::SDKCommonResConfig::Unload();
    sdk::SDKExtendsResConfig::Unload();
    sdk::LanguagesTool::ResetForTests();
    // Listeners are dropped because one added by a finished test could refer to objects destroyed
    // with it.
    sdk::LanguagesTool::countryChanged.Clear();
    sdk::TimeHandle::ResetForTests();
    *sdk::TimeMgr::Instance() = sdk::TimeMgr();
    *sdk::TimerManager::Instance() = sdk::TimerManager();
    // Init has to follow the assignment above, which would otherwise overwrite what it set up.
    sdk::TimerManager::Instance()->Init();
    *sdk::ConfigManager::Instance() = sdk::ConfigManager();
    // These three are static members, so assigning a new object over Instance() leaves them as
    // they were.
    sdk::ConfigManager::_okSpinMaterialsArray.reset();
    sdk::ConfigManager::isOkSpinLoading = false;
    sdk::ConfigManager::materialsFinish.clear();
    *sdk::SDKUIManager::Instance() = sdk::SDKUIManager();
    sdk::EnterSDKConfigManager::Instance()->Reset();
    // The bridge is handed over as a unique_ptr, so a raw pointer kept from
    // ScriptedBridge::Install must not be used after this.
    sdk::PlatformUtil::SetInstance(nullptr);
    sdk::DaziHelper::SetInstance(nullptr);
    sdk::PlatformUtilDefault::IsNewUser = false;
    sdk::FrameConst::loginInfo.reset();
    sdk::FrameConst::AdHeader.reset();
    sdk::FrameConst::logList.clear();
    sdk::AdModel::ResetForTests();
    sdk::AdModel::isReward = false;
    sdk::AdModel::showBannerCount = 0;
    sdk::PlayerInfo::scoreSyncListener.Clear();
    sdk::PlayerInfo::PlayerWithdrawInfo.reset();
    sdk::JQCurrencyMallModel::scoreSyncListener.Clear();
    sdk::JQBonusPoolModel::infoSyncListener.Clear();
    *sdk::JQIntegralWallModel::Instance() = sdk::JQIntegralWallModel();
    *sdk::JQNoticeTipsModel::Instance() = sdk::JQNoticeTipsModel();
    sdk::JQRewardView::ResetForTests();
    sdk::JQRateView::ResetForTests();
    // A test may change either timeout for itself alone. Later tests start from the numbers
    // written here, so they must follow any change of the defaults in SDKTool.
    sdk::SDKTool::PostTimeoutSeconds = 20;
    sdk::SDKTool::GetTimeoutSeconds = 10;
    sdk::JQSDKCommon::ResetForTests();
    sdk::JQWithdrawUtils::ResetForTests();
    // The model itself stays and this one field is emptied, unlike the singletons above that are
    // assigned anew.
    sdk::JQPointsMallModel::Instance()->newUserAmount.reset();
    sdk::JQCreditCardView::creditCardInfo.reset();
    sdk::JQCreditCardMaskView::_isGuide = false;
    sdk::JQCreditCardMaskView::_amount.reset();
    sdk::JQCreaditCardEntranceModle::Instance()->JQCreaditCardEntranceGuide = nullptr;
}

// Number 2 places the SDK between the framework (1) and the games (3).
const testsupport::LayerReset sdkReset(2, ResetSdk);

} // namespace
