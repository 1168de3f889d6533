#pragma once
#include "games/shell/GamePauseDialog.h"
#include "games/shell/GameStartScreen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <vector>

namespace games {

// The crazy-bomb start screen over the HUD: title music and mascot, the coin balance, Play (which
// restores the saved board or lays a new one), a settings fold-out with sound, vibration and the
// privacy text, a language list of ten entries and the way back to the host app. The switches
// take no tap while the fold-out animates.
class UICrazyInit : public GameStartScreen {
public:
    static inline engine::Ref<UICrazyInit> Instance;

    engine::Ref<engine::GameObject> PrivacyAgreementBtn, CoinBtn, CashBtn, HomeBtn;
    engine::Ref<engine::Text> CashTxt;
    std::vector<engine::Ref<engine::GameObject>> sdkBtns;
    engine::Ref<engine::GameObject> sdkBtn;

    void PlayBtnClickEvent() override;
    void CoinBtnClickEvent() {}
    void CashBtnClickEvent() {}
    void SetSDKBtn();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    std::vector<FoldStep> FoldSteps() const override;
    void RelabelHud() override;
};

// The crazy-bomb pause dialog: continue, back to the start screen (the board saved), leave the
// game, and the sound and vibration switches. The board is not stopped while it is open.
class UICrazyPauseComponent : public GamePauseDialog {
public:
    static inline engine::Ref<UICrazyPauseComponent> Instance;

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace games
