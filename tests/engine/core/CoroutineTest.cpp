/*
 * Starts coroutines on behaviours, steps the runtime by hand and checks when and in what order
 * they resume. Each coroutine runs up to its first wait inside StartCoroutine; later parts run
 * during Runtime::Step. Most tests write to a shared trace, which the fixture clears, together
 * with the runtime, before each test.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Coroutine;
using engine::GameObject;
using engine::Runtime;

class Host : public engine::Behaviour {};

std::vector<std::string> trace;

// The name is taken by value because a coroutine copies its parameters into its own frame; a
// reference to the caller's temporary string would dangle after the first wait. Waits("a", 2)
// leaves "a:start", then one entry with the frame number for each of two frames.
Coroutine Waits(std::string name, int frames) {
    trace.push_back(name + ":start");
    for (int i = 0; i < frames; ++i) {
        co_await engine::NextFrame();
        trace.push_back(name + ":" + std::to_string(engine::Time::FrameCount()));
    }
}

class CoroutineTest : public ::testing::Test {
protected:
    void SetUp() override { trace.clear(); Runtime::Reset(); }
    void TearDown() override { Runtime::Reset(); }
};

// Host A is created first, but b1 is started first. The expected order b1, a, b2 in both frames
// shows that the start order counts, not the host.
TEST_F(CoroutineTest, DueInTheSameFrameTheyResumeInStartOrder) {
    auto* hostA = GameObject::Create("A")->AddComponent<Host>();
    auto* hostB = GameObject::Create("B")->AddComponent<Host>();
    hostB->StartCoroutine(Waits("b1", 2));
    hostA->StartCoroutine(Waits("a", 2));
    hostB->StartCoroutine(Waits("b2", 2));
    Runtime::Step(0.02f);
    Runtime::Step(0.02f);
    EXPECT_EQ(trace, (std::vector<std::string>{"b1:start", "a:start", "b2:start", "b1:1", "a:1", "b2:1", "b1:2",
                                               "a:2", "b2:2"}));
}

TEST_F(CoroutineTest, WaitsForScaledRealAndPredicateTime) {
    auto* host = GameObject::Create("H")->AddComponent<Host>();
    std::vector<std::string> done;
    bool flag = false;
    // The lambda captures nothing and takes references as parameters. Captures would live in the
    // temporary lambda, which is gone after this statement while the coroutine is still waiting.
    host->StartCoroutine([](std::vector<std::string>& out) -> Coroutine {
        co_await engine::Seconds(0.1f);
        out.push_back("scaled");
    }(done));
    host->StartCoroutine([](std::vector<std::string>& out) -> Coroutine {
        co_await engine::RealSeconds(0.1f);
        out.push_back("real");
    }(done));
    host->StartCoroutine([](std::vector<std::string>& out, bool& f) -> Coroutine {
        co_await engine::Until([&f] { return f; });
        out.push_back("until");
    }(done, flag));

    // Six steps of 0.02 make 0.12 s of real time, enough for the real wait of 0.1 s, while game
    // time stands still. After the scale returns to 1, the predicate is already true and resumes
    // before the scaled wait has gathered its 0.1 s.
    engine::Time::SetTimeScale(0);
    for (int i = 0; i < 6; ++i) Runtime::Step(0.02f);
    EXPECT_EQ(done, (std::vector<std::string>{"real"}));
    engine::Time::SetTimeScale(1);
    flag = true;
    for (int i = 0; i < 6; ++i) Runtime::Step(0.02f);
    EXPECT_EQ(done, (std::vector<std::string>{"real", "until", "scaled"}));
}

TEST_F(CoroutineTest, EndsWithItsHostAndWhenTheObjectGoesInactive) {
    auto* go = GameObject::Create("H");
    auto* host = go->AddComponent<Host>();
    host->StartCoroutine(Waits("x", 10));
    Runtime::Step(0.02f);
    go->SetActive(false);
    // Turning the object back on does not revive x: it leaves no entry after "x:1".
    go->SetActive(true);
    Runtime::Step(0.02f);
    // Runs to its first wait at once, hence "y:start", and ends there when its host is destroyed
    // before the next step.
    host->StartCoroutine(Waits("y", 10));
    engine::Object::DestroyImmediate(host);
    Runtime::Step(0.02f);
    EXPECT_EQ(trace, (std::vector<std::string>{"x:start", "x:1", "y:start"}));
}

TEST_F(CoroutineTest, NestedCoroutineRunsOnTheSameHostAndTheCallerWaits) {
    auto* host = GameObject::Create("H")->AddComponent<Host>();
    host->StartCoroutine([]() -> Coroutine {
        trace.push_back("outer:start");
        co_await Waits("inner", 2);
        trace.push_back("outer:end");
    }());
    for (int i = 0; i < 4; ++i) Runtime::Step(0.02f);
    // The entries are two from outer and three from inner. Four steps are more than the two waits
    // need, so the test does not fix the frame in which outer goes on.
    ASSERT_EQ(trace.size(), 5u);
    EXPECT_EQ(trace[1], "inner:start");
    EXPECT_EQ(trace.back(), "outer:end");
}

TEST_F(CoroutineTest, FixedStepWaitResumesAfterTheFixedStep) {
    auto* host = GameObject::Create("H")->AddComponent<Host>();
    int fixedSteps = 0;
    Runtime::AddHook(engine::FramePhase::FixedStep, [&] { ++fixedSteps; });
    // Starts at -1 so that a coroutine that never resumed differs from one that resumed before any
    // fixed step.
    int seenAt = -1;
    host->StartCoroutine([](int& steps, int& seen) -> Coroutine {
        co_await engine::WaitForFixedUpdate();
        seen = steps;
    }(fixedSteps, seenAt));
    // The remaining 0.01 s is too short for a third. The coroutine resumes between the two, after
    // the hook has counted the first, so it sees 1.
    Runtime::Step(0.05f);  // two fixed steps of 0.02
    EXPECT_EQ(fixedSteps, 2);
    EXPECT_EQ(seenAt, 1);
}

} // namespace
