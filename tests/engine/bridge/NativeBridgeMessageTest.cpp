/*
 * Sends named messages to game objects through the bridge and checks when, in what order and
 * whether they arrive. SendMessage may be called from any thread and puts the message in a queue;
 * a frame run by the harness then delivers it to the object's registered handler. The tests
 * therefore follow one pattern: send, join the sending thread if there is one, run a frame, and
 * compare what the receiver recorded.
 */
#include "engine/bridge/NativeBridge.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::GameObject;
using engine::NativeBridge;

// Stands for the system's callback object: it answers "CallBack" messages as the device sends them.
class Receiver : public engine::Behaviour {
public:
    std::vector<std::string> received;
    // Optional extra step for a test. It runs after the message is recorded, so a message still
    // counts as received when this throws or sends another one.
    std::function<void(const std::string&)> onCallBack;

    // Awake runs as soon as the component is added to an active object, so a new receiver can take
    // messages without a frame having passed.
    void Awake() override {
        RegisterMessage("CallBack", [this](const std::string& message) {
            received.push_back(message);
            if (onCallBack) onCallBack(message);
        });
    }
};

Receiver* MakeReceiver(const std::string& name) { return GameObject::Create(name)->AddComponent<Receiver>(); }

class NativeBridgeMessages : public ::testing::Test {
protected:
    // Runs after the harness member is constructed, so the bridge is installed and the receiver
    // created in a running game.
    void SetUp() override {
        NativeBridge::Install();
        receiver = MakeReceiver("SDKCallBack");
    }

    engine::testing::Harness game;
    Receiver* receiver = nullptr;
};

// Numbered texts make a loss, a repeat and a swap all visible in one comparison: Numbered(3) gives
// "0", "1", "2".
std::vector<std::string> Numbered(int count) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.push_back(std::to_string(i));
    return out;
}

TEST_F(NativeBridgeMessages, MessagesFromAnotherThreadArriveInOrderAtTheNextFrame) {
    const auto expected = Numbered(50);
    // Joined before anything is checked, so all 50 messages are in the queue and a single frame
    // must deliver the lot.
    std::thread([&] {
        for (const auto& m : expected) NativeBridge::SendMessage("SDKCallBack", "CallBack", m);
    }).join();
    EXPECT_TRUE(receiver->received.empty()) << "nothing is delivered outside a frame";
    EXPECT_EQ(NativeBridge::PendingMessages(), 50u);

    game.Frames(1);
    EXPECT_EQ(receiver->received, expected);
    EXPECT_EQ(NativeBridge::PendingMessages(), 0u);
}

TEST_F(NativeBridgeMessages, MessagesSentWhileFramesRunAreNeitherLostNorReordered) {
    const auto expected = Numbered(2000);
    std::atomic<bool> done = false;
    std::thread sender([&] {
        for (const auto& m : expected) NativeBridge::SendMessage("SDKCallBack", "CallBack", m);
        // Set after the last send. The loop below can still end with messages queued behind its
        // last delivery, which is why one more frame follows the join.
        done = true;
    });
    while (!done) game.Frames(1);
    sender.join();
    game.Frames(1);
    EXPECT_EQ(receiver->received, expected);
}

TEST_F(NativeBridgeMessages, UndeliverableMessagesAreLoggedOnceAndDropped) {
    std::vector<std::string> lines;
    engine::Log::SetSink([&](const std::string& message, const std::string&, engine::LogType type) {
        // Keeps warnings and errors and leaves out plain log lines, which other parts may write.
        if (type != engine::LogType::Log) lines.push_back(message);
    });
    // The object is active when the receiver is added, so its handler is registered; it is the
    // inactive object that makes the message undeliverable.
    MakeReceiver("Hidden")->GetGameObject()->SetActive(false);
    MakeReceiver("Thrower")->onCallBack = [](const std::string&) { throw std::runtime_error("bad answer"); };

    // Four messages that fail in different ways, then a good one that must still arrive. The body
    // "token-123" appears in none of the expected log lines: they name the object and the message
    // but not its content.
    NativeBridge::SendMessage("Nobody", "CallBack", "token-123");
    NativeBridge::SendMessage("SDKCallBack", "Missing", "token-123");
    NativeBridge::SendMessage("Hidden", "CallBack", "token-123");
    NativeBridge::SendMessage("Thrower", "CallBack", "token-123");
    NativeBridge::SendMessage("SDKCallBack", "CallBack", "after");
    game.Frames(1);
    // The second frame shows that failed messages are not tried again; a retry would log further
    // lines.
    game.Frames(1);

    EXPECT_EQ(receiver->received, std::vector<std::string>{"after"});
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "NativeBridge: no active object 'Nobody' for message 'CallBack'; dropped",
                         "NativeBridge: 'SDKCallBack' has no handler for 'Missing'; dropped",
                         "NativeBridge: no active object 'Hidden' for message 'CallBack'; dropped",
                         "NativeBridge: handler 'CallBack' on 'Thrower' threw: bad answer",
                     }));
    EXPECT_EQ(NativeBridge::PendingMessages(), 0u);
}

TEST_F(NativeBridgeMessages, MessageSentDuringDeliveryWaitsForTheNextFrame) {
    // The handler sends to its own object. If delivery also took messages added meanwhile,
    // "second" would arrive in the first frame, and a handler that always answers itself would
    // never let the frame end.
    receiver->onCallBack = [](const std::string& message) {
        if (message == "first") NativeBridge::SendMessage("SDKCallBack", "CallBack", "second");
    };
    NativeBridge::SendMessage("SDKCallBack", "CallBack", "first");
    game.Frames(1);
    EXPECT_EQ(receiver->received, std::vector<std::string>{"first"});
    EXPECT_EQ(NativeBridge::PendingMessages(), 1u);
    game.Frames(1);
    EXPECT_EQ(receiver->received, (std::vector<std::string>{"first", "second"}));
}

// The common round trip: a call on the main thread, the answer later from a device thread.
TEST_F(NativeBridgeMessages, AnswersStillArriveAfterARuntimeReset) {
    std::thread device;
    NativeBridge::RegisterClass("test.Device", engine::NativeClass().AddVoidMethod("login", [&](const auto&) {
        device = std::thread([] { NativeBridge::SendMessage("SDKCallBack", "CallBack", "logged in"); });
    }));
    auto loginAndWait = [&] {
        NativeBridge::CallStatic("test.Device", "login");
        // The join ensures the answer is queued before the frame runs. It also leaves the thread
        // object free for the next login, as assigning to a std::thread that is still joinable
        // ends the program.
        device.join();
        game.Frames(1);
    };

    loginAndWait();
    EXPECT_EQ(receiver->received, std::vector<std::string>{"logged in"});

    engine::Runtime::Reset();  // drops every frame hook, ours included
    // The new receiver starts with an empty list, so one entry at the end is the second answer
    // alone. Install is not called again here, yet that answer must be delivered.
    receiver = MakeReceiver("SDKCallBack");
    loginAndWait();
    EXPECT_EQ(receiver->received, std::vector<std::string>{"logged in"});
}

} // namespace
