/*
 * Starts the chosen game inside the scene's root view. If the shell has not been entered yet, the
 * start waits in its single InitCallBack. A board game then gets its components and screens in one
 * step, while game 0 sends two requests, for data and for configuration, behind the loading page.
 * Failures lead to the retry dialog, and callbacks that may run later check their reference first,
 * because the view can be gone by then.
 */
#include "games/shell/UIMain.h"

#include "engine/core/Log.h"
#include "framework/Data.h"
#include "framework/UIComponent.h"
#include "framework/UniformMotion.h"
#include "games/cashrain/CashRainComponent.h"
#include "games/crazybomb/BubbleComponent.h"
#include "games/guide/GuideMaskComponent.h"
#include "games/popstar/PopStarBubbleComponent.h"
#include "games/shell/GameManager.h"
#include "games/shell/UITryAgain.h"
#include "games/tables/GameTables.h"
#include "sdk/core/SDKReport.h"
#include "sdk/core/SDKUIManager.h"
#include "sdk/core/SceneType.h"
#include "sdk/pages/OfflineBoxModel.h"

namespace games {

void UIMain::Awake() { _UIType = fw::_UIType::UIMain; }

void UIMain::Start() {
    Instance = engine::Ref<UIMain>(this);
    InitGame();
}

void UIMain::InitGame() {
    switch (GameManager::GameIndex) {
        case 0:
            sdk::SDKReport::Report("Trevol_moneyrain_open_success");
            // The component goes in before CashRainStart, because both requests are sent through
            // CashRainComponent::Instance and return early without it.
            AddComponent<CashRainComponent>();
            if (auto* stack = fw::UIComponent::instance.Get()) stack->Add(fw::_UIType::UICashRain);
            CashRainStart();
            break;
        case 1:
        case 2:
            StartBoardGame(GameManager::GameIndex);
            break;
        default:
            break;
    }
}

void UIMain::StartBoardGame(int index) {
    auto self = engine::Ref<UIMain>(this);
    auto start = [self, index] {
        auto* view = self.Get();
        if (!view) return;  // the scene was left before the login answered
        // A board without a level table would index an empty goal list: the player gets the retry
        // dialog, not a broken board.
        const bool noLevels = index == 1 ? TableCrazyLevelList::inst().list.empty() : TablePopStarLevelList::inst().list.empty();
        if (noLevels) {
            engine::Log::Error(std::string(index == 1 ? TableCrazyLevelList::kName : TablePopStarLevelList::kName) +
                               " has no levels: the game cannot start");
            // The dialog closes right after its button's action: the new try waits a frame, so
            // that a second refusal opens the dialog again instead of being closed with it.
            view->ShowTryAgain([self, index] {
                if (auto* v = self.Get()) v->StartCoroutine(v->StartBoardGameNextFrame(index));
            });
            return;
        }
        if (index == 1) {
            view->AddComponent<BubbleComponent>();
        } else {
            view->AddComponent<PopStarBubbleComponent>();
        }
        view->AddComponent<fw::UniformMotion>();
        view->AddComponent<GuideMaskComponent>();
        if (auto* stack = fw::UIComponent::instance.Get()) {
            stack->Add(index == 1 ? fw::_UIType::UICrazyBomb : fw::_UIType::UIPopStar);
            stack->Add(index == 1 ? fw::_UIType::UICrazyInit : fw::_UIType::UIPopStarInit);
        }
        sdk::OfflineBoxModel::Instance()->Show(nullptr);
        // The revival value is reset for the game being started; the other game's value stays.
        if (index == 1) {
            fw::Data::SetRevival(0);
        } else {
            fw::Data::SetPopStarRevival(0);
        }
    };
    auto* shell = GameManager::Instance.Get();
    if (!shell || shell->isEnter) {
        // A callback left from an earlier start must not run as well, or the game would be started
        // twice.
        if (shell) shell->InitCallBack = nullptr;
        start();
        return;
    }
    shell->InitCallBack = start;
}

engine::Coroutine UIMain::StartBoardGameNextFrame(int index) {
    co_await engine::NextFrame();
    // The whole start runs again, including the table check, so a table that is still empty opens
    // the dialog once more.
    StartBoardGame(index);
}

void UIMain::CashRainStart() {
    // Neither answer counts as received at a new start, so the loading page waits for both.
    cashRainGameData = cashRainGameConfig = false;
    auto* shell = GameManager::Instance.Get();
    if (!shell || shell->isEnter) {
        if (shell) shell->InitCallBack = nullptr;
        CashRainRequests();
        return;
    }
    auto self = engine::Ref<UIMain>(this);
    shell->InitCallBack = [self] {
        if (auto* view = self.Get()) view->CashRainRequests();
    };
}

void UIMain::CashRainRequests() {
    // The page is shown before the requests go out; otherwise answers that came at once would hide
    // it too early and it would then stay up.
    sdk::SDKUIManager::Instance()->ShowView(sdk::SceneType::Loading, nullptr);
    CashRainGetGameData();
    CashRainGetGameConfig();
}

void UIMain::HideLoadingWhenReady() {
    // With the data in and the configuration still out the page stays; the second answer, in
    // either order, hides it.
    if (cashRainGameData && cashRainGameConfig) sdk::SDKUIManager::Instance()->HideView(sdk::SceneType::Loading);
}

void UIMain::CashRainGetGameData() {
    // True means the request is under way or answered; the failure handler lowers it. If the data
    // fails and the configuration then arrives, that handler sees false here and asks for the data
    // again without a tap.
    sendGameData = true;
    auto* game = CashRainComponent::Instance.Get();
    if (!game) return;
    auto self = engine::Ref<UIMain>(this);
    game->GetGameData(
        [self] {
            auto* view = self.Get();
            if (!view) return;
            view->cashRainGameData = true;
            if (!view->sendGameConfig) view->CashRainGetGameConfig();
            view->HideLoadingWhenReady();
        },
        [self](const std::string&) {
            auto* view = self.Get();
            if (!view) return;
            view->sendGameData = false;
            view->ShowTryAgain([self] {
                if (auto* v = self.Get()) v->CashRainGetGameData();
            });
        });
}

void UIMain::CashRainGetGameConfig() {
    // Mirrors CashRainGetGameData: a failed configuration is asked for again by the retry button
    // or by the arrival of the data.
    sendGameConfig = true;
    auto* game = CashRainComponent::Instance.Get();
    if (!game) return;
    auto self = engine::Ref<UIMain>(this);
    game->GetGameConfig(
        [self] {
            auto* view = self.Get();
            if (!view) return;
            view->cashRainGameConfig = true;
            if (!view->sendGameData) view->CashRainGetGameData();
            view->HideLoadingWhenReady();
        },
        [self](const std::string&) {
            auto* view = self.Get();
            if (!view) return;
            view->sendGameConfig = false;
            view->ShowTryAgain([self] {
                if (auto* v = self.Get()) v->CashRainGetGameConfig();
            });
        });
}

void UIMain::ShowTryAgain(std::function<void()> callback) {
    auto* stack = fw::UIComponent::instance.Get();
    if (!stack) return;
    // The callback is set after the dialog is added; with no stack or no dialog it is dropped and
    // nothing is retried.
    if (auto* dialog = stack->Add<UITryAgain>(fw::_UIType::UITryAgain)) dialog->_okCallBack = std::move(callback);
}

} // namespace games
