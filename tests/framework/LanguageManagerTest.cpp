/*
 * Checks how the game picks a language, looks up texts by key and tells listeners when the
 * language changes. The system language is mapped to one of seven supported ones, and the manager
 * answers from a table loaded from the resource root. Tests that need another table set the root
 * before they start the harness and ask for a text. The component tests at the end follow a change
 * from the manager to the labels on a canvas.
 */
#include "engine/device/Application.h"
#include "engine/resources/Resources.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "framework/EventDispatcher.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "framework/LanguageChecker.h"
#include "framework/LanguageComponent.h"
#include "framework/LanguageList.h"
#include "framework/LanguageManager.h"
#include "tests/support/AssetFiles.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using engine::SystemLanguage;
using fw::LanguageManager;
using Type = fw::LanguageManager::LanguageType;

TEST(LanguageChecker, SystemLanguagesMapToTheSevenAndEverythingElseToEnglish) {
    struct Case { SystemLanguage system; Type type; };
    const Case cases[] = {
        {SystemLanguage::Chinese, Type::CN},   {SystemLanguage::ChineseSimplified, Type::CN},
        {SystemLanguage::ChineseTraditional, Type::HANT}, {SystemLanguage::German, Type::GER},
        {SystemLanguage::French, Type::FRAN},  {SystemLanguage::Japanese, Type::JAP},
        {SystemLanguage::Korean, Type::KOR},   {SystemLanguage::Spanish, Type::EN},
        {SystemLanguage::Thai, Type::EN},      {SystemLanguage::English, Type::EN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.system));
        engine::Application::SetSystemLanguage(c.system);
        // Init works out lt afresh from the system language, so the one shared checker can serve
        // all the cases in turn.
        fw::LanguageChecker::inst().Init();
        EXPECT_EQ(fw::LanguageChecker::inst().lt, c.type);
    }
}

TEST(LanguageManager, TextsComeInTheSystemLanguageFromTheAuthoredTable) {
    engine::testing::Harness game;
    engine::Application::SetSystemLanguage(SystemLanguage::German);
    auto& manager = LanguageManager::inst();
    EXPECT_EQ(manager.languageType(), Type::GER);
    EXPECT_EQ(manager.GetTxt("Play"), "Spielen");
    // A type passed in applies to this lookup and overrides the current language, which is German
    // here.
    EXPECT_EQ(manager.GetTxt("Play", Type::KOR), "플레이");
    // Titles are written in their own language, so they read the same while the manager is set to
    // German.
    EXPECT_EQ(manager.GetLanguageTitle(),
              (std::vector<std::string>{"English", "简体中文", "繁體中文", "Deutsch", "Français", "日本語", "한국어"}));
    EXPECT_EQ(manager.GetLanguageTitleArray(), manager.GetLanguageTitle());
    // An assertion, because the next line dereferences the result, which is empty for an unknown
    // key.
    ASSERT_TRUE(manager.GetLanguageDicItem("Settings"));
    EXPECT_EQ(manager.GetLanguageDicItem("Settings")->fran, "Paramètres");
    EXPECT_FALSE(manager.GetLanguageDicItem("NoSuchKey"));

    // Every row of the shipped table has a text in each of the seven languages.
    const auto& table = fw::LanguageList::inst();
    // Without a lower bound an empty table would pass the loop below without checking a single
    // row.
    ASSERT_GT(table.DataCount(), 7);
    std::set<std::string> keys;
    for (int i = 0; i < table.DataCount(); ++i) {
        SCOPED_TRACE(table.key(i));
        keys.insert(table.key(i));
        for (const auto& cell : {table.en(i), table.cn(i), table.hant(i), table.ger(i), table.fran(i), table.jap(i), table.kor(i)})
            EXPECT_FALSE(cell.empty());
    }
    // The set drops duplicates, so its size equals the row count just when all keys differ.
    EXPECT_EQ(keys.size(), static_cast<size_t>(table.DataCount())) << "no key twice in the shipped table";
    // An index just outside either end gives an empty text instead of reading beyond the rows.
    EXPECT_EQ(table.key(-1), "");
    EXPECT_EQ(table.en(table.DataCount()), "");
}

TEST(LanguageManager, MissingKeysAreLoggedAndShownAsTheKey) {
    engine::testing::Harness game;
    testsupport::LogCapture log;
    auto& manager = LanguageManager::inst();
    // An unknown key and an empty one both come back unchanged, but they log different messages.
    EXPECT_EQ(manager.GetTxt("NoSuchKey"), "NoSuchKey");
    EXPECT_EQ(log.Count("没有对应语言,key=NoSuchKey"), 1);
    EXPECT_EQ(manager.GetTxt(""), "");
    EXPECT_EQ(log.Count("string.IsNullOrEmpty (key)"), 1);
}

TEST(LanguageManager, AMissingTableGivesEveryKeyBack) {
    // Declared before the harness, the directory is destroyed after it and so outlasts the game
    // that reads from it.
    testsupport::TempDir empty;
    engine::Resources::SetRoot(empty.Path());
    engine::testing::Harness game;
    testsupport::LogCapture log;
    EXPECT_EQ(fw::LanguageList::inst().DataCount(), 0);
    EXPECT_EQ(LanguageManager::inst().GetTxt("Play"), "Play");
    EXPECT_EQ(log.Count("没有对应语言,key=Play"), 1);
}

TEST(LanguageManager, ARepeatedKeyTakesItsLastRow) {
    testsupport::TempDir root;
    // Both rows use key A. The second also leaves most languages out and has an empty cn cell,
    // which the last check reads.
    testsupport::WriteFile(root.Path() / "tablecs" / "Language.json",
                           R"({"list":[{"key":"A","en":"first"},{"key":"A","en":"second","cn":""}]})");
    engine::Resources::SetRoot(root.Path());
    engine::testing::Harness game;
    engine::Application::SetSystemLanguage(SystemLanguage::English);
    EXPECT_EQ(LanguageManager::inst().GetTxt("A"), "second");
    // The key exists, so the lookup does not fall back to showing the key as it does for an
    // unknown one.
    EXPECT_EQ(LanguageManager::inst().GetTxt("A", Type::CN), "") << "an empty cell is an empty text";
}

TEST(LanguageManager, WritingTheLanguageStoresItAndAnnouncesTheChange) {
    engine::testing::Harness game;
    auto& manager = LanguageManager::inst();
    int direct = 0, dispatched = 0;
    // A change is announced in two ways, through this callback and through the event dispatcher.
    // Separate counters show that each fires once for one change.
    manager.OnLanguageChange = [&] { ++direct; };
    engine::Trackable listener;  // its handler goes with it at the end of the test
    fw::EventDispatcher::AddListener(LanguageManager::OnLanguageChangeKey,
                                     fw::EventHandler(&listener, [&dispatched](const std::any&) { ++dispatched; }));
    manager.SetLanguageType(Type::JAP);
    EXPECT_EQ(manager.languageType(), Type::JAP);
    EXPECT_EQ(manager.GetTxt("Play"), "プレイ");
    // The choice is saved as a plain integer, 5 for JAP. Changing that numbering would give
    // choices already saved on a device another meaning.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("_languageType"), 5);
    EXPECT_EQ(direct, 1);
    EXPECT_EQ(dispatched, 1);
}

} // namespace

namespace {

TEST(LanguageComponent, ShowsItsKeyAndFollowsLanguageChanges) {
    engine::testing::HarnessOptions options;
    options.render = true;
    engine::testing::Harness game(options);
    engine::Application::SetSystemLanguage(SystemLanguage::French);
    auto* canvas = engine::ui::MakeCanvasRoot("Canvas");
    auto* label = engine::ui::MakeText(canvas, "PlayLabel", {0, 100}, {600, 120}, 60);
    auto* language = label->AddComponent<fw::LanguageComponent>();
    // The key is set after the component is added but before the first frame, and that is early
    // enough for the label to show its text.
    language->key = "Play";
    auto* other = engine::ui::MakeText(canvas, "SettingsLabel", {0, -100}, {600, 120}, 60);
    auto* holder = engine::GameObject::Create("Holder", canvas);
    // This component sits on an object without a text of its own, so Init hands it the label to
    // write to.
    auto* second = holder->AddComponent<fw::LanguageComponent>();
    second->key = "Settings";
    second->Init(other);
    game.Frames(1);
    EXPECT_EQ(label->GetComponent<engine::Text>()->GetText(), "Jouer");
    EXPECT_EQ(other->GetComponent<engine::Text>()->GetText(), "Paramètres");

    LanguageManager::inst().SetLanguageType(Type::KOR);
    game.Frames(1);
    EXPECT_EQ(label->GetComponent<engine::Text>()->GetText(), "플레이");
    EXPECT_EQ(other->GetComponent<engine::Text>()->GetText(), "설정");
    EXPECT_TRUE(game.Screenshot(testing::TempDir() + "language-component.png"));

    // Destroyed at once and not at the end of the frame, so the label is already gone when the
    // next change is announced. A handler left behind would then write to a dead text.
    engine::Object::DestroyImmediate(label);
    LanguageManager::inst().SetLanguageType(Type::JAP);  // the destroyed one is no longer called
    game.Frames(1);
    EXPECT_EQ(other->GetComponent<engine::Text>()->GetText(), "設定");
}

} // namespace
