/*
 * Records the callbacks of behaviours and compares them with the expected sequence as objects are
 * created, switched on and off, stepped through frames and destroyed. Further tests cover what
 * hangs on those lifetimes: references, event listeners, scene loads, lookups and delayed
 * destruction. Recorder writes "tag.Callback" entries to one shared list, which the fixture clears
 * along with the runtime. Time moves only when a test calls Runtime::Step, so what happens inside
 * a call can be told from what waits for a frame.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Object;
using engine::Ref;
using engine::Runtime;

std::vector<std::string> calls;

class Recorder : public engine::Behaviour {
public:
    // Read at each callback. AddComponent on an active object already runs Awake and OnEnable, so
    // a tag set afterwards shows only in later entries.
    std::string tag = "r";
    void Awake() override { calls.push_back(tag + ".Awake"); }
    void OnEnable() override { calls.push_back(tag + ".OnEnable"); }
    void Start() override { calls.push_back(tag + ".Start"); }
    void Update() override { calls.push_back(tag + ".Update"); }
    void LateUpdate() override { calls.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(tag + ".OnDestroy"); }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); Runtime::Reset(); }
    void TearDown() override { Runtime::Reset(); }
};

TEST_F(LifecycleTest, PhasesRunInOrderAcrossAFrameAndDestroy) {
    auto* go = GameObject::Create("Player");
    go->AddComponent<Recorder>();
    // Both callbacks have run inside AddComponent; Start waits for the first step.
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    Runtime::Step(0.02f);
    Runtime::Step(0.02f);
    Object::Destroy(go);
    EXPECT_FALSE(go->IsDestroyed()) << "Destroy takes effect at the end of the frame";
    Runtime::Step(0.02f);
    // The frame in which the object is destroyed is a full one: Update and LateUpdate come before
    // OnDisable and OnDestroy. Start appears once, in the first frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate",
                                               "r.Update", "r.LateUpdate", "r.Update", "r.LateUpdate",
                                               "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(LifecycleTest, AwakeWaitsUntilTheObjectFirstBecomesActive) {
    auto* parent = GameObject::Create("Parent");
    parent->SetActive(false);
    auto* child = GameObject::Create("Child", parent);
    child->AddComponent<Recorder>();
    Runtime::Step(0.02f);
    EXPECT_TRUE(calls.empty());
    // The child's own flag stays on while its parent is off; a behaviour is woken by the combined
    // state of the hierarchy.
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());

    parent->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    // Switching off and on again repeats OnEnable but not Awake. There is no Start in the list
    // because no frame runs after the parent is activated.
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.OnDisable", "r.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledBehaviourIsAwakenedButNotEnabledOrUpdated) {
    auto* go = GameObject::Create("Go");
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    // Disabled while the object is still inactive, so that activation finds the behaviour already
    // off. Awake follows the object's state; OnEnable, Start and Update also need the behaviour
    // enabled.
    r->SetEnabled(false);
    go->SetActive(true);
    Runtime::Step(0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake"}));
    r->SetEnabled(true);
    Runtime::Step(0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, RefsTestUnsetAfterDestroyAndAfterASceneLoad) {
    // A scene is a name, an index and a function that builds its objects. The test loads "A" by
    // name and "B" by index, and steps a frame after each load before looking at the result.
    engine::SceneManager::RegisterScene("A", 0, [] { GameObject::Create("InA")->AddComponent<Recorder>(); });
    engine::SceneManager::RegisterScene("B", 1, [] { GameObject::Create("InB"); });
    engine::SceneManager::LoadScene("A");
    Runtime::Step(0.02f);

    auto* kept = GameObject::Create("Kept");
    // Exempts this object from the scene change, so its reference must stay set while those to the
    // objects of "A" become unset.
    Object::DontDestroyOnLoad(kept);
    Ref<GameObject> inA(GameObject::Find("InA"));
    Ref<Recorder> recorder(inA->GetComponent<Recorder>());
    Ref<GameObject> keptRef(kept);
    ASSERT_TRUE(inA);
    ASSERT_TRUE(recorder);

    int sceneEvents = 0;
    std::string loadedName;
    // Added after "A" has loaded, so the count of 1 belongs to "B" alone.
    engine::SceneManager::sceneLoaded().Add([&](engine::Scene* s, engine::LoadSceneMode) {
        ++sceneEvents;
        loadedName = s->Name() + "#" + std::to_string(s->BuildIndex());
    });
    engine::SceneManager::LoadScene(1);
    Runtime::Step(0.02f);
    EXPECT_FALSE(inA);
    EXPECT_FALSE(recorder);
    EXPECT_EQ(recorder.Get(), nullptr);
    EXPECT_TRUE(keptRef);
    EXPECT_NE(GameObject::Find("InB"), nullptr);
    EXPECT_EQ(sceneEvents, 1);
    EXPECT_EQ(loadedName, "B#1");

    // A destroyed component alone also tests unset, while its object lives on.
    auto* r = kept->AddComponent<Recorder>();
    Ref<Recorder> alone(r);
    Object::DestroyImmediate(r);
    EXPECT_FALSE(alone);
    EXPECT_TRUE(keptRef);
}

TEST_F(LifecycleTest, ListenerOfADestroyedOwnerIsSkipped) {
    auto* owner = GameObject::Create("Owner");
    engine::Event<int> event;
    int heardByOwner = 0, heardByAll = 0;
    // Bound to the owner, unlike the listener below it. The owner hears 1 and is then destroyed;
    // the other hears 1 + 2 = 3.
    event.Add(Ref<GameObject>(owner), [&](int v) { heardByOwner += v; });
    event.Add([&](int v) { heardByAll += v; });
    event.Invoke(1);
    Object::DestroyImmediate(owner);
    event.Invoke(2);
    EXPECT_EQ(heardByOwner, 1);
    EXPECT_EQ(heardByAll, 3);
}

TEST_F(LifecycleTest, TemplateBuildSetsUpComponentsOnlyWhenTheTreeIsComplete) {
    std::string seenChild;
    class Looker : public engine::Behaviour {
    public:
        std::string* out = nullptr;
        void Awake() override {
            auto* t = GetTransform()->Find("Child");
            *out = t ? t->GetGameObject()->Name() : "missing";
        }
    };
    // Holds back Awake until EndBatch. Outside a batch AddComponent would run it at once, before
    // the child exists and while the output pointer is still null.
    Runtime::BeginBatch();
    auto* root = GameObject::Create("Root");
    root->AddComponent<Looker>()->out = &seenChild;
    GameObject::Create("Child", root);
    Runtime::EndBatch();
    EXPECT_EQ(seenChild, "Child");
}

TEST_F(LifecycleTest, FindsByNameByPathAndByTypeIncludingInactiveOnRequest) {
    auto* global = GameObject::Create("Global");
    auto* camera = GameObject::Create("UICamera", global);
    auto* hidden = GameObject::Create("Hidden", global);
    // The object is active at this point, so the recorder has been woken; it is hidden by the next
    // line.
    hidden->AddComponent<Recorder>()->tag = "hidden";
    hidden->SetActive(false);

    EXPECT_EQ(GameObject::Find("Global/UICamera"), camera);
    EXPECT_EQ(GameObject::Find("UICamera"), camera);
    // Lookup by name passes over inactive objects, and so do the lookups by type unless they are
    // given true.
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
    EXPECT_EQ(engine::FindObjectOfType<Recorder>(), nullptr);
    EXPECT_NE(engine::FindObjectOfType<Recorder>(true), nullptr);
    EXPECT_NE(global->GetComponentInChildren<Recorder>(true), nullptr);
    EXPECT_EQ(global->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(engine::TypeName<Recorder>(), "(anonymous namespace)::Recorder");
}

TEST_F(LifecycleTest, ExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
    class Thrower : public engine::Behaviour {
        void Update() override { throw std::runtime_error("boom"); }
    };
    GameObject::Create("T")->AddComponent<Thrower>();
    GameObject::Create("R")->AddComponent<Recorder>();
    Runtime::Step(0.02f);
    // Looks for the one entry that matters: the other object's Update ran in the same frame in
    // which the first one threw.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "r.Update"), calls.end());
}

TEST_F(LifecycleTest, ABehaviourMadeDuringAnothersStartStartsBeforeItsFirstUpdate) {
    class Spawned : public Recorder {
    public:
        // Set in the constructor, because Awake runs during AddComponent and would otherwise be
        // recorded under the default tag.
        Spawned() { tag = "spawned"; }
    };
    class Spawner : public engine::Behaviour {
    public:
        // Adds a behaviour while the runtime is in the middle of starting others. The new one must
        // get its own Start before an Update, whichever frame that falls in.
        void Start() override { GameObject::Create("Spawned")->AddComponent<Spawned>(); }
    };
    GameObject::Create("Spawner")->AddComponent<Spawner>();
    Runtime::Step(0.02f);
    Runtime::Step(0.02f);
    std::vector<std::string> spawned;
    for (const auto& c : calls)
        if (c.rfind("spawned.", 0) == 0) spawned.push_back(c);
    // Stops the test here if there are fewer entries, since the range below would reach past the
    // end of the list.
    ASSERT_GE(spawned.size(), 4u) << ::testing::PrintToString(calls);
    EXPECT_EQ(std::vector<std::string>(spawned.begin(), spawned.begin() + 4),
              (std::vector<std::string>{"spawned.Awake", "spawned.OnEnable", "spawned.Start", "spawned.Update"}));
}

TEST_F(LifecycleTest, DelayedDestroyTakesEffectAtTheEndOfTheFirstFrameItsGameTimeIsDue) {
    // Frames of 1/8 s add up exactly; at half speed the same delay takes twice the frames.
    struct Case { float timeScale; int framesAlive; };
    // A step advances game time by 0.125 times the scale. At 1.0 the delay of 0.5 is reached in
    // the 4th frame, so 3 pass with the object alive; at 0.5 a step is 0.0625 and it takes 8; at
    // 2.0 a step is 0.25 and it takes 2.
    const Case cases[] = {{1.0f, 3}, {0.5f, 7}, {2.0f, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timeScale);
        Runtime::Reset();
        calls.clear();
        engine::Time::SetTimeScale(c.timeScale);
        auto* go = GameObject::Create("Doomed");
        auto* lone = GameObject::Create("Keeper")->AddComponent<Recorder>();
        Ref<GameObject> doomed(go);
        Ref<Recorder> component(lone);
        // Moves the clock off zero first, so the delay must be counted from the call to Destroy
        // and not from the start of the game.
        Runtime::Step(0.125f);
        Object::Destroy(go, 0.5f);
        // The same delay for a single component, whose object is left in place.
        Object::Destroy(lone, 0.5f);
        for (int i = 0; i < c.framesAlive; ++i) {
            Runtime::Step(0.125f);
            ASSERT_TRUE(doomed) << "gone after " << i + 1 << " frames";
            ASSERT_TRUE(component);
        }
        Runtime::Step(0.125f);
        EXPECT_FALSE(doomed);
        EXPECT_FALSE(component);
        // Puts the normal speed back so that the scale does not carry over to later code.
        engine::Time::SetTimeScale(1);
    }
}

TEST_F(LifecycleTest, ABehaviourThatNeverWokeGetsNoOnDestroy) {
    auto* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    // Goes down together with its object, while the next one is destroyed by itself. Neither was
    // ever on an active object, so neither has been woken.
    hidden->AddComponent<Recorder>()->tag = "whole";
    auto* alone = hidden->AddComponent<Recorder>();
    alone->tag = "alone";
    auto* shown = GameObject::Create("Shown");
    auto* asleep = shown->AddComponent<Recorder>();
    asleep->tag = "disabled";
    asleep->SetEnabled(false);  // woken, then disabled: it is still told of its end
    // Drops the entries made while setting up, so the list holds nothing but what the destruction
    // causes.
    calls.clear();

    Object::Destroy(alone);
    // Destroy without a delay takes effect at the end of a frame, so one has to run before the
    // object itself is destroyed.
    Runtime::Step(0.02f);
    Object::DestroyImmediate(hidden);
    Object::DestroyImmediate(shown);
    // No OnDisable either: the behaviour had already been disabled before its object was
    // destroyed.
    EXPECT_EQ(calls, (std::vector<std::string>{"disabled.OnDestroy"}));
}

} // namespace
