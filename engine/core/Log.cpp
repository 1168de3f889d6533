/*
 * Filters log messages by severity, blots out registered secrets and hands the result to the
 * listeners, then to one sink, which is stderr unless another is set. The settings live in a
 * single state object shared by all threads and guarded by its mutex. Write takes what it needs
 * from that state under the lock and delivers after releasing it.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct LogState {
    // Guards the fields below. Being recursive, it lets a thread that already holds it lock again.
    std::recursive_mutex mutex;
    std::vector<std::pair<int, Log::Listener>> listeners;
    // Empty means DefaultSink.
    Log::Listener sink;
    std::vector<std::string> secrets;
    LogType minimum = LogType::Log;
    int nextId = 1;
};

LogState& State() {
    static LogState* state = new LogState();  // never destroyed: logging may happen during exit
    return *state;
}

// Lower number = more severe, except Exception which counts as an error.
int Severity(LogType type) {
    switch (type) {
        case LogType::Error:
        case LogType::Exception:
        case LogType::Assert: return 0;
        case LogType::Warning: return 1;
        case LogType::Log: return 2;
    }
    // Reached only by a value outside the enumeration, which then counts as least severe.
    return 2;
}

// The caller must hold the mutex, since the list of secrets is read here.
std::string RedactLocked(const LogState& state, std::string_view text) {
    std::string out(text);
    for (const auto& secret : state.secrets) {
        // Resumes after the three stars: with secret "abcd", "x=abcd;" becomes "x=***;" and the
        // search goes on at index 5. An empty secret would match forever, which the length check
        // in RegisterSecret rules out.
        for (auto pos = out.find(secret); pos != std::string::npos; pos = out.find(secret, pos + 3)) {
            out.replace(pos, secret.size(), "***");
        }
    }
    return out;
}

void DefaultSink(const std::string& message, const std::string& stack, LogType type) {
    std::fprintf(stderr, "[%s] %s\n", LogTypeName(type), message.c_str());
    if (!stack.empty()) std::fprintf(stderr, "%s\n", stack.c_str());
}

}  // namespace

const char* LogTypeName(LogType type) {
    switch (type) {
        case LogType::Error: return "Error";
        case LogType::Assert: return "Assert";
        case LogType::Warning: return "Warning";
        case LogType::Log: return "Log";
        case LogType::Exception: return "Exception";
    }
    return "Log";
}

void Log::Info(std::string_view message) { Write(LogType::Log, message); }
void Log::Warning(std::string_view message) { Write(LogType::Warning, message); }
void Log::Error(std::string_view message) { Write(LogType::Error, message); }
void Log::Exception(std::string_view message) { Write(LogType::Exception, message); }

void Log::Write(LogType type, std::string_view message, std::string_view stack) {
    auto& state = State();
    std::vector<Listener> listeners;
    Listener sink;
    std::string text, stackText;
    {
        std::lock_guard lock(state.mutex);
        // With minimum Warning (1), a Log message (2) is dropped before any redaction work, while
        // an Assert (0) passes.
        if (Severity(type) > Severity(state.minimum)) return;
        text = RedactLocked(state, message);
        stackText = RedactLocked(state, stack);
        // Copies are called, so a listener removed by another thread during delivery may still get
        // this message.
        for (const auto& [id, listener] : state.listeners) listeners.push_back(listener);
        sink = state.sink;
    }
    // Called outside the lock so that a listener may log or add listeners without deadlock.
    for (const auto& listener : listeners) listener(text, stackText, type);
    // The sink replaces DefaultSink; listeners do not, they come in addition.
    if (sink) sink(text, stackText, type);
    else DefaultSink(text, stackText, type);
}

int Log::AddListener(Listener listener) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    int id = state.nextId++;
    state.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // An unknown id removes nothing.
    std::erase_if(state.listeners, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetSink(Listener sink) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.sink = std::move(sink);
}

void Log::SetMinimumType(LogType type) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // Error, Assert and Exception share one severity, so they are the same threshold, and none of
    // the three can be filtered out.
    state.minimum = type;
}

void Log::RegisterSecret(std::string_view secret) {
    // Very short strings would also match inside ordinary words.
    if (secret.size() < 4) return;
    auto& state = State();
    std::lock_guard lock(state.mutex);
    if (std::find(state.secrets.begin(), state.secrets.end(), secret) != state.secrets.end()) return;
    // Order matters: with "abcd" ahead of "abcdef", the text "abcdef" would come out as "***ef".
    state.secrets.emplace_back(secret);
    // Longest first, so that a secret containing another is replaced whole.
    std::sort(state.secrets.begin(), state.secrets.end(),
              [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
}

void Log::ClearSecrets() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.secrets.clear();
}

// nextId is left alone, so an id handed out before the reset cannot remove a listener added after
// it.
void Log::ResetForTests() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.listeners.clear();
    state.sink = {};
    state.secrets.clear();
    state.minimum = LogType::Log;
}

// For text that does not pass through Write; the minimum type plays no part.
std::string Log::Redact(std::string_view text) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return RedactLocked(state, text);
}

}  // namespace engine
