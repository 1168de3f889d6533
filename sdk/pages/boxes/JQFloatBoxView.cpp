/*
 * Flies a tappable box once across the screen and ends the page when the flight finishes or the
 * box is tapped. Start keeps the box hidden, and SetUp waits one frame before Fly picks the
 * points, shifts them to the camera and starts the tween. That tween belongs to the box's
 * transform and not to the view, so the closing paths stop it through the box.
 */
#include "sdk/pages/boxes/JQFloatBoxView.h"

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "sdk/core/ConfigManager.h"
#include "sdk/core/SDKGaming.h"
#include "sdk/core/SDKUIManager.h"
#include "sdk/pages/FloatModel.h"
#include "sdk/pages/boxes/BoxPageSupport.h"
#include "sdk/pages/boxes/JQRewardView.h"

namespace sdk {
namespace {

// The host's camera comes first, then the UI manager's. With neither, the zero vector leaves the
// points where they are.
engine::Vector3 CameraPosition() {
    engine::GameObject* camera = nullptr;
    if (auto* host = SDKGaming::instance.Get()) camera = host->uiCamera.Get();
    if (!camera) camera = SDKUIManager::Instance()->uiCamera.Get();
    return camera ? camera->GetTransform()->Position() : engine::Vector3{};
}

} // namespace

void JQFloatBoxView::Start() {
    JQView::Start();
    engine::Ref<JQFloatBoxView> self(this);
    if (auto* button = boxBtn.Get()) button->onClick.Add(self, [self] {
        if (auto* view = self.Get()) view->OpenBox();
    });
    if (auto* box = boxRoot.Get()) box->GetGameObject()->SetActive(false);
    StartCoroutine(SetUp());
}

engine::Coroutine JQFloatBoxView::SetUp() {
    co_await engine::NextFrame();
    Fly();
}

void JQFloatBoxView::Fly() {
    auto* box = boxRoot.Get();
    if (!box) return;
    const auto& kept = FloatModel::Instance()->paths;
    // A copy: the model's points stay as the game gave them.
    std::vector<engine::Vector3> points = kept && !kept->empty() ? *kept : path;
    if (points.empty()) return;
    const engine::Vector3 camera = CameraPosition();
    // With the camera at x = 10, a point at -5.2 becomes 4.8. The depth is then set to 0, which
    // discards the camera's own z.
    for (auto& point : points) {
        point = point + camera;
        point.z = 0;
    }
    // Moved to the start before it is shown, so it never appears at its template position.
    box->SetPosition(points.front());
    box->GetGameObject()->SetActive(true);
    engine::Ref<JQFloatBoxView> self(this);
    TweenPath(box, std::move(points), flyTime, PathType::CatmullRom, false)
        ->SetEase(engine::Ease::Linear)
        .OnComplete([self] {
            auto* view = self.Get();
            if (!view) return;
            if (auto* flown = view->boxRoot.Get()) engine::Tweens::Kill(flown);
            view->Destroy();
        });
}

void JQFloatBoxView::OpenBox() {
    auto* model = FloatModel::Instance();
    if (ConfigManager::Instance()->IsTimeToShowSceneAd("FloatBox")) {
        MarkShown(model);
    } else {
        JQRewardView::ShowView("FloatBox", true, model->SceneConfig && model->SceneConfig->doubles == 1);
    }
    CloseView();
}

void JQFloatBoxView::CloseView() {
    if (auto* box = boxRoot.Get()) engine::Tweens::Kill(box);
    Destroy();
}

// Covers the page being disabled without CloseView, so the flight does not go on moving a hidden
// box.
void JQFloatBoxView::OnDisable() {
    JQView::OnDisable();
    if (auto* box = boxRoot.Get()) engine::Tweens::Kill(box);
}

} // namespace sdk
