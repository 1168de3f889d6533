/*
 * Plays the opening of the gift box and then passes the envelope on. Start binds the tap and picks
 * the title image by country; OpenBox runs one tween sequence whose last step destroys this page
 * and opens the reward page. The envelope is read from NoviceTaskModel at that moment, so the
 * model must have stored it before.
 */
#include "sdk/extends/novice/JQNoviceTaskView.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Sequence.h"
#include "engine/anim/TweenShortcuts.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "sdk/core/AudioManager.h"
#include "sdk/core/LanguagesTool.h"
#include "sdk/core/SDKExtendsReport.h"
#include "sdk/extends/novice/JQNoviceTaskRewardView.h"
#include "sdk/extends/novice/NoviceTaskModel.h"

namespace sdk {

void JQNoviceTaskView::Start() {
    auto self = engine::Ref<JQNoviceTaskView>(this);
    if (auto* button = root.Get()) button->onClick.Add(self, [self] {
        if (auto* view = self.Get()) view->OpenBox();
    });
    if (auto* image = title.Get()) {
        image->SetSprite(LanguagesTool::Ins()->eCountryCode() == ECountryCode::ID ? titleImgId : titleImgEn);
        image->SetNativeSize();
    }
    SDKExtendsReport::Report(SDKExtendsReportEvent::novice_task_page_show);
}

void JQNoviceTaskView::OpenBox() {
    if (isLockView) return;
    // The lock makes further taps return early while the sequence runs; its final callback
    // releases it.
    isLockView = true;
    if (auto* audio = AudioManager::Instance.Get()) audio->SoundPlay("GameEnsure", 1);
    if (auto* animation = boxAni.Get()) animation->Stop("popupBoxIdle");
    auto* closed = boxBtn.Get() ? boxBtn->GetTransform() : nullptr;
    auto* opened = openBox.Get() ? openBox->GetTransform() : nullptr;
    auto self = engine::Ref<JQNoviceTaskView>(this);
    // The steps run one after another: the closed box pulses and shrinks to zero in 1.1 seconds,
    // the open one grows in 0.3, and a pause of 1 second brings the handover to 2.4 seconds after
    // the tap.
    auto sequence = engine::Tweens::NewSequence();
    sequence->Append(engine::TweenScale(closed, 1.05f, 0.2f))
        .Append(engine::TweenScale(closed, 0.7f, 0.3f))
        .Append(engine::TweenScale(closed, 1.2f, 0.3f))
        .Append(engine::TweenScale(closed, 0.0f, 0.3f))
        .Append(engine::TweenScale(opened, 1.0f, 0.3f))
        .AppendInterval(1.0f)
        .AppendCallback([self] {
            auto* view = self.Get();
            if (!view) return;
            if (auto* box = view->boxBtn.Get()) engine::Tweens::Kill(box->GetTransform());
            view->isLockView = false;
            // The pointer leads into the model's commonData, not into this page, so it can be used
            // after Destroy. When it is null the box just closes and no reward page follows.
            const JQNewUserAmount* envelope = NoviceTaskModel::Instance()->Envelope();
            view->Destroy();
            if (envelope) JQNoviceTaskRewardView::Show(*envelope);
        });
    sequence->SetTarget(self);
}

} // namespace sdk
