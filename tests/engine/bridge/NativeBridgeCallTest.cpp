/*
 * Registers fake native classes with the bridge and calls them back by name, checking both the
 * values that come through and the exact error texts. A call names a class and a member, the
 * bridge runs the registered handler, and the result is converted to the C++ type the caller asked
 * for. The first test feeds a table of values through one handler by way of a shared variable; the
 * later ones register "test.Device" with handlers of their own before calling it. The last two
 * tests cover the thread rule: the bridge serves one main thread and refuses calls made elsewhere.
 */
#include "engine/bridge/NativeBridge.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

using engine::BridgeArg;
using engine::BridgeValue;
using engine::NativeBridge;
using engine::NativeBridgeException;
using engine::NativeClass;
using engine::NativeObject;

// What the "get" method of "test.Values" hands back in the current case.
BridgeValue returned;

// The handler reads the shared variable when it is called, not when it is registered, so one
// registration serves the whole table of cases.
void RegisterValues() {
    NativeBridge::RegisterClass("test.Values", NativeClass().AddMethod("get", [](const auto&) { return returned; }));
}

// The typed call's result as text, or "error: " and the exception's text.
template <class T>
std::string Read() {
    // Bridge exceptions become text, so a refused conversion can be compared like a normal result.
    // Another kind of exception escapes and fails the test.
    try {
        // A void call has no value to stream, so that branch must be dropped at compile time; a
        // plain if would not compile for void.
        if constexpr (std::is_void_v<T>) {
            NativeBridge::CallStatic<T>("test.Values", "get");
            return "void";
        } else {
            std::ostringstream out;
            // Seventeen significant digits tell any two doubles apart. With the default of six,
            // 0.1f widened to double would print as 0.1 and hide the float's rounding; here it
            // prints 0.10000000149011612.
            out.precision(17);
            out << std::boolalpha << NativeBridge::CallStatic<T>("test.Values", "get");
            return out.str();
        }
    } catch (const NativeBridgeException& e) {
        return std::string("error: ") + e.what();
    }
}

TEST(NativeBridgeCalls, TypedResultsConvertOnlyWithoutLoss) {
    // The requested type is a template argument and cannot be stored in a table, so each case
    // holds a pointer to the matching instantiation of Read.
    struct Case { BridgeValue value; std::string (*read)(); std::string expected; };
    const std::string wrong = "error: NativeBridge: 'test.Values.get' returned ";
    // The accepted conversions keep every value exact: int to int64, int to double, float to
    // double. An int asked for as float is refused, since a float has 24 significant bits and
    // could not hold 16777217, for example. The refusals name the type the method gave first and
    // the type the caller wanted second.
    const Case cases[] = {
        {7, Read<int>, "7"},
        {7, Read<std::int64_t>, "7"},
        {-7, Read<double>, "-7"},
        {std::int64_t{5'000'000'000}, Read<std::int64_t>, "5000000000"},
        {1.5f, Read<double>, "1.5"},
        {0.1f, Read<double>, "0.10000000149011612"},
        {0.25, Read<double>, "0.25"},
        {true, Read<bool>, "true"},
        {std::string("ok"), Read<std::string>, "ok"},
        {BridgeValue{}, Read<void>, "void"},
        {42, Read<void>, "void"},  // a result nobody asked for is ignored
        // Narrowing is refused even when the value would fit: the method's type is what counts.
        {std::int64_t{5}, Read<int>, wrong + "int64, expected int"},
        {std::int64_t{5}, Read<double>, wrong + "int64, expected double"},
        {7, Read<float>, wrong + "int, expected float"},
        {2.5, Read<float>, wrong + "double, expected float"},
        {1, Read<bool>, wrong + "int, expected bool"},
        {std::string("12"), Read<int>, wrong + "text, expected int"},
        {BridgeValue{}, Read<std::string>, wrong + "none, expected text"},
        {NativeObject("MainActivity"), Read<std::string>, wrong + "object, expected text"},
    };
    RegisterValues();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // Must come before the read below, because the handler picks the value up from here during
        // the call.
        returned = c.value;
        EXPECT_EQ(c.read(), c.expected);
    }
}

TEST(NativeBridgeCalls, ArgumentsReachTheMethodAndTheActivityGoesBackAsAnObject) {
    // Filled by the handler through a reference, so "open" as registered here may be called only
    // while this test is running.
    std::vector<BridgeArg> seen;
    NativeBridge::RegisterClass("test.Player",
                                NativeClass().AddField("currentActivity", [] { return NativeObject("MainActivity"); }));
    NativeBridge::RegisterClass("test.Device", NativeClass().AddMethod("open", [&](const std::vector<BridgeArg>& args) {
        seen = args;
        return engine::BridgeArgAt<NativeObject>(args, 0).Name() + ":" + engine::BridgeArgAt<std::string>(args, 1);
    }));

    // The object read from a static field is passed straight back as an argument below, the way a
    // caller hands an activity to a native method.
    auto activity = NativeBridge::GetStatic<NativeObject>("test.Player", "currentActivity");
    // One argument of every kind the test covers, in a fixed order: the handler reads index 0 as
    // an object and index 1 as text, and index 4 is checked for its type further down. The literal
    // "page" has to arrive as text, not as a bool.
    const std::vector<BridgeArg> args = {activity, "page", std::vector<std::string>{"a", "b"}, 3, std::int64_t{4},
                                         1.5f, 2.5, false};
    EXPECT_EQ(NativeBridge::CallStatic<std::string>("test.Device", "open", args), "MainActivity:page");
    // Compares the whole list, so an argument that was lost, reordered or changed in value shows
    // up here.
    EXPECT_EQ(seen, args);
    // Index 4 holds a 4 that would fit an int; it must keep its wider type all the same.
    EXPECT_EQ(engine::BridgeTypeNameOf(seen[4]), std::string("int64"));
    // The Try form hands the error text back as a value where the plain form throws.
    EXPECT_EQ(NativeBridge::TryGetStatic<std::string>("test.Player", "currentActivity").error(),
              "NativeBridge: field 'test.Player.currentActivity' holds object, expected text");
}

TEST(NativeBridgeCalls, FailuresAreBridgeExceptionsThatNameWhatWasMissing) {
    // The handlers fail in three ways: with a standard exception, whose text is passed on, with a
    // thrown int, which has no text, and in "greet" through BridgeArgAt when the argument is
    // absent or of the wrong type.
    NativeBridge::RegisterClass("test.Device",
                                NativeClass()
                                    .AddMethod("fail", [](const auto&) -> BridgeValue { throw std::runtime_error("disk full"); })
                                    .AddMethod("odd", [](const auto&) -> BridgeValue { throw 42; })
                                    .AddMethod("greet", [](const std::vector<BridgeArg>& args) {
                                        return "hi " + engine::BridgeArgAt<std::string>(args, 0);
                                    })
                                    .AddField("broken", []() -> BridgeValue { throw std::logic_error("not ready"); }));
    // Registered and then removed, so that the cases below can show it gives the same error as a
    // class that was never there.
    NativeBridge::RegisterClass("test.Gone", NativeClass());
    NativeBridge::UnregisterClass("test.Gone");
    EXPECT_TRUE(NativeBridge::HasClass("test.Device"));
    EXPECT_FALSE(NativeBridge::HasClass("test.Gone"));

    struct Case { std::function<void()> call; std::string error; };
    // Three groups: the lookup finds no class, method or field; the handler itself throws; or an
    // argument does not fit. The last group also reads "threw:", because BridgeArgAt runs inside
    // the handler and its exception is wrapped like any other.
    const Case cases[] = {
        {[] { NativeBridge::CallStatic("x.y.Z", "login"); }, "NativeBridge: no class 'x.y.Z'"},
        {[] { NativeBridge::CallStatic("test.Gone", "login"); }, "NativeBridge: no class 'test.Gone'"},
        {[] { NativeBridge::CallStatic<int>("test.Device", "login"); },
         "NativeBridge: class 'test.Device' has no static method 'login'"},
        {[] { NativeBridge::GetStatic<NativeObject>("test.Device", "currentActivity"); },
         "NativeBridge: class 'test.Device' has no static field 'currentActivity'"},
        {[] { NativeBridge::CallStatic("test.Device", "fail"); }, "NativeBridge: 'test.Device.fail' threw: disk full"},
        {[] { NativeBridge::CallStatic("test.Device", "odd"); },
         "NativeBridge: 'test.Device.odd' threw an unknown exception"},
        {[] { NativeBridge::GetStatic<int>("test.Device", "broken"); },
         "NativeBridge: field 'test.Device.broken' threw: not ready"},
        {[] { NativeBridge::CallStatic<std::string>("test.Device", "greet", {5}); },
         "NativeBridge: 'test.Device.greet' threw: argument 0: expected text, got int"},
        {[] { NativeBridge::CallStatic<std::string>("test.Device", "greet"); },
         "NativeBridge: 'test.Device.greet' threw: argument 0: expected text, got 0 argument(s)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        try {
            c.call();
            // Without this line a call that wrongly succeeds would pass unnoticed, as the checks
            // sit in the catch block.
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {  // what the system's bridge code catches
            // The catch by base type shows that code knowing nothing but std::runtime_error still
            // works; the cast then checks that the object really is the bridge's own type.
            EXPECT_NE(dynamic_cast<const NativeBridgeException*>(&e), nullptr);
            EXPECT_EQ(e.what(), c.error);
        }
    }

    EXPECT_EQ(NativeBridge::TryCallStatic<std::string>("test.Device", "greet", {"you"}).value_or(""), "hi you");
    // No result type is given, so the text from "greet" is ignored and the outcome tells just
    // success or failure.
    EXPECT_TRUE(NativeBridge::TryCallStatic("test.Device", "greet", {"you"}));
    EXPECT_EQ(NativeBridge::TryCallStatic("test.Device", "fail").error(),
              "NativeBridge: 'test.Device.fail' threw: disk full");
}

TEST(NativeBridgeCalls, CallsFromAnotherThreadAreRefusedAndNeverRun) {
    // Both handlers count here, so a single number shows whether a refused call or field read ran
    // anything.
    int runs = 0;
    NativeBridge::RegisterClass("test.Device", NativeClass()
                                                   .AddMethod("ping", [&](const auto&) { return ++runs; })
                                                   .AddField("ready", [&] { ++runs; return true; }));
    ASSERT_EQ(NativeBridge::CallStatic<int>("test.Device", "ping"), 1);  // this thread is now the main one

    std::string callError, readError;
    // The exception has to be caught inside the thread, since one that leaves a thread's function
    // ends the program. The join comes before the strings are read, so they need no lock.
    std::thread([&] {
        try {
            NativeBridge::CallStatic<int>("test.Device", "ping");
        } catch (const NativeBridgeException& e) {
            callError = e.what();
        }
        readError = NativeBridge::TryGetStatic<bool>("test.Device", "ready").error();
    }).join();

    EXPECT_EQ(callError, "NativeBridge: 'test.Device.ping' called off the main thread");
    EXPECT_EQ(readError, "NativeBridge: field 'test.Device.ready' read off the main thread");
    // Still 1 from the first call: neither "ping" nor "ready" was run by the other thread. The
    // next call gives 2, so the refusals did not disturb the main thread.
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(NativeBridge::CallStatic<int>("test.Device", "ping"), 2);
}

TEST(NativeBridgeCalls, SetMainThreadHandsCallsToAnotherThread) {
    NativeBridge::RegisterClass("test.Device", NativeClass().AddMethod("ping", [](const auto&) { return 1; }));
    ASSERT_EQ(NativeBridge::CallStatic<int>("test.Device", "ping"), 1);
    // The join makes sure the handover is complete before this thread calls again. The same call
    // that succeeded a moment ago is then refused.
    std::thread([] { NativeBridge::SetMainThread(); }).join();
    EXPECT_FALSE(NativeBridge::TryCallStatic<int>("test.Device", "ping"));
}

} // namespace
