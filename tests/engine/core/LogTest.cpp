/*
 * Writes through the static log and checks what reaches its two kinds of receiver, the sink and
 * the listeners. Both are handed the message and the stack as separate strings, after registered
 * secrets have been cut out of each. A listener is known by the id it got when added, and that id
 * is what takes it off again.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Captured { std::string message; engine::LogType type; };

TEST(Log, ListenersSeeRedactedMessagesAndStacks) {
    std::vector<Captured> seen;
    std::string sinkText;
    engine::Log::SetSink([&](const std::string& m, const std::string& s, engine::LogType) { sinkText = m + s; });
    engine::Log::AddListener([&](const std::string& m, const std::string& s, engine::LogType t) {
        seen.push_back({m + "|" + s, t});
    });
    engine::Log::RegisterSecret("Bearer abc.def.ghi");
    engine::Log::RegisterSecret("abc");  // too short to be redacted safely

    engine::Log::Write(engine::LogType::Warning, "<color=#FF0000>header Bearer abc.def.ghi</color>",
                       "at Send(Bearer abc.def.ghi)");

    ASSERT_EQ(seen.size(), 1u);
    // The colour tags come through unchanged; only the registered text turns into ***, once in the
    // message and once in the stack.
    EXPECT_EQ(seen[0].message, "<color=#FF0000>header ***</color>|at Send(***)");
    EXPECT_EQ(seen[0].type, engine::LogType::Warning);
    EXPECT_EQ(sinkText.find("abc.def"), std::string::npos);
    EXPECT_EQ(engine::Log::Redact("abc"), "abc");
}

TEST(Log, RemovedListenerHearsNothing) {
    engine::Log::SetSink([](const std::string&, const std::string&, engine::LogType) {});
    int calls = 0;
    int id = engine::Log::AddListener([&](const std::string&, const std::string&, engine::LogType) { ++calls; });
    engine::Log::Info("one");
    engine::Log::RemoveListener(id);
    engine::Log::Info("two");
    // "one" was written before the removal and "two" after it, so the count stops at 1.
    EXPECT_EQ(calls, 1);
}

} // namespace
