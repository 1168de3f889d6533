/*
 * Checks two components that fill a label with the text of a key in the current language, one of
 * which can also change the label's font. Screen stores the country before making the canvas, a
 * test adds a component and sets its key, and one frame lets it read the shared LanguagesTool and
 * write to the label. Labels start with placeholder words, which shows whether the component
 * replaced them or left them alone.
 */
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "sdk/core/LanguageText.h"
#include "sdk/core/LanguagesTool.h"
#include "sdk/core/LocationController.h"

#include <gtest/gtest.h>

namespace {

using sdk::ECountryCode;
using sdk::LanguagesTool;

struct Screen {
    engine::testing::Harness game;
    engine::GameObject* root = nullptr;
    explicit Screen(ECountryCode country) {
        // Takes effect only if the shared tool has not been made yet, since the stored code is
        // read when the tool is created. A test using several screens has to change the tool's
        // language itself.
        engine::PlayerPrefs::SetInt(LanguagesTool::LanguagesKey, static_cast<int>(country));
        root = engine::ui::MakeCanvasRoot("Screen");
    }
    engine::Text* MakeText(const char* name, const char* shown) {
        return engine::ui::MakeText(root, name, {0, 0}, {300, 60}, 30, shown)->GetComponent<engine::Text>();
    }
};

TEST(LocalisedTextComponents, LanguageTextShowsItsKeyAndKeepsTheFont) {
    Screen screen(ECountryCode::TH);
    engine::Text* label = screen.MakeText("PlayTxt", "placeholder");
    const auto font = label->GetFont();
    // The key is set after the component is added, so the lookup has to happen later, at the
    // latest in the frame below.
    label->GetGameObject()->AddComponent<sdk::LanguageText>()->LanguageKey = "Play";
    screen.game.Frames(1);
    EXPECT_EQ(label->GetText(), "เล่น");
    EXPECT_EQ(label->GetFont(), font);
}

TEST(LocalisedTextComponents, LocationControllerUsesTheThaiFontOnlyInThailand) {
    struct Case { ECountryCode country; const char* id; const char* shown; bool thaiFont; };
    // A blank id and an unknown one differ: "" or spaces leave the words as they are, while
    // "NoSuchKey" replaces them with the empty text the tool returns. The font depends on the
    // country alone, so even the blank id gets the Thai font under TH.
    const Case cases[] = {
        {ECountryCode::TH, "Home", "หน้าหลัก", true},
        {ECountryCode::TH, "  ", "keep me", true},  // a blank id changes only the font
        {ECountryCode::RU, "Home", "Главная", false},
        {ECountryCode::RU, "", "keep me", false},
        {ECountryCode::EN, "NoSuchKey", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(sdk::ToString(c.country)) + " '" + c.id + "'");
        Screen screen(c.country);
        LanguagesTool::Ins()->ChangeLanguages(static_cast<int>(c.country));  // the run's tool outlives the case
        engine::Text* label = screen.MakeText("HomeTxt", "keep me");
        // Remembered before the component runs, as the font that must remain outside Thailand.
        const auto font = label->GetFont();
        label->GetGameObject()->AddComponent<sdk::LocationController>()->id = c.id;
        screen.game.Frames(1);
        EXPECT_EQ(label->GetText(), c.shown);
        if (c.thaiFont) EXPECT_EQ(label->GetFont(), LanguagesTool::Ins()->ThaiFont());
        else EXPECT_EQ(label->GetFont(), font);
    }
}

TEST(LocalisedTextComponents, LocationControllerTakesTheTextItIsGivenOrStopsWithoutOne) {
    Screen screen(ECountryCode::BR);
    engine::Text* other = screen.MakeText("Other", "x");
    // This object has no Text, so the controller can work only through the reference it is given,
    // here a label on another object.
    auto* holder = engine::ui::MakeRect(screen.root, "NoText");
    auto* controller = holder->AddComponent<sdk::LocationController>();
    controller->id = "Next";
    controller->text = engine::Ref<engine::Text>(other);
    // Neither a Text on the object nor one given: the frame must pass without a crash and the
    // reference must stay empty.
    auto* lonely = engine::ui::MakeRect(screen.root, "Lonely")->AddComponent<sdk::LocationController>();
    lonely->id = "Next";
    screen.game.Frames(1);
    EXPECT_EQ(other->GetText(), "Próximo");
    EXPECT_FALSE(lonely->text);
}

} // namespace
