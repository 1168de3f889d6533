#include "app/Options.h"

#include <cctype>
#include <charconv>

namespace app {

const char* Options::Usage() {
    return "usage: minigames [options]\n"
           "  --headless            no window; with --frames N, run N frames and exit\n"
           "  --frames N            number of frames to run (default: until the window closes;\n"
           "                        headless without --frames: 90 frames)\n"
           "  --screenshot FILE     write the screen as PNG at the end of the run\n"
           "  --data DIR            the persistent data folder (stored settings)\n"
           "  --server URL          the maker's servers (default: the embedded stand-in servers)\n"
           "  --device-script FILE  scripted answers of the device service and the host app\n"
           "  --country CC          the login profile's country (two letters)\n"
           "  --game NAME           the game the host app chooses: cashrain, crazybomb or popstar\n"
           "  --back-to-app WHAT    what the host's return does: quit (default) or chooser\n"
           "  --help                this text\n";
}

engine::Result<Options> Options::Parse(const std::vector<std::string>& args) {
    Options options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string text;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--frames") {
            if (!value(text)) return engine::Fail("--frames needs a number");
            std::int64_t n = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
            if (ec != std::errc() || end != text.data() + text.size() || n < 0)
                return engine::Fail("--frames needs a whole number, got '" + text + "'");
            options.frames = n;
        } else if (arg == "--screenshot") {
            if (!value(options.screenshot)) return engine::Fail("--screenshot needs a file");
        } else if (arg == "--data") {
            if (!value(options.dataFolder)) return engine::Fail("--data needs a folder");
        } else if (arg == "--server") {
            if (!value(options.server)) return engine::Fail("--server needs an address");
            if (options.server.rfind("http://", 0) != 0 && options.server.rfind("https://", 0) != 0)
                return engine::Fail("--server needs an http:// or https:// address, got '" + options.server + "'");
        } else if (arg == "--device-script") {
            if (!value(options.deviceScript)) return engine::Fail("--device-script needs a file");
        } else if (arg == "--country") {
            if (!value(text) || text.size() != 2 || !std::isalpha(static_cast<unsigned char>(text[0])) ||
                !std::isalpha(static_cast<unsigned char>(text[1])))
                return engine::Fail("--country needs a two-letter country code");
            options.country = text;
        } else if (arg == "--game") {
            if (!value(text)) return engine::Fail("--game needs cashrain, crazybomb or popstar");
            if (text == "cashrain") options.gameIndex = 0;
            else if (text == "crazybomb") options.gameIndex = 1;
            else if (text == "popstar") options.gameIndex = 2;
            else return engine::Fail("--game needs cashrain, crazybomb or popstar, got '" + text + "'");
        } else if (arg == "--back-to-app") {
            if (!value(text) || (text != "quit" && text != "chooser"))
                return engine::Fail("--back-to-app needs quit or chooser");
            options.backToChooser = text == "chooser";
        } else {
            return engine::Fail("unknown option '" + arg + "'");
        }
    }
    return options;
}

} // namespace app
