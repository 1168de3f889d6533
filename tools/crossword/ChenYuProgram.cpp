/*
 * Runs the crossword tool from command-line arguments and returns an exit code. Arguments are
 * parsed first, so a bad one ends the run before a renderer is opened. Then the scene is loaded
 * and stepped until its tool exists, the bank and board are handed to it, and the frames run. The
 * screenshot comes last, before the runtime and renderer are shut down.
 */
#include "tools/crossword/ChenYuProgram.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Renderer.h"
#include "engine/device/Screen.h"
#include "engine/text/Parse.h"
#include "tools/crossword/ChenYuScene.h"
#include "tools/crossword/GetChenYu.h"

#include <filesystem>
#include <iostream>

namespace crossword {

namespace {

constexpr const char* kUsage =
    "idiom-crossword [--headless] [--frames N] [--screenshot FILE] [--board TEXT] [--bank FILE]\n"
    "  --headless         no window; runs N frames (default 30) and exits\n"
    "  --frames N         frames to run (in a window: until it is closed when not given)\n"
    "  --screenshot FILE  the screen as PNG at the end\n"
    "  --board TEXT       a board line (row,col,char,flag|...) laid on the board at the start\n"
    "  --bank FILE        a question bank ({\"list\": [{\"id\", \"Lv\", \"Ti\"}]}) instead of TableTiKu\n";

// A negative frame count means none was given; Parse refuses negative input, so the two cannot be
// confused. An empty string likewise means the option is unset.
struct Options {
    bool headless = false;
    long frames = -1;
    std::string screenshot, board, bank;
};

// Returns false on an unknown argument, a missing value or a bad frame count. When an option is
// repeated, the last value wins.
bool Parse(const std::vector<std::string>& args, Options& options) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves i past the value it takes, so the loop does not read that value as an option. The
        // next argument is taken whatever it looks like, even if it starts with "--".
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) return false;
            into = args[++i];
            return true;
        };
        std::string text;
        if (arg == "--headless") options.headless = true;
        else if (arg == "--frames") {
            if (!value(text)) return false;
            const auto frames = engine::ParseInt(text);
            if (!frames || *frames < 0) return false;
            options.frames = *frames;
        } else if (arg == "--screenshot") {
            if (!value(options.screenshot)) return false;
        } else if (arg == "--board") {
            if (!value(options.board)) return false;
        } else if (arg == "--bank") {
            if (!value(options.bank)) return false;
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

// Returns 0 on success, 1 when the bank or the screenshot fails, and 2 for bad arguments.
int RunProgram(const std::vector<std::string>& args) {
    Options options;
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << kUsage;
        return 0;
    }
    if (!Parse(args, options)) {
        std::cerr << kUsage;
        return 2;
    }
    RegisterScene();
    const auto backend = engine::Renderer::Open(options.headless ? engine::RenderBackend::Headless : engine::RenderBackend::Window,
                                                engine::Screen::Width(), engine::Screen::Height(), "Idiom crossword");
    engine::SceneManager::LoadScene(kSceneName);
    const float dt = 1.0f / 45;
    // The scene loads at the end of the first frame and its tool starts in the next.
    for (int i = 0; i < 3 && !GetChenYu::Instance; ++i) engine::Runtime::Step(dt);
    int code = 0;
    if (auto* tool = GetChenYu::Instance.Get()) {
        // A failed import sets the exit code but does not stop the run: the board is still laid
        // and the frames and screenshot still follow.
        if (!options.bank.empty() && !tool->ImportBank(options.bank)) code = 1;
        if (!options.board.empty()) tool->BornTi(options.board);
    }
    // The choice follows the backend that Open returned, not the option that was asked for.
    if (backend == engine::RenderBackend::Headless) {
        // The steps spent waiting for the tool are not counted here, so "--frames 2" runs two more
        // after the board is laid.
        const long frames = options.frames < 0 ? 30 : options.frames;
        for (long i = 0; i < frames && !engine::Runtime::QuitRequested(); ++i) engine::Runtime::Step(dt);
    } else {
        engine::Runtime::Run(options.frames);
    }
    // Has to come before Close, while the renderer is still open.
    if (!options.screenshot.empty() && !engine::Renderer::SaveScreenshot(options.screenshot)) code = 1;
    engine::Runtime::Reset();
    engine::Renderer::Close();
    return code;
}

} // namespace crossword
