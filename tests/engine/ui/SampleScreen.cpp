/*
 * Puts together one screen of images, text and masks under a new canvas root, and can save a
 * picture of a rendered frame. The builder works from top to bottom of the screen, hanging most
 * elements directly on the root and nesting only where a parent has to frame or clip its children.
 * Positions are offsets in canvas units, and the helpers return components so that style and
 * effects can be set right after creation. The frame sprite is painted in code, so that its slice
 * border is known exactly.
 */
#include "tests/engine/ui/SampleScreen.h"

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"

#include <cstdlib>
#include <filesystem>

namespace uitest {
namespace {

using namespace engine;

// A 32 x 32 frame: a dark 8-pixel border around a light centre, sliced at the border.
std::shared_ptr<Sprite> FrameSprite() {
    auto texture = std::make_shared<Texture2D>("frame", 32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Columns and rows 0 to 7 and 24 to 31 are border, leaving a light 16 x 16 centre. The
            // width of 8 must match the SpriteBorder below, or slicing would stretch part of the
            // dark edge.
            const bool edge = x < 8 || y < 8 || x >= 24 || y >= 24;
            texture->SetPixel32(x, y, edge ? Color32{120, 60, 30, 255} : Color32{250, 235, 200, 255});
        }
    // Comes after the last pixel write, so it applies the finished picture.
    texture->Apply();
    return Sprite::Create(texture, Rect(0, 0, 32, 32), {0.5f, 0.5f}, 100, SpriteBorder{8, 8, 8, 8});
}

Text* AddText(GameObject* parent, const char* name, Vector2 pos, Vector2 size, int fontSize, const char* text) {
    auto* label = ui::MakeText(parent, name, pos, size, fontSize, text)->GetComponent<Text>();
    return label;
}

}  // namespace

GameObject* BuildSampleScreen() {
    GameObject* root = ui::MakeCanvasRoot("Sample");
    GameObject* bg = ui::MakeImage(root, "Background", "Texture/Sample/bg_main", {}, {});
    auto* bgRect = static_cast<RectTransform*>(bg->GetTransform());
    // Anchors on the opposite corners with no size delta make the background cover the whole
    // canvas at any resolution.
    bgRect->SetAnchorMin({0, 0});
    bgRect->SetAnchorMax({1, 1});
    bgRect->SetSizeDelta({0, 0});

    auto* title = AddText(root, "Title", {0, 560}, {680, 100}, 64, "Pop Star");
    title->SetFontStyle(FontStyle::Bold);
    title->SetColor(Color{1, 0.85f, 0.2f, 1});
    auto* outline = title->GetGameObject()->AddComponent<Outline>();
    outline->SetEffectColor(Color{0.4f, 0.1f, 0, 1});
    outline->SetEffectDistance({3, -3});

    // Counts from 1 because the number is also part of the texture name. The x positions run from
    // -200 to 200 in steps of 100. The float literal matters: an int sum inside the braces would
    // be a narrowing conversion and not compile.
    for (int i = 1; i <= 5; ++i)
        ui::MakeImage(root, "Bubble" + std::to_string(i), "Texture/Sample/bubble" + std::to_string(i),
                      {-300.0f + i * 100, 440}, {90, 90});
    ui::MakeImage(root, "Star", "Texture/Sample/star3", {-250, 320}, {110, 110});
    ui::MakeImage(root, "PlayBtn", "Texture/Sample/btn_play", {0, 320}, {240, 90});
    auto* coin = ui::MakeImage(root, "Coin", "Texture/Sample/coin", {250, 320}, {110, 110})->GetComponent<Image>();
    coin->SetType(Image::Type::Filled);
    coin->SetFillMethod(Image::FillMethod::Radial360);
    // The origin is passed as a plain int, so take it from the enum that belongs to the chosen
    // fill method. At 0.7 the coin shows 252 of its 360 degrees.
    coin->SetFillOrigin(static_cast<int>(Image::Origin360::Top));
    coin->SetFillAmount(0.7f);

    auto* panel = ui::MakeImage(root, "Panel", "", {0, 140}, {600, 170})->GetComponent<Image>();
    panel->SetSprite(FrameSprite());
    panel->SetType(Image::Type::Sliced);
    // The position is relative to the panel. The bar covers -58 to -22 and the text above it -10
    // to 60, so both fit inside the panel's 85 units either side of its centre without touching.
    auto* progress = ui::MakeImage(panel->GetGameObject(), "Progress", "Texture/Sample/bar_progress", {0, -40}, {500, 36})
                         ->GetComponent<Image>();
    progress->SetType(Image::Type::Filled);
    progress->SetFillMethod(Image::FillMethod::Horizontal);
    progress->SetFillAmount(0.6f);
    auto* rich = AddText(panel->GetGameObject(), "Rich", {0, 25}, {560, 70}, 34,
                         "<b>Bold</b> <i>italic</i> <color=#d02020>red</color> <size=44>big</size>");
    // The label's colour applies wherever no color tag overrides it, so only one word turns red.
    rich->SetColor(Color{0.2f, 0.15f, 0.1f, 1});

    AddText(root, "Latin", {0, -10}, {680, 60}, 40, "Hello, world! Score 1,250");
    auto* chinese = AddText(root, "Chinese", {0, -80}, {680, 60}, 40, "你好，世界！消除星星得金币");
    chinese->GetGameObject()->AddComponent<Shadow>()->SetEffectDistance({3, -3});
    AddText(root, "Thai", {0, -150}, {680, 70}, 40, "สวัสดีชาวโลก เล่นเกมรับเหรียญ");
    AddText(root, "Cyrillic", {0, -220}, {680, 60}, 40, "Привет, мир! Собери звёзды");

    // A round mask: only the circle of the placeholder bubble shows of the striped panel below it.
    auto* maskObject = ui::MakeImage(root, "Avatar", "Texture/Sample/bubble3", {-200, -400}, {200, 200});
    // The bubble still shapes the mask but is not drawn itself. The child reaches past it on every
    // side, from -110 to 190 across and 130 up and down against the mask's 100, so the visible
    // edge is the mask's.
    maskObject->AddComponent<Mask>()->SetShowMaskGraphic(false);
    ui::MakeImage(maskObject, "Inside", "Texture/Sample/btn_inside", {40, 0}, {300, 260});

    // A clipped list: the text runs past the box and is cut at its edges.
    auto* box = ui::MakeRect(root, "List", {180, -400}, {260, 200});
    box->AddComponent<RectMask2D>();
    auto* boxBg = ui::MakeImage(box, "ListBg", "", {}, {260, 200})->GetComponent<Image>();
    boxBg->SetColor(Color{0, 0, 0, 0.35f});
    // The text box spans 150 to -270 around the list's centre while the list ends at 100 and -100,
    // so the clip cuts lines at the top as well as at the bottom.
    auto* lines = AddText(box, "Lines", {0, -60}, {240, 420}, 30,
                          "Line one\nLine two\nLine three\nLine four\nLine five\nLine six\nLine seven\nLine eight");
    lines->SetAlignment(TextAnchor::UpperLeft);
    lines->SetVerticalOverflow(VerticalWrapMode::Overflow);
    return root;
}

void KeepShot(const char* name) {
    const char* folder = std::getenv("MINIGAMES_KEEP_SHOTS");
    // getenv gives null for an unset variable, and a variable set to nothing gives an empty
    // string. Both mean that no picture is kept.
    if (!folder || !*folder) return;
    engine::Renderer::SaveScreenshot(std::filesystem::path(folder) / (std::string(name) + ".png"));
}

} // namespace uitest
