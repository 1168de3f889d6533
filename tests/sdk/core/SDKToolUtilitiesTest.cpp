/*
 * Checks two SDKTool helpers on small scenes built in code: SetParticleLayer, which moves the
 * particle renderers under a root to a sorting layer, and SetCurrencyIcon, which finds a
 * currency's picture or falls back to a download. Each table row builds its own world. Most icon
 * tests use Coins, which points Resources at a temporary folder holding its own configuration and
 * pictures. They read fw::LoadUtils::loadingImage to see whether a download was asked for. The
 * resource root, SDKConfig and that map are shared static state, so Coins resets them when it is
 * destroyed.
 */
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIBuilder.h"
#include "framework/LoadUtils.h"
#include "sdk/core/SDKConfig.h"
#include "sdk/core/SDKTool.h"
#include "tests/support/AssetFiles.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using sdk::SDKTool;

// Looks the renderer up again on each call, so it also finds one that was added in between. It
// returns null when the object has none, which the layer test relies on for the hidden system.
engine::ParticleSystemRenderer* RendererOf(engine::GameObject* object) {
    return object->GetComponent<engine::ParticleSystemRenderer>();
}

TEST(SDKToolParticleLayer, EverySystemUnderTheRootGetsTheLayerAndANonNegativeOrder) {
    struct Case {
        const char* name;
        // Passed straight to SetParticleLayer. A negative value asks for the layer to change while
        // the orders stay.
        int order;
        int expectedOrder;  // of a system that was at order 3
    };
    const std::vector<Case> cases = {{"order 7", 7, 7}, {"order 0", 0, 0}, {"order -1 keeps each order", -1, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testing::Harness game;
        auto* root = engine::GameObject::Create("Effects");
        auto* active = engine::GameObject::Create("Active", root);
        active->AddComponent<engine::ParticleSystem>();
        auto* hiddenParent = engine::GameObject::Create("Hidden", root);
        hiddenParent->SetActive(false);
        // Two levels below the root and inactive only through its parent, so the call has to
        // search deeper than the direct children and include inactive objects.
        auto* hidden = engine::GameObject::Create("DeepInHidden", hiddenParent);
        hidden->AddComponent<engine::ParticleSystem>();
        // Not under the root, so its layer must still be the default one after the call.
        auto* outside = engine::GameObject::Create("Outside");
        outside->AddComponent<engine::ParticleSystem>();
        game.Frames(1);
        ASSERT_NE(RendererOf(active), nullptr);
        RendererOf(active)->SetSortingOrder(3);
        // A system that has never been active may not have its renderer yet; one that has keeps order 3.
        const bool hiddenHadRenderer = RendererOf(hidden) != nullptr;
        if (hiddenHadRenderer) RendererOf(hidden)->SetSortingOrder(3);

        SDKTool::SetParticleLayer(root->GetTransform(), "SDK", c.order);

        ASSERT_NE(RendererOf(hidden), nullptr) << "an inactive system gets the renderer it would add";
        for (auto* object : {active, hidden}) {
            SCOPED_TRACE(object->Name());
            EXPECT_EQ(RendererOf(object)->SortingLayerName(), "SDK");
        }
        EXPECT_EQ(RendererOf(active)->SortingOrder(), c.expectedOrder);
        // The || binds before the ?:, so 0 is expected in one case alone: order -1 with a renderer
        // that the call itself had to add, which never was at order 3. With order -1 and an
        // earlier renderer it is 3, and with order 7 it is 7 either way.
        EXPECT_EQ(RendererOf(hidden)->SortingOrder(), c.order >= 0 || hiddenHadRenderer ? c.expectedOrder : 0);
        EXPECT_EQ(RendererOf(outside)->SortingLayerName(), "Default");

        // Activating the hidden system later keeps one renderer and the layer it was given.
        hiddenParent->SetActive(true);
        game.Frames(1);
        EXPECT_EQ(hidden->GetComponents<engine::ParticleSystemRenderer>().size(), 1u);
        EXPECT_EQ(RendererOf(hidden)->SortingLayerName(), "SDK");
    }
}

TEST(SDKToolParticleLayer, ANullRootDoesNothing) {
    engine::testing::Harness game;
    // The casts pick the overload, one for each pointer type. There is no state to compare, so the
    // test passes when both calls return.
    SDKTool::SetParticleLayer(static_cast<engine::GameObject*>(nullptr), "SDK", 1);
    SDKTool::SetParticleLayer(static_cast<engine::Transform*>(nullptr), "SDK", 1);
}

// An SDK configuration of our own with pictures of telling sizes.
struct Coins {
    // Declared first and so destroyed last: the sprite and the temporary folder go while the
    // engine is still up.
    engine::testing::Harness game;
    testsupport::TempDir dir;
    engine::GameObject* canvas = nullptr;
    // The sprite that each new icon starts with. It is 2 wide, unlike the coin pictures, so a
    // width of 2 means that the image was left as it was.
    std::shared_ptr<engine::Sprite> before;

    Coins() {
        engine::Resources::SetRoot(dir.Path());
        // Drops a configuration left from an earlier test, so that the next lookup reads the file
        // written below.
        sdk::SDKConfig::Unload();
        // The widths 8, 4, 6 and 2 all differ, so the width of the shown sprite is enough to tell
        // which picture was chosen.
        testsupport::WritePng(dir.Path() / "Texture/Coins/wide.png", 8, 4, [](int, int) { return engine::Color32{250, 200, 0, 255}; });
        testsupport::WritePng(dir.Path() / "Texture/Coins/tall.png", 4, 8, [](int, int) { return engine::Color32{0, 200, 250, 255}; });
        testsupport::WritePng(dir.Path() / "Texture/Coins/square.png", 6, 6, [](int, int) { return engine::Color32{250, 0, 200, 255}; });
        testsupport::WritePng(dir.Path() / "Texture/Coins/before.png", 2, 2, [](int, int) { return engine::Color32{9, 9, 9, 255}; });
        // The gem code stands twice, with pictures 4 and 6 wide, to show which entry wins. The
        // blank code matches but has no picture, which must count as no match.
        testsupport::WriteFile(dir.Path() / "SDKConfig_Android.json", R"({"currencyConfig": [
            {"sysCode": "gold", "name": "Gold", "image": "Texture/Coins/wide"},
            {"sysCode": "gem", "name": "Gem", "image": "Texture/Coins/tall"},
            {"sysCode": "gem", "name": "Gem", "image": "Texture/Coins/square"},
            {"sysCode": "blank", "name": "Blank", "image": ""}]})");
        canvas = engine::ui::MakeCanvasRoot("Canvas");
        before = engine::Resources::Load<engine::Sprite>("Texture/Coins/before");
    }
    ~Coins() {
        sdk::SDKConfig::Unload();
        engine::Resources::SetRoot({});
        // The map is static and keyed by URL, so an entry left behind would be seen by the next
        // test that looks for the same URL.
        fw::LoadUtils::loadingImage.clear();
    }
    engine::Image* NewImage() {
        auto* image = engine::ui::MakeImage(canvas, "Icon", "", {}, {100, 100})->GetComponent<engine::Image>();
        image->SetSprite(before);
        return image;
    }
};

TEST(SDKToolCurrencyIcon, TheLastMatchingCoinShowsItsSpriteWithItsAspectElseTheUrlIsLoaded) {
    struct Case {
        const char* name;
        std::string sysCode;
        std::string url;
        float width;  // of the sprite shown; 2 is the one the image had
        bool preserveAspect;
        // Whether the image should be queued under the URL. The gold row passes a URL and still
        // expects false, because a picture that was found comes first.
        bool urlLoading;
    };
    const std::string url = "http://127.0.0.1:9/coin.png";
    const std::vector<Case> cases = {
        {"matching code", "gold", url, 8, true, false},
        {"the last of two entries of one code", "gem", "", 6, true, false},
        {"no match with a url", "ruby", url, 2, false, true},
        {"an entry without a picture with a url", "blank", url, 2, false, true},
        {"no match and no url", "ruby", "", 2, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Coins world;
        engine::Image* image = world.NewImage();
        SDKTool::SetCurrencyIcon(image, c.sysCode, c.url);
        ASSERT_TRUE(image->GetSprite());
        EXPECT_EQ(image->GetSprite()->rect.width, c.width);
        EXPECT_EQ(image->PreserveAspect(), c.preserveAspect);
        // Looked up by the fixed URL and not by the row's own, so the rows with an empty one also
        // show that nothing was queued here. No frame runs after the call, so this sees the
        // request and not a finished download.
        const auto waiting = fw::LoadUtils::loadingImage.find(url);
        EXPECT_EQ(waiting != fw::LoadUtils::loadingImage.end(), c.urlLoading);
        if (c.urlLoading) {
            ASSERT_EQ(waiting->second.size(), 1u);
            EXPECT_EQ(waiting->second[0].Get(), image) << "the image waits for the download";
        }
    }
}

TEST(SDKToolCurrencyIcon, AMissingOrDestroyedImageIsLeftAlone) {
    Coins world;
    // Three forms of a missing image are tried: a null pointer, an empty Ref and a Ref whose
    // object is destroyed. The ruby calls match no coin but carry a URL, so without a check of the
    // image they would reach the download.
    SDKTool::SetCurrencyIcon(nullptr, "gold", "http://127.0.0.1:9/coin.png");
    SDKTool::SetCurrencyIcon(engine::Ref<engine::Image>(), "ruby", "http://127.0.0.1:9/coin.png");
    engine::Image* image = world.NewImage();
    engine::Ref<engine::Image> dead(image);
    engine::GameObject::DestroyImmediate(image->GetGameObject());
    SDKTool::SetCurrencyIcon(dead, "ruby", "http://127.0.0.1:9/coin.png");
    EXPECT_TRUE(fw::LoadUtils::loadingImage.empty());
}

TEST(SDKToolCurrencyIcon, WithoutAnSdkConfigurationTheUrlIsStillLoaded) {
    Coins world;
    std::filesystem::remove(world.dir.Path() / "SDKConfig_Android.json");
    // Removing the file is not enough, since a configuration that is already loaded would stay in
    // memory.
    sdk::SDKConfig::Unload();
    engine::Image* image = world.NewImage();
    SDKTool::SetCurrencyIcon(image, "gold", "http://127.0.0.1:9/coin.png");
    // Gold has a picture in the removed file, so the old sprite together with the queued URL shows
    // that no configuration was used.
    EXPECT_EQ(image->GetSprite(), world.before);
    EXPECT_TRUE(fw::LoadUtils::loadingImage.count("http://127.0.0.1:9/coin.png"));
}

// The real configuration's gold coin on a canvas, drawn headless.
TEST(SDKToolCurrencyIcon, TheGoldIconIsDrawn) {
    engine::testing::Harness game({.render = true, .screenWidth = 360, .screenHeight = 640});
    sdk::SDKConfig::Unload();
    auto* canvas = engine::ui::MakeCanvasRoot("Canvas");
    auto* image = engine::ui::MakeImage(canvas, "GoldIcon", "", {}, {240, 120})->GetComponent<engine::Image>();
    // The URL is empty, so a sprite can only come from the configuration.
    SDKTool::SetCurrencyIcon(image, "gold", "");
    ASSERT_TRUE(image->GetSprite());
    EXPECT_TRUE(image->PreserveAspect());
    game.Frames(2);
    testsupport::TempDir out;
    ASSERT_TRUE(game.Screenshot(out.Path() / "gold-icon.png"));
    // The shot above goes to a temporary folder. This extra copy is written only when the variable
    // is set, and its result does not affect the test.
    if (const char* folder = std::getenv("MINIGAMES_KEEP_SHOTS")) game.Screenshot(std::string(folder) + "/gold-icon.png");
}

} // namespace
