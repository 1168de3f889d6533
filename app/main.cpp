/*
 * Parses the command line, then hands the options to the launcher, whose result becomes the exit
 * code.
 */
#include "app/Launcher.h"
#include "app/Options.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    // Starts past argv[0], the program name, so Parse sees only arguments.
    std::vector<std::string> args(argv + 1, argv + argc);
    auto options = app::Options::Parse(args);
    if (!options) {
        std::fprintf(stderr, "minigames: %s\n%s", options.error().c_str(), app::Options::Usage());
        return 2;
    }
    if (options->help) {
        std::fputs(app::Options::Usage(), stdout);
        return 0;
    }
    return app::Launcher::Run(*options);
}
