#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

// The engine's log stream. Every message goes to the listeners (the SDK's log view subscribes) and to
// the sink (stderr unless replaced). Colour mark-up such as <color=#FF0000> is kept as text.
// Registered secrets are replaced by "***" before any listener or sink sees a message or its stack.
class Log {
public:
    using Listener = std::function<void(const std::string& message, const std::string& stack, LogType type)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Exception(std::string_view message);
    static void Write(LogType type, std::string_view message, std::string_view stack = {});

    // Returns an id for RemoveListener. Listeners run on the thread that logged.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    // Replaces stderr; an empty sink restores it. Tests use it to capture lines.
    static void SetSink(Listener sink);
    // Messages below this level of detail are dropped before listeners and the sink (Log keeps all).
    static void SetMinimumType(LogType type);

    // A secret is never shown: texts shorter than 4 characters are ignored, since redacting them
    // would mangle ordinary words and numbers.
    static void RegisterSecret(std::string_view secret);
    static void ClearSecrets();
    static std::string Redact(std::string_view text);

    // Forgets every listener, the sink, the secrets and the level: a fresh start between tests.
    static void ResetForTests();
};

const char* LogTypeName(LogType type);

} // namespace engine
