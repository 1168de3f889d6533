/*
 * Decides from a server configuration and stored counters whether to ask for a rating, then runs
 * the dialog. The static half comes first: ShowView requests the configuration, and Configured
 * checks it and leaves the model and both counts in static fields. The page's Start picks these
 * up, records the opening and fills in the texts. OnStartClick keeps the chosen number of stars
 * until OnOKClick acts on it.
 */
#include "sdk/pages/score/JQRateView.h"

#include "engine/core/Log.h"
#include "engine/device/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/Json.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sdk/core/PlatformUtil.h"
#include "sdk/core/FrameConst.h"
#include "sdk/core/HeaderUtils.h"
#include "sdk/core/JQToastView.h"
#include "sdk/core/LanguagesTool.h"
#include "sdk/core/SDKGaming.h"
#include "sdk/core/SDKTool.h"
#include "sdk/core/SDKUIManager.h"
#include "sdk/core/ServerEnvelope.h"
#include "sdk/pages/RateGuideModel.h"

#include <fmt/format.h>

#include <limits>

namespace sdk {
namespace {

using engine::PlayerPrefs;

void Failed(const std::string& why) {
    engine::Log::Error("<color=#FF0000>获取评分引导配置失败</color> 返回结果=" + why);
}

// The configured text, or the language sheet's when the configuration leaves it empty.
std::string TextOr(const std::string& configured, const char* key) {
    return configured.empty() ? LanguagesTool::Ins()->GetTextByKey(key) : configured;
}

}  // namespace

// The stored rated mark is tested before anything is sent, so a player who has rated causes no
// request.
void JQRateView::ShowView() {
    if (PlayerPrefs::GetInt(RateGuideModel::RatedKey, -1) == 1) {
        engine::Log::Info("<color=#0000FF>评分引导</color> 用户已经评论过了");
        return;
    }
    SDKGaming* host = SDKGaming::instance.Get();
    if (!host) {
        Failed("no SDK host object");
        return;
    }
    JQSDKCommon::ShowLoading();
    HeaderUtils::ChangeHeader();
    // Run on the host object because no rating page exists yet to carry the coroutine. Both
    // callbacks hide the loading sign before doing anything else, so it goes away on failure too.
    host->StartCoroutine(SDKTool::SendPostRequest(
        FrameConst::CommonServerHost() + ConfigPath, "",
        [](const std::string& text) {
            JQSDKCommon::HideLoading();
            Configured(text);
        },
        [](const std::string& error) {
            JQSDKCommon::HideLoading();
            Failed(error);
        }));
}

void JQRateView::Configured(const std::string& text) {
    auto reply = ServerEnvelope::Read(text);
    if (!reply) return Failed(reply.error());
    if (!reply->Ok()) return Failed(reply->msg);
    // An answer without data means no guide is configured; this is not logged as a failure.
    if (reply->data.is_null()) return;
    auto model = engine::json::FromJson<JQRateModel>(reply->data);
    if (!model) return Failed(model.error());
    // Kept for the page: Start takes the texts from it and OnOKClick the store id.
    rateModel = *model;
    if (model->status != 1) return;

    const std::int32_t version = PlatformUtil::GetInstance()->GetVersionCode();
    if (!RateGuideModel::VersionAllowed(model->versionLimit, version)) {
        engine::Log::Info(fmt::format("当前版本<color=#00FF00>{0}</color>不展示评分引导", version));
        return;
    }

    const std::int32_t today = RateGuideModel::Today();
    // The first check on a new day restarts the day's count at 0; the total is left as it is.
    if (PlayerPrefs::GetInt(RateGuideModel::LastDayKey, -1) != today) {
        PlayerPrefs::SetInt(RateGuideModel::LastDayKey, today);
        PlayerPrefs::SetInt(RateGuideModel::DayCountKey, 0);
    }
    dayCount = PlayerPrefs::GetInt(RateGuideModel::DayCountKey, 0);
    totalCount = PlayerPrefs::GetInt(RateGuideModel::TotalCountKey, 0);
    engine::Log::Info(fmt::format("<color=#0000FF>评分引导</color> 今日展示次数：{0}，总展示次数：{1}", dayCount, totalCount));

    // Counts are compared before this opening is added. With a dayLimit of 2 the page opens at
    // counts 0 and 1 and stays away at 2; a limit of 0 keeps it away altogether. Reaching either
    // limit is enough.
    if ((model->totalLimit != -1 && totalCount >= model->totalLimit) ||
        (model->dayLimit != -1 && dayCount >= model->dayLimit))
        return;
    SDKUIManager::Instance()->ShowView(SceneCommonType::RateView, nullptr);
}

// The opening is counted here and not in Configured, so a page that never starts uses up nothing.
// The counts continue from the values Configured read, which is why that has to run first.
void JQRateView::Start() {
    engine::Ref<JQRateView> self(this);
    if (auto* b = btn_close.Get()) b->onClick.Add(self, [self] {
        if (auto* view = self.Get()) view->CloseView();
    });
    if (auto* b = btn_ok.Get()) b->onClick.Add(self, [self] {
        if (auto* view = self.Get()) view->OnOKClick();
    });
    // Counted up to the stored int's top, never over it.
    if (dayCount < std::numeric_limits<int>::max()) ++dayCount;
    if (totalCount < std::numeric_limits<int>::max()) ++totalCount;
    PlayerPrefs::SetInt(RateGuideModel::DayCountKey, dayCount);
    PlayerPrefs::SetInt(RateGuideModel::TotalCountKey, totalCount);
    // Without a stored configuration an empty model stands in, and both texts come from the
    // language sheet.
    const JQRateModel model = rateModel.value_or(JQRateModel{});
    if (auto* text = titleText.Get()) text->SetText(TextOr(model.title, "RateTitle"));
    if (auto* text = contentText.Get()) text->SetText(TextOr(model.content, "RateContent"));
}

// Stars are filled from the left: for num 3, indexes 0 to 2 get the bright sprite and 3 and 4 the
// grey one. A repeated choice changes nothing.
void JQRateView::OnStartClick(int num) {
    if (num == rateStar) return;
    rateStar = num;
    for (int i = 0; i < static_cast<int>(img_stars.size()); ++i)
        if (auto* star = img_stars[i].Get()) star->SetSprite(i < num ? img_star : img_star_grey);
}

void JQRateView::OnOKClick() {
    // Four or five stars lead to the store; one to three go straight to the thanks.
    if (rateStar > 3) {
        const std::string storeId = rateModel ? rateModel->appleId : std::string();
        if (auto page = RateGuideModel::StorePage(storeId)) engine::Application::OpenURL(*page);
        else engine::Log::Error("<color=#FF0000>评分引导</color> no store page: the store id is not a package name, "
                                "or no store details address is configured");
    }
    JQToastView::Show(ThanksText, false, 2);
    if (!isLockView) Destroy();
    // Written for any number of stars, and also when no store page could be opened, so ShowView
    // stops early from now on.
    PlayerPrefs::SetInt(RateGuideModel::RatedKey, 1);
}

void JQRateView::CloseView() {
    if (!isLockView) Destroy();
}

void JQRateView::ResetForTests() {
    rateModel.reset();
    dayCount = totalCount = 0;
}

} // namespace sdk
