// Stored settings: the cost of one set and one get, measured against the 22.2 ms frame of 45 fps,
// and a set and get of a value that changes every time against the same through raw SQLite (a file
// of the same table, the same journal settings, statements prepared once). Values always change:
// SQLite does not write a row that an update leaves as it was.
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"

#include "bench/FrameBudget.h"
#include "bench/Versus.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace {

// A fresh data folder for the whole run, removed at exit.
struct BenchFolder {
    std::filesystem::path path;
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "minigames-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
        engine::DataFolder::Set(path);
    }
    ~BenchFolder() {
        engine::PlayerPrefs::Close();
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
};
BenchFolder folder;

std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (int i = 0; i < 64; ++i) keys.push_back("key" + std::to_string(i));
    return keys;
}

using bench::FrameReport;

void BM_SetInt(benchmark::State& state) {
    const auto keys = Keys();
    std::size_t i = 0;
    FrameReport report(state);
    for (auto _ : state) {
        engine::PlayerPrefs::SetInt(keys[i % keys.size()], static_cast<std::int32_t>(i));
        ++i;
    }
}

void BM_GetInt(benchmark::State& state) {
    const auto keys = Keys();
    for (const auto& key : keys) engine::PlayerPrefs::SetInt(key, 7);
    std::size_t i = 0;
    FrameReport report(state);
    for (auto _ : state) benchmark::DoNotOptimize(engine::PlayerPrefs::GetInt(keys[i++ % keys.size()]));
}

// A text of `length` characters that differs from the one before it.
struct ChangingText {
    std::string text;
    std::size_t count = 0;
    explicit ChangingText(std::size_t length) : text(std::max<std::size_t>(length, 12), 'x') {}
    const std::string& Next() {
        const std::string stamp = std::to_string(++count);
        text.replace(0, stamp.size(), stamp);
        return text;
    }
};

void BM_SetString(benchmark::State& state) {
    const auto keys = Keys();
    ChangingText value(static_cast<std::size_t>(state.range(0)));
    std::size_t i = 0;
    FrameReport report(state);
    for (auto _ : state) engine::PlayerPrefs::SetString(keys[i++ % keys.size()], value.Next());
}

void BM_GetString(benchmark::State& state) {
    const auto keys = Keys();
    const std::string value(static_cast<std::size_t>(state.range(0)), 'x');
    for (const auto& key : keys) engine::PlayerPrefs::SetString(key, value);
    std::size_t i = 0;
    FrameReport report(state);
    for (auto _ : state) benchmark::DoNotOptimize(engine::PlayerPrefs::GetString(keys[i++ % keys.size()]));
}

// The reference: the settings' table in a file of its own, written and read as PlayerPrefs does.
class RawSettings {
public:
    explicit RawSettings(const std::filesystem::path& file) {
        if (sqlite3_open_v2(file.string().c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK)
            return;
        sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        sqlite3_exec(db_,
                     "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
                     "WITHOUT ROWID",
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v3(db_,
                           "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                           "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
                           -1, SQLITE_PREPARE_PERSISTENT, &set_, nullptr);
        sqlite3_prepare_v3(db_, "SELECT type, value FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &get_,
                           nullptr);
    }
    ~RawSettings() {
        sqlite3_finalize(set_);
        sqlite3_finalize(get_);
        sqlite3_close(db_);
    }
    bool Ready() const { return set_ && get_; }

    void Set(const std::string& key, const std::string& value) {
        sqlite3_bind_text(set_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(set_, 2, 3);
        sqlite3_bind_text(set_, 3, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
        sqlite3_step(set_);
        sqlite3_reset(set_);
        sqlite3_clear_bindings(set_);
    }
    std::string Get(const std::string& key) {
        sqlite3_bind_text(get_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        std::string out;
        if (sqlite3_step(get_) == SQLITE_ROW && sqlite3_column_int(get_, 0) == 3) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(get_, 1));
            out.assign(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(get_, 1)));
        }
        sqlite3_reset(get_);
        sqlite3_clear_bindings(get_);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
};

// One set of a changed coin balance and one get of it, ours against raw SQLite, alternating.
void BM_SetAndGetVersusRawSqlite(benchmark::State& state) {
    const auto keys = Keys();
    RawSettings raw(folder.path / "raw.db");
    if (!raw.Ready()) return state.SkipWithError("the reference database did not open");
    ChangingText ours(16), reference(16);
    std::size_t i = 0, j = 0;
    bool mismatch = false;
    bench::Versus(state, {1.5, true}, 20, bench::Timing::Wall)
        .Run(
            [&] {
                const auto& key = keys[i++ % keys.size()];
                const std::string& value = ours.Next();
                engine::PlayerPrefs::SetString(key, value);
                if (engine::PlayerPrefs::GetString(key) != value) mismatch = true;
            },
            [&] {
                const auto& key = keys[j++ % keys.size()];
                const std::string& value = reference.Next();
                raw.Set(key, value);
                if (raw.Get(key) != value) mismatch = true;
            });
    if (mismatch) state.SkipWithError("a value read back differs from the one written");
}

// A folder of its own for the opening benchmarks, with a settings file of about `megabytes` (none
// for 0), closed cleanly. The shared folder is taken back at the end.
struct OpenFolder {
    BenchFolder own;
    explicit OpenFolder(int megabytes) {
        const std::string value(4096, 'x');
        for (int i = 0; i < megabytes * 256; ++i) engine::PlayerPrefs::SetString("board" + std::to_string(i), value);
        engine::PlayerPrefs::Close();
    }
    ~OpenFolder() { engine::DataFolder::Set(folder.path); }
    std::filesystem::path File() const { return own.path / "prefs.db"; }
};

// The first call after a start opens the file. A cleanly closed file is opened without reading it
// all; after a crash (a log left beside it) the whole file is checked first.
void BM_OpenSettings(benchmark::State& state) {
    OpenFolder open(static_cast<int>(state.range(0)));
    const bool crashed = state.range(1) != 0;
    for (auto _ : state) {
        if (crashed) {
            state.PauseTiming();
            std::ofstream(open.File().string() + "-wal", std::ios::binary) << "left by a killed process";
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(engine::PlayerPrefs::HasKey("board0"));
        state.PauseTiming();
        engine::PlayerPrefs::Close();
        if (state.range(0) == 0) {
            std::error_code ignored;
            std::filesystem::remove(open.File(), ignored);  // fresh every time
        }
        state.ResumeTiming();
    }
}

} // namespace

// Real time: a set is mostly a write into the file, which CPU time would hide.
BENCHMARK(BM_SetInt)->UseRealTime();
BENCHMARK(BM_GetInt)->UseRealTime();
// Short texts (a coin balance) and a saved board of a few kilobytes.
BENCHMARK(BM_SetString)->Arg(16)->Arg(4096)->UseRealTime();
BENCHMARK(BM_GetString)->Arg(16)->Arg(4096)->UseRealTime();
BENCHMARK(BM_SetAndGetVersusRawSqlite)->Iterations(500)->UseRealTime()->Unit(benchmark::kMicrosecond);
// {megabytes, crashed}: a fresh file, a 10 MB file closed cleanly, the same after a crash.
BENCHMARK(BM_OpenSettings)->Args({0, 0})->Args({10, 0})->Args({10, 1})->UseRealTime()->Unit(benchmark::kMillisecond);
