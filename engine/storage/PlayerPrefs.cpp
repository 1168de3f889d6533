#include "engine/storage/PlayerPrefs.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"

#include <sqlite3.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Stored in the type column: a stored format, never renumber.
enum class StoredType : int { Int = 0, Float = 1, String = 2 };

const char* Describe(StoredType type) {
    switch (type) {
        case StoredType::Int: return "an int";
        case StoredType::Float: return "a float";
        case StoredType::String: return "a string";
    }
    return "an unknown type";
}

std::string Quoted(std::string_view key) { return std::string("\"").append(key).append("\""); }

// Lines gathered while the store is locked and written once it is released, so that a log listener
// may read settings itself. Declare it before the lock: destroyed after the lock is let go.
class DeferredLog {
public:
    DeferredLog() = default;
    DeferredLog(const DeferredLog&) = delete;
    DeferredLog& operator=(const DeferredLog&) = delete;
    ~DeferredLog() {
        for (const auto& [type, text] : lines_) Log::Write(type, text);
    }
    void Add(LogType type, std::string text) { lines_.emplace_back(type, "PlayerPrefs: " + std::move(text)); }

private:
    std::vector<std::pair<LogType, std::string>> lines_;
};

enum class OpenOutcome { Ok, Damaged, Failed };

// A damaged file is worth moving aside; anything else (permissions, a full disk, a lock held by
// another program) leaves the file alone.
OpenOutcome Classify(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? OpenOutcome::Damaged : OpenOutcome::Failed;
}

// sqlite binds a null pointer as SQL NULL, and an empty view may have one.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.data() ? text.data() : "", static_cast<int>(text.size()), SQLITE_STATIC);
}

// The first column of the first row of a pragma or query, and the result code.
int QueryFirst(sqlite3* db, const char* sql, std::string& first) {
    first.clear();
    auto takeFirst = [](void* out, int columns, char** values, char**) {
        auto& text = *static_cast<std::string*>(out);
        if (text.empty() && columns > 0 && values[0]) text = values[0];
        return 0;
    };
    return sqlite3_exec(db, sql, takeFirst, &first, nullptr);
}

class Store {
public:
    std::mutex mutex;
    sqlite3* db = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    bool persistent = false;

    // Opens on first use, and again in the new folder after DataFolder::Set. False only when not even
    // an in-memory store could be made; callers then give defaults.
    bool Ensure(DeferredLog& log) {
        auto generation = DataFolder::Generation();
        if (db && generation == generation_) return true;
        CloseLocked();
        generation_ = generation;
        OpenLocked(log);
        return db != nullptr;
    }

    // A statement found the file damaged. It is closed as it is, its write-ahead log kept, and checked
    // in full when next opened, which moves it aside.
    void NoteFailure(int rc) {
        if (!db || !persistent || Classify(rc) != OpenOutcome::Damaged) return;
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        CloseLocked();
        verifyNext_ = true;
    }

    void CloseLocked() {
        for (auto* statement : {set, get, remove, removeAll}) sqlite3_finalize(statement);
        set = get = remove = removeAll = nullptr;
        if (db) sqlite3_close(db);
        db = nullptr;
        persistent = false;
    }

private:
    std::uint64_t generation_ = 0;
    bool verifyNext_ = false;

    void OpenLocked(DeferredLog& log) {
        auto folder = DataFolder::Create();
        if (!folder) {
            OpenInMemory(log, folder.error());
            return;
        }
        auto file = *folder / "prefs.db";
        std::string why;
        auto outcome = Inspect(file, why);
        const bool fullCheck = std::exchange(verifyNext_, false) || !ClosedCleanly(file);
        if (outcome == OpenOutcome::Ok) outcome = OpenFile(file, fullCheck, why, log);
        if (outcome == OpenOutcome::Ok) return;
        if (outcome == OpenOutcome::Failed) {
            OpenInMemory(log, "cannot open " + file.string() + ": " + why);
            return;
        }
        std::error_code moveError;
        auto aside = MoveAside(file, moveError);
        if (moveError) {
            OpenInMemory(log, "the settings file " + file.string() + " is damaged (" + why +
                                  ") and cannot be moved aside: " + moveError.message());
            return;
        }
        std::string freshWhy;
        if (OpenFile(file, false, freshWhy, log) != OpenOutcome::Ok) {
            OpenInMemory(log, "the damaged settings file was moved aside to " + aside.string() +
                                  ", but a fresh one cannot be made: " + freshWhy);
            return;
        }
        log.Add(LogType::Warning, "the settings file was damaged (" + why + "); it was moved aside to " +
                                      aside.string() + " and a fresh one was started");
    }

    // The last program to use the file closed it: sqlite folds the write-ahead log into the file and
    // deletes it (and a rollback journal after each write), so a log or journal with something in it
    // means a program was killed or the machine went down while it was open, or it is open now.
    static bool ClosedCleanly(const std::filesystem::path& file) {
        for (const char* companion : {"-wal", "-journal"}) {
            std::error_code error;
            const auto size = std::filesystem::file_size(file.string() + companion, error);
            if (!error && size > 0) return false;
        }
        return true;
    }

    // fullCheck: the whole file is checked before anything else is done with it. Without it, the
    // check runs only when opening fails, to tell a damaged file from one that cannot be opened now.
    OpenOutcome OpenFile(const std::filesystem::path& file, bool fullCheck, std::string& why, DeferredLog& log) {
        sqlite3* handle = nullptr;
        int rc = sqlite3_open_v2(file.c_str(), &handle,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) {
            why = handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc);
            sqlite3_close(handle);
            return OpenOutcome::Failed;
        }
        sqlite3_extended_result_codes(handle, 1);
        sqlite3_busy_timeout(handle, 2000);  // a second copy of the program may be writing
        // Until the file has passed its check, closing must neither fold its write-ahead log into it
        // nor delete that log: a damaged file is moved aside with its log as they were.
        sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        auto outcome = fullCheck ? Check(handle, why) : OpenOutcome::Ok;
        if (outcome == OpenOutcome::Ok) outcome = Configure(handle, why, log);
        if (outcome == OpenOutcome::Ok) outcome = Prepare(handle, why);
        if (outcome == OpenOutcome::Failed && !fullCheck) {
            std::string checkWhy;
            if (Check(handle, checkWhy) == OpenOutcome::Damaged) {
                why += "; " + checkWhy;
                outcome = OpenOutcome::Damaged;
            }
        }
        if (outcome != OpenOutcome::Ok) {
            db = handle;
            CloseLocked();
            return outcome;
        }
        sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        db = handle;
        persistent = true;
        return OpenOutcome::Ok;
    }

    // Looks at the file before sqlite does: sqlite would delete the write-ahead log beside an empty
    // file, and a file that is not a database is recognised by its first bytes.
    static OpenOutcome Inspect(const std::filesystem::path& file, std::string& why) {
        std::error_code error;
        auto size = std::filesystem::file_size(file, error);
        if (error || size == 0) {
            auto logSize = std::filesystem::file_size(file.string() + "-wal", error);
            if (error || logSize == 0) return OpenOutcome::Ok;  // a new store
            why = "an empty file beside a write-ahead log";
            return OpenOutcome::Damaged;
        }
        static constexpr char magic[] = "SQLite format 3";  // with its terminating zero: 16 bytes
        char header[sizeof magic] = {};
        std::ifstream in(file, std::ios::binary);
        in.read(header, sizeof header);
        if (!in) {
            if (size >= sizeof header) return OpenOutcome::Ok;  // unreadable: let sqlite say why
            why = "not a database (too short)";
            return OpenOutcome::Damaged;
        }
        if (std::memcmp(header, magic, sizeof magic) != 0) {
            why = "not a database";
            return OpenOutcome::Damaged;
        }
        return OpenOutcome::Ok;
    }

    // Run before anything is written, so that a damaged file is moved aside exactly as found. It reads
    // the whole file: 0.27 s for 36 MB, which is why a file that was closed cleanly goes without it.
    static OpenOutcome Check(sqlite3* handle, std::string& why) {
        std::string first;
        int rc = QueryFirst(handle, "PRAGMA quick_check", first);
        if (rc != SQLITE_OK) {
            why = sqlite3_errmsg(handle);
            return Classify(rc);
        }
        if (first != "ok") {
            why = "quick_check: " + first;
            return OpenOutcome::Damaged;
        }
        return OpenOutcome::Ok;
    }

    static OpenOutcome Configure(sqlite3* handle, std::string& why, DeferredLog& log) {
        std::string first;
        // Without the full check, the file is first read here: a file that is not a database fails
        // on this line.
        int rc = QueryFirst(handle, "PRAGMA journal_mode=WAL", first);
        if (rc != SQLITE_OK) {
            why = sqlite3_errmsg(handle);
            return Classify(rc);
        }
        if (first != "wal") {
            // Still safe against a killed process with synchronous=NORMAL, only slower to write.
            log.Add(LogType::Warning, "the settings file cannot use write-ahead logging (journal mode " + first + ")");
        }
        rc = QueryFirst(handle, "PRAGMA synchronous=NORMAL", first);
        if (rc != SQLITE_OK) {
            why = sqlite3_errmsg(handle);
            return Classify(rc);
        }
        rc = sqlite3_exec(handle,
                          "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                          "value) WITHOUT ROWID",
                          nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            why = sqlite3_errmsg(handle);
            return Classify(rc);
        }
        return OpenOutcome::Ok;
    }

    OpenOutcome Prepare(sqlite3* handle, std::string& why) {
        struct Wanted { sqlite3_stmt** statement; const char* sql; };
        const Wanted wanted[] = {
            {&set, "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                   "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value"},
            {&get, "SELECT type, value FROM prefs WHERE key = ?1"},
            {&remove, "DELETE FROM prefs WHERE key = ?1"},
            {&removeAll, "DELETE FROM prefs"},
        };
        for (const auto& [statement, sql] : wanted) {
            int rc = sqlite3_prepare_v3(handle, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
            if (rc != SQLITE_OK) {
                why = sqlite3_errmsg(handle);
                // A table of the same name with other columns: a file that is not ours to read.
                return (rc & 0xff) == SQLITE_ERROR ? OpenOutcome::Damaged : Classify(rc);
            }
        }
        return OpenOutcome::Ok;
    }

    void OpenInMemory(DeferredLog& log, const std::string& reason) {
        sqlite3* handle = nullptr;
        std::string why;
        int rc = sqlite3_open_v2(":memory:", &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc == SQLITE_OK) {
            rc = sqlite3_exec(handle, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)",
                              nullptr, nullptr, nullptr);
        }
        if (rc == SQLITE_OK && Prepare(handle, why) == OpenOutcome::Ok) {
            db = handle;
            persistent = false;
            log.Add(LogType::Warning, reason + "; settings are kept in memory for this run and will not be saved");
            return;
        }
        db = handle;
        CloseLocked();
        log.Add(LogType::Error, reason + "; no settings can be kept at all, defaults are used");
    }

    // Renames the file and its companions to <file>.corrupt-<unix time>[-n]; nothing is deleted.
    static std::filesystem::path MoveAside(const std::filesystem::path& file, std::error_code& error) {
        static const char* const companions[] = {"-wal", "-shm", "-journal"};
        const std::string base = file.string() + ".corrupt-" + std::to_string(Clock::UtcNowSeconds());
        auto taken = [](const std::string& name) {
            std::error_code ignored;
            if (std::filesystem::exists(name, ignored)) return true;
            for (const char* suffix : companions) {
                if (std::filesystem::exists(name + suffix, ignored)) return true;
            }
            return false;
        };
        std::string aside = base;
        for (int n = 2; taken(aside); ++n) aside = base + "-" + std::to_string(n);

        std::filesystem::rename(file, aside, error);
        if (error) return aside;
        // The old write-ahead log must go too: left beside a fresh file it would be read into it.
        for (const char* suffix : companions) {
            std::string companion = file.string() + suffix;
            std::error_code ignored;
            if (!std::filesystem::exists(companion, ignored)) continue;
            std::filesystem::rename(companion, aside + suffix, error);
            if (error) return aside;
        }
        return aside;
    }
};

Store& TheStore() {
    // Never destroyed: settings may be written during exit. It is closed at exit all the same, so
    // that the next run finds the file closed cleanly and opens it without the full check; what
    // is written after that opens it again.
    static Store* store = [] {
        auto* made = new Store();
        std::atexit([] { PlayerPrefs::Close(); });
        return made;
    }();
    return *store;
}

template <class BindValue>
void Write(const char* operation, std::string_view key, StoredType type, BindValue bindValue) {
    DeferredLog log;
    auto& store = TheStore();
    std::lock_guard lock(store.mutex);
    if (!store.Ensure(log)) return;
    auto* statement = store.set;
    BindText(statement, 1, key);
    sqlite3_bind_int(statement, 2, static_cast<int>(type));
    bindValue(statement, 3);
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) {
        log.Add(LogType::Error, std::string(operation) + "(" + Quoted(key) + ") failed: " + sqlite3_errmsg(store.db));
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc != SQLITE_DONE) store.NoteFailure(rc);
}

// readValue(statement, column, value&) returns false when the stored value does not fit the type.
template <class T, class ReadValue>
T Read(const char* operation, std::string_view key, StoredType wanted, T defaultValue, ReadValue readValue) {
    DeferredLog log;
    auto& store = TheStore();
    std::lock_guard lock(store.mutex);
    if (!store.Ensure(log)) return defaultValue;
    auto* statement = store.get;
    BindText(statement, 1, key);
    T result = defaultValue;
    int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        int stored = sqlite3_column_int(statement, 0);
        if (stored != static_cast<int>(wanted)) {
            bool known = stored >= 0 && stored <= static_cast<int>(StoredType::String);
            log.Add(LogType::Warning, Quoted(key) + " holds " +
                                          (known ? Describe(static_cast<StoredType>(stored)) : "an unknown type") +
                                          ", read as " + Describe(wanted) + "; the default is used");
        } else if (!readValue(statement, 1, result)) {
            result = defaultValue;
            log.Add(LogType::Warning, Quoted(key) + " holds a value that is not " + Describe(wanted) +
                                          "; the default is used");
        }
    } else if (rc != SQLITE_DONE) {
        log.Add(LogType::Error, std::string(operation) + "(" + Quoted(key) + ") failed: " + sqlite3_errmsg(store.db));
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) store.NoteFailure(rc);
    return result;
}

} // namespace

void PlayerPrefs::SetInt(std::string_view key, std::int32_t value) {
    Write("SetInt", key, StoredType::Int, [value](sqlite3_stmt* s, int i) { sqlite3_bind_int64(s, i, value); });
}

std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
    return Read("GetInt", key, StoredType::Int, defaultValue, [](sqlite3_stmt* s, int i, std::int32_t& out) {
        if (sqlite3_column_type(s, i) != SQLITE_INTEGER) return false;
        auto value = sqlite3_column_int64(s, i);
        if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
            return false;
        }
        out = static_cast<std::int32_t>(value);
        return true;
    });
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Write("SetFloat", key, StoredType::Float, [value](sqlite3_stmt* s, int i) { sqlite3_bind_double(s, i, value); });
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Read("GetFloat", key, StoredType::Float, defaultValue, [](sqlite3_stmt* s, int i, float& out) {
        switch (sqlite3_column_type(s, i)) {
            case SQLITE_FLOAT: out = static_cast<float>(sqlite3_column_double(s, i)); return true;
            // sqlite keeps a bound NaN as NULL.
            case SQLITE_NULL: out = std::numeric_limits<float>::quiet_NaN(); return true;
            default: return false;
        }
    });
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Write("SetString", key, StoredType::String, [value](sqlite3_stmt* s, int i) { BindText(s, i, value); });
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Read("GetString", key, StoredType::String, std::string(defaultValue),
                [](sqlite3_stmt* s, int i, std::string& out) {
                    if (sqlite3_column_type(s, i) != SQLITE_TEXT) return false;
                    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
                    out.assign(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(s, i)));
                    return true;
                });
}

bool PlayerPrefs::HasKey(std::string_view key) {
    DeferredLog log;
    auto& store = TheStore();
    std::lock_guard lock(store.mutex);
    if (!store.Ensure(log)) return false;
    BindText(store.get, 1, key);
    int rc = sqlite3_step(store.get);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        log.Add(LogType::Error, "HasKey(" + Quoted(key) + ") failed: " + sqlite3_errmsg(store.db));
    }
    sqlite3_reset(store.get);
    sqlite3_clear_bindings(store.get);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) store.NoteFailure(rc);
    return rc == SQLITE_ROW;
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    DeferredLog log;
    auto& store = TheStore();
    std::lock_guard lock(store.mutex);
    if (!store.Ensure(log)) return;
    BindText(store.remove, 1, key);
    const int rc = sqlite3_step(store.remove);
    if (rc != SQLITE_DONE) {
        log.Add(LogType::Error, "DeleteKey(" + Quoted(key) + ") failed: " + sqlite3_errmsg(store.db));
    }
    sqlite3_reset(store.remove);
    sqlite3_clear_bindings(store.remove);
    if (rc != SQLITE_DONE) store.NoteFailure(rc);
}

void PlayerPrefs::DeleteAll() {
    DeferredLog log;
    auto& store = TheStore();
    std::lock_guard lock(store.mutex);
    if (!store.Ensure(log)) return;
    const int rc = sqlite3_step(store.removeAll);
    if (rc != SQLITE_DONE) {
        log.Add(LogType::Error, std::string("DeleteAll failed: ") + sqlite3_errmsg(store.db));
    }
    sqlite3_reset(store.removeAll);
    if (rc != SQLITE_DONE) store.NoteFailure(rc);
}

void PlayerPrefs::Close() {
    auto& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.CloseLocked();
}

bool PlayerPrefs::IsPersistent() {
    DeferredLog log;
    auto& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.Ensure(log) && store.persistent;
}

} // namespace engine
