/*
 * Checks a component that stores scene objects and assets under text keys, so that a view can find
 * its parts. Entries live in the data list, and look-ups go through an index that Add keeps up to
 * date and OnAfterDeserialize rebuilds. The tests follow one template through instantiation,
 * destruction of a part and copying of a live view, then cover the rebuild and the comparer used
 * to sort entries.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateRegistration.h"
#include "engine/testing/Harness.h"
#include "framework/ReferenceCollector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using fw::ReferenceCollector;

// A view template as authors write them: children found by key, one key given twice by mistake.
GameObject* BuildStartView() {
    auto* root = GameObject::Create("UIStart");
    auto* refs = root->AddComponent<ReferenceCollector>();
    refs->Add("PlayBtn", GameObject::Create("PlayBtn", root));
    refs->Add("PlayBtn", GameObject::Create("OldPlayBtn", root));
    // Stores the transform and not its object; Get matches the stored type, so this key has to be
    // asked for as a Transform.
    refs->Add("CoinTxt", GameObject::Create("CoinTxt", root)->GetTransform());
    refs->Add("Icon", engine::Sprite::MakePlaceholder("coin_icon"));  // held only by the collector
    return root;
}

TEST(ReferenceCollector, FindsObjectsByKeyFirstEntryWinning) {
    engine::testing::Harness game;
    engine::TemplateRegistration reg("UI/Test/UIStart", BuildStartView);
    GameObject* view = engine::Instantiate(engine::Resources::Load<engine::GameObjectTemplate>("UI/Test/UIStart"));
    ASSERT_TRUE(view);
    auto* refs = view->GetComponent<ReferenceCollector>();

    struct Case { const char* key; const char* name; };
    // The duplicate is named OldPlayBtn, so the name found under "PlayBtn" tells which of the two
    // entries won.
    const Case cases[] = {{"PlayBtn", "PlayBtn"}, {"Icon", "coin_icon"}, {"Nope", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        engine::Object* found = refs->GetObject(c.key);
        EXPECT_EQ(found ? found->Name() : std::string("(none)"), c.name ? c.name : "(none)");
    }
    EXPECT_TRUE(refs->Get<GameObject>("PlayBtn"));
    EXPECT_EQ(refs->Get<engine::Transform>("PlayBtn"), nullptr) << "stored as an object, not as its transform";
    auto* coin = refs->Get<engine::Transform>("CoinTxt");
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->GetGameObject()->Name(), "CoinTxt");
    EXPECT_TRUE(refs->Get<engine::Sprite>("Icon"));
    EXPECT_EQ(refs->Get<GameObject>("Icon"), nullptr);

    // Destroy takes effect later in the frame, so a frame has to pass before the look-up can come
    // back empty.
    engine::Object::Destroy(refs->Get<GameObject>("PlayBtn"));
    game.Frames(1);
    EXPECT_EQ(refs->GetObject("PlayBtn"), nullptr) << "a destroyed object is gone, not replaced by the duplicate";
}

TEST(ReferenceCollector, ALiveCopyFindsItsOwnObjectsAndKeepsOutsideOnes) {
    engine::testing::Harness game;
    engine::TemplateRegistration reg("UI/Test/UIStart", BuildStartView);
    GameObject* view = engine::Instantiate(engine::Resources::Load<engine::GameObjectTemplate>("UI/Test/UIStart"));
    ASSERT_TRUE(view);
    // Created without a parent, so it is not part of the view and will not be copied with it.
    GameObject* outside = GameObject::Create("Hud");
    view->GetComponent<ReferenceCollector>()->Add("Hud", outside);

    // The source is now a live object and not a template. References to parts inside it have to
    // move to the copy's own parts, while those pointing outside have to stay.
    GameObject* copy = engine::Instantiate(view);
    ASSERT_TRUE(copy);
    auto* refs = copy->GetComponent<ReferenceCollector>();
    // Compared with the child found by walking the copy; a reference still pointing into the first
    // view would fail here.
    EXPECT_EQ(refs->Get<GameObject>("PlayBtn"), copy->GetTransform()->Find("PlayBtn")->GetGameObject());
    EXPECT_EQ(refs->Get<engine::Transform>("CoinTxt"), copy->GetTransform()->Find("CoinTxt"));
    EXPECT_EQ(refs->Get<GameObject>("Hud"), outside);
    EXPECT_EQ(refs->Get<engine::Sprite>("Icon"), view->GetComponent<ReferenceCollector>()->Get<engine::Sprite>("Icon"))
        << "assets are shared";
}

TEST(ReferenceCollector, RebuildFollowsTheDataListInOrder) {
    engine::testing::Harness game;
    auto* root = GameObject::Create("View");
    auto* refs = root->AddComponent<ReferenceCollector>();
    auto* a = GameObject::Create("A", root);
    auto* b = GameObject::Create("B", root);
    refs->data.push_back({"Btn", a, nullptr});
    // Inserted in front of A, so the list reads B, A. As the first entry for a key wins, the
    // rebuild has to answer B, though A was put in earlier.
    refs->data.insert(refs->data.begin(), {"Btn", b, nullptr});
    EXPECT_EQ(refs->GetObject("Btn"), nullptr) << "data edited directly is picked up by the rebuild";
    refs->OnAfterDeserialize();
    EXPECT_EQ(refs->GetObject("Btn"), b);
}

TEST(ReferenceCollector, TheComparerOrdersKeysOrdinally) {
    std::vector<fw::ReferenceCollectorData> entries = {{"b", {}, {}}, {"B", {}, {}}, {"a", {}, {}}, {"Ab", {}, {}}, {"A", {}, {}}};
    // Ordinal order goes by character code: "B" (66) comes before "a" (97), and "A" comes before
    // "Ab" because it is its beginning. An order that ignored case would mix the two groups.
    std::sort(entries.begin(), entries.end(), fw::ReferenceCollectorDataComparer());
    std::vector<std::string> keys;
    for (const auto& e : entries) keys.push_back(e.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"A", "Ab", "B", "a", "b"}));
    EXPECT_EQ(fw::ReferenceCollectorDataComparer().Compare({"x", {}, {}}, {"x", {}, {}}), 0);
}

} // namespace
