/*
 * Checks how the language tool picks a country code, stores it, and turns it into a sheet column
 * from which texts are read by key. The code comes from PlayerPrefs if one is stored, else from
 * the system language, and for languages outside the tool's table from an answer the device gives
 * later. World sets up the harness, a device answered by hand and a Thai system language, and has
 * to exist before a LanguagesTool, which reads these while it is being created. OwnSheets swaps
 * the resource folder for a temporary one with known rows; the LanguagesToolContent tests go
 * without it and read the shipped sheets.
 */
#include "engine/device/Application.h"
#include "engine/resources/Resources.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "sdk/bridge/PlatformUtilDefault.h"
#include "sdk/core/LanguagesTool.h"
#include "tests/support/AssetFiles.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::SystemLanguage;
using sdk::ECountryCode;
using sdk::LanguagesTool;

// A device service that keeps the language question until the test answers it.
struct AskingDevice : sdk::PlatformUtilDefault {
    // Callbacks in the order they were asked for. They stay here after being called, so a test can
    // answer the same question several times.
    std::vector<sdk::StringCallback> asked;
    void GetLanguagesAndCountry(sdk::StringCallback callback) override { asked.push_back(std::move(callback)); }
};

struct World {
    engine::testing::Harness game;
    // Borrowed: PlatformUtil owns the device, so this pointer is good only until the destructor
    // replaces the instance.
    AskingDevice* device = nullptr;
    World() {
        auto owned = std::make_unique<AskingDevice>();
        // The raw pointer is taken before the move, which leaves owned empty.
        device = owned.get();
        sdk::PlatformUtil::SetInstance(std::move(owned));
        // Thai is in the tool's table, so a tool made with nothing stored starts at TH (7) without
        // asking the device. Tests that expect a question have to choose another language
        // themselves.
        engine::Application::SetSystemLanguage(SystemLanguage::Thai);
    }
    ~World() { sdk::PlatformUtil::SetInstance(nullptr); }
};

// Sheets written by the test: row "column" holds each column's own name, row "blank" has English
// only.
struct OwnSheets {
    // The destructor body runs before this member is destroyed, so the resource root has already
    // left the folder when the folder's object goes.
    testsupport::TempDir dir;
    OwnSheets() { engine::Resources::SetRoot(dir.Path()); }
    ~OwnSheets() { engine::Resources::SetRoot({}); }
    // The loader keeps what it found; a sheet written again must be read again.
    void Write(const std::string& name, const std::string& json) {
        testsupport::WriteFile(dir.Path() / (name + ".json"), json);
        engine::Resources::ClearCache();
    }
    // Each cell of row "column" tells which column was read. Key "twice" is there for the
    // duplicate rule, and country "99" gives a code outside the enum a language name. Call this
    // before creating the tool, because sheets are loaded at creation.
    void WriteBoth() {
        Write("RZLanguages", R"({"SheetName": "s", "dataArray": [
            {"key": "column", "chinese": "chinese", "english": "english", "russian": "russian", "filipino": "filipino",
             "korean": "korean", "malay": "malay", "portuguese": "portuguese", "japanese": "japanese", "thai": "thai",
             "spanish": "spanish", "indonesian": "indonesian", "vietnamese": "vietnamese"},
            {"key": "blank", "english": "Hello"},
            {"key": "twice", "english": "first"}, {"key": "twice", "english": "second"}]})");
        Write("RZCountry", R"({"dataArray": [{"countrycode": "TH", "languages": "Thai"}, {"countrycode": "99", "languages": "Odd"}]})");
    }
};

TEST(LanguagesTool, ReadsTheColumnOfTheCurrentCountryWithoutFallBack) {
    World world;
    OwnSheets sheets;
    sheets.WriteBoth();
    LanguagesTool tool;
    ASSERT_TRUE(tool.InitSuccess());
    struct Case { int code; const char* column; };
    // Codes 8, 9 and 10 share the Spanish column. 0 and 14 read English, and so do numbers outside
    // the enum on either side, such as -1, 15 and 99.
    const Case cases[] = {{0, "english"}, {1, "russian"}, {2, "filipino"}, {3, "korean"}, {4, "malay"},
                          {5, "portuguese"}, {6, "japanese"}, {7, "thai"}, {8, "spanish"}, {9, "spanish"},
                          {10, "spanish"}, {11, "indonesian"}, {12, "vietnamese"}, {13, "chinese"}, {14, "english"},
                          {15, "english"}, {-1, "english"}, {99, "english"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        tool.ChangeLanguages(c.code);
        EXPECT_EQ(tool.GetTextByKey("column"), c.column);
    }
    // TH is chosen because row "blank" has text only in its English cell: a tool that fell back to
    // English would return "Hello" here.
    tool.ChangeLanguages(static_cast<int>(ECountryCode::TH));
    EXPECT_EQ(tool.GetTextByKey("blank"), "") << "an empty cell stays empty, not English";
    EXPECT_EQ(tool.GetTextByKey("missing"), "");
    EXPECT_EQ(tool.GetTextByKey(""), "");
    EXPECT_TRUE(tool.IsThai());
    EXPECT_EQ(tool.GetLanguages(), "Thai");
    // The language name does fall back, unlike the texts: the country sheet written here has no RU
    // row, and the result is "English" rather than empty.
    tool.ChangeLanguages(static_cast<int>(ECountryCode::RU));
    EXPECT_FALSE(tool.IsThai());
    EXPECT_EQ(tool.GetLanguages(), "English") << "no row for RU";
    // A code without an enumerator is named by its digits, and that name is what gets matched with
    // the sheet's countrycode, so row "99" is found.
    tool.ChangeLanguages(99);
    EXPECT_EQ(tool.CountryCodeName(), "99");
    EXPECT_EQ(tool.GetLanguages(), "Odd");
}

TEST(LanguagesTool, ChangingByNumberStoresAndLogsTheCode) {
    World world;
    testsupport::LogCapture log;
    LanguagesTool tool;
    // The tool started at TH, so the stored 9 and the single MX log line can come only from this
    // call.
    tool.ChangeLanguages(static_cast<int>(ECountryCode::MX));
    EXPECT_EQ(tool.GetCountryCode(), ECountryCode::MX);
    EXPECT_EQ(tool.eCountryCode(), ECountryCode::MX) << "the pages' way of reading it";
    EXPECT_EQ(tool.CountryCodeName(), "MX");
    // The default of -1 would tell a missing key from a stored code, since 0 is itself a valid
    // code.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(LanguagesTool::LanguagesKey, -1), 9);
    EXPECT_EQ(log.Count("ChangeLanguages:MX"), 1);
}

TEST(LanguagesTool, SystemLanguagesOfTheTablePickTheirCountry) {
    World world;
    LanguagesTool tool;
    struct Case { SystemLanguage language; ECountryCode code; };
    const Case cases[] = {
        {SystemLanguage::Chinese, ECountryCode::ZH}, {SystemLanguage::ChineseSimplified, ECountryCode::ZH},
        {SystemLanguage::ChineseTraditional, ECountryCode::ZH}, {SystemLanguage::Indonesian, ECountryCode::ID},
        {SystemLanguage::Japanese, ECountryCode::JP}, {SystemLanguage::Korean, ECountryCode::KR},
        {SystemLanguage::Portuguese, ECountryCode::BR}, {SystemLanguage::Russian, ECountryCode::RU},
        {SystemLanguage::Spanish, ECountryCode::AR}, {SystemLanguage::Thai, ECountryCode::TH},
        {SystemLanguage::Vietnamese, ECountryCode::VN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.language));
        // The second argument says whether to store the choice. With false the code and its name
        // change, but PlayerPrefs stays untouched.
        tool.ChangeLanguages(c.language, false);
        EXPECT_EQ(tool.GetCountryCode(), c.code);
        EXPECT_EQ(tool.CountryCodeName(), sdk::ToString(c.code));
    }
    // Checked after the whole loop, so it covers the tool's creation as well: starting from the
    // system language stores nothing either.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(LanguagesTool::LanguagesKey));
    tool.ChangeLanguages(SystemLanguage::Korean, true);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(LanguagesTool::LanguagesKey), 3);
    // None of the languages in the table needs the device, whether the choice is stored or not.
    EXPECT_TRUE(world.device->asked.empty());
}

TEST(LanguagesTool, OtherLanguagesAskTheDeviceWhoseAnswerIsNeverStored) {
    World world;
    testsupport::LogCapture log;
    LanguagesTool tool;  // Thai device
    // English is not in the table, so the tool asks the device. Storing does not wait for the
    // answer: the 7 of the current TH is written at once, and later answers leave it alone.
    tool.ChangeLanguages(SystemLanguage::English, true);
    ASSERT_EQ(world.device->asked.size(), 1u);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(LanguagesTool::LanguagesKey), 7) << "the code current before the answer";
    EXPECT_EQ(tool.GetCountryCode(), ECountryCode::TH);

    struct Case { const char* answer; ECountryCode code; };
    // The part after the last dash decides: "en-PH" gives PH although its language is English, and
    // "zh-Hans-PH" gives PH from its third part. "ms" without a dash is still understood as MY. An
    // unlisted region, an empty answer or a lone dash ends at NONE.
    const Case cases[] = {{"ms-MY", ECountryCode::MY}, {"fil-PH", ECountryCode::PH}, {"en-PH", ECountryCode::PH},
                          {"en-US", ECountryCode::NONE}, {"ms", ECountryCode::MY}, {"", ECountryCode::NONE},
                          {"zh-Hans-PH", ECountryCode::PH}, {"-", ECountryCode::NONE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // Puts code, name and stored value back to TH before each answer, so a case cannot pass on
        // what the one before it left behind. Choosing by number asks the device nothing, so the
        // first callback remains the one to call.
        tool.ChangeLanguages(static_cast<int>(ECountryCode::TH));
        world.device->asked.front()(c.answer);
        EXPECT_EQ(tool.GetCountryCode(), c.code);
        EXPECT_EQ(tool.CountryCodeName(), "TH") << "the answer changes the code, not its name";
        EXPECT_EQ(engine::PlayerPrefs::GetInt(LanguagesTool::LanguagesKey), 7);
    }
    EXPECT_EQ(log.Count("GetLanguagesAndCountry:fil-PH"), 1);

    // The question is asked even when the choice is not to be stored.
    tool.ChangeLanguages(SystemLanguage::German, false);
    EXPECT_EQ(world.device->asked.size(), 2u);
}

TEST(LanguagesTool, CreationPrefersTheStoredCodeEvenZero) {
    World world;
    // A stored 0 has to be told from no stored value: with the Thai system language, a tool that
    // took 0 for "nothing stored" would start at TH instead of NONE.
    engine::PlayerPrefs::SetInt(LanguagesTool::LanguagesKey, 0);
    {
        LanguagesTool tool;
        EXPECT_EQ(tool.GetCountryCode(), ECountryCode::NONE);
        EXPECT_TRUE(world.device->asked.empty());
    }
    engine::PlayerPrefs::SetInt(LanguagesTool::LanguagesKey, 12);
    EXPECT_EQ(LanguagesTool().GetCountryCode(), ECountryCode::VN);

    // With the key gone, creation moves on to its second source, the system language.
    engine::PlayerPrefs::DeleteKey(LanguagesTool::LanguagesKey);
    LanguagesTool thai;
    EXPECT_EQ(thai.GetCountryCode(), ECountryCode::TH) << "the system language";
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(LanguagesTool::LanguagesKey)) << "and not stored";

    // Affects only the tool made next. English is outside the table, so that tool stays at NONE
    // while its question to the device is open.
    engine::Application::SetSystemLanguage(SystemLanguage::English);
    auto english = std::make_unique<LanguagesTool>();
    EXPECT_EQ(english->GetCountryCode(), ECountryCode::NONE);
    ASSERT_EQ(world.device->asked.size(), 1u);
    // Destroys the tool while its question is still open; the callback kept by the device outlives
    // it and must not touch it.
    english.reset();
    world.device->asked.front()("ms-MY");  // an answer for a tool that is gone is dropped
}

TEST(LanguagesTool, MissingOrFaultySheetsLeaveEmptyTextsNotACrash) {
    World world;
    // The temporary folder is empty at first, so the first tool finds neither sheet.
    OwnSheets sheets;
    testsupport::LogCapture log;
    {
        LanguagesTool tool;
        EXPECT_FALSE(tool.InitSuccess());
        EXPECT_EQ(tool.GetTextByKey("column"), "");
        EXPECT_EQ(tool.GetLanguages(), "English");
    }
    // A number where the key should be text: valid JSON with the wrong type. It has to fail the
    // load and log the sheet's name, just as the cut-off JSON below has to fail it.
    sheets.Write("RZLanguages", R"({"dataArray": [{"key": 5}]})");
    // A new tool for each version of the sheet, since a tool loads its sheets when it is created.
    EXPECT_FALSE(LanguagesTool().InitSuccess());
    EXPECT_GE(log.Count("RZLanguages: "), 1);
    sheets.Write("RZLanguages", "{\"dataArray\": [");
    EXPECT_FALSE(LanguagesTool().InitSuccess());

    sheets.WriteBoth();
    // The file is removed directly instead of through Write, so the cache has to be cleared by
    // hand, or the country sheet loaded before could still be served.
    std::filesystem::remove(sheets.dir.Path() / "RZCountry.json");
    engine::Resources::ClearCache();
    // Drops the messages of the earlier tools so that the count of duplicate warnings below
    // belongs to this tool alone.
    log.Clear();
    LanguagesTool noCountries;
    ASSERT_TRUE(noCountries.InitSuccess()) << "texts work without the country sheet";
    noCountries.ChangeLanguages(static_cast<int>(ECountryCode::TH));
    EXPECT_EQ(noCountries.GetTextByKey("column"), "thai");
    EXPECT_EQ(noCountries.GetLanguages(), "English");
    EXPECT_EQ(noCountries.GetTextByKey("twice"), "") << "Thai cell of the first row";
    noCountries.ChangeLanguages(0);
    EXPECT_EQ(noCountries.GetTextByKey("twice"), "first") << "a repeated key keeps the first row";
    // Two lookups of "twice" came before this, yet there is one message: the duplicate is reported
    // on loading, not on reading.
    EXPECT_EQ(log.Count("\"twice\" appears again"), 1);
}

TEST(LanguagesTool, TheDefaultFontIsKeptOnceSet) {
    World world;
    LanguagesTool tool;
    ASSERT_NE(tool.DefaultFont(), nullptr);
    EXPECT_EQ(tool.DefaultFont()->Name(), "Arial");
    // Arial is already in place at this point, so the setter below comes too late and has no
    // effect.
    const auto before = tool.DefaultFont();
    tool.DefaultFont(engine::Font::Get("NotoSans-Bold"));
    EXPECT_EQ(tool.DefaultFont(), before);
}

// The authored content: the sheets the program ships with and the Thai font.
TEST(LanguagesToolContent, EveryKeyTheGamesAndPagesUseHasATextInEveryLanguage) {
    World world;
    LanguagesTool tool;
    ASSERT_TRUE(tool.InitSuccess());
    // This list is kept by hand: a key newly used by a game or page is checked for blank text only
    // once it is added here.
    const char* keys[] = {
        // SDK toasts
        "LimitTips", "EmailFail", "NetworkError", "WithdrawSuccessTips", "WithdrawLimitTips", "WithdrawFailedTips",
        "BindLimitTips", "WithdrawTotalLimitTips",
        // app shell's retry panel
        "Network",
        // HUDs, start screens and pause dialogs
        "NewLevel", "Level", "Goal", "Now", "LV", "Next", "RemainingGems", "RewardScore", "Play", "Home", "PAUSE",
        "CONTINUE",
        // tutorial overlays
        "Bomb", "Rearrange", "ColorCleaner", "FullScreenClear", "HowToPlayDes"};
    for (const char* key : keys) {
        for (int code = 0; code <= 14; ++code) {
            SCOPED_TRACE(std::string(key) + " / " + sdk::ToString(static_cast<ECountryCode>(code)));
            tool.ChangeLanguages(code);
            const std::string text = tool.GetTextByKey(key);
            // Stricter than a test for emptiness: text of only spaces or tabs fails too. A missing
            // key reads as "" and so fails here as well.
            EXPECT_NE(text.find_first_not_of(" \t"), std::string::npos);
        }
    }
    // Every column of every row, used or not.
    for (const auto& row : tool.rzLanguages()->dataArray) {
        for (const std::string* cell : {&row.chinese, &row.english, &row.russian, &row.filipino, &row.korean, &row.malay,
                                        &row.portuguese, &row.japanese, &row.thai, &row.spanish, &row.indonesian,
                                        &row.vietnamese}) {
            SCOPED_TRACE(row.key);
            EXPECT_FALSE(cell->empty());
        }
    }
    // The loops above accept any text that is there, so two known words are compared to notice
    // columns that were mixed up.
    tool.ChangeLanguages(static_cast<int>(ECountryCode::TH));
    EXPECT_EQ(tool.GetTextByKey("Play"), "เล่น");
    tool.ChangeLanguages(static_cast<int>(ECountryCode::ZH));
    EXPECT_EQ(tool.GetTextByKey("CONTINUE"), "继续");
}

TEST(LanguagesToolContent, TheCountrySheetNamesEveryCountryAndTheThaiFontIsARealFace) {
    World world;
    LanguagesTool tool;
    ASSERT_NE(tool.rzCountry(), nullptr);
    for (int code = 0; code <= 14; ++code) {
        SCOPED_TRACE(code);
        tool.ChangeLanguages(code);
        bool found = false;
        // Rows are searched by country code because GetLanguages answers "English" when a row is
        // missing, so its result alone would not show the gap.
        for (const auto& row : tool.rzCountry()->dataArray) found = found || row.countrycode == tool.CountryCodeName();
        EXPECT_TRUE(found);
        EXPECT_FALSE(tool.GetLanguages().empty());
    }
    tool.ChangeLanguages(static_cast<int>(ECountryCode::TH));
    EXPECT_EQ(tool.GetLanguages(), "ไทย");

    ASSERT_NE(tool.ThaiFont(), nullptr);
    EXPECT_EQ(tool.ThaiFont()->Name(), "Res/Font/NotoSerifThai-Bold");
    EXPECT_GE(tool.ThaiFont()->PrimaryFace(), 0) << "resolved to the Noto Serif Thai Bold file";
    // U+0E01 is a Thai letter, so the face must hold Thai glyphs and not just carry the right
    // name.
    EXPECT_TRUE(tool.ThaiFont()->HasCharacter(U'\u0E01'));
}

TEST(LanguagesToolContent, TheRunsToolIsMadeOnceAndReadsTheStoredCode) {
    World world;
    // Stored before the first call of Ins(), because the tool made there reads the code on
    // creation. 5 is BR, hence the Portuguese word below.
    engine::PlayerPrefs::SetInt(LanguagesTool::LanguagesKey, 5);
    LanguagesTool* tool = LanguagesTool::Ins();
    EXPECT_EQ(tool, LanguagesTool::Ins());
    EXPECT_EQ(tool->GetCountryCode(), ECountryCode::BR);
    EXPECT_EQ(tool->GetTextByKey("Play"), "Jogar");
}

} // namespace
