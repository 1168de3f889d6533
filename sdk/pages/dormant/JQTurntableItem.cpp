/*
 * Draws one award's sector and flashes it when it wins. JQTurntableView copies the template, calls
 * Layout once per copy, and calls AwardEffect after a spin; the colour it fades back to depends on
 * the index Layout stored.
 */
#include "sdk/pages/dormant/JQTurntableItem.h"

#include "engine/anim/UiTweenShortcuts.h"
#include "engine/core/CopyMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sdk/core/DoubleExtensions.h"
#include "sdk/core/SDKTool.h"

namespace sdk {

JQTurntableItem::JQTurntableItem()
    : rewardColor(SDKTool::HexToColor("FFBD00FF")), xColor(SDKTool::HexToColor("FFFFFFFF")),
      yColor(SDKTool::HexToColor("DFD4FFFF")) {}

// Without this a copy would go on painting the template's image and text instead of its own.
void JQTurntableItem::RemapReferences(const engine::CopyMap& map) {
    engine::Behaviour::RemapReferences(map);
    map.Remap(bgImage);
    map.Remap(containerTrans);
    map.Remap(iconImage);
    map.Remap(awardText);
}

void JQTurntableItem::Layout(float angle, int sectorIndex, const RZAward& itemInfo) {
    index = sectorIndex;
    data = itemInfo;
    if (auto* bg = bgImage.Get()) bg->SetFillAmount(angle / 360.0f);
    // With 8 sectors the angle is 45: sector 0 fills an eighth clockwise from 22.5 degrees left of
    // the top, so it is centred there. The container turns back by 22.5 to sit on that middle.
    GetTransform()->SetLocalEulerAngles({0, 0, (static_cast<float>(index) + 0.5f) * angle});
    if (auto* container = containerTrans.Get()) container->SetLocalEulerAngles({0, 0, -angle / 2});
    // Six sectors or fewer keep full size; 8 sectors scale icon and text to 0.75.
    if (angle < 60) {
        const engine::Vector3 scale{angle / 60, angle / 60, 1};
        if (auto* icon = iconImage.Get()) icon->GetTransform()->SetLocalScale(scale);
        if (auto* text = awardText.Get()) text->GetTransform()->SetLocalScale(scale);
    }
    const bool odd = index % 2 == 1;
    if (auto* bg = bgImage.Get()) bg->SetColor(odd ? yColor : xColor);
    if (auto* text = awardText.Get()) {
        text->SetColor(odd ? yTextColor : xTextColor);
        text->SetText(DoubleExtensions::ToCurrencyString(data.amount, true));
    }
    SDKTool::SetCurrencyIcon(iconImage, data.sysCode, data.sysIcon);
}

void JQTurntableItem::AwardEffect() {
    auto* bg = bgImage.Get();
    if (!bg) return;
    bg->SetColor(rewardColor);
    engine::Ref<JQTurntableItem> self(this);
    // Starts and ends on the same colour, so it merely holds the flash for 0.3 seconds before the
    // fade.
    engine::TweenColor(bg, rewardColor, 0.3f)->OnComplete([self] {
        auto* item = self.Get();
        if (!item || !item->bgImage) return;
        engine::TweenColor(item->bgImage.Get(), item->OwnColor(), 0.7f);
    });
}

} // namespace sdk
