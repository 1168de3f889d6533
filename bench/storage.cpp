// Stored settings: the cost of one set and one get, measured against the 22.2 ms frame of 45 fps.
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"

#include "bench/FrameBudget.h"

#include <benchmark/benchmark.h>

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

void BM_SetString(benchmark::State& state) {
    const auto keys = Keys();
    const std::string value(static_cast<std::size_t>(state.range(0)), 'x');
    std::size_t i = 0;
    FrameReport report(state);
    for (auto _ : state) engine::PlayerPrefs::SetString(keys[i++ % keys.size()], value);
}

void BM_GetString(benchmark::State& state) {
    const auto keys = Keys();
    const std::string value(static_cast<std::size_t>(state.range(0)), 'x');
    for (const auto& key : keys) engine::PlayerPrefs::SetString(key, value);
    std::size_t i = 0;
    FrameReport report(state);
    for (auto _ : state) benchmark::DoNotOptimize(engine::PlayerPrefs::GetString(keys[i++ % keys.size()]));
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
// {megabytes, crashed}: a fresh file, a 10 MB file closed cleanly, the same after a crash.
BENCHMARK(BM_OpenSettings)->Args({0, 0})->Args({10, 0})->Args({10, 1})->UseRealTime()->Unit(benchmark::kMillisecond);
