/*
 * Plays the mascot's clips and the praise tips. The idle flag links them: OnMascotLoop sets it
 * when the mascot falls back to idle, and LookAround plays its clip only while the flag is set,
 * then clears it. The entrance and the laugh after a tip clear it too, so a look-around does not
 * cut into them.
 */
#include "games/shell/GameHud.h"

#include "engine/anim/Tween.h"
#include "engine/anim/TweenShortcuts.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Transform.h"
#include "framework/DelayComponent.h"

namespace games {

void GameHud::PlayTip(int index, float fromScale) {
    if (index < 0 || index >= static_cast<int>(tipsList.size())) return;
    auto* tip = tipsList[static_cast<size_t>(index)].Get();
    if (!tip) return;
    auto* t = tip->GetTransform();
    t->SetAsLastSibling();
    // Stops an earlier run of the same tip, whose remaining steps would otherwise move and shrink
    // the tip that is reset below. SetTarget(t) further down is what lets this call find the
    // sequence.
    engine::Tweens::Kill(t);
    tip->SetActive(true);
    t->SetLocalPosition(startPos);
    t->SetLocalScale({fromScale, fromScale, fromScale});
    auto self = engine::Ref<GameHud>(this);
    auto sequence = engine::Tweens::NewSequence();
    sequence->Append(engine::TweenScale(t, 1.2f, 0.2f)->SetEase(engine::Ease::Linear));
    // Insert puts the move inside the 0.2 s growth, so both end at 0.2 s. The tip then settles to
    // 1.0 by 0.3 s, holds until 0.7 s and has shrunk away at 0.8 s.
    sequence->Insert(0.1f, engine::TweenLocalMoveY(t, 200, 0.1f)->SetEase(engine::Ease::Linear));
    sequence->Append(engine::TweenScale(t, 1.0f, 0.1f)->SetEase(engine::Ease::Linear));
    sequence->AppendInterval(0.4f);
    sequence->Append(engine::TweenScale(t, 0.0f, 0.1f)->SetEase(engine::Ease::Linear));
    sequence->SetTarget(t);
    sequence->OnComplete([self] {
        if (auto* hud = self.Get()) {
            hud->PlayMascot("laugh", false);
            hud->idle = false;
        }
    });
}

void GameHud::PlayMascot(const std::string& clip, bool once) {
    if (auto* mascot = armature.Get()) mascot->Play(clip, once ? 1 : -1);
}

void GameHud::OnMascotLoop(const std::string& clip) {
    // These two clips may go on looping; the end of another one, such as "laugh" or "look_around",
    // brings the mascot back to idle.
    if (clip == "idle" || clip == "achieve_goals") return;
    PlayMascot("idle", false);
    idle = true;
}

void GameHud::ComeInAnimation(bool init) {
    if (!isInit) {
        isInit = init;
        // Each call before the first with true starts a loop, so a scene runs two, as it always has.
        LookAround();
    }
    PlayMascot("come_in", true);
    idle = false;
}

void GameHud::LookAround() {
    auto self = engine::Ref<GameHud>(this);
    auto* delay = fw::DelayComponent::Instance.Get();
    if (!delay) return;
    delay->DelayAction([self] {
        auto* hud = self.Get();
        if (!hud) return;
        if (hud->idle) {
            hud->PlayMascot("look_around", false);
            hud->idle = false;
        }
        // Asks for the next round whether or not the mascot was idle, so the 5 s beat goes on
        // until the HUD is gone.
        hud->LookAround();
    }, 5.0f);
}

} // namespace games
