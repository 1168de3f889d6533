/*
 * Builds the crossword scene in code: a camera, a canvas with the cell grid, a scrolling list, an
 * import field and three buttons, then the GetChenYu object that the buttons drive. The button
 * handlers only forward to that object. GetChenYu finds the cells, the list and the import field
 * by name, so a name changed here must change there too. RegisterScene hands BuildScene to the
 * scene manager; the list's row template registers itself through a namespace-scope object.
 */
#include "tools/crossword/ChenYuScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/resources/TemplateRegistration.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/ControlBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tools/crossword/ChenYuBoard.h"
#include "tools/crossword/GetChenYu.h"

namespace crossword {
namespace {

using engine::GameObject;

constexpr float kCell = 64;
// The pitch leaves a gap of 4 between cells; ten columns span 9 * 68 + 64 = 676, inside the
// board's width of 720.
constexpr float kPitch = 68;
constexpr float kBoardTop = 560;  // centre of row 0
constexpr engine::Color kInk{0.1f, 0.42f, 0.86f, 1};

engine::Text* Label(GameObject* parent, const std::string& name, engine::Vector2 at, engine::Vector2 size, int fontSize,
                    const std::string& text, engine::Color colour) {
    auto* object = engine::ui::MakeText(parent, name, at, size, fontSize, text);
    auto* label = object->GetComponent<engine::Text>();
    label->SetColor(colour);
    label->SetRaycastTarget(false);
    return label;
}

// Cells count from 1, row by row, and x falls as the column rises: cell 1 is at x = 4.5 * 68 =
// 306, cell 10 at x = -306, and cell 11 starts row 1 at y = 492.
void BuildCell(GameObject* board, int n) {
    const int row = (n - 1) / kBoardSide, col = (n - 1) % kBoardSide;
    const engine::Vector2 at{(4.5f - static_cast<float>(col)) * kPitch, kBoardTop - static_cast<float>(row) * kPitch};
    auto* box = engine::ui::MakeRect(board, GetChenYu::CellName(n), at, {kCell, kCell});
    auto* bg = engine::ui::MakeImage(box, "bg", "", {}, {kCell, kCell});
    // The background takes the clicks; Label switches raycasts off so that the character above
    // does not catch them.
    bg->AddComponent<engine::Button>();
    Label(box, "Text", {}, {kCell, kCell}, 40, "", kInk);
    engine::ui::MakeInputField(box, "InputField", "", {}, {kCell, kCell}, 36);
}

GameObject* BuildItem() {
    auto* item = engine::ui::MakeButton(nullptr, "Item", "", {}, {640, 56}, 34);
    item->AddComponent<engine::LayoutElement>()->SetPreferredHeight(56);
    return item;
}

void BuildScene() {
    auto* cameraObject = GameObject::Create("UICamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(engine::Camera::kReferenceOrthographicSize);
    camera->SetBackgroundColor({0.16f, 0.18f, 0.22f, 1});

    auto* canvas = engine::ui::MakeCanvasRoot("Canvas");
    auto* board = engine::ui::MakeRect(canvas, "Board", {0, 0}, {720, 1280});
    for (int n = 1; n <= kCellCount; ++n) BuildCell(board, n);

    auto* view = engine::ui::MakeScrollView(canvas, "Scroll View", {0, -262}, {660, 340});
    if (auto* content = view->GetTransform()->Find("Viewport/Content")) {
        auto* layout = content->GetGameObject()->AddComponent<engine::VerticalLayoutGroup>();
        layout->SetSpacing(4);
        layout->SetChildControlHeight(true);
        layout->SetChildForceExpandHeight(false);
        // The content grows with its rows: ten of them ask for 10 * 56 + 9 * 4 = 596, more than
        // the view's 340, so the list scrolls.
        content->GetGameObject()->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
            engine::ContentSizeFitter::FitMode::PreferredSize);
    }

    engine::ui::MakeInputField(canvas, "_InputField", "row,col,char,flag|...", {0, -480}, {660, 64}, 26);
    auto* exportBtn = engine::ui::MakeButton(canvas, "ExportBtn", "Export", {-225, -575}, {200, 76});
    auto* importBtn = engine::ui::MakeButton(canvas, "ImportBtn", "Import", {0, -575}, {200, 76});
    auto* clearBtn = engine::ui::MakeButton(canvas, "ClearBtn", "Clear", {225, -575}, {200, 76});

    auto* tool = GameObject::Create("GetChenYu")->AddComponent<GetChenYu>();
    // The handlers ask this reference again at each click and do nothing once it yields null.
    const engine::Ref<GetChenYu> self(tool);
    exportBtn->GetComponent<engine::Button>()->onClick.Add(engine::ListenerOwner(tool), [self] {
        if (auto* t = self.Get()) t->Click();
    });
    importBtn->GetComponent<engine::Button>()->onClick.Add(engine::ListenerOwner(tool), [self] {
        // The empty text makes BornTi read the import field.
        if (auto* t = self.Get()) t->BornTi("");
    });
    clearBtn->GetComponent<engine::Button>()->onClick.Add(engine::ListenerOwner(tool), [self] {
        if (auto* t = self.Get()) t->Clear();
    });
}

const engine::TemplateRegistration itemTemplate("Prefabs/ChenYu/Item", BuildItem);

} // namespace

void RegisterScene() { engine::SceneManager::RegisterScene(kSceneName, 0, BuildScene); }

} // namespace crossword
