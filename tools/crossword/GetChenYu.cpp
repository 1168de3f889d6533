/*
 * Turns clicks on a grid of cells into a four-cell selection, lists the idioms that fit it and
 * writes the chosen one back into the cells. Start has to run first: it loads the bank and binds
 * the cells, the list and their listeners. CellClick collects cells in selectIndex and fills the
 * list through AddItem; ItemClick then writes along the same selectIndex. OnScrolled appends
 * further pages, with tIndex as the last bank index listed. The board itself lives in the cells'
 * texts, where a leading '_' marks a given character; Click turns them into a line and BornTi
 * reads one back.
 */
#include "tools/crossword/GetChenYu.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/device/Input.h"
#include "engine/resources/GameObjectTemplate.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/ui/InputField.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace crossword {

namespace {

constexpr engine::Color kWhite{1, 1, 1, 1};

engine::GameObject* ChildObject(engine::GameObject* parent, const std::string& path) {
    auto* found = parent ? parent->GetTransform()->Find(path) : nullptr;
    return found ? found->GetGameObject() : nullptr;
}

} // namespace

void GetChenYu::Start() {
    Instance = engine::Ref<GetChenYu>(this);
    LoadBank();
    auto* view = engine::GameObject::Find("Scroll View");
    if (view) {
        scrollRect = engine::Ref<engine::ScrollRect>(view->GetComponent<engine::ScrollRect>());
        if (auto* content = ChildObject(view, "Viewport/Content"))
            srt = engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(content->GetTransform()));
    }
    auto self = engine::Ref<GetChenYu>(this);
    if (auto* scroll = scrollRect.Get()) {
        scroll->onValueChanged.Add(engine::ListenerOwner(this), [self](engine::Vector2 position) {
            if (auto* tool = self.Get()) tool->OnScrolled(position);
        });
    }
    for (int n = 1; n <= kCellCount; ++n) {
        auto* box = engine::GameObject::Find(CellName(n));
        if (!box) {
            engine::Log::Error("GetChenYu: the board has no cell " + CellName(n));
            continue;
        }
        // Cell numbers run from 1, the array from 0: cell 100 is slot 99. A cell that was not
        // found keeps empty references, which the accessors below skip.
        Cell& cell = cells_[static_cast<size_t>(n - 1)];
        if (auto* input = ChildObject(box, "InputField")) {
            // Hidden, but its reference is kept: with isChenYu false, Click and Clear work on
            // these fields instead of the labels.
            input->SetActive(false);
            cell.input = engine::Ref<engine::GameObject>(input);
        }
        if (auto* text = ChildObject(box, "Text")) cell.text = engine::Ref<engine::Text>(text->GetComponent<engine::Text>());
        if (auto* bg = ChildObject(box, "bg")) {
            cell.background = engine::Ref<engine::Image>(bg->GetComponent<engine::Image>());
            cell.button = engine::Ref<engine::Button>(bg->GetComponent<engine::Button>());
            if (auto* button = cell.button.Get())
                button->onClick.Add(engine::ListenerOwner(this), [self, n] {
                    if (auto* tool = self.Get()) tool->CellClick(n);
                });
        }
    }
}

void GetChenYu::OnDestroy() {
    // Another tool may have taken over Instance in its own Start; only the current holder clears
    // it.
    if (Instance.Get() == this) Instance = {};
}

void GetChenYu::LoadBank() {
    // Emptied first, so a missing, empty or damaged asset leaves an empty bank and a count of 0
    // instead of old entries.
    tiku = {};
    auto asset = engine::Resources::Load<engine::TextAsset>("TableTiKu");
    if (asset && !asset->Text().empty()) {
        auto bank = ReadBank(asset->Text());
        if (bank) tiku.list = std::move(*bank);
        else engine::Log::Error(bank.error());
    }
    _tiCount = static_cast<int>(tiku.list.size());
}

bool GetChenYu::ImportBank(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        engine::Log::Error("TableTiKu: cannot read " + file.string() + "; the bank was kept");
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto bank = ReadBank(text.str());
    if (!bank) {
        engine::Log::Error(bank.error());
        return false;
    }
    tiku.list = std::move(*bank);
    _tiCount = static_cast<int>(tiku.list.size());
    // The rows came from the old bank. While the list is empty OnScrolled adds nothing, so the old
    // tIndex is not used against the new bank.
    EmptyList();
    engine::Log::Info("TableTiKu: " + std::to_string(_tiCount) + " idioms from " + file.filename().string());
    return true;
}

std::string GetChenYu::CellText(int n) const {
    if (n < 1 || n > kCellCount) return {};
    const auto* text = cells_[static_cast<size_t>(n - 1)].text.Get();
    return text ? text->GetText() : std::string();
}

// Like the two setters below, this expects n from 1 to kCellCount; 0 would wrap to a huge index.
std::string GetChenYu::InputText(int n) const {
    const auto* input = cells_[static_cast<size_t>(n - 1)].input.Get();
    const auto* field = input ? input->GetComponent<engine::InputField>() : nullptr;
    return field ? field->GetText() : std::string();
}

void GetChenYu::SetCellText(int n, const std::string& text) {
    if (auto* t = cells_[static_cast<size_t>(n - 1)].text.Get()) t->SetText(text);
}

void GetChenYu::SetBackground(int n, engine::Color colour) {
    if (auto* bg = cells_[static_cast<size_t>(n - 1)].background.Get()) bg->SetColor(colour);
}

// Cells with a character keep the selected colour, which BornTi also gives to imported cells. The
// colours go first, since the loop needs selectIndex.
void GetChenYu::ResetSelection() {
    for (int n : selectIndex)
        if (ReadCell(CellText(n)).character.empty()) SetBackground(n, kWhite);
    selectIndex.clear();
    EmptyList();
}

void GetChenYu::EmptyList() {
    listFiltered_ = false;
    auto* content = srt.Get();
    if (!content) return;
    for (int i = content->ChildCount(); i-- > 0;)
        if (auto* child = content->GetChild(i)) {
            // Gone from the list at once, destroyed at the frame's end: a row's own click may be
            // what empties the list.
            child->GetGameObject()->SetActive(false);
            engine::Object::Destroy(child->GetGameObject());
        }
}

void GetChenYu::AddItem(const std::string& idiom) {
    auto* content = srt.Get();
    auto source = engine::Resources::Load<engine::GameObjectTemplate>("Prefabs/ChenYu/Item");
    if (!content || !source) return;
    auto* item = engine::Instantiate(source, content);
    if (!item) return;
    item->SetName("Item " + idiom);  // a row is found by its idiom
    if (auto* label = ChildObject(item, "Label"))
        if (auto* text = label->GetComponent<engine::Text>()) text->SetText(idiom);
    if (auto* button = item->GetComponent<engine::Button>()) {
        auto self = engine::Ref<GetChenYu>(this);
        // The idiom is captured by value, since the bank it came from may be replaced while the
        // row exists.
        button->onClick.Add(engine::ListenerOwner(this), [self, idiom] {
            if (auto* tool = self.Get()) tool->ItemClick(idiom);
        });
    }
}

std::vector<std::string> GetChenYu::ListedIdioms() const {
    std::vector<std::string> idioms;
    const auto* content = srt.Get();
    if (!content) return idioms;
    for (int i = 0; i < content->ChildCount(); ++i) {
        auto* label = content->GetChild(i)->Find("Label");
        auto* text = label ? label->GetGameObject()->GetComponent<engine::Text>() : nullptr;
        // Rows emptied earlier in the same frame may still be children, but they are inactive and
        // so left out.
        if (text && content->GetChild(i)->GetGameObject()->ActiveSelf()) idioms.push_back(text->GetText());
    }
    return idioms;
}

void GetChenYu::CellClick(int n) {
    if (n < 1 || n > kCellCount) return;
    iindex = _selectIndex = n;
    wtext = cells_[static_cast<size_t>(n - 1)].text;
    wbutton = cells_[static_cast<size_t>(n - 1)].button;
    t1 = engine::Clock::UtcNowSeconds();
    // A second click on a selected cell only makes it the target of the keys; the selection stays.
    if (std::find(selectIndex.begin(), selectIndex.end(), n) != selectIndex.end()) return;
    if (selectIndex.size() >= 4) {
        // A fifth cell drops the selection and is not itself selected; the next click starts a new
        // one.
        ResetSelection();
        return;
    }
    selectIndex.push_back(n);
    SetBackground(n, kSelected);
    if (selectIndex.size() < 4) return;

    const auto order = LineOrder(selectIndex);
    if (order.empty()) {
        engine::Log::Info("请输入正确的位置");
        ResetSelection();
        return;
    }
    // In line order, place i of the selection takes character i of the idiom, whatever order the
    // cells were clicked in.
    selectIndex = order;
    std::vector<std::pair<int, std::string>> known;
    for (int i = 0; i < 4; ++i) {
        const auto cell = ReadCell(CellText(selectIndex[static_cast<size_t>(i)]));
        // Places count from 0: a line whose second cell alone holds a character gives the single
        // pair (1, character).
        if (!cell.character.empty()) known.emplace_back(i, cell.character);
    }
    EmptyList();
    if (!known.empty()) {
        for (int index : Fitting(tiku.list, known)) AddItem(tiku.list[static_cast<size_t>(index)].Ti);
        // Set after EmptyList, which resets it. When no idiom fits, the list stays empty but still
        // counts as filtered.
        listFiltered_ = true;
    } else {
        // With 250 idioms the first page is 0 to 99 and tIndex becomes 99; an empty bank lists
        // nothing and leaves -1.
        const int count = std::min(GetSpeedS, _tiCount);
        for (int i = 0; i < count; ++i) AddItem(tiku.list[static_cast<size_t>(i)].Ti);
        tIndex = count - 1;
        // The list opens at its top; scrolling to its end brings the next page.
        if (auto* scroll = scrollRect.Get()) scroll->SetVerticalNormalizedPosition(1);
    }
    engine::Log::Info("查找完成");
}

// Stops at the shorter of selection and idiom. The selection outlives the fill, so Space can then
// mark the last clicked cell as given.
void GetChenYu::ItemClick(const std::string& idiom) {
    ++tc;
    const auto characters = Characters(idiom);
    for (size_t i = 0; i < selectIndex.size() && i < characters.size(); ++i) {
        const int n = selectIndex[i];
        // A given character that the idiom repeats keeps its mark.
        if (ReadCell(CellText(n)).character == characters[i]) continue;
        SetCellText(n, characters[i]);
    }
    EmptyList();
    tIndex = 0;
}

void GetChenYu::OnScrolled(engine::Vector2 position) {
    // Paging belongs to the unfiltered list: a filtered one already holds every idiom that fits.
    if (position.y >= 0.001f || listFiltered_ || ListedIdioms().empty() || tIndex >= _tiCount - 1) return;
    // tIndex is the last row added, so the next page starts one past it: with 250 idioms, 99 leads
    // to rows 100 to 199, then 200 to 249, after which the guard above stops the paging.
    const int end = std::min(tIndex + GetSpeedS, _tiCount - 1);
    engine::Log::Info("tIndex:" + std::to_string(tIndex) + "___tIndex:" + std::to_string(end));
    for (int i = tIndex + 1; i <= end; ++i) AddItem(tiku.list[static_cast<size_t>(i)].Ti);
    engine::Log::Info("查找完成");
    tIndex = end;
}

void GetChenYu::Update() {
    // Keys act on the last clicked cell, and only while it is selected.
    const bool selected = iindex > 0 && std::find(selectIndex.begin(), selectIndex.end(), iindex) != selectIndex.end();
    if (engine::Input::GetKeyDown(engine::KeyCode::Space) && selected) {
        const auto cell = ReadCell(CellText(iindex));
        // Only an unmarked character gets the mark, so a second press of Space does not add
        // another '_'.
        if (!cell.character.empty() && !cell.given) SetCellText(iindex, std::string(1, '_').append(CellText(iindex)));
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::Backspace) && selected) {
        // The text goes first, so that ResetSelection finds this cell empty. The other selected
        // cells keep their characters, but the whole selection ends.
        SetCellText(iindex, "");
        SetBackground(iindex, kWhite);
        ResetSelection();
        iindex = -1;
    }
}

std::string GetChenYu::Click() {
    std::array<std::string, kCellCount> texts;
    for (int n = 1; n <= kCellCount; ++n) texts[static_cast<size_t>(n - 1)] = isChenYu ? CellText(n) : InputText(n);
    const std::string line = Export(texts);
    engine::Log::Info(line);
    return line;
}

void GetChenYu::BornTi(const std::string& text) {
    std::string line = text;
    if (line.empty()) {
        auto* field = engine::GameObject::Find("_InputField");
        auto* input = field ? field->GetComponent<engine::InputField>() : nullptr;
        if (input) line = input->GetText();
    }
    str = line;
    const auto board = Import(line);
    for (const auto& skipped : board.skipped) engine::Log::Warning("BornTi: skipped " + skipped);
    // With isChenYu false the line is only parsed and its skipped entries logged; no cell changes.
    if (!isChenYu) return;
    // Cells the line does not name keep their content, so a fresh board needs Clear beforehand.
    for (const auto& entry : board.entries) {
        SetCellText(entry.cell, entry.given ? std::string(1, '_').append(entry.character) : entry.character);
        SetBackground(entry.cell, kSelected);
    }
    engine::Log::Info("BornTi: " + std::to_string(board.entries.size()) + " cells, " + std::to_string(board.skipped.size()) +
                      " entries skipped");
}

void GetChenYu::Clear() {
    for (int n = 1; n <= kCellCount; ++n) {
        if (isChenYu) {
            SetCellText(n, "");
            SetBackground(n, kWhite);
        } else if (auto* input = cells_[static_cast<size_t>(n - 1)].input.Get()) {
            if (auto* field = input->GetComponent<engine::InputField>()) field->SetText("");
        }
    }
    selectIndex.clear();
    EmptyList();
    // -1 turns the keys off until a cell is clicked again.
    iindex = -1;
}

} // namespace crossword
