/*
 * Builds the app shell and runs two flows side by side: the login, from SDKInit to its success or
 * failure callback, and the choice of game, from ShowGame to the loaded scene. Start sets off
 * both, and neither waits for the other. They share the splash, which is hidden by Update once
 * isStar and isEnter are both true, or by OnSceneLoaded when the game's scene is in. A failed
 * login clears isStar and brings up the retry panel, whose button leads through InitOver back to
 * SDKInit.
 */
#include "games/shell/GameManager.h"

#include "engine/anim/Tween.h"
#include "engine/anim/TweenShortcuts.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "framework/CurrentGameName.h"
#include "framework/MonoEventComponent.h"
#include "sdk/core/DaziHelper.h"
#include "sdk/core/JQSDK.h"
#include "sdk/core/LanguageText.h"
#include "sdk/core/LanguagesTool.h"
#include "sdk/core/SDKUIManager.h"
#include "sdk/core/SceneType.h"
#include "sdk/core/JQCurrencyMallModel.h"
#include "sdk/pages/BubbleModel.h"
#include "sdk/pages/FloatModel.h"

#include <charconv>

namespace games {
namespace {

using engine::Color;
using engine::GameObject;

// Positions in the build's scene list. OnSceneLoaded knows the exit and launcher scenes by these
// numbers and the game's scene by its name, so reordering the list means changing them here.
constexpr int kExitSceneBuildIndex = 1;
constexpr int kLauncherBuildIndex = 0;

GameObject* Box(GameObject* parent, const std::string& name, engine::Vector2 position, engine::Vector2 size, Color color) {
    auto* box = engine::ui::MakeImage(parent, name, "", position, size);
    box->GetComponent<engine::Image>()->SetColor(color);
    return box;
}

engine::Text* Label(GameObject* parent, const std::string& name, engine::Vector2 position, engine::Vector2 size,
                    int fontSize, const std::string& text, Color color = Color::white()) {
    auto* label = engine::ui::MakeText(parent, name, position, size, fontSize, text)->GetComponent<engine::Text>();
    label->SetColor(color);
    // Labels let taps through, so a tap on the retry button's text lands on the button itself.
    label->SetRaycastTarget(false);
    return label;
}

// A text that follows the player's language by its key.
void Localise(engine::Text* text, const std::string& key) {
    auto* localised = text->GetGameObject()->AddComponent<sdk::LanguageText>();
    localised->LanguageKey = key;
    localised->text = engine::Ref<engine::Text>(text);
}

// One splash picture a game, in game-index order: the game's colours and its name.
void SplashPicture(GameObject* parent, const std::string& game, const std::string& title, Color top, Color accent) {
    auto* picture = engine::ui::MakeStretched(parent, game);
    picture->AddComponent<engine::Image>()->SetColor(top);
    Box(picture, "Band", {0, 80}, {720, 260}, accent);
    Label(picture, "Title", {0, 120}, {680, 150}, 84, title);
    Label(picture, "Subtitle", {0, 20}, {680, 60}, 32, "Mini Games", {1, 1, 1, 0.85f});
    Localise(Label(picture, "Hint", {0, -420}, {680, 50}, 28, "Loading...", {1, 1, 1, 0.7f}), "Loading");
    picture->SetActive(false);
}

std::optional<int> ParseIndex(const std::string& text) {
    int value = 0;
    const auto* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text has to be a number: "2" and "-1" pass, while "2a", " 2", "+2", an empty text
    // and a value too large for int give nullopt.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

}  // namespace

std::string GameManager::GetGameName() {
    // GameIndex is -1 until ShowGame accepts a game; cast to size_t, that would point far past the
    // array.
    if (GameIndex < 0 || GameIndex >= static_cast<int>(gameName.size())) return "";
    return gameName[static_cast<size_t>(GameIndex)];
}

GameObject* GameManager::Build() {
    // Makes repeated calls harmless: a later one gets the shell that is already there.
    if (auto* existing = GameObject::Find(ObjectName)) return existing;
    auto* root = GameObject::Create(ObjectName);
    auto* shell = root->AddComponent<GameManager>();

    // The splash and the retry panel lie over every camera: the player sees nothing of the switch.
    auto* splash = engine::ui::MakeCanvasRoot("ImageCanvas", 30000);
    splash->GetTransform()->SetParent(root->GetTransform(), false);
    auto* pictures = engine::ui::MakeStretched(splash, "Pictures");
    // ShowGame picks a picture by its child position, so these calls must keep the order of
    // gameName: PopStar is 2 in both. A new game needs its name and its picture at the same
    // position.
    SplashPicture(pictures, "CashRain", "Cash Rain", {0.05f, 0.36f, 0.2f, 1}, {0.95f, 0.75f, 0.15f, 1});
    SplashPicture(pictures, "CrazyBomb", "Crazy Bomb", {0.28f, 0.1f, 0.38f, 1}, {0.95f, 0.35f, 0.3f, 1});
    SplashPicture(pictures, "PopStar", "Pop Star", {0.1f, 0.16f, 0.42f, 1}, {0.98f, 0.6f, 0.2f, 1});
    shell->ImageCanvas = engine::Ref<GameObject>(splash);

    auto* panelCanvas = engine::ui::MakeCanvasRoot("TipsCanvas", 30001);
    panelCanvas->GetTransform()->SetParent(root->GetTransform(), false);
    auto* panel = Box(panelCanvas, "Tips", {0, 0}, {560, 360}, {0.16f, 0.17f, 0.24f, 0.97f});
    // The failure sets the message; it also follows a language answer that comes after it.
    Localise(Label(panel, "Text (1)", {0, 60}, {500, 160}, 36, ""), "Network");
    auto* button = Box(panel, "ok", {0, -105}, {260, 90}, {0.98f, 0.62f, 0.16f, 1});
    Localise(Label(button, "Label", {0, 0}, {240, 80}, 36, "Try again"), "TryAgain");
    shell->tips = engine::Ref<GameObject>(panel);
    shell->ok = engine::Ref<GameObject>(button);
    return root;
}

void GameManager::Awake() {
    // A launcher scene loaded again makes its objects again: the first shell stays the shell.
    if (auto* first = Instance.Get(); first && first != this) {
        // Start checks this flag, so a duplicate that is still around after Destroy neither takes
        // over Instance nor logs in a second time.
        duplicate_ = true;
        engine::Object::Destroy(GetGameObject());
    }
}

void GameManager::Start() {
    if (duplicate_) return;
    Instance = engine::Ref<GameManager>(this);
    AddComponent<fw::MonoEventComponent>();
    engine::Object::DontDestroyOnLoad(GetGameObject());
    SDKInit();
    isStar = true;
    // Hidden by scale and not by SetActive, because the failure callback only tweens the scale
    // back to 1 and does not activate the panel.
    if (auto* panel = tips.Get()) panel->GetTransform()->SetLocalScale({0, 0, 0});
    auto self = engine::Ref<GameManager>(this);
    if (auto* button = ok.Get()) {
        fw::MonoEventComponent::Instance()->AddEventTrigger(button, engine::EventTriggerType::PointerClick,
                                                            [self](engine::BaseEventData&) {
                                                                if (auto* shell = self.Get()) shell->InitOver();
                                                            });
    }
    ShowGame("-1");
    // The shell outlives scene changes, so this one subscription serves the game, exit and
    // launcher scenes alike.
    engine::SceneManager::sceneLoaded().Add(self, [self](engine::Scene* scene, engine::LoadSceneMode) {
        if (auto* shell = self.Get(); shell && scene) shell->OnSceneLoaded(scene->BuildIndex(), scene->Name());
    });
}

void GameManager::Update() {
    // The body runs once per successful login: the callback sets isEnter, and clearing isStar
    // stops the repeat on the next frame. After a failure isStar stays false until InitOver sets
    // it for the next attempt.
    if (!isStar || !isEnter) return;
    isStar = false;
    engine::Log::Info("初始化成功");
    if (auto* splash = ImageCanvas.Get()) splash->SetActive(false);
}

void GameManager::SDKInit() {
    engine::Log::Error("SDKInit");
    // Shown before the SDK is called, since both callbacks hide it: in the other order, a callback
    // that ran at once would leave the page up.
    sdk::SDKUIManager::Instance()->ShowView(sdk::SceneType::Loading, nullptr);
    auto self = engine::Ref<GameManager>(this);
    sdk::JQSDK::SDKInit(
        [self](const sdk::LoginInfo&) {
            auto* shell = self.Get();
            if (!shell) return;
            shell->isEnter = true;
            engine::Log::Info("初始化成功");
            sdk::SDKUIManager::Instance()->HideView(sdk::SceneType::Loading);
            if (shell->InitCallBack) {
                // Calling the copy keeps the function alive while it runs, even if it replaces or
                // clears InitCallBack.
                auto start = shell->InitCallBack;  // the field keeps its value
                start();
            }
            sdk::JQSDK::RequestIDFA([](const std::string&) {});
        },
        [self] {
            auto* shell = self.Get();
            if (!shell) return;
            sdk::SDKUIManager::Instance()->HideView(sdk::SceneType::Loading);
            engine::Log::Error("initerror");
            if (auto* panel = shell->tips.Get()) {
                engine::TweenScale(panel->GetTransform(), 1.0f, 0.5f)->SetTarget(engine::Ref<engine::Object>(panel));
                if (auto* text = panel->GetTransform()->Find("Text (1)")) {
                    if (auto* label = text->GetGameObject()->GetComponent<engine::Text>())
                        label->SetText(sdk::LanguagesTool::Ins()->GetTextByKey("Network"));
                }
            }
            shell->isStar = false;
        },
        true);
}

void GameManager::InitOver() {
    engine::Log::Error("InitOver");
    auto self = engine::Ref<GameManager>(this);
    // The flags are reset before SDKInit, so Update waits for the new answer, and an answer that
    // came at once would not be overwritten by these lines.
    auto again = [self] {
        auto* shell = self.Get();
        if (!shell) return;
        shell->isEnter = false;
        shell->isStar = true;
        shell->SDKInit();
    };
    auto* panel = tips.Get();
    // Without a panel there is no shrinking tween whose end could start the retry, so it starts
    // directly.
    if (!panel) {
        again();
        return;
    }
    engine::TweenScale(panel->GetTransform(), engine::Vector3{0, 0, 1}, 0.5f)
        ->SetTarget(engine::Ref<engine::Object>(panel))
        .OnComplete(again);
}

// Takes the index from the caller or, for "-1", from the host app. "1" makes CrazyBomb the current
// name, loads the scene of that name and leaves only the second picture active. If no index from 0
// to 2 comes out, the call ends with a log line, and GameIndex, the scene and the splash stay as
// they were. The coin values are refreshed first, so even such a call updates them.
void GameManager::ShowGame(const std::string& _GameIndex) {
    auto* host = sdk::DaziHelper::GetInstance();
    // A host call that failed leaves the stored balance and rate as they were; a rate of 0 or less
    // would hide every balance, so it is ignored as the custom-coin model ignores it.
    if (auto rate = host->GetCustomCoinShowRate(); rate && *rate > 0) sdk::JQCurrencyMallModel::SetGameCoinShowRate(*rate);
    // Unlike the rate, the balance is taken whatever its value, since 0 is a valid balance.
    if (auto coin = host->GetCustomCoin()) sdk::JQCurrencyMallModel::SetGameCoin(*coin);

    auto parsed = ParseIndex(_GameIndex);
    if (!parsed) {
        engine::Log::Error("游戏索引超出数组: " + _GameIndex);
        return;
    }
    int index = *parsed;
    if (index == -1) {
        auto asked = host->GetGameIndex();
        if (!asked) {
            engine::Log::Error("ShowGame: the host app did not say which game to show: " + asked.error());
            return;
        }
        // The host's answer goes through the same range test as a caller's index, so a -1 from the
        // host ends in the log and is not asked again.
        index = *asked;
    }
    if (index < 0 || index >= static_cast<int>(gameName.size())) {
        engine::Log::Error("游戏索引超出数组");
        return;
    }
    // Set before the load, because OnSceneLoaded compares the new scene's name with GetGameName(),
    // which reads this index.
    GameIndex = index;
    fw::CurrentGameName = gameName[static_cast<size_t>(index)];
    engine::SceneManager::LoadScene(fw::CurrentGameName);
    // Only the pictures are switched here, not the canvas that holds them; after a game has been
    // left, ExitGame has already turned that on. The loop stops at the shorter of the two lists,
    // so a missing picture is not looked up.
    if (auto* splash = ImageCanvas.Get(); splash && splash->GetTransform()->ChildCount() > 0) {
        auto* pictures = splash->GetTransform()->GetChild(0);
        for (int i = 0; i < pictures->ChildCount() && i < static_cast<int>(gameName.size()); ++i)
            pictures->GetChild(i)->GetGameObject()->SetActive(i == index);
    }
}

void GameManager::OnSceneLoaded(int buildIndex, const std::string& name) {
    // The exit scene is a stop on the way out: reaching it removes the two SDK views and hands the
    // player back to the host app. A later return comes through the launcher scene, which asks for
    // a game again.
    if (buildIndex == kExitSceneBuildIndex) {
        sdk::BubbleModel::Instance()->DestroyView();
        sdk::FloatModel::Instance()->DestroyView();
        sdk::DaziHelper::GetInstance()->BackToApp();
    } else if (buildIndex == kLauncherBuildIndex) {
        // The host app sent the player back to the launcher: it chooses the game again.
        ShowGame("-1");
    } else if (name == GetGameName()) {
        // The game is ready to be seen, so the splash goes even if the login has not answered yet.
        // A scene that matches none of the three tests leaves the splash as it is.
        if (auto* splash = ImageCanvas.Get()) splash->SetActive(false);
    }
}

void GameManager::ExitGame() {
    // The callback runs before the exit scene is requested. The splash then covers the switch,
    // still with the picture ShowGame chose last, and OnSceneLoaded finishes the exit once that
    // scene is in.
    if (exitGameCallBack) exitGameCallBack();
    if (auto* splash = ImageCanvas.Get()) splash->SetActive(true);
    engine::SceneManager::LoadScene(kExitSceneBuildIndex);
}

} // namespace games
