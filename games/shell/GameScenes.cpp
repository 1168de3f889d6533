/*
 * Registers the exit scene and one scene per game with the scene manager. The games share one
 * builder, which sets up the cameras, the view stack and the start-up object, so their scenes
 * differ by name and build index, and the game itself is picked later from GameManager::GameIndex.
 */
#include "games/shell/GameScenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "framework/UIComponent.h"
#include "games/shell/GameManager.h"
#include "games/shell/Init.h"

namespace games {
namespace {

// The games' UI camera sees the 720 x 1280 reference screen as 7.2 x 12.8 world units.
constexpr float kUICameraSize = engine::Camera::kReferenceOrthographicSize;

void BuildGameScene() {
    auto* mainCamera = engine::GameObject::Create("Main Camera");
    mainCamera->SetTag("MainCamera");
    auto* world = mainCamera->AddComponent<engine::Camera>();
    world->SetOrthographicSize(kUICameraSize);
    world->SetDepth(-1);
    world->SetBackgroundColor({0.02f, 0.03f, 0.06f, 1});

    auto* global = engine::GameObject::Create("Global");
    auto* uiCamera = engine::GameObject::Create("UICamera", global);
    auto* camera = uiCamera->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(kUICameraSize);
    camera->SetDepth(0);
    // Clearing depth alone keeps the picture of the world camera, which draws first because its
    // depth is -1.
    camera->SetClearFlags(engine::CameraClearFlags::Depth);
    engine::GameObject::Create("UIComponent", global)->AddComponent<fw::UIComponent>();

    engine::GameObject::Create("Init")->AddComponent<Init>();
}

}  // namespace

void GameScenes::Register() {
    engine::SceneManager::RegisterScene("Exit", ExitBuildIndex, [] {});
    // Build indexes follow the order of gameName: entry 0 gets 2, entry 1 gets 3.
    for (size_t i = 0; i < GameManager::gameName.size(); ++i)
        engine::SceneManager::RegisterScene(GameManager::gameName[i], ExitBuildIndex + 1 + static_cast<int>(i), BuildGameScene);
}

} // namespace games
