#include "engine/core/GameObject.h"
#include "engine/device/Input.h"
#include "engine/testing/Harness.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/ControlBuilder.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using namespace engine;

// Writes the frame for a person to look at when MINIGAMES_KEEP_SHOTS names a folder.
void Keep(engine::testing::Harness& game, const std::string& name) {
    if (const char* folder = std::getenv("MINIGAMES_KEEP_SHOTS")) {
        std::filesystem::create_directories(folder);
        game.Screenshot(std::filesystem::path(folder) / (name + ".png"));
    }
}

bool Near(Color32 a, Color32 b, int tolerance = 8) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

engine::testing::HarnessOptions Rendered() {
    engine::testing::HarnessOptions options;
    options.render = true;
    return options;
}

// A screen of the controls: a list of rows in a scroll view, an input field with text and an open
// dropdown, as a player sees them.
TEST(ControlsLook, AListAnInputFieldAndAnOpenDropdownAreDrawnWhereTheyAre) {
    engine::testing::Harness game(Rendered());
    GameObject* canvas = ui::MakeCanvasRoot("Canvas");
    ui::MakeImage(canvas, "Backdrop", "", {}, {720, 1280})->GetComponent<Image>()->SetColor({0.2f, 0.22f, 0.26f, 1});

    GameObject* view = ui::MakeScrollView(canvas, "List", {0, -250}, {560, 560});
    RectTransform* content = view->GetComponent<ScrollRect>()->Content();
    auto* rows = content->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    rows->SetPadding({10, 10, 10, 10});
    rows->SetSpacing(8);
    rows->SetChildForceExpandHeight(false);
    rows->SetChildControlHeight(false);  // plain images ask for no height: the rows keep theirs
    content->GetGameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 12; ++i) {
        GameObject* row = ui::MakeButton(content->GetGameObject(), "Row" + std::to_string(i), "Row " + std::to_string(i + 1), {},
                                         {100, 70}, 28);
        row->GetComponent<Image>()->SetColor(i % 2 ? Color(0.3f, 0.6f, 0.9f, 1) : Color(0.25f, 0.5f, 0.8f, 1));
    }

    ui::MakeInputField(canvas, "Email", "Your e-mail address", {0, 250}, {560, 80});
    ui::MakeDropdown(canvas, "Country", {"Brazil", "Indonesia", "Nigeria", "Philippines", "Russia", "Thailand", "USA"},
                     {0, 450}, {560, 80});
    game.Frames(2);
    game.TapObject("Email");
    Input::TypeText("player@example.com");
    game.Frames(2);
    Keep(game, "input-focused");
    // The caret stands right after the last character, dark on the white field.
    Image* caret = GameObject::Find("Email")->GetComponent<InputField>()->Caret();
    ASSERT_NE(caret, nullptr);
    EXPECT_TRUE(caret->Enabled());
    game.TapObject("Country");
    game.Frames(2);
    Keep(game, "controls");

    // The list: rows clipped to the view, the first at its top.
    EXPECT_TRUE(Near(game.PixelAt({360, 640 - 250 + 280 - 10 - 35}), Color32{64, 128, 204, 255}, 12)) << "row 1";
    EXPECT_TRUE(Near(game.PixelAt({360, 640 - 250 - 290}), Color32{51, 56, 66, 255})) << "nothing below the view";
    // The open list lies over the input field, white with rows.
    EXPECT_TRUE(Near(game.PixelAt({600, 640 + 250}), Color32{255, 255, 255, 255})) << "list over the field";
    // The input field's text is there, dark on white, while the list is closed.
    game.Tap({700, 20});
    game.Frames(1);
    Keep(game, "input-field");
    int dark = 0;
    for (int x = 100; x < 600; ++x) dark += game.PixelAt({static_cast<float>(x), 640 + 250}).r < 100;
    EXPECT_GT(dark, 20) << "typed characters are drawn";
}

} // namespace
