/*
 * Shows a tappable bubble over the game and turns one tap into either a counted show or the reward
 * dialog. Start hides the box and launches SetUp, which a frame later places it and calls
 * PlayShowAni. The view stays locked until that animation completes, and OpenBox does nothing
 * before then. The callbacks hold weak references and check them, since the page may be gone when
 * they run.
 */
#include "sdk/pages/boxes/JQBubbleBoxView.h"

#include "engine/anim/Animation.h"
#include "engine/anim/TweenShortcuts.h"
#include "engine/anim/UiTweenShortcuts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "sdk/core/ConfigManager.h"
#include "sdk/core/SDKTool.h"
#include "sdk/pages/BubbleModel.h"
#include "sdk/pages/boxes/BoxPageSupport.h"
#include "sdk/pages/boxes/JQRewardView.h"

namespace sdk {

void JQBubbleBoxView::Start() {
    JQView::Start();
    engine::Ref<JQBubbleBoxView> self(this);
    if (auto* button = bubbleBtn.Get()) button->onClick.Add(self, [self] {
        if (auto* view = self.Get()) view->OpenBox();
    });
    if (auto* r = root.Get()) r->GetGameObject()->SetActive(false);
    if (auto* effect = lizi.Get()) effect->SetActive(false);
    StartCoroutine(SetUp());
}

engine::Coroutine JQBubbleBoxView::SetUp() {
    co_await engine::NextFrame();
    auto* r = root.Get();
    if (!r) co_return;
    r->SetLocalPosition(BubbleModel::Instance()->showPos);
    r->GetGameObject()->SetActive(true);
    PlayShowAni();
}

// The view is locked first and released only in the completion callback, so a half-faded bubble
// cannot be opened.
void JQBubbleBoxView::PlayShowAni() {
    isLockView = true;
    auto* image = bubbleBtn ? bubbleBtn->GetGameObject()->GetComponent<engine::Image>() : nullptr;
    if (image) image->SetColor(SDKTool::HexToColor("FFFFFF00"));
    auto sequence = engine::Tweens::NewSequence();
    if (image) sequence->Join(engine::TweenColor(image, SDKTool::HexToColor("FFFFFFFF"), 0.5f));
    if (auto* b = box.Get()) {
        b->SetLocalScale({0.9f, 0.9f, 0.9f});
        sequence->Join(engine::TweenScale(b, 1.0f, 0.5f));
        // The path ends where it began: 20 units up in 0.25 s and back in 0.25 s, so the bob
        // leaves no offset.
        const engine::Vector3 p = b->LocalPosition();
        sequence->Join(TweenPath(b, {p, p + engine::Vector3{0, 20, 0}, p}, 0.5f, PathType::Linear, true));
    }
    engine::Ref<JQBubbleBoxView> self(this);
    sequence->SetEase(engine::Ease::Linear).SetTarget(this).OnComplete([self] {
        auto* view = self.Get();
        if (!view) return;
        if (auto* clip = view->ani.Get()) clip->Play("bubbleIdle");
        if (auto* effect = view->lizi.Get()) effect->SetActive(true);
        view->isLockView = false;
    });
}

void JQBubbleBoxView::OpenBox() {
    if (isLockView) return;
    auto* model = BubbleModel::Instance();
    // When the check passes, the show is counted and no reward dialog opens. Otherwise doubling is
    // offered only if a scene configuration exists and its `doubles` is 1.
    if (ConfigManager::Instance()->IsTimeToShowSceneAd("BubbleBox")) {
        MarkShown(model);
    } else {
        JQRewardView::ShowView("BubbleBox", true, model->SceneConfig && model->SceneConfig->doubles == 1);
    }
    Destroy();
}

} // namespace sdk
