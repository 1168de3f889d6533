/*
 * Checks the component that loads assets and remembers them, against a small asset folder written
 * for each test. It keeps separate stores: Cache for single assets, Caches for whole folders and
 * SpriteDic for sprites, each with its own rule for misses. Most checks count how often the
 * engine's loader is asked, which shows whether an answer came from memory. The instance belongs
 * to the scene, so the tests also follow it through scene changes and the end of its object.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/Resources.h"
#include "engine/testing/Harness.h"
#include "framework/ETUtils.h"
#include "framework/ResourcesComponent.h"
#include "tests/support/AssetFiles.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Resources;
using fw::ResourcesComponent;

class ResourcesComponentTest : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetRoot(root);
        testsupport::WritePng(root / "Texture/Atlas/star.png", 1, 1, [](int, int) { return engine::Color32{}; });
        // This file exists where a sprite will be asked for but is of another type, which is a
        // different case from no file at all.
        testsupport::WriteFile(root / "Texture/Atlas/ghost.txt", "a note where a sprite was expected");
        testsupport::WriteFile(root / "tablecs/Level.json", "{}");
        testsupport::WriteFile(root / "tablecs/Prop.json", "[]");
    }
    // The root is a static setting and would otherwise still point into the temporary folder after
    // it is removed.
    void TearDown() override { Resources::SetRoot({}); }

    // How many times the engine's loader is asked while `body` runs.
    template <class Fn>
    static std::uint64_t LoaderCalls(Fn&& body) {
        // The count is a running total, so the difference before and after gives the calls made by
        // the body alone.
        auto before = Resources::LoadCount();
        body();
        return Resources::LoadCount() - before;
    }

    // Has to be declared before root, which is built from its path.
    testsupport::TempDir dir;
    std::filesystem::path root = dir.Path() / "assets";
    engine::testing::Harness game;
    testsupport::LogCapture log;
};

TEST_F(ResourcesComponentTest, InstanceIsAddedToGlobalWhichIsMadeWhenMissing) {
    ResourcesComponent* made = ResourcesComponent::Instance();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetGameObject()->Name(), "Global");
    EXPECT_EQ(ResourcesComponent::Instance(), made);

    // The scene's start-up adds its own later: once set up, it is the instance; caches stay apart.
    made->Load<engine::TextAsset>("tablecs/Level");
    auto* startUp = GameObject::Create("Init")->AddComponent<ResourcesComponent>();
    EXPECT_EQ(ResourcesComponent::Instance(), startUp);
    EXPECT_TRUE(startUp->Cache.empty());
    EXPECT_EQ(made->Cache.size(), 1u);
}

TEST_F(ResourcesComponentTest, AfterASceneChangeInstanceIsFreshOnTheNewGlobal) {
    // The scene makes its own Global, so Instance has to add itself to that object and not create
    // another.
    engine::SceneManager::RegisterScene("Game", 1, [] { GameObject::Create("Global"); });
    game.LoadScene("Game");
    GameObject* global = GameObject::Find("Global");
    ResourcesComponent* first = ResourcesComponent::Instance();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetGameObject(), global);
    EXPECT_EQ(GameObject::Find("Global"), global) << "no second Global";
    first->Load<engine::TextAsset>("tablecs/Level");
    // A Ref notices when its object is destroyed; the raw pointer may no longer be used after the
    // next load.
    Ref<ResourcesComponent> old(first);

    // Loading the same scene again still destroys its objects, so the component and its cache go
    // with them.
    game.LoadScene("Game");
    EXPECT_FALSE(old);
    ResourcesComponent* fresh = ResourcesComponent::Instance();
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->GetGameObject(), GameObject::Find("Global"));
    EXPECT_TRUE(fresh->Cache.empty());
}

TEST_F(ResourcesComponentTest, ACachedPathAnswersWithoutReloadingAndAnotherTypeThereIsNull) {
    auto* resources = ResourcesComponent::Instance();
    std::shared_ptr<engine::Texture2D> texture;
    EXPECT_EQ(LoaderCalls([&] { texture = resources->Load<engine::Texture2D>("Texture/Atlas/star"); }), 1u);
    ASSERT_TRUE(texture);
    EXPECT_EQ(LoaderCalls([&] {
                  // The path is already held as a texture. Asking for it as a sprite gives null
                  // without a load, and the cached texture stays in place.
                  EXPECT_EQ(resources->Load<engine::Sprite>("Texture/Atlas/star"), nullptr);
                  EXPECT_EQ(resources->Load<engine::Texture2D>("Texture/Atlas/star"), texture);
              }),
              0u);

    // A cached asset that was destroyed is loaded again.
    engine::Object::Destroy(texture.get());
    // Destroy takes effect later in the frame, so the cached entry is dead only after this.
    game.Frames(1);
    EXPECT_EQ(LoaderCalls([&] { EXPECT_TRUE(resources->Load<engine::Texture2D>("Texture/Atlas/star")); }), 1u);
}

TEST_F(ResourcesComponentTest, LoadAsksAgainForAMissWhileTheSpriteMapsRememberIt) {
    auto* resources = ResourcesComponent::Instance();
    EXPECT_EQ(LoaderCalls([&] {
                  // Load does not store a miss, so the second call asks the loader again and logs
                  // a second message.
                  EXPECT_EQ(resources->Load<engine::TextAsset>("tablecs/Missing"), nullptr);
                  EXPECT_EQ(resources->Load<engine::TextAsset>("tablecs/Missing"), nullptr);
              }),
              2u);
    EXPECT_FALSE(resources->Cache.count("tablecs/Missing"));
    EXPECT_EQ(log.Count("nothing at tablecs/Missing"), 2);

    EXPECT_EQ(LoaderCalls([&] {
                  EXPECT_EQ(resources->GetSprite("ghost", "Atlas"), nullptr);
                  // GetSprite does store its miss, so the second call is answered from SpriteDic.
                  EXPECT_EQ(resources->GetSprite("ghost", "Atlas"), nullptr);
              }),
              1u);
    EXPECT_TRUE(resources->SpriteDic.count("ghost"));

    // Art that does not exist yet is a named placeholder, asked for once as well.
    std::shared_ptr<engine::Sprite> placeholder;
    EXPECT_EQ(LoaderCalls([&] {
                  // Nothing at all lies at this path, so a placeholder is given, where the text
                  // file above led to null.
                  placeholder = resources->GetSprite("bubble7", "PopStar_Bubble_L");
                  EXPECT_EQ(resources->GetSprite("bubble7", "PopStar_Bubble_L"), placeholder);
              }),
              1u);
    ASSERT_TRUE(placeholder);
    EXPECT_TRUE(placeholder->placeholder);
    EXPECT_EQ(placeholder->Name(), "bubble7");

    EXPECT_EQ(LoaderCalls([&] {
                  // An empty list is remembered like any other result, hence one load for two
                  // calls.
                  EXPECT_TRUE(resources->GetSprites("nothing", "Atlas").empty());
                  EXPECT_TRUE(resources->GetSprites("nothing", "Atlas").empty());
              }),
              1u);
    auto star = resources->GetSprites("star", "Atlas");
    ASSERT_EQ(star.size(), 2u) << "a picture lists its texture and its sprite";
    // The texture comes first and the sprite second, so code that wants the sprite must look past
    // the first entry.
    EXPECT_TRUE(std::dynamic_pointer_cast<engine::Sprite>(star[1]));
}

TEST_F(ResourcesComponentTest, ClearCacheEmptiesCacheAndTheNextLoadsAskAgain) {
    auto* resources = ResourcesComponent::Instance();
    const std::vector<std::string> paths = {"tablecs/Level", "tablecs/Prop", "Texture/Atlas/star"};
    for (const auto& path : paths) resources->Load<engine::Asset>(path);
    resources->GetSprite("star", "Atlas");
    resources->LoadAll("tablecs");
    // Three paths give three entries: GetSprite and LoadAll fill their own stores and add nothing
    // to Cache.
    ASSERT_EQ(resources->Cache.size(), 3u);

    resources->ClearCache();
    EXPECT_TRUE(resources->Cache.empty());
    EXPECT_EQ(resources->SpriteDic.size(), 1u) << "only Cache is emptied";
    EXPECT_EQ(resources->Caches.size(), 1u);
    EXPECT_EQ(LoaderCalls([&] {
                  for (const auto& path : paths) EXPECT_TRUE(resources->Load<engine::Asset>(path));
              }),
              3u);
}

TEST_F(ResourcesComponentTest, LoadAllIsCachedPerPathAndGetAssetJoinsItsNames) {
    auto* resources = ResourcesComponent::Instance();
    std::vector<std::shared_ptr<engine::Asset>> tables;
    EXPECT_EQ(LoaderCalls([&] {
                  tables = resources->LoadAll("tablecs");
                  // The second call returns the stored list without asking the loader.
                  EXPECT_EQ(resources->LoadAll("tablecs"), tables);
                  EXPECT_TRUE(resources->LoadAll("").empty());
              }),
              1u);
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_FALSE(resources->Caches.count(""));

    auto level = resources->GetAsset("tablecs", "Level");
    ASSERT_TRUE(std::dynamic_pointer_cast<engine::TextAsset>(level));
    // The folder and the name are joined with a slash, and the result is stored under that path as
    // if Load had been called with it.
    EXPECT_EQ(resources->Cache.at("tablecs/Level"), level);
    EXPECT_EQ(fw::ETUtils::GetAsset("tablecs", "Level"), level) << "served by the instance's cache";
    EXPECT_EQ(fw::ETUtils::GetAsset("tablecs", "Nope"), nullptr);
}

TEST_F(ResourcesComponentTest, LoadAsynReportsProgressThenCachesAndCompletesOnce) {
    auto* resources = ResourcesComponent::Instance();
    std::vector<float> progress;
    std::vector<std::shared_ptr<engine::Sprite>> completed;
    resources->LoadAsyn<engine::Sprite>(
        "Texture/Atlas/star", [&](float p) { progress.push_back(p); },
        [&](std::shared_ptr<engine::Sprite> s) { completed.push_back(std::move(s)); });
    // Progress adds 1 and completion adds 100, so one number shows both: 1 means a single progress
    // report and no completion.
    int missingCalls = 0;
    resources->LoadAsyn<engine::TextAsset>(
        "tablecs/Missing", [&](float) { ++missingCalls; }, [&](std::shared_ptr<engine::TextAsset>) { missingCalls += 100; });
    // Nothing completes inside the call itself; the result arrives while frames run.
    EXPECT_TRUE(completed.empty());
    game.Frames(2);

    EXPECT_EQ(progress, (std::vector<float>{0.0f})) << "the final 1 is not reported";
    ASSERT_EQ(completed.size(), 1u);
    ASSERT_TRUE(completed[0]);
    // The completed asset is the very one in Cache, so a later Load of this path gets the same
    // object.
    EXPECT_EQ(resources->Cache.at("Texture/Atlas/star"), completed[0]);
    EXPECT_EQ(missingCalls, 1) << "a miss ends without a completion";
    EXPECT_FALSE(resources->Cache.count("tablecs/Missing"));
}

TEST_F(ResourcesComponentTest, WWWLoadAsynCachesTheDownloadedTextureUnderItsAddress) {
    auto* resources = ResourcesComponent::Instance();
    // The full address, scheme included, is also the key in Cache.
    const std::string url = "file://" + (root / "Texture/Atlas/star.png").string();
    std::shared_ptr<engine::Texture2D> texture;
    resources->WWWLoadAsyn<engine::Texture2D>(url, {}, [&](std::shared_ptr<engine::Texture2D> t) { texture = std::move(t); });
    bool failedCompleted = false;
    // This download cannot succeed; it must neither call its completion nor leave an entry in
    // Cache.
    resources->WWWLoadAsyn<engine::Texture2D>("http://127.0.0.1:1/x.png", {},
                                              [&](std::shared_ptr<engine::Texture2D>) { failedCompleted = true; });
    game.Frames(1);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 1);
    EXPECT_EQ(resources->Cache.at(url), texture);
    EXPECT_FALSE(failedCompleted);
    EXPECT_FALSE(resources->Cache.count("http://127.0.0.1:1/x.png"));
}

TEST_F(ResourcesComponentTest, AsynchronousLoadsEndWithTheirComponent) {
    auto* resources = ResourcesComponent::Instance();
    bool completed = false;
    resources->LoadAsyn<engine::TextAsset>("tablecs/Level", {}, [&](std::shared_ptr<engine::TextAsset>) { completed = true; });
    // Destroyed at once, before any frame has run, so the load is still waiting when its component
    // goes.
    engine::Object::DestroyImmediate(resources->GetGameObject());
    // Three frames are more than the two that let a load complete in the earlier test, so a load
    // that survived would show.
    game.Frames(3);
    EXPECT_FALSE(completed);
}

} // namespace
