/*
 * Checks how an object tree is made from a template: a builder function registered under a path,
 * found through Resources and run by Instantiate or Inspect. Probe components write their wake-up
 * calls to a shared list, so a test can compare their exact order or show that nothing woke. The
 * fixture empties that list before each test and resets the runtime on both sides of it. A
 * registration has to stay alive for as long as its path is looked up.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateRegistration.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Runtime;
using engine::Vector3;

// Shared by the whole file, because BuildPanel takes no arguments and so cannot be handed a list
// for its probes.
std::vector<std::string> calls;

// Records what it can see of the tree when it wakes up.
class Probe : public engine::Behaviour {
public:
    void Awake() override {
        auto* go = GetGameObject();
        auto* parent = go->Parent();
        // Parent and child count are read at the moment of waking, which shows how much of the
        // tree existed then. A root without a parent is written as "-".
        calls.push_back(go->Name() + ".Awake parent=" + (parent ? parent->Name() : "-") +
                        " children=" + std::to_string(go->GetTransform()->ChildCount()));
    }
    void OnEnable() override { calls.push_back(GetGameObject()->Name() + ".OnEnable"); }
};

GameObject* BuildPanel() {
    auto* root = GameObject::Create("Panel");
    // The probe is added before the button exists. If it woke right here it would log "parent=-
    // children=0", while the test expects "parent=Canvas children=1".
    root->AddComponent<Probe>();
    root->GetTransform()->SetLocalPosition({10, 20, 0});
    auto* button = GameObject::Create("PlayBtn", root);
    button->AddComponent<Probe>();
    // Carries no probe, so it shows up only as the one child that PlayBtn counts.
    GameObject::Create("Label", button);
    return root;
}

class InstantiateTest : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); Runtime::Reset(); }
    void TearDown() override { Runtime::Reset(); }
};

TEST_F(InstantiateTest, AwakeRunsOnceTheWholeTreeIsInPlace) {
    engine::TemplateRegistration reg("UI/Test/Panel", BuildPanel);
    auto* canvas = GameObject::Create("Canvas");
    canvas->GetTransform()->SetLocalPosition({100, 0, 0});
    auto source = engine::Resources::Load<engine::GameObjectTemplate>("UI/Test/Panel");
    ASSERT_TRUE(source);

    GameObject* panel = engine::Instantiate(*source, canvas->GetTransform());
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->Parent(), canvas);
    EXPECT_EQ(panel->GetTransform()->LocalPosition(), Vector3(10, 20, 0)) << "the builder's local placement stays";
    // The order is parent first, and each object finishes both of its calls before its child
    // begins.
    EXPECT_EQ(calls, (std::vector<std::string>{"Panel.Awake parent=Canvas children=1", "Panel.OnEnable",
                                               "PlayBtn.Awake parent=Panel children=1", "PlayBtn.OnEnable"}));

    // With true the builder's placement is taken as a world position. Without it, the canvas at x
    // = 100 would put the panel at world x 110.
    GameObject* second = engine::Instantiate(source, canvas->GetTransform(), true);
    ASSERT_TRUE(second);
    EXPECT_NE(second, panel) << "each copy is a fresh tree";
    EXPECT_EQ(second->GetTransform()->Position(), Vector3(10, 20, 0)) << "world placement kept on request";
    EXPECT_EQ(engine::Instantiate(*source)->Parent(), nullptr);
}

TEST_F(InstantiateTest, ABrokenTemplateGivesNullAndALogLine) {
    // The return type has to be written out: a lambda that only throws would be deduced to return
    // void, which does not fit a builder.
    engine::TemplateRegistration throws("Prefabs/Broken", []() -> GameObject* { throw std::runtime_error("no art"); });
    engine::TemplateRegistration empty("Prefabs/Empty", []() -> GameObject* { return nullptr; });
    // Starts listening before the first failure, as each of the three calls below must leave
    // exactly one line of its own.
    testsupport::LogCapture log;
    EXPECT_EQ(engine::Instantiate(engine::Resources::Load<engine::GameObjectTemplate>("Prefabs/Broken")), nullptr);
    EXPECT_EQ(engine::Instantiate(engine::Resources::Load<engine::GameObjectTemplate>("Prefabs/Empty")), nullptr);
    EXPECT_EQ(engine::Instantiate(std::shared_ptr<engine::GameObjectTemplate>()), nullptr);
    EXPECT_EQ(log.Count("the builder of Prefabs/Broken failed: no art"), 1);
    EXPECT_EQ(log.Count("the builder of Prefabs/Empty returned no object"), 1);
    EXPECT_EQ(log.Count("Instantiate: the template is null"), 1);
    EXPECT_FALSE(Runtime::InBatch()) << "a failed build still ends its batch";
}

TEST_F(InstantiateTest, InspectReadsACopyThatNeverWakesAndLeavesNothingBehind) {
    engine::TemplateRegistration reg("UI/Test/Panel", BuildPanel);
    auto source = engine::Resources::Load<engine::GameObjectTemplate>("UI/Test/Panel");
    std::string seen;
    // The name is copied into a string because the tree lives only during the callback; the root
    // count of 0 below shows that it is gone afterwards.
    source->Inspect([&](GameObject* root) { seen = root->GetTransform()->GetChild(0)->GetGameObject()->Name(); });
    EXPECT_EQ(seen, "PlayBtn");
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->RootCount(), 0);
    // Runs one step as well, in case a wake-up was merely put off rather than dropped.
    Runtime::Step(0.02f);
    EXPECT_TRUE(calls.empty());
}

TEST_F(InstantiateTest, ARegistrationOwnsItsPathForItsLifetime) {
    testsupport::LogCapture log;
    {
        engine::TemplateRegistration first("Prefabs/Dup", [] { return GameObject::Create("first"); });
        // The first registration keeps the path. The second is reported but not refused with an
        // exception, and its builder is never the one found.
        engine::TemplateRegistration second("Prefabs/Dup", [] { return GameObject::Create("second"); });
        EXPECT_EQ(log.Count("Prefabs/Dup is registered twice"), 1);
        EXPECT_EQ(engine::TemplateRegistration::Find("Prefabs/Dup")()->Name(), "first");
    }
    // Both registrations have ended with their scope, so the lookup gives an empty function.
    EXPECT_FALSE(engine::TemplateRegistration::Find("Prefabs/Dup"));
}

} // namespace
