// The games' world constants on the games' own views: a view opened by the view stack sits on the
// UI camera's canvas, where a world unit is 100 layout pixels and a metre to the physics, on a phone
// and on a tablet alike.
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/resources/TemplateRegistration.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UIBuilder.h"
#include "framework/CurrentGameName.h"
#include "framework/UI.h"
#include "framework/UIComponent.h"
#include "framework/UniformMotion.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace engine;

struct Device { const char* name; int width, height; bool pad; };
const Device kDevices[] = {{"phone", 720, 1280, false}, {"tablet", 1536, 2048, true}};

engine::testing::HarnessOptions ScreenOf(const Device& device) {
    engine::testing::HarnessOptions options;
    options.screenWidth = device.width;
    options.screenHeight = device.height;
    return options;  // 320 dpi: the tablet's 8 inches make it a pad
}

GameObject* BuildView(const std::string& name, fw::_UIType type) {
    GameObject* root = ui::MakeCanvasRoot(name);
    root->AddComponent<fw::UI>()->_UIType = type;
    return root;
}

// A game screen with a bubble of 70 layout pixels on a body, and a link with its target 600
// pixels to the right, opened by the view stack of a scene whose UI camera keeps its defaults.
struct GameScreen {
    explicit GameScreen(const Device& device) : harness(ScreenOf(device)) {
        fw::CurrentGameName = "UnitsGame";  // a path of its own: loaded templates are kept
        registrations.push_back(std::make_unique<TemplateRegistration>(
            "UI/UIMask", [] { return BuildView("UIMask", fw::_UIType::UIMask); }));
        registrations.push_back(std::make_unique<TemplateRegistration>("UI/UnitsGame/UICrazyBomb", [] {
            GameObject* root = BuildView("UICrazyBomb", fw::_UIType::UICrazyBomb);
            GameObject* bubble = ui::MakeImage(root, "Bubble", "", {0, 300}, {70, 70});
            bubble->AddComponent<CircleCollider2D>()->SetRadius(35);
            bubble->AddComponent<Rigidbody2D>();
            ui::MakeImage(root, "Link", "", {-300, -200}, {20, 20});
            ui::MakeRect(root, "Target", {300, -200}, {20, 20});
            return root;
        }));
        GameObject* global = GameObject::Create("Global");
        GameObject* cameraObject = GameObject::Create("UICamera", global);
        cameraObject->GetTransform()->SetPosition({0, 0, -10});
        cameraObject->AddComponent<Camera>();
        stack = GameObject::Create("UIComponent", global)->AddComponent<fw::UIComponent>();
        motion = GameObject::Create("UniformMotion", global)->AddComponent<fw::UniformMotion>();
        view = stack->Add(fw::_UIType::UICrazyBomb);
        harness.Frames(1);
    }
    ~GameScreen() { fw::CurrentGameName.clear(); }

    RectTransform* Rect(const std::string& name) const {
        return dynamic_cast<RectTransform*>(view->GetTransform()->Find(name));
    }
    Canvas* ViewCanvas() const { return view->GetGameObject()->GetComponent<Canvas>(); }

    std::vector<std::unique_ptr<TemplateRegistration>> registrations;
    engine::testing::Harness harness;
    fw::UIComponent* stack = nullptr;
    fw::UniformMotion* motion = nullptr;
    fw::UI* view = nullptr;
};

TEST(WorldUnits, ABubbleOfSeventyPixelsIsABodyOfSevenTenthsOfAMetreThatFallsAtNineEightyOne) {
    for (const Device& device : kDevices) {
        SCOPED_TRACE(device.name);
        GameScreen game(device);
        ASSERT_NE(game.view, nullptr);
        EXPECT_EQ(fw::UIComponent::IsPad(), device.pad);
        EXPECT_NEAR(RectTransformUtility::WorldUnitsPerCanvasUnit(game.ViewCanvas()), 0.01f, 1e-6f);

        RectTransform* bubble = game.Rect("Bubble");
        ASSERT_NE(bubble, nullptr);
        auto* body = bubble->GetGameObject()->GetComponent<Rigidbody2D>();
        auto* collider = bubble->GetGameObject()->GetComponent<CircleCollider2D>();
        const Vector3 centre = bubble->Position();
        EXPECT_EQ(Physics2D::OverlapPoint({centre.x + 0.34f, centre.y}), collider) << "0.7 m across";
        EXPECT_EQ(Physics2D::OverlapPoint({centre.x + 0.36f, centre.y}), nullptr) << "0.7 m across";

        const float y0 = centre.y, layoutY0 = bubble->LocalPosition().y, v0 = body->Velocity().y;
        const double t0 = Time::FixedTime();
        game.harness.Step(1.5f);
        const float t = static_cast<float>(Time::FixedTime() - t0);
        const float g = 9.81f;
        EXPECT_NEAR(v0 - body->Velocity().y, g * t, 0.02f * g * t);
        const float drop = y0 - bubble->Position().y;
        const float expected = -v0 * t + 0.5f * g * t * t;
        EXPECT_NEAR(drop, expected, 0.02f * expected);
        EXPECT_NEAR(layoutY0 - bubble->LocalPosition().y, 100 * drop, 0.5f) << "100 layout pixels a metre";
    }
}

TEST(WorldUnits, ALinkAtSpeedFiveCrossesSixHundredLayoutPixelsInOnePointTwoSeconds) {
    for (const Device& device : kDevices) {
        SCOPED_TRACE(device.name);
        GameScreen game(device);
        ASSERT_NE(game.view, nullptr);
        RectTransform* link = game.Rect("Link");
        ASSERT_NE(link, nullptr);
        const double start = Time::TotalTimeAsDouble();
        double arrived = -1;
        game.motion->Move(link, game.Rect("Target")->Position(), 5, [&] { arrived = Time::TotalTimeAsDouble(); });
        game.harness.Step(0.6f);
        // Half way after half the time, give or take the step taken when the move starts.
        EXPECT_NEAR(link->LocalPosition().x, 0, 500 * game.harness.Dt() + 0.5f);
        game.harness.Step(1.0f);
        EXPECT_NEAR(arrived - start, 1.2, 1.5 * game.harness.Dt());
        EXPECT_NEAR(link->LocalPosition().x, 300, 1e-2);
        EXPECT_NEAR(link->LocalPosition().y, -200, 1e-2);
    }
}

} // namespace
