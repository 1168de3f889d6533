// The peak memory of a headless launcher run: the program beside this bench (app/minigames of the
// same build) started as a player would start it headless, with its default frames, against its
// embedded stand-in servers and a fresh data folder of its own; its peak resident set is read from
// the system when it ends. The figure covers everything the process holds: heap, pictures, fonts,
// threads and the libraries' pages.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

extern char** environ;

namespace {

constexpr double kGoalMegabytes = 60;

std::filesystem::path Program() {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return self.parent_path().parent_path() / "app" / "minigames";
}

// Runs the program once; the peak resident set in megabytes, or a negative value when it failed.
double PeakOfOneRun(const std::filesystem::path& program, std::string& why) {
    std::string pattern = (std::filesystem::temp_directory_path() / "minigames-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        why = "no temporary folder";
        return -1;
    }
    const std::string data = pattern;
    std::vector<std::string> args = {program.string(), "--headless", "--data", data};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    double peak = -1;
    if (spawned != 0) {
        why = "cannot start " + program.string();
    } else {
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
            peak = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
        } else {
            why = "the launcher run failed";
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    return peak;
}

void BM_HeadlessLauncherPeakMemory(benchmark::State& state) {
    const auto program = Program();
    std::error_code error;
    if (program.empty() || !std::filesystem::is_regular_file(program, error))
        return state.SkipWithError("the launcher program is not built beside this bench");
    double highest = 0;
    for (auto _ : state) {
        std::string why;
        const double peak = PeakOfOneRun(program, why);
        if (peak < 0) return state.SkipWithError(why.c_str());
        highest = std::max(highest, peak);
    }
    state.counters["peak_mb"] = highest;
    state.counters["goal_mb"] = kGoalMegabytes;
    char label[80];
    std::snprintf(label, sizeof label, "peak %.1f MB, goal < %.0f MB: %s", highest, kGoalMegabytes,
                  highest < kGoalMegabytes ? "met" : "MISSED");
    state.SetLabel(label);
}
BENCHMARK(BM_HeadlessLauncherPeakMemory)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
