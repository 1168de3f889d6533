#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/UI.h"

namespace games {

// The screen before a play: plays left out of plays granted, the shield and the gold boost bought
// by rewarded adverts, and the start, free for the event's first play and an advert for later ones.
class UICashRainGameProp : public fw::UI {
public:
    static inline engine::Ref<UICashRainGameProp> Instance;

    engine::Ref<engine::GameObject> CloseBtn, StartBtn, Icon0, Icon1;
    engine::Ref<engine::Text> CountTxt;
    bool icon0AD = false;  // the shield has been taken
    bool icon1AD = false;  // the gold boost has been taken
    int _gameCount = 0;

    void Init(int gameCount);
    void Icon0BtnClickEvent();
    void Icon1BtnClickEvent();
    void StartBtnClickEvent();
    void CloseBtnClickEvent();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // One boost's advert: on its close with the reward earned the boost is on and its icon says so.
    void BuyBoost(int index);
    void ShowIcons();
};

} // namespace games
