/*
 * Runs the scripts/check-layers program as a separate process over a throwaway git tree and checks
 * which includes it complains about. CheckLayers writes the given files, stages them, and returns
 * the exit status with the combined output. Each test then searches that output for the complaints
 * it expects and makes sure permitted includes are not mentioned. The tests need git and a POSIX
 * shell.
 */
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// A status of -1 with empty output means git or popen failed before the check ran. That also
// differs from 0, so the searches in the output are what prove the check really reported
// something.
struct Run {
    int status = -1;
    std::string output;
};

// The layer check over a small git tree of `files` (path, text).
Run CheckLayers(const testsupport::TempDir& root, std::initializer_list<std::pair<const char*, const char*>> files) {
    for (const auto& [path, text] : files) {
        fs::create_directories((root.Path() / path).parent_path());
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before git reads it.
        std::ofstream(root.Path() / path) << text;
    }
    const std::string tree = root.Path().string();
    // The quotes keep a path with spaces in one piece for the shell; the path itself must hold no
    // single quote.
    const std::string git = "git -C '" + tree + "' ";
    Run run;
    // The files are staged but not committed, so no git user name or address has to be configured.
    if (std::system((git + "init -q && " + git + "add -A").c_str()) != 0) return run;
    // MINIGAMES_SOURCE_DIR is a string literal joined to its neighbours at compile time. The pipe
    // carries standard output only, so 2>&1 brings the error text along.
    const std::string command = "'" MINIGAMES_SOURCE_DIR "/scripts/check-layers' '" + tree + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    // A line longer than 255 characters arrives in pieces, which the appending joins again.
    std::array<char, 256> chunk{};
    while (std::fgets(chunk.data(), chunk.size(), pipe)) run.output += chunk.data();
    // This is the wait status, not the plain exit code, so tests compare it with 0 and nothing
    // else.
    run.status = pclose(pipe);
    return run;
}

TEST(CheckLayers, AnIncludeUpALayerOrAgainstTheEngineOrderIsNamedByFileAndLine) {
    testsupport::TempDir root;
    auto run = CheckLayers(root, {
        {"engine/core/Time.cpp", "#include \"engine/core/Time.h\"\n#include \"engine/math/Vector2.h\"\n#include \"sdk/core/JQSDK.h\"\n"},
        {"engine/render/Sprite.h", "#pragma once\n#include \"engine/resources/Resources.h\"\n"},
        {"engine/resources/Resources.h", "#pragma once\n\n#include \"engine/render/Sprite.h\"\n"},
        {"sim/Standins.cpp", "#include \"sdk/core/JQSDK.h\"\n#include \"games/shell/GameManager.h\"\n"},
        {"games/crazybomb/Bubble.cpp", "#include \"games/shell/GameManager.h\"\n#include \"games/popstar/UIPopStar.h\"\n"},
        {"app/Launcher.cpp", "#include \"games/shell/GameManager.h\"\n#include \"sim/Standins.h\"\n"},
        {"tests/engine/AnyTest.cpp", "#include \"games/shell/GameManager.h\"\n"},
    });
    EXPECT_NE(run.status, 0);
    for (const char* line : {
             "engine/core/Time.cpp:3: engine/core may not include sdk/core (\"sdk/core/JQSDK.h\")",
             "engine/resources/Resources.h:3: engine/resources may not include engine/render (\"engine/render/Sprite.h\")",
             "sim/Standins.cpp:2: sim may not include games/shell (\"games/shell/GameManager.h\")",
             "games/crazybomb/Bubble.cpp:2: games/crazybomb may not include games/popstar (\"games/popstar/UIPopStar.h\")",
         })
        EXPECT_NE(run.output.find(line), std::string::npos) << line << "\nin:\n" << run.output;
    // An entry with a line number rules out a complaint about that line; one without, such as
    // app/Launcher.cpp, rules out any mention of the file.
    for (const char* allowed : {"engine/core/Time.cpp:1", "engine/core/Time.cpp:2", "engine/render/Sprite.h:2", "sim/Standins.cpp:1",
                                "games/crazybomb/Bubble.cpp:1", "app/Launcher.cpp", "tests/engine"})
        EXPECT_EQ(run.output.find(allowed), std::string::npos) << allowed << "\nin:\n" << run.output;
}

// The SDK's folders in their order: core at the bottom, the bridges on it, the pages above, the
// extension features on top.
TEST(CheckLayers, AnSdkFolderMayIncludeOnlyTheFoldersBelowIt) {
    testsupport::TempDir root;
    auto run = CheckLayers(root, {
        {"sdk/core/Facade.cpp", "#include \"sdk/core/Facade.h\"\n#include \"sdk/bridge/DeviceBridge.h\"\n#include \"sdk/pages/boxes/Box.h\"\n"},
        {"sdk/bridge/DeviceBridge.cpp", "#include \"sdk/core/Facade.h\"\n#include \"sdk/pages/RatePage.h\"\n"},
        {"sdk/pages/boxes/Box.cpp", "#include \"sdk/bridge/DeviceBridge.h\"\n#include \"sdk/extends/Mall.h\"\n"},
        {"sdk/extends/Mall.cpp", "#include \"sdk/pages/boxes/Box.h\"\n#include \"sdk/core/Facade.h\"\n"},
    });
    EXPECT_NE(run.status, 0);
    // A nested folder is judged by its parent under sdk: sdk/pages/boxes is reported as sdk/pages.
    for (const char* line : {
             "sdk/core/Facade.cpp:2: sdk/core may not include sdk/bridge",
             "sdk/core/Facade.cpp:3: sdk/core may not include sdk/pages",
             "sdk/bridge/DeviceBridge.cpp:2: sdk/bridge may not include sdk/pages",
             "sdk/pages/boxes/Box.cpp:2: sdk/pages may not include sdk/extends",
         })
        EXPECT_NE(run.output.find(line), std::string::npos) << line << "\nin:\n" << run.output;
    for (const char* allowed : {"sdk/core/Facade.cpp:1", "sdk/bridge/DeviceBridge.cpp:1", "sdk/pages/boxes/Box.cpp:1",
                                "sdk/extends/Mall.cpp"})
        EXPECT_EQ(run.output.find(allowed), std::string::npos) << allowed << "\nin:\n" << run.output;
}

} // namespace
