#pragma once
#include "engine/bridge/BridgeValue.h"
#include "engine/bridge/NativeClass.h"
#include "engine/core/Result.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

// A failed bridge call: no such class, method or field, a result of the wrong type, a method that
// threw, or a call from a thread other than the main one. The system's bridge code catches it,
// logs a warning and carries on with a default.
class NativeBridgeException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What TryCallStatic<T> gives: the value, or the failure text; a void call gives an empty value.
template <class T>
using BridgeResult = Result<std::conditional_t<std::is_void_v<T>, std::monostate, T>>;

// How the module talks to the device side: classes registered under their full name, their static
// methods called by name with an array of arguments, and answers that come back later as messages
// to a named object, delivered on the main thread at the start of the next frame.
//
// Calls and field reads belong to the main thread (the first thread that calls, reads or installs,
// or the one that called SetMainThread); registration and SendMessage may come from any thread.
// Delivery rides on a FrameStart hook that calls, field reads, Install and main-thread sends put
// back after a Runtime::Reset; the program calls Install() once at start-up so that a message sent
// before any call is delivered too.
class NativeBridge {
public:
    // A later class of the same name replaces the earlier one.
    static void RegisterClass(std::string fullName, NativeClass nativeClass);
    static void UnregisterClass(std::string_view fullName);
    static bool HasClass(std::string_view fullName);

    // Calls a static method; T is what the result must convert to (see BridgeValueTo), void to
    // ignore it. Throws NativeBridgeException on any failure.
    template <class T = void>
        requires(std::is_void_v<T> || BridgeType<T>)
    static T CallStatic(std::string_view className, std::string_view method, const std::vector<BridgeArg>& args = {}) {
        BridgeValue value = Invoke(className, method, args);
        if constexpr (!std::is_void_v<T>) return Convert<T>(value, className, method, false);
    }

    // Reads a static field. Throws NativeBridgeException on any failure.
    template <BridgeType T>
    static T GetStatic(std::string_view className, std::string_view field) {
        return Convert<T>(ReadField(className, field), className, field, true);
    }

    // The same calls for code that prefers values to exceptions.
    template <class T = void>
        requires(std::is_void_v<T> || BridgeType<T>)
    static BridgeResult<T> TryCallStatic(std::string_view className, std::string_view method,
                                         const std::vector<BridgeArg>& args = {}) {
        try {
            if constexpr (std::is_void_v<T>) {
                CallStatic<void>(className, method, args);
                return std::monostate{};
            } else {
                return CallStatic<T>(className, method, args);
            }
        } catch (const NativeBridgeException& e) {
            return Fail(e.what());
        }
    }
    template <BridgeType T>
    static Result<T> TryGetStatic(std::string_view className, std::string_view field) {
        try {
            return GetStatic<T>(className, field);
        } catch (const NativeBridgeException& e) {
            return Fail(e.what());
        }
    }

    // Makes the calling thread the main one and installs the delivery hook.
    static void SetMainThread();
    // Installs the delivery hook if this Runtime generation lacks it; records the calling thread as
    // the main one when none is known yet. Call on the main thread.
    static void Install();

    // Queues `message` for the `method` handler of the active object named `objectName`; any thread.
    // Delivered in the order sent at the start of the next frame; a message sent during delivery
    // waits for the frame after. An unknown object or an unhandled method is logged and dropped.
    static void SendMessage(std::string objectName, std::string method, std::string message);
    static std::size_t PendingMessages();

    // Forgets every class, queued message, the main thread and the hook: a fresh start for tests.
    static void Reset();

private:
    static BridgeValue Invoke(std::string_view className, std::string_view method, const std::vector<BridgeArg>& args);
    static BridgeValue ReadField(std::string_view className, std::string_view field);
    [[noreturn]] static void ThrowWrongType(std::string_view className, std::string_view member, bool isField,
                                            const BridgeValue& got, const char* expected);
    template <BridgeType T>
    static T Convert(const BridgeValue& value, std::string_view className, std::string_view member, bool isField) {
        if (auto converted = BridgeValueTo<T>(value)) return std::move(*converted);
        ThrowWrongType(className, member, isField, value, BridgeTypeName<T>());
    }
    static void EnsureHook();  // main thread only
    static void DeliverMessages();
};

} // namespace engine
