// The templates of the SDK's own small pages (loading, advert loading, toast, log), laid out on the
// 720 x 1280 reference screen. Their resource paths are the ones SDKResConfig names.
#include "engine/core/GameObject.h"
#include "engine/resources/TemplateRegistration.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "sdk/core/JQAdLoadView.h"
#include "sdk/core/JQLog.h"
#include "sdk/core/JQToastView.h"
#include "sdk/core/JQView.h"

namespace sdk {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;


GameObject* Panel(GameObject* parent, const std::string& name, Vector2 position, Vector2 size, Color color) {
    auto* panel = engine::ui::MakeImage(parent, name, "", position, size);
    panel->GetComponent<engine::Image>()->SetColor(color);
    return panel;
}

GameObject* Shade(GameObject* root, float alpha) {
    auto* shade = engine::ui::MakeStretched(root, "Mask");
    shade->AddComponent<engine::Image>()->SetColor({0, 0, 0, alpha});  // also keeps taps off the game
    return shade;
}

engine::Text* Label(GameObject* parent, const std::string& name, Vector2 position, Vector2 size, int fontSize,
                    const std::string& text) {
    return engine::ui::MakeText(parent, name, position, size, fontSize, text)->GetComponent<engine::Text>();
}

// A spinner-like box in the middle with a short text: the player waits for the SDK. The page dims
// the screen but takes no taps: the SDK camera draws it above the games, and the games keep their
// retry dialog behind it while a request is retried, so the retry button must stay reachable.
engine::TemplateRegistration loadingTemplate("UI/SDK/JQLoadingView", [] {
    auto* root = engine::ui::MakeCanvasRoot("JQLoadingView");
    root->AddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
    Shade(root, 0.45f);
    auto* box = Panel(root, "Box", {0, 0}, {300, 220}, {0.22f, 0.22f, 0.3f, 0.95f});
    Panel(box, "Ring", {0, 30}, {70, 70}, {1.0f, 0.78f, 0.2f, 1});
    Label(box, "Text", {0, -60}, {280, 60}, 34, "Loading...");
    root->AddComponent<JQLoadingView>();
    return root;
});

// "ad loading" with its dots and countdown, over a dark shade that keeps taps off the game.
engine::TemplateRegistration adLoadTemplate("UI/SDK/JQAdLoadView", [] {
    auto* root = engine::ui::MakeCanvasRoot("JQAdLoadView");
    Shade(root, 0.6f);
    auto* box = Panel(root, "Box", {0, 0}, {420, 240}, {0.22f, 0.22f, 0.3f, 0.95f});
    auto* text = Label(box, "Text", {0, 0}, {400, 200}, 40, "ad loading");
    auto* view = root->AddComponent<JQAdLoadView>();
    view->text = text;
    return root;
});

// A rounded-looking bar in the upper third; it does not block taps.
engine::TemplateRegistration toastTemplate("UI/SDK/JQToastView", [] {
    auto* root = engine::ui::MakeCanvasRoot("JQToastView");
    auto* toast = Panel(root, "Toast", {0, 300}, {620, 140}, {0.28f, 0.28f, 0.34f, 0.95f});
    toast->GetComponent<engine::Image>()->SetRaycastTarget(false);
    auto* group = toast->AddComponent<engine::CanvasGroup>();
    auto* text = Label(toast, "ContentText", {0, 0}, {580, 128}, 34, "");
    text->SetRaycastTarget(false);
    // The long tips (a withdrawal's success in Filipino or Russian) take three lines: they shrink
    // to fit rather than lose their last words.
    text->SetResizeTextForBestFit(true);
    text->SetResizeTextMinSize(22);
    text->SetResizeTextMaxSize(34);
    auto* view = root->AddComponent<JQToastView>();
    view->toast = toast;
    view->contentText = text;
    view->canvasGroup = group;
    return root;
});

// Buttons along the top, the configuration panel under them, the log lines below (newest at the
// bottom, older ones clipped at the top).
engine::TemplateRegistration logTemplate("UI/SDK/JQLogView", [] {
    auto* root = engine::ui::MakeCanvasRoot("JQLogView");
    auto* view = root->AddComponent<JQLog>();
    const char* names[] = {"SwitchBtn", "ClearBtn", "CopyBtn", "ConfigCopyBtn", "ShowAdDebugBtn"};
    const char* labels[] = {"Log", "Clear", "Copy", "Config", "Ads"};
    engine::Ref<GameObject>* slots[] = {&view->switchBtn, &view->clearBtn, &view->copyBtn, &view->configCopyBtn,
                                        &view->showAdDebugBtn};
    for (int i = 0; i < 5; ++i) {
        auto* button = Panel(root, names[i], {-280.0f + 140.0f * static_cast<float>(i), 590}, {128, 70},
                             {0.15f, 0.35f, 0.75f, 0.95f});
        Label(button, "Text", {0, 0}, {120, 60}, 28, labels[i])->SetRaycastTarget(false);
        *slots[i] = button;
    }

    auto* logRoot = Panel(root, "LogRoot", {0, -45}, {710, 1090}, {0, 0, 0, 0.78f});
    logRoot->AddComponent<engine::RectMask2D>();
    auto* config = Label(logRoot, "ConfigText", {0, 370}, {690, 330}, 22, "");
    config->SetAlignment(engine::TextAnchor::UpperLeft);
    config->SetRaycastTarget(false);
    auto* lines = engine::ui::MakeRect(logRoot, "TextParent", {0, -170}, {690, 740});
    auto* layout = lines->AddComponent<engine::VerticalLayoutGroup>();
    layout->SetChildAlignment(engine::TextAnchor::LowerLeft);
    layout->SetChildForceExpandHeight(false);
    layout->SetChildForceExpandWidth(false);
    layout->SetSpacing(2);
    auto* lineTemplate = engine::ui::MakeText(logRoot, "LogTxt", {0, 0}, {690, 28}, 20, "");
    auto* lineText = lineTemplate->GetComponent<engine::Text>();
    lineText->SetAlignment(engine::TextAnchor::MiddleLeft);
    lineTemplate->SetActive(false);

    view->logRoot = logRoot;
    view->textParent = lines;
    view->logTxtObj = lineTemplate;
    view->configText = config;
    return root;
});

} // namespace
} // namespace sdk
