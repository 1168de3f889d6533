#include "app/Options.h"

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
        } else {
            return engine::Fail("unknown option '" + arg + "'");
        }
    }
    return options;
}

} // namespace app
