/*
 * Runs asset loading against a small temporary asset tree that the fixture writes afresh before
 * each test. The tests load by paths without extension and compare the asset's content, its
 * pointer identity and the log lines the load produced. Root and cache are static state shared by
 * the whole process, so the fixture sets the root before a test and clears it afterwards.
 * Asynchronous loads make progress by hand-driven frames, one Runtime::Step at a time.
 */
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateRegistration.h"
#include "tests/support/AssetFiles.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::AssetKind;
using engine::Color32;
using engine::GameObject;
using engine::Resources;
using engine::Runtime;

const Color32 kRed{255, 0, 0, 255};
// The half alpha is deliberate test data: a loader that premultiplied colours would give back a
// blue of about 128 instead of 255 and fail the pixel comparison.
const Color32 kBlue{0, 0, 255, 128};

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        Resources::SetRoot(root);
        // The file is 14 bytes long: 3 for the byte order mark and 11 for the JSON text. Text()
        // must drop the first 3, while Bytes() must keep them.
        testsupport::WriteFile(root / "tablecs/Level.json", "\xEF\xBB\xBF{\"level\":1}");
        testsupport::WriteFile(root / "Data/notes.txt", "hello");
        // The explicit length is needed because the first byte is zero; built from the pointer
        // alone, the string would be empty.
        testsupport::WriteFile(root / "Data/blob.bytes", std::string("\x00\x01\x02", 3));
        testsupport::WriteWav(root / "AudioClip/PopStar/pop.wav", 0.5f);
        // 2 x 3, red bottom row, translucent blue above.
        testsupport::WritePng(root / "Texture/Atlas/star.png", 2, 3,
                              [](int, int y) { return y == 0 ? kRed : kBlue; });
    }
    void TearDown() override {
        Runtime::Reset();
        Resources::SetRoot({});
    }
    testsupport::TempDir dir;
    // Declared after dir because members are initialised in order and this one reads dir. Keeping
    // the root one level below the temporary folder leaves room for a file that exists but lies
    // outside the root.
    std::filesystem::path root = dir.Path() / "assets";
};

TEST_F(ResourcesTest, FilesLoadByPathWithoutExtension) {
    auto table = Resources::Load<engine::TextAsset>("tablecs/Level");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->Name(), "Level");
    EXPECT_EQ(table->Text(), "{\"level\":1}") << "the byte order mark is not text";
    EXPECT_EQ(table->Bytes().size(), 14u) << "bytes are the file as stored";
    EXPECT_EQ(Resources::Load<engine::TextAsset>("Data/notes")->Text(), "hello");
    EXPECT_EQ(Resources::Load<engine::TextAsset>("Data/blob")->Bytes().size(), 3u);

    auto clip = Resources::Load<engine::AudioClip>("AudioClip/PopStar/pop");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name(), "pop");
    EXPECT_NEAR(clip->Length(), 0.5f, 1e-4);
    EXPECT_EQ(clip->FilePath().filename(), "pop.wav");

    auto texture = Resources::Load<engine::Texture2D>("Texture/Atlas/star");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 2);
    EXPECT_EQ(texture->Height(), 3);
    EXPECT_EQ(texture->GetPixel32(1, 0), kRed) << "row 0 is the bottom row";
    EXPECT_EQ(texture->GetPixel32(0, 2), kBlue);
    EXPECT_FALSE(texture->IsPlaceholder());

    auto sprite = Resources::Load<engine::Sprite>("Texture/Atlas/star");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->Name(), "star");
    EXPECT_EQ(sprite->texture, texture) << "the sprite shares the path's texture";
    // The sprite covers the whole picture, so its rectangle is the 2 by 3 pixel size of the
    // texture.
    EXPECT_EQ(sprite->rect, engine::Rect(0, 0, 2, 3));
    EXPECT_FALSE(sprite->placeholder);

    auto any = Resources::Load<engine::Asset>("Texture/Atlas/star");
    EXPECT_EQ(any, texture) << "an untyped load of a picture gives its texture";
}

// Covers the ways a load can come back null: nothing at the path, something of another kind there,
// a path that climbs out of the root, and an empty path. The wording tells the first two apart,
// "nothing at" against "holds no". A missing path asked for as a sprite is left out of the table
// because that gives a placeholder instead of null.
TEST_F(ResourcesTest, NothingOfTheAskedTypeGivesNull) {
    struct Case { const char* path; AssetKind kind; const char* logged; };
    const Case cases[] = {
        {"Missing/thing", AssetKind::Any, "Resources.Load: nothing at Missing/thing"},
        {"Missing/thing", AssetKind::Text, "Resources.Load: nothing at Missing/thing"},
        {"tablecs/Level", AssetKind::Audio, "Resources.Load: tablecs/Level holds no AudioClip"},
        {"tablecs/Level", AssetKind::Sprite, "Resources.Load: tablecs/Level holds no Sprite"},
        {"Texture/Atlas/star", AssetKind::Text, "holds no TextAsset"},
        {"AudioClip/PopStar/pop", AssetKind::Template, "holds no GameObjectTemplate"},
        {"../outside", AssetKind::Text, "nothing at ../outside"},
        {"", AssetKind::Any, "nothing at "},
    };
    // This makes ../outside name a real file next to the root. Without it the case would pass
    // merely because the file was missing, and would not show that a path cannot leave the root.
    testsupport::WriteFile(dir.Path() / "outside.txt", "x");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // A new capture for each case keeps the count at one line per load, whatever earlier cases
        // logged.
        testsupport::LogCapture log;
        EXPECT_EQ(Resources::Load(c.path, c.kind), nullptr);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find(c.logged), std::string::npos) << log.Lines()[0];
    }
}

TEST_F(ResourcesTest, MissingArtBecomesANamedPlaceholderOnlyWhereNothingElseIs) {
    // One capture spans the whole test, because the claim is about how many lines several loads
    // add up to.
    testsupport::LogCapture log;
    auto sprite = Resources::Load<engine::Sprite>("Texture/PopStar_Bubble_L/bubble3");
    ASSERT_TRUE(sprite);
    EXPECT_TRUE(sprite->placeholder);
    EXPECT_EQ(sprite->Name(), "bubble3");
    EXPECT_EQ(sprite->texture, nullptr);
    EXPECT_EQ(Resources::Load<engine::Sprite>("Texture/PopStar_Bubble_L/bubble3"), sprite) << "cached";
    // The sprite load has already named this path, so asking for the texture gives a placeholder
    // as well but adds no second line.
    auto texture = Resources::Load<engine::Texture2D>("Texture/PopStar_Bubble_L/bubble3");
    ASSERT_TRUE(texture);
    EXPECT_TRUE(texture->IsPlaceholder());
    ASSERT_EQ(log.Lines().size(), 1u) << "each missing picture is named once, not at every load";
    EXPECT_NE(log.Lines()[0].find("Texture/PopStar_Bubble_L/bubble3"), std::string::npos) << log.Lines()[0];
    Resources::ClearCache();
    // The result is dropped on purpose; the load is made for its log line, which brings the count
    // for this path from 1 to 2.
    Resources::Load<engine::Sprite>("Texture/PopStar_Bubble_L/bubble3");
    EXPECT_EQ(log.Count("Texture/PopStar_Bubble_L/bubble3"), 2) << "a cleared cache forgets what it named";

    // Placeholders stand in for pictures. A text load of the same path still gives null, even
    // after the placeholders were handed out.
    EXPECT_EQ(Resources::Load<engine::TextAsset>("Texture/PopStar_Bubble_L/bubble3"), nullptr);
    EXPECT_EQ(Resources::LoadAll<engine::Sprite>("Texture/PopStar_Bubble_L").size(), 0u)
        << "a folder lists what is really there";
}

// Follows one path through a hit, a destroy and a change of root, and another through a miss that
// later succeeds. Hits stay until something invalidates them, whereas a miss is not remembered.
TEST_F(ResourcesTest, HitsAreCachedPerPathAndTypeMissesAreAskedAgain) {
    auto first = Resources::Load<engine::TextAsset>("Data/notes");
    testsupport::WriteFile(root / "Data/notes.txt", "changed");
    // The file now says "changed", yet the same pointer comes back: a cached asset is not compared
    // with the disk.
    EXPECT_EQ(Resources::Load<engine::TextAsset>("Data/notes"), first);

    testsupport::LogCapture log;
    EXPECT_EQ(Resources::Load<engine::TextAsset>("Data/later"), nullptr);
    // No cache is cleared between the miss and the next load, so finding the new file proves that
    // the miss was looked up again.
    testsupport::WriteFile(root / "Data/later.csv", "a,b");
    auto later = Resources::Load<engine::TextAsset>("Data/later");
    ASSERT_TRUE(later);
    EXPECT_EQ(later->Text(), "a,b");

    // A destroyed asset is not served again.
    engine::Object::Destroy(first.get());
    // The frame is stepped before the reload, so the test makes no claim about a load in the same
    // frame as the destroy.
    Runtime::Step(0.02f);
    auto reloaded = Resources::Load<engine::TextAsset>("Data/notes");
    ASSERT_TRUE(reloaded);
    // The pointer comparison is meaningful because first still holds the old asset, so its address
    // cannot be reused for the new one.
    EXPECT_NE(reloaded, first);
    EXPECT_EQ(reloaded->Text(), "changed");

    // A new root forgets the cache.
    testsupport::TempDir other;
    testsupport::WriteFile(other.Path() / "Data/notes.txt", "other root");
    Resources::SetRoot(other.Path());
    EXPECT_EQ(Resources::Root(), other.Path());
    EXPECT_EQ(Resources::Load<engine::TextAsset>("Data/notes")->Text(), "other root");
}

// A template and a file share one path here. An untyped load gives the template, and a typed load
// picks whichever of the two fits the type.
TEST_F(ResourcesTest, RegisteredTemplatesComeBeforeFiles) {
    testsupport::WriteFile(root / "UI/PopStar/UIPopStar.json", "{}");
    engine::TemplateRegistration reg("UI/PopStar/UIPopStar", [] { return GameObject::Create("UIPopStar"); });
    auto any = Resources::Load<engine::Asset>("UI/PopStar/UIPopStar");
    auto view = std::dynamic_pointer_cast<engine::GameObjectTemplate>(any);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->Name(), "UIPopStar");
    EXPECT_EQ(view->Path(), "UI/PopStar/UIPopStar");
    EXPECT_EQ(Resources::Load<engine::GameObjectTemplate>("UI/PopStar/UIPopStar"), view);
    EXPECT_TRUE(Resources::Load<engine::TextAsset>("UI/PopStar/UIPopStar")) << "a typed load finds the file";
    // The path is occupied, so a sprite load gives null here, unlike the load of a wholly missing
    // picture.
    EXPECT_EQ(Resources::Load<engine::Sprite>("UI/PopStar/UIPopStar"), nullptr) << "no placeholder over a template";
}

TEST_F(ResourcesTest, LoadAllTakesThePathAndEverythingBelowIt) {
    auto make = [] { return GameObject::Create("x"); };
    engine::TemplateRegistration a("Prefabs/Game/A", make);
    engine::TemplateRegistration b("Prefabs/Game/Sub/B", make);
    engine::TemplateRegistration c("Prefabs/Gamer/C", make);  // same prefix, another folder
    testsupport::WriteFile(root / "Prefabs/Game/t.json", "[]");
    testsupport::WriteFile(root / "Prefabs/Game/Sub/skip.xyz", "unknown kind");

    std::vector<std::string> names;
    for (const auto& asset : Resources::LoadAll("Prefabs/Game")) names.push_back(asset->Name());
    // The comparison includes order: both templates come ahead of the file, C from the
    // neighbouring folder is absent, and so is the file with the unknown extension.
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "t"}));

    auto texts = Resources::LoadAll<engine::TextAsset>("Prefabs/Game");
    ASSERT_EQ(texts.size(), 1u);
    // Listing and single loading hand out the same object, so code may mix the two without ending
    // up with duplicates.
    EXPECT_EQ(texts[0], Resources::Load<engine::TextAsset>("Prefabs/Game/t"));

    // An asset path lists that asset: a picture gives its texture and its sprite.
    auto star = Resources::LoadAll("Texture/Atlas/star");
    ASSERT_EQ(star.size(), 2u);
    // The indices fix the order as well as the content: the texture comes first, then the sprite
    // cut from it.
    EXPECT_TRUE(std::dynamic_pointer_cast<engine::Texture2D>(star[0]));
    EXPECT_TRUE(std::dynamic_pointer_cast<engine::Sprite>(star[1]));
    EXPECT_TRUE(Resources::LoadAll("Nowhere").empty());
}

// An empty behaviour is enough here, since the test needs a component just to start a coroutine
// on.
class Host : public engine::Behaviour {};

TEST_F(ResourcesTest, LoadAsyncIsDoneOnTheNextFrameAndAwaitable) {
    auto* host = GameObject::Create("Host")->AddComponent<Host>();
    std::vector<std::string> trace;
    // The lambda captures nothing and takes the trace as a parameter. Parameters live in the
    // coroutine frame, while captures would live in the lambda object, which is gone once this
    // statement ends and before the coroutine resumes.
    host->StartCoroutine([](std::vector<std::string>& out) -> engine::Coroutine {
        auto request = Resources::LoadAsync<engine::TextAsset>("Data/notes");
        out.push_back("asked frame " + std::to_string(engine::Time::FrameCount()) + " progress " +
                      std::to_string(static_cast<int>(request.Progress())));
        co_await request;
        auto text = request.GetAsset<engine::TextAsset>();
        out.push_back("done frame " + std::to_string(engine::Time::FrameCount()) + " " + (text ? text->Text() : "null"));
    }(trace));
    // The coroutine has run up to its co_await inside StartCoroutine, so the first entry is there
    // before any frame is stepped. The second appears with frame 1.
    EXPECT_EQ(trace, (std::vector<std::string>{"asked frame 0 progress 0"}));
    Runtime::Step(0.02f);
    EXPECT_EQ(trace, (std::vector<std::string>{"asked frame 0 progress 0", "done frame 1 hello"}));

    testsupport::LogCapture log;
    auto missing = Resources::LoadAsync("Missing/x");
    EXPECT_FALSE(missing.IsDone());
    Runtime::Step(0.02f);
    // A load that finds nothing still finishes, with full progress and a null asset, so code
    // waiting on it is not left hanging.
    EXPECT_TRUE(missing.IsDone());
    EXPECT_EQ(missing.Progress(), 1.0f);
    EXPECT_EQ(missing.GetAsset(), nullptr);
    EXPECT_EQ(log.Count("nothing at Missing/x"), 1);
}

TEST_F(ResourcesTest, LoadAsyncStillCompletesAfterARuntimeReset) {
    Runtime::Step(0.02f);
    // The request before the reset matters: it makes the loader set up its frame hook once. A
    // loader that then took the hook for granted would leave the second request unfinished for
    // good.
    auto before = Resources::LoadAsync<engine::TextAsset>("Data/notes");
    Runtime::Step(0.02f);
    ASSERT_TRUE(before.IsDone());
    Runtime::Reset();  // drops every frame hook
    auto after = Resources::LoadAsync<engine::TextAsset>("Data/notes");
    Runtime::Step(0.02f);
    EXPECT_TRUE(after.IsDone());
    EXPECT_TRUE(after.GetAsset<engine::TextAsset>());
}

} // namespace
