#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "tools/crossword/ChenYuBoard.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace crossword {

// The idiom-crossword authoring tool on its scene: the author picks four cells in a line, the list
// offers the bank's idioms that fit the characters already there, a click on one fills the cells.
// Space marks the last clicked cell's character as given, backspace clears that cell. The board
// goes to the log as one text line (Click) and comes back from one (BornTi). Keys do nothing while
// no cell is selected, and the list pages through the whole bank only while it is unfiltered.
class GetChenYu : public engine::Behaviour {
public:
    static inline engine::Ref<GetChenYu> Instance;

    struct TableTiKuList {
        std::vector<TableTiKu> list;
        std::string data;
    };

    bool isChenYu = true;
    int TiCount = 3;
    int GetSpeedS = 100;
    int _tiCount = 0;
    int tIndex = 0;
    int tc = 0;
    std::vector<int> selectIndex;
    int _selectIndex = -1;
    int iindex = -1;
    engine::Ref<engine::Text> wtext;
    engine::Ref<engine::Button> wbutton;
    std::int64_t t1 = 0;
    TableTiKuList tiku;
    std::string str;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::RectTransform> srt;

    void CellClick(int n);
    void ItemClick(const std::string& idiom);
    // Writes the board to the log as one line and returns it.
    std::string Click();
    // Reads a board line onto the board (the import field's text when `text` is empty).
    void BornTi(const std::string& text);
    void Clear();
    // Replaces the bank by a bank file; a damaged file keeps the bank and says why.
    bool ImportBank(const std::filesystem::path& file);

    // What the list shows now, top to bottom.
    std::vector<std::string> ListedIdioms() const;
    std::string CellText(int n) const;

    static constexpr engine::Color kSelected{0.2f, 0.2f, 0.2f, 1};
    static std::string CellName(int n) { return "Box1_1 (" + std::to_string(n) + ")"; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Cell {
        engine::Ref<engine::Text> text;
        engine::Ref<engine::Button> button;
        engine::Ref<engine::GameObject> input;
        engine::Ref<engine::Image> background;
    };

    void LoadBank();
    void SetBackground(int n, engine::Color colour);
    void SetCellText(int n, const std::string& text);
    std::string InputText(int n) const;
    void ResetSelection();  // white backgrounds on the empty selected cells, no selection, empty list
    void EmptyList();
    void AddItem(const std::string& idiom);
    void OnScrolled(engine::Vector2 position);

    std::array<Cell, kCellCount> cells_{};
    bool listFiltered_ = false;
};

} // namespace crossword
