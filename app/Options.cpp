/*
 * Turns the argument list into an Options value in one pass from left to right, or into an error
 * text at the first argument it cannot accept. Each option checks its own value on the spot; only
 * the pairing of frame numbers with screenshot files carries state from one option to the next.
 * What depends on the whole command line is checked after the loop, so the order of the options
 * does not matter there.
 */
#include "app/Options.h"

#include "engine/device/Application.h"

#include <cctype>
#include <charconv>
#include <string>

namespace app {

// The defaults quoted here are typed by hand: screen size and dpi repeat the initial values in
// Options, and the 90 frames repeat kDefaultHeadlessFrames in the launcher. A change there needs
// one here.
const char* Options::Usage() {
    return "usage: minigames [options]\n"
           "  --headless            no window; with --frames N, run N frames and exit\n"
           "  --frames N            number of frames to run (default: until the window closes;\n"
           "                        headless without --frames: 90 frames)\n"
           "  --screenshot FILE     write the screen as PNG at the end of the run\n"
           "  --shot-at FRAME       write the --screenshot next to it after that frame instead\n"
           "                        (repeatable: --shot-at 10 --screenshot a.png --shot-at 20 ...)\n"
           "  --script FILE         taps, drags, waits and shots to play, one per line:\n"
           "                        tap X Y | drag X1 Y1 X2 Y2 SECONDS | wait SECONDS | shot FILE\n"
           "                        | type TEXT (typed into the input field a tap has focused)\n"
           "                        | away SECONDS (the player leaves for the host app and comes back\n"
           "                        that much later: no frames meanwhile, the focus lost and regained)\n"
           "                        (screen pixels, origin bottom-left); headless without --frames:\n"
           "                        runs until the script ends\n"
           "  --data DIR            the persistent data folder (stored settings)\n"
           "  --server URL          the maker's servers (default: the embedded stand-in servers)\n"
           "  --device-script FILE  scripted answers of the device service and the host app\n"
           "  --country CC          the login profile's country (two letters)\n"
           "  --game NAME           the game the host app chooses: cashrain, crazybomb or popstar\n"
           "  --back-to-app WHAT    what the host's return does: quit (default) or chooser\n"
           "  --screen WxH          the simulated screen in pixels (default 720x1280, a phone)\n"
           "  --dpi N               the simulated screen's dots per inch (default 320)\n"
           "  --device MODEL        the simulated device's model name\n"
           "  --language CODE       the device's system language: en, zh, zh-TW, th, ru, id, pt, ...\n"
           "  --help                this text\n";
}

// A repeated option overwrites its earlier value, while frame shots add up. Help only sets a flag
// and parsing goes on, so a bad option after it is still refused.
engine::Result<Options> Options::Parse(const std::vector<std::string>& args) {
    Options options;
    std::int64_t pendingShotAt = -1;   // a --shot-at waiting for its --screenshot
    bool lastShotAtEnd = false;        // the previous option was a --screenshot without a frame
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument whatever it starts with and moves i past it, so the loop does
        // not read it as an option. "--frames --headless" therefore fails as a bad number. At the
        // end of the list it returns false and leaves out untouched.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string text;
        // The flag is copied and cleared at every option, so only the option directly after a
        // --screenshot sees it. In "--screenshot a.png --headless --shot-at 5" the 5 is not tied
        // to a.png and waits for another file.
        const bool shotJustBefore = lastShotAtEnd;
        lastShotAtEnd = false;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--frames") {
            if (!value(text)) return engine::Fail("--frames needs a number");
            std::int64_t n = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
            // The end check refuses trailing characters such as "12x", and ec covers empty text
            // and overflow. Negative numbers are refused because -1 stands for "not given".
            if (ec != std::errc() || end != text.data() + text.size() || n < 0)
                return engine::Fail("--frames needs a whole number, got '" + text + "'");
            options.frames = n;
        } else if (arg == "--screenshot") {
            if (!value(text)) return engine::Fail("--screenshot needs a file");
            // A waiting frame claims this file, and lastShotAtEnd then stays false. So in
            // "--shot-at 10 --screenshot a.png --shot-at 20 --screenshot b.png" the 20 goes to
            // b.png instead of taking a.png a second time.
            if (pendingShotAt >= 0) {
                options.frameShots.push_back({pendingShotAt, text});
                pendingShotAt = -1;
            } else {
                options.screenshot = text;
                lastShotAtEnd = true;
            }
        } else if (arg == "--shot-at") {
            if (!value(text)) return engine::Fail("--shot-at needs a frame number");
            std::int64_t n = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
            // Frames are counted from 1, so 0 would never match a frame.
            if (ec != std::errc() || end != text.data() + text.size() || n < 1)
                return engine::Fail("--shot-at needs a frame number of 1 or more, got '" + text + "'");
            if (pendingShotAt >= 0) return engine::Fail("--shot-at " + text + " follows a --shot-at without its --screenshot");
            if (shotJustBefore) {
                // "--screenshot FILE --shot-at N": the frame belongs to the file just given.
                options.frameShots.push_back({n, options.screenshot});
                // Without this the same file would be written again at the end of the run.
                options.screenshot.clear();
            } else {
                pendingShotAt = n;
            }
        } else if (arg == "--script") {
            if (!value(options.script)) return engine::Fail("--script needs a file");
        } else if (arg == "--data") {
            if (!value(options.dataFolder)) return engine::Fail("--data needs a folder");
        } else if (arg == "--server") {
            if (!value(options.server)) return engine::Fail("--server needs an address");
            // rfind with position 0 can match only at the very start, so this is a prefix test. It
            // is case-sensitive.
            if (options.server.rfind("http://", 0) != 0 && options.server.rfind("https://", 0) != 0)
                return engine::Fail("--server needs an http:// or https:// address, got '" + options.server + "'");
        } else if (arg == "--device-script") {
            if (!value(options.deviceScript)) return engine::Fail("--device-script needs a file");
        } else if (arg == "--country") {
            // The size is tested before the two characters are read. The casts keep isalpha within
            // its allowed range when char is signed. Upper or lower case is kept as typed.
            if (!value(text) || text.size() != 2 || !std::isalpha(static_cast<unsigned char>(text[0])) ||
                !std::isalpha(static_cast<unsigned char>(text[1])))
                return engine::Fail("--country needs a two-letter country code");
            options.country = text;
        } else if (arg == "--game") {
            if (!value(text)) return engine::Fail("--game needs cashrain, crazybomb or popstar");
            // The launcher passes an index on only when it is 0 or more, so leaving the option out
            // keeps the host's own choice.
            if (text == "cashrain") options.gameIndex = 0;
            else if (text == "crazybomb") options.gameIndex = 1;
            else if (text == "popstar") options.gameIndex = 2;
            else return engine::Fail("--game needs cashrain, crazybomb or popstar, got '" + text + "'");
        } else if (arg == "--back-to-app") {
            if (!value(text) || (text != "quit" && text != "chooser"))
                return engine::Fail("--back-to-app needs quit or chooser");
            options.backToChooser = text == "chooser";
        } else if (arg == "--screen") {
            if (!value(text)) return engine::Fail("--screen needs a size such as 720x1280");
            // Splits at the first x: "720x1280" gives 720 from the characters before position 3
            // and 1280 from those after it. In "720x1280x2" the second x stays in the height part
            // and fails its end check.
            const auto x = text.find_first_of("xX");
            int w = 0, h = 0;
            bool ok = x != std::string::npos;
            // Without an x there is no valid split position, so the pointers below may only be
            // formed when one was found.
            if (ok) {
                auto [wEnd, wEc] = std::from_chars(text.data(), text.data() + x, w);
                auto [hEnd, hEc] = std::from_chars(text.data() + x + 1, text.data() + text.size(), h);
                ok = wEc == std::errc() && hEc == std::errc() && wEnd == text.data() + x && hEnd == text.data() + text.size();
            }
            if (!ok || w < 16 || h < 16 || w > 8192 || h > 8192)
                return engine::Fail("--screen needs WIDTHxHEIGHT in pixels (16 to 8192 each), got '" + text + "'");
            options.screenWidth = w;
            options.screenHeight = h;
        } else if (arg == "--dpi") {
            if (!value(text)) return engine::Fail("--dpi needs a number");
            int dpi = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), dpi);
            if (ec != std::errc() || end != text.data() + text.size() || dpi < 1 || dpi > 2000)
                return engine::Fail("--dpi needs a whole number from 1 to 2000, got '" + text + "'");
            options.dpi = static_cast<float>(dpi);
        } else if (arg == "--device") {
            // An empty name is refused here because an empty deviceModel means the engine's
            // default model.
            if (!value(options.deviceModel) || options.deviceModel.empty()) return engine::Fail("--device needs a model name");
        } else if (arg == "--language") {
            if (!value(text)) return engine::Fail("--language needs a language code such as en or th");
            // The lookup only proves that the code is known; what gets stored is the text itself.
            if (auto language = engine::Application::LanguageFromCode(text); !language)
                return engine::Fail("--language: " + language.error());
            options.language = text;
        } else {
            return engine::Fail("unknown option '" + arg + "'");
        }
    }
    // A frame number still waiting here never got its file.
    if (pendingShotAt >= 0) return engine::Fail("--shot-at needs a --screenshot FILE");
    // Checked last because --frames may come after the shots. A shot at the last frame is fine:
    // --frames 20 allows frame 20 but not 21. Without --frames there is no limit to check against.
    for (const auto& shot : options.frameShots)
        if (options.frames >= 0 && shot.frame > options.frames)
            return engine::Fail("--shot-at " + std::to_string(shot.frame) + " is after the last frame (--frames " +
                                std::to_string(options.frames) + ")");
    return options;
}

} // namespace app
