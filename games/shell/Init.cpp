#include "games/shell/Init.h"

#include "engine/core/Runtime.h"
#include "engine/device/Application.h"
#include "engine/device/Input.h"
#include "engine/device/Screen.h"
#include "framework/Data.h"
#include "framework/DelayComponent.h"
#include "framework/ResourcesComponent.h"
#include "framework/SoundComponent.h"
#include "framework/SpriteAtlasManager.h"
#include "framework/TimeHelper.h"
#include "framework/UIComponent.h"
#include "games/guide/GuideManagerComponent.h"
#include "games/shell/GamePlayerComponent.h"
#include "games/shell/UIMain.h"
#include "sdk/core/DoubleExtensions.h"
#include "sdk/core/LanguagesTool.h"
#include "sdk/core/JQCurrencyMallModel.h"

namespace games {

void Init::Awake() {
    Instance = engine::Ref<Init>(this);
    // Bound to this scene's start-up object: a later scene's start-up adds its own, and this one
    // is dropped with its scene instead of piling up.
    sdk::JQCurrencyMallModel::scoreSyncListener.Add(engine::Ref<Init>(this), [](double coin) {
        fw::Data::SetCoin(sdk::DoubleExtensions::ToCurrencyString(coin, true));
    });
    // The first game of a run would otherwise show the balance stored by an earlier run.
    fw::Data::SetCoin(sdk::DoubleExtensions::ToCurrencyString(
        sdk::JQCurrencyMallModel::GameCoin() * sdk::JQCurrencyMallModel::GameCoinShowRate(), true));
}

void Init::Start() {
    engine::Input::SetMultiTouchEnabled(true);
    engine::Application::SetTargetFrameRate(45);
    engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
    engine::Application::SetRunInBackground(true);
    if (fw::Data::LanguagesToolKey() != 0) {
        sdk::LanguagesTool::Ins()->ChangeLanguages(fw::Data::LanguagesToolKey());
    } else {
        sdk::LanguagesTool::Ins()->ChangeLanguages(engine::Application::GetSystemLanguage(), true);
    }
    AddComponent<fw::DelayComponent>();
    AddComponent<fw::SoundComponent>();
    AddComponent<fw::ResourcesComponent>();
    AddComponent<fw::SpriteAtlasManager>();
    AddComponent<GuideManagerComponent>();
    AddComponent<GamePlayerComponent>();
    fw::TimeHelper::SignUpdate();
    if (auto* stack = fw::UIComponent::instance.Get()) stack->Add<UIMain>(fw::_UIType::UIMain);
}

} // namespace games
