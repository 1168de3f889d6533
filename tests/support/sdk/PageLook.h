#pragma once
#include "engine/core/GameObject.h"
#include "engine/device/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace testsupport {

// What a player reads on a page: every shown text under `root` that holds words fits its box at its
// own size (no line cut off), or, for a text that shrinks to fit, at a size above its smallest.
inline void ExpectWholeTexts(engine::GameObject* root) {
    for (auto* text : root->GetComponentsInChildren<engine::Text>()) {
        if (text->GetText().empty()) continue;
        if (text->ResizeTextForBestFit()) {
            EXPECT_GT(text->FontSizeUsedForBestFit(), text->ResizeTextMinSize())
                << text->GetGameObject()->Name() << ": \"" << text->GetText() << "\"";
            continue;
        }
        const float height = text->GetRectTransform()->GetRect().height;
        EXPECT_LE(text->PreferredHeight(), height + 1) << text->GetGameObject()->Name() << ": \"" << text->GetText() << "\"";
    }
}

// What a player can reach: every shown button under `root` lies wholly on the screen.
inline void ExpectButtonsOnScreen(engine::GameObject* root) {
    const float width = static_cast<float>(engine::Screen::Width()), height = static_cast<float>(engine::Screen::Height());
    for (auto* button : root->GetComponentsInChildren<engine::Button>()) {
        auto* object = button->GetGameObject();
        auto* rect = dynamic_cast<engine::RectTransform*>(object->GetTransform());
        if (!rect) continue;
        engine::Canvas* canvas = nullptr;
        for (engine::GameObject* o = object; o && !canvas; o = o->Parent()) canvas = o->GetComponent<engine::Canvas>();
        if (!canvas) continue;
        for (const auto& corner : rect->GetWorldCorners()) {
            const auto point = engine::RectTransformUtility::WorldToScreenPoint(canvas->EventCamera(), corner);
            EXPECT_TRUE(point.x >= -1 && point.x <= width + 1 && point.y >= -1 && point.y <= height + 1)
                << object->Name() << " reaches " << point.x << ", " << point.y << " on a " << width << "x" << height << " screen";
        }
    }
}

// Both, for a page as it stands.
inline void ExpectLegiblePage(engine::GameObject* root) {
    ASSERT_NE(root, nullptr);
    ExpectWholeTexts(root);
    ExpectButtonsOnScreen(root);
}

} // namespace testsupport
