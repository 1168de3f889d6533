#pragma once
#include "engine/core/Result.h"

#include <cstdint>
#include <string>
#include <vector>

namespace app {

// The program's command line.
struct Options {
    bool headless = false;
    std::int64_t frames = -1;          // with --headless: run this many frames, then exit
    std::string screenshot;            // written at the end of the run
    struct FrameShot {
        std::int64_t frame = 0;        // written after this many frames
        std::string file;
    };
    std::vector<FrameShot> frameShots; // --shot-at FRAME with its --screenshot FILE
    std::string script;                // taps, drags, waits and shots to play (app/Script.h)
    std::string dataFolder;            // the persistent data folder; empty: the user's data directory
    std::string server;                // the maker's servers; empty: the embedded stand-in servers
    std::string deviceScript;          // scripted answers of the device service and the host app
    std::string country;               // the login profile's country (two letters); empty: the profile's
    int gameIndex = -1;                // --game: 0 cash rain, 1 crazy bomb, 2 pop star; -1: the host's
    bool backToChooser = false;        // --back-to-app chooser: the host's return shows the game chooser
    int screenWidth = 720;             // --screen WxH: the simulated device's screen in pixels
    int screenHeight = 1280;
    float dpi = 320;                   // --dpi N
    std::string deviceModel;           // --device MODEL; empty: the engine's default model
    std::string language = "en";       // --language CODE: the device's system language
    bool help = false;

    static engine::Result<Options> Parse(const std::vector<std::string>& args);
    static const char* Usage();
};

} // namespace app
