#include "engine/core/GameObject.h"
#include "engine/device/Input.h"
#include "engine/testing/Harness.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "tests/support/AssetFiles.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tools/crossword/ChenYuProgram.h"
#include "tools/crossword/ChenYuScene.h"
#include "tools/crossword/GetChenYu.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>

namespace {

using crossword::GetChenYu;

// The tool's scene with the authored bank, tapped and typed at as the author does.
struct Tool {
    engine::testing::Harness game;
    explicit Tool(bool render = false) : game({.render = render}) {
        crossword::RegisterScene();
        game.LoadScene(crossword::kSceneName);
        game.Frames(2);
    }
    GetChenYu& tool() { return *GetChenYu::Instance.Get(); }
    void TapCells(std::initializer_list<int> cells) {
        for (int n : cells) EXPECT_TRUE(game.TapObject(GetChenYu::CellName(n))) << n;
    }
    bool TapIdiom(const std::string& idiom) { return game.TapObject("Item " + idiom); }
    void Press(engine::KeyCode key) {
        engine::Input::Key(key, true);
        game.Frames(1);
        engine::Input::Key(key, false);
        game.Frames(1);
    }
    std::array<std::string, 100> Board() {
        std::array<std::string, 100> texts;
        for (int n = 1; n <= 100; ++n) texts[static_cast<size_t>(n - 1)] = tool().CellText(n);
        return texts;
    }
    // Scrolls the idiom list to its end, as a player's drag does.
    void ScrollToEnd() {
        tool().scrollRect->SetVerticalNormalizedPosition(0);
        game.Frames(2);
    }
};

// An author's board from empty cells to the log line and back: a row filled from the unfiltered
// list, its first character marked as given, a column filled from the list of idioms that fit, the
// board exported, cleared and imported again to the same cells.
TEST(GetChenYu, AnAuthorLaysOutABoardExportsItAndImportsItToTheSameCells) {
    Tool t(true);
    t.TapCells({1, 2, 3, 4});
    EXPECT_EQ(t.tool().ListedIdioms().size(), 26u) << "no character yet: the whole bank, short and long idioms too";
    ASSERT_TRUE(t.TapIdiom("一心一意"));
    EXPECT_EQ(t.tool().CellText(4), "一") << "the leftmost cell of the row takes the first character";
    EXPECT_EQ(t.tool().CellText(1), "意");
    EXPECT_TRUE(t.tool().ListedIdioms().empty());

    t.TapCells({14});  // a cell outside the full selection ends it
    t.TapCells({4});
    t.Press(engine::KeyCode::Space);
    EXPECT_EQ(t.tool().CellText(4), "_一");
    t.TapCells({14, 24, 34});
    EXPECT_EQ(t.tool().ListedIdioms(), (std::vector<std::string>{"一心一意", "一帆风顺"}));
    if (const char* folder = std::getenv("MINIGAMES_KEEP_SHOTS")) t.game.Screenshot(std::string(folder) + "/crossword.png");
    ASSERT_TRUE(t.TapIdiom("一帆风顺"));
    EXPECT_EQ(t.tool().CellText(4), "_一") << "the given mark stays";
    EXPECT_EQ(t.tool().CellText(34), "顺");

    const auto board = t.Board();
    testsupport::LogCapture log;
    ASSERT_TRUE(t.game.TapObject("ExportBtn"));
    const std::string line = "0,0,意,0|0,1,一,0|0,2,心,0|0,3,一,1|1,3,帆,0|2,3,风,0|3,3,顺,0";
    EXPECT_EQ(log.Count(line), 1);
    ASSERT_TRUE(t.game.TapObject("ClearBtn"));
    EXPECT_EQ(t.tool().Click(), "");
    engine::GameObject::Find("_InputField")->GetComponent<engine::InputField>()->SetText(line);
    ASSERT_TRUE(t.game.TapObject("ImportBtn"));
    EXPECT_EQ(t.Board(), board);
}

// Keys act on the last clicked cell only while it is selected; backspace clears it.
TEST(GetChenYu, KeysAreIgnoredWhileNoCellIsSelected) {
    Tool t;
    t.tool().BornTi("0,0,一,0|0,1,心,0");
    t.Press(engine::KeyCode::Space);
    t.Press(engine::KeyCode::Backspace);
    EXPECT_EQ(t.tool().CellText(1), "一");
    EXPECT_EQ(t.tool().CellText(2), "心");
    t.TapCells({2});
    t.Press(engine::KeyCode::Space);
    t.Press(engine::KeyCode::Space);
    EXPECT_EQ(t.tool().CellText(2), "_心") << "marked once";
    t.Press(engine::KeyCode::Backspace);
    EXPECT_EQ(t.tool().CellText(2), "");
    t.Press(engine::KeyCode::Space);
    EXPECT_EQ(t.tool().CellText(1), "一");
    EXPECT_TRUE(t.tool().selectIndex.empty());
}

// The unfiltered list pages through the whole bank, its last row included; a filtered list never
// gets unfiltered rows appended.
TEST(GetChenYu, ThePagesOfTheListHoldTheWholeBankAndAFilteredListStaysFiltered) {
    testsupport::TempDir folder;
    std::string rows;
    for (int i = 1; i <= 250; ++i) rows += fmt::format("{}{{\"id\": {}, \"Lv\": 1, \"Ti\": \"成语{}\"}}", i > 1 ? "," : "", i, i);
    testsupport::WriteFile(folder.Path() / "bank.json", "{\"list\": [" + rows + "]}");
    Tool t;
    ASSERT_TRUE(t.tool().ImportBank(folder.Path() / "bank.json"));
    t.TapCells({1, 2, 3, 4});
    EXPECT_EQ(t.tool().ListedIdioms().size(), 100u);
    t.ScrollToEnd();
    EXPECT_EQ(t.tool().ListedIdioms().size(), 200u);
    t.ScrollToEnd();
    const auto all = t.tool().ListedIdioms();
    ASSERT_EQ(all.size(), 250u);
    EXPECT_EQ(all.back(), "成语250") << "the last row too";
    for (int i = 0; i < 250; ++i) EXPECT_EQ(all[static_cast<size_t>(i)], fmt::format("成语{}", i + 1));
    t.ScrollToEnd();
    EXPECT_EQ(t.tool().ListedIdioms().size(), 250u);

    // "成语10" to "成语99" have four characters; those ending in 9 fit a 9 in the row's last cell.
    ASSERT_TRUE(t.game.TapObject("ClearBtn"));
    t.tool().BornTi("0,0,9,0");
    t.TapCells({1, 2, 3, 4});
    const std::vector<std::string> nines = {"成语19", "成语29", "成语39", "成语49", "成语59", "成语69", "成语79", "成语89", "成语99"};
    EXPECT_EQ(t.tool().ListedIdioms(), nines);
    t.ScrollToEnd();
    EXPECT_EQ(t.tool().ListedIdioms(), nines);
}

// A bank file with bad rows, or none that reads, leaves the bank as it was and names what it refused.
TEST(GetChenYu, ADamagedBankFileKeepsTheBankAndSaysWhichRowsItRefused) {
    testsupport::TempDir folder;
    testsupport::WriteFile(folder.Path() / "bad.json",
                           R"({"list": [{"id": 1, "Lv": 1, "Ti": "一心一意"}, {"id": 2, "Lv": 1, "Ti": ""}]})");
    testsupport::WriteFile(folder.Path() / "broken.json", R"({"list": [{"id": 1, "Lv": 1, "Ti": "一心)");
    Tool t;
    testsupport::LogCapture log;
    EXPECT_FALSE(t.tool().ImportBank(folder.Path() / "bad.json"));
    EXPECT_EQ(log.Count("row 2 (id 2, \"\"): no idiom"), 1);
    EXPECT_FALSE(t.tool().ImportBank(folder.Path() / "broken.json"));
    EXPECT_FALSE(t.tool().ImportBank(folder.Path() / "missing.json"));
    EXPECT_EQ(t.tool()._tiCount, 26);
    t.TapCells({1, 2, 3, 4});
    EXPECT_EQ(t.tool().ListedIdioms().size(), 26u) << "the authored bank is still there";
}

TEST(IdiomCrosswordProgram, RunsHeadlessWithABoardAndWritesItsScreen) {
    testsupport::TempDir folder;
    const auto shot = folder.Path() / "crossword.png";
    EXPECT_EQ(crossword::RunProgram({"--headless", "--frames", "2", "--board", "0,0,一,1|0,1,心,0", "--screenshot", shot.string()}), 0);
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);
    EXPECT_EQ(crossword::RunProgram({"--frames"}), 2);
    EXPECT_EQ(crossword::RunProgram({"--bank", (folder.Path() / "none.json").string(), "--headless", "--frames", "1"}), 1)
        << "a bank that cannot be read fails the run";
}

} // namespace
