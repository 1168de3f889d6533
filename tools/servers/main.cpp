// minigames-servers: the stand-in for the maker's servers as a program of its own, so that the game
// (started with --server URL) or a person with a browser can talk to it from outside.
#include "sdk/core/SDKConfig.h"
#include "sim/servers/RequestSignature.h"
#include "sim/servers/Servers.h"

#include <pthread.h>

#include <charconv>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const char* kUsage =
    "usage: minigames-servers [--port N] [--static DIR]\n"
    "  --port N        listen on 127.0.0.1:N (default: any free port)\n"
    "  --static DIR    serve /static/... from DIR (default: the asset folder's static/)\n";

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    int port = 0;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--port" && i + 1 < args.size()) {
            const std::string& text = args[++i];
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), port);
            if (ec != std::errc() || end != text.data() + text.size() || port < 0 || port > 65535) {
                std::fprintf(stderr, "minigames-servers: --port needs a port number, got '%s'\n%s", text.c_str(), kUsage);
                return 2;
            }
        } else if (args[i] == "--static" && i + 1 < args.size()) {
            sim::Servers::SetStaticRoot(args[++i]);
        } else if (args[i] == "--help" || args[i] == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else {
            std::fprintf(stderr, "minigames-servers: unknown option '%s'\n%s", args[i].c_str(), kUsage);
            return 2;
        }
    }

    // Block the stop signals before the server's threads start, so that only sigwait sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    if (const sdk::SDKConfig* config = sdk::SDKConfig::Instance()) sim::RequestSignature::SetKey(config->signKey);
    auto url = sim::Servers::Start(port);
    if (!url) {
        std::fprintf(stderr, "minigames-servers: %s\n", url.error().c_str());
        return 1;
    }
    std::printf("minigames-servers: listening on %s\n", url->c_str());
    std::fflush(stdout);
    int received = 0;
    sigwait(&stopSignals, &received);
    sim::Servers::Stop();
    return 0;
}
