#pragma once
#include "engine/core/Ref.h"
#include "sdk/core/JQView.h"

#include <cstdint>
#include <optional>

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}
namespace fw {
class ButtonCustom;
}

namespace sdk {

// The settlement page: the award the game service granted a page and the balance after it, with a
// main button that takes the award or, for a doublable award, plays a rewarded advert and asks the
// server for the doubling. While the advert, the request or the closing interstitial runs the page
// is busy and the main button does nothing.
class JQSettlementView : public JQView {
public:
    engine::Ref<engine::GameObject> root;
    engine::Ref<fw::ButtonCustom> getBtn;
    engine::Ref<engine::RectTransform> getLayout;
    engine::Ref<engine::GameObject> playIcon, doubleIcon;
    engine::Ref<engine::GameObject> awardLayout;
    engine::Ref<engine::Image> awardIcon;
    engine::Ref<engine::Text> awardTxt;
    engine::Ref<engine::GameObject> balanceLayout;
    engine::Ref<engine::Image> balanceIcon;
    engine::Ref<engine::Text> balanceTxt;
    engine::Ref<engine::Button> closeBtn;

    void Layout(bool success);
    void UpdatePlayBtn(bool isPlay, bool success);
    void GetAward();
    void CloseView();
    void DestroySelf();

protected:
    void Start() override;

private:
    void AdvertClosed(bool earned);
    std::int64_t advertClosedAt_ = 0;
};

} // namespace sdk
