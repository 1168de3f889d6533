// One order for drawing and for taps: each case builds a small scene of cameras, world sprites and
// canvases, and checks both the pixel in the middle of the screen and which object a tap there
// reaches.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace engine;

// Sprites at the world's origin and images at the centre of a canvas overlap here, so this one
// pixel tells which was drawn last.
constexpr Vector2 kMiddle{360, 640};
constexpr int kOnlyUpper = 8;  // an object layer only the upper camera sees

// Notes the name of the object it sits on when that object is clicked.
class ClickNote : public Behaviour, public IPointerClickHandler {
public:
    // Static, so it outlives the objects of a case: the list is read after the harness and its
    // scene are gone, and has to be cleared before the next case.
    static inline std::vector<std::string> clicked;
    void OnPointerClick(PointerEventData&) override { clicked.push_back(GetGameObject()->Name()); }
};

// 100 screen pixels to a world unit, the camera 10 units in front of the world's plane.
Camera* MakeCamera(const std::string& name, float depth, int cullingMask = -1) {
    auto* object = GameObject::Create(name);
    object->GetTransform()->SetPosition({0, 0, -10});
    auto* camera = object->AddComponent<Camera>();
    camera->SetOrthographic(true);
    // Half the view's height in world units: 1280 pixels / 12.8 units = 100 pixels a unit.
    camera->SetOrthographicSize(6.4f);
    camera->SetDepth(depth);
    camera->SetCullingMask(cullingMask);
    camera->SetBackgroundColor(Color(0.1f, 0.1f, 0.1f, 1));
    // An upper camera clears depth alone, so the picture of the cameras below it stays and shows
    // wherever the upper one draws nothing.
    if (depth > 0) camera->SetClearFlags(CameraClearFlags::Depth);
    return camera;
}

// A 100 x 100 pixel square of one colour on the world's plane, taking taps through its collider.
SpriteRenderer* MakeSprite(const std::string& name, Color color, int order, const std::string& sortingLayer = "Default",
                           int objectLayer = 0) {
    auto texture = std::make_shared<Texture2D>(name, 4, 4);
    // White pixels leave the renderer's colour unchanged, so the pixel read back is exactly the
    // colour passed in.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) texture->SetPixel32(x, y, {255, 255, 255, 255});
    texture->Apply();
    auto* object = GameObject::Create(name);
    object->SetLayer(objectLayer);
    auto* sprite = object->AddComponent<SpriteRenderer>();
    auto picture = Sprite::FromTexture(texture, name);
    picture->pixelsPerUnit = 4;  // one world unit
    sprite->SetSprite(picture);
    sprite->SetColor(color);
    sprite->SetSortingOrder(order);
    sprite->SetSortingLayerName(sortingLayer);
    object->SetActive(false);  // the collider joins the physics world with its size
    object->AddComponent<BoxCollider2D>()->SetSize({1, 1});
    // Sits on the same object as the collider, so a tap that hits the collider is noted under the
    // sprite's name.
    object->AddComponent<ClickNote>();
    object->SetActive(true);
    return sprite;
}

// A canvas with a 200 x 200 image in the middle; on `camera`, or an overlay without one.
Canvas* MakePanel(const std::string& name, Color color, int order, Camera* camera, float planeDistance = 100) {
    // The root gets a longer name, while the image below keeps the bare one, which is what
    // ClickNote records and the cases compare.
    auto* root = ui::MakeCanvasRoot(name + "Canvas", order);
    auto* canvas = root->GetComponent<Canvas>();
    if (camera) {
        canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
        canvas->SetWorldCamera(camera);
        // Counted from the camera, which is 10 units from the sprites: a plane at 100 lies behind
        // them and one at 5 in front.
        canvas->SetPlaneDistance(planeDistance);
    }
    auto* image = ui::MakeImage(root, name, "", {0, 0}, {200, 200});
    image->GetComponent<Image>()->SetColor(color);
    image->AddComponent<ClickNote>();
    return canvas;
}

const Color kRed(1, 0, 0, 1), kBlue(0, 0, 1, 1), kGreen(0, 1, 0, 1), kYellow(1, 1, 0, 1);

// One scene with its expected result. The scene is built by a function rather than stored, because
// its objects may only be created once the case's harness exists. The colour and the tapped name
// must describe the same object.
struct Case {
    const char* name;
    std::function<void()> build;
    Color32 seen;
    const char* tapped;
};

TEST(DrawOrder, WhatIsDrawnOnTopIsWhatATapReaches) {
    // The cases walk down the sort keys from the weakest to the strongest. Distance decides when
    // layer and order are equal, order decides within a sorting layer, the layer beats any order,
    // the camera's depth beats both, and an overlay canvas beats every camera.
    const Case cases[] = {
        {"camera canvas above a sprite by order",
         [] {
             Camera* camera = MakeCamera("UICamera", 0);
             MakeSprite("Red", kRed, 0);
             MakePanel("Blue", kBlue, 1, camera);
         },
         {0, 0, 255, 255}, "Blue"},
        {"camera canvas below a sprite by order",
         [] {
             Camera* camera = MakeCamera("UICamera", 0);
             MakeSprite("Red", kRed, 1);
             MakePanel("Blue", kBlue, 0, camera);
         },
         {255, 0, 0, 255}, "Red"},
        {"same layer and order: the sprite is nearer than the canvas's plane",
         [] {
             // The sprite is 10 units from the camera and the canvas's plane 100, so with equal
             // keys the sprite is drawn later.
             Camera* camera = MakeCamera("UICamera", 0);
             MakeSprite("Red", kRed, 0);
             MakePanel("Blue", kBlue, 0, camera, 100);
         },
         {255, 0, 0, 255}, "Red"},
        {"same layer and order: the canvas's plane is nearer than the sprite",
         [] {
             // Now the plane is at 5 and the sprite still at 10, so the result turns round.
             Camera* camera = MakeCamera("UICamera", 0);
             MakeSprite("Red", kRed, 0);
             MakePanel("Blue", kBlue, 0, camera, 5);
         },
         {0, 0, 255, 255}, "Blue"},
        {"a later sorting layer is above any order",
         [] {
             Camera* camera = MakeCamera("UICamera", 0);
             // "Top" comes after "Default" in the list set below, so orders -100 and 100 are not
             // weighed against each other.
             MakeSprite("Red", kRed, -100, "Top");
             MakePanel("Blue", kBlue, 100, camera);
         },
         {255, 0, 0, 255}, "Red"},
        {"the higher camera's canvas is above the lower camera's whatever the orders",
         [] {
             Camera* lower = MakeCamera("UICamera", 0);
             Camera* upper = MakeCamera("SDKCamera", 10);
             // The orders are far apart in the wrong direction on purpose: 500 on the lower camera
             // must still lose to -500 on the upper one.
             MakePanel("Green", kGreen, 500, lower);
             MakePanel("Blue", kBlue, -500, upper);
         },
         {0, 0, 255, 255}, "Blue"},
        {"a sprite only the higher camera sees is above the lower camera's canvas",
         [] {
             // The two masks are complements: layer 8 belongs to the upper camera and all other
             // layers to the lower, so no object is drawn twice.
             Camera* lower = MakeCamera("UICamera", 0, ~(1 << kOnlyUpper));
             MakeCamera("EffectCamera", 10, 1 << kOnlyUpper);
             MakePanel("Green", kGreen, 500, lower);
             MakeSprite("Red", kRed, -500, "Default", kOnlyUpper);
         },
         {255, 0, 0, 255}, "Red"},
        {"a sprite inside a view is drawn by the view's camera alone, under the view's upper canvas",
         [] {
             Camera* lower = MakeCamera("UICamera", 0);
             MakeCamera("SDKCamera", 10);  // sees every layer, the sprite's included
             Canvas* view = MakePanel("Green", kGreen, 0, lower);
             // Passing true keeps the world position, so the sprite stays in the middle of the
             // screen under its new parent. If the upper camera drew it as well, red would land on
             // top of blue.
             MakeSprite("Red", kRed, 0)->GetTransform()->SetParent(view->GetTransform(), true);
             MakePanel("Blue", kBlue, 1, lower);
         },
         {0, 0, 255, 255}, "Blue"},
        {"an overlay canvas is above every camera",
         [] {
             Camera* camera = MakeCamera("UICamera", 10);
             MakeSprite("Red", kRed, 2000);
             MakePanel("Blue", kBlue, 1000, camera);
             // The order is below both others, 2000 and 1000, so only being an overlay can put it
             // on top.
             MakePanel("Yellow", kYellow, -1000, nullptr);
         },
         {255, 255, 0, 255}, "Yellow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The layers must be named before the scene is built, as MakeSprite refers to them by
        // name. A later name in the list draws above an earlier one.
        SortingLayer::SetLayers({"Default", "Top"});
        ClickNote::clicked.clear();
        {
            // Each case gets its own harness, which ends with the enclosing braces, so no camera
            // or sprite of one case can show up in the next.
            engine::testing::Harness game({.render = true});
            c.build();
            game.Frames(1);
            // The case name becomes a file name: "order: the" turns into "order--the", with the
            // colon and the space each replaced by a dash.
            std::string file = c.name;
            for (char& ch : file)
                if (ch == ' ' || ch == ':' || ch == '\'') ch = '-';
            game.Screenshot(::testing::TempDir() + "draw-order-" + file + ".png");
            EXPECT_EQ(game.PixelAt(kMiddle), c.seen);
            game.Tap(kMiddle);
        }
        // Compares the whole list, so a tap that reached nothing fails, and so does one that also
        // went through to the object beneath.
        EXPECT_EQ(ClickNote::clicked, std::vector<std::string>{c.tapped});
    }
    // The layer list is static and outlives the harness, so it is set back to the default layer
    // alone for the tests that follow.
    SortingLayer::SetLayers({"Default"});
}

} // namespace
