#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// Last: Xlib defines macros (None, Bool, Status) that clash with the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

extern char** environ;

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Xlib's own handler ends the process on an error (a window that went away): here it only counts.
int xErrors = 0;
int CountXError(Display*, XErrorEvent*) {
    ++xErrors;
    return 0;
}

constexpr int kWidth = 720;
constexpr int kHeight = 1280;

// A child process that is always stopped and reaped, whatever the test's outcome.
class Child {
public:
    Child() = default;
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() { Stop(); }

    // Starts `args` with `env` added to this process's environment; output goes to `output` when given.
    bool Start(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
               const std::string& output = {}, int keepFd = -1) {
        std::vector<std::string> environment = env;
        for (char** e = environ; *e; ++e) environment.emplace_back(*e);
        std::vector<char*> argv, envp;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        for (const auto& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        // Everything the child needs is made before the fork: between fork and exec only plain system calls.
        const int out = open(output.empty() ? "/dev/null" : output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (out < 0) return false;
        const pid_t parent = getpid();
        pid_ = fork();
        if (pid_ == 0) {
            // A test that dies on the way leaves no server or program behind.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (getppid() != parent) _exit(127);
            dup2(out, 1);
            dup2(out, 2);
            if (keepFd >= 0) fcntl(keepFd, F_SETFD, 0);  // handed down to the child
            execvpe(argv[0], argv.data(), envp.data());
            _exit(127);
        }
        close(out);
        return pid_ > 0;
    }

    // Waits for the child to end by itself; its exit code, or nothing when it did not end in time.
    std::optional<int> Wait(std::chrono::milliseconds limit) {
        const auto until = Clock::now() + limit;
        while (pid_ > 0) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            if (Clock::now() > until) return std::nullopt;
            std::this_thread::sleep_for(20ms);
        }
        return std::nullopt;
    }

    bool Running() {
        return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0;
    }

    void Signal(int signal) {
        if (pid_ > 0) kill(pid_, signal);
    }

    // Asks politely, then insists; reaps the child either way.
    void Stop() {
        if (pid_ <= 0) return;
        Signal(SIGTERM);
        if (!Wait(5s)) {
            Signal(SIGKILL);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

private:
    pid_t pid_ = -1;
};

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

// Waits until `done` holds, at most `limit`.
template <class F>
bool WaitFor(F done, std::chrono::milliseconds limit) {
    const auto until = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() > until) return false;
        std::this_thread::sleep_for(50ms);
    }
    return true;
}

// A virtual X server on a display number it picks itself, so that test processes never collide.
class VirtualDisplay {
public:
    // The reason it could not start, or empty once it runs.
    std::string Start() {
        int fds[2];
        if (pipe(fds) != 0) return "no pipe for Xvfb's display number";
        fcntl(fds[0], F_SETFD, FD_CLOEXEC);  // only the write end goes to Xvfb
        // A screen larger than the phone's, so that the window shows it at one pixel per pixel.
        const bool started = server_.Start({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1024x1600x24",
                                            "-nolisten", "tcp", "-noreset"}, {}, {}, fds[1]);
        close(fds[1]);
        if (!started) {
            close(fds[0]);
            return "Xvfb could not be started";
        }
        std::string number;
        pollfd wait{fds[0], POLLIN, 0};
        const auto until = Clock::now() + 20s;
        while (Clock::now() < until && (number.empty() || number.back() != '\n')) {
            if (poll(&wait, 1, 200) <= 0) continue;
            char c;
            if (read(fds[0], &c, 1) != 1) break;
            number += c;
        }
        close(fds[0]);
        if (number.empty() || number.back() != '\n') {
            const bool missing = server_.Wait(1s) == 127;  // what exec answers for a program not there
            server_.Stop();
            return missing ? "Xvfb is not installed (scripts/install-deps installs it)" : "Xvfb did not start";
        }
        name_ = number.substr(0, number.size() - 1);
        name_.insert(name_.begin(), ':');
        XSetErrorHandler(CountXError);
        display_ = XOpenDisplay(name_.c_str());
        if (!display_) {
            server_.Stop();
            return "Xvfb started but takes no connection";
        }
        return {};
    }

    ~VirtualDisplay() {
        if (display_) XCloseDisplay(display_);
        server_.Stop();
    }

    const std::string& Name() const { return name_; }

    // The top-level window with this title, if one is mapped.
    std::optional<Window> Find(const std::string& title) {
        Window root = DefaultRootWindow(display_), parent, *children = nullptr;
        unsigned count = 0;
        std::optional<Window> found;
        if (!XQueryTree(display_, root, &root, &parent, &children, &count)) return found;
        for (unsigned i = 0; i < count && !found; ++i) {
            char* name = nullptr;
            XWindowAttributes attributes;
            if (XFetchName(display_, children[i], &name) && name) {
                if (title == name && XGetWindowAttributes(display_, children[i], &attributes) &&
                    attributes.map_state == IsViewable)
                    found = children[i];
                XFree(name);
            }
        }
        if (children) XFree(children);
        return found;
    }

    // The colour of a screen point of the window, origin bottom-left as in the program's scripts.
    engine::Color32 Pixel(Window window, int x, int y) {
        XImage* image = XGetImage(display_, window, x, kHeight - 1 - y, 1, 1, AllPlanes, ZPixmap);
        if (!image) return {0, 0, 0, 0};
        const unsigned long p = XGetPixel(image, 0, 0);
        auto channel = [&](unsigned long mask) {
            int shift = 0;
            while (mask && !(mask & 1)) { mask >>= 1; ++shift; }
            return static_cast<std::uint8_t>((p >> shift) & mask);
        };
        const engine::Color32 c{channel(image->red_mask), channel(image->green_mask), channel(image->blue_mask), 255};
        XDestroyImage(image);
        return c;
    }

    // The window's size as the server has it.
    std::pair<int, int> Size(Window window) {
        XWindowAttributes attributes{};
        XGetWindowAttributes(display_, window, &attributes);
        return {attributes.width, attributes.height};
    }

private:
    Child server_;
    std::string name_;
    Display* display_ = nullptr;
};

bool Near(engine::Color32 a, engine::Color32 b) {
    return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3;
}

const engine::Color32 kButton{250, 158, 41, 255};

// The program in a real window on a virtual X server: the player clicks the retry panel's button
// with the mouse after a failed login, and the window shows what the headless renderer draws.
TEST(Window, AClickOnTheRetryPanelsButtonLogsInAgainAndTheWindowShowsTheHeadlessPicture) {
    VirtualDisplay display;
    if (const std::string reason = display.Start(); !reason.empty()) GTEST_SKIP() << reason;

    testsupport::TempDir dir;
    std::ofstream(dir.Path() / "device.txt") << "login fail\n";
    std::ofstream(dir.Path() / "script.txt") << "wait 2\nshot " << (dir.Path() / "headless.png").string() << "\n";
    const std::string program = MINIGAMES_PROGRAM;
    const std::vector<std::string> common = {program, "--game", "crazybomb", "--device-script",
                                             (dir.Path() / "device.txt").string()};

    // The same moment drawn headless: the panel over the game, two seconds after the start.
    {
        Child headless;
        auto args = common;
        args.insert(args.end(), {"--headless", "--data", (dir.Path() / "data-headless").string(), "--script",
                                 (dir.Path() / "script.txt").string()});
        ASSERT_TRUE(headless.Start(args, {"SDL_AUDIODRIVER=dummy"}, (dir.Path() / "headless.log").string()));
        ASSERT_EQ(headless.Wait(60s), 0) << ReadFile(dir.Path() / "headless.log");
    }
    engine::Texture2D reference(2, 2);
    {
        const std::string png = ReadFile(dir.Path() / "headless.png");
        ASSERT_TRUE(reference.LoadImage({reinterpret_cast<const std::uint8_t*>(png.data()), png.size()}));
        ASSERT_EQ(reference.Width(), kWidth);
    }

    Child windowed;
    auto args = common;
    args.insert(args.end(), {"--data", (dir.Path() / "data-window").string()});
    const auto log = dir.Path() / "window.log";
    // Xvfb has no graphics card: the window's pixels go to it as X images, not through a software GL
    // that starts a thread per core in every test process at once.
    // The sanitizer build's leak check would fail the program for what the system's D-Bus library keeps
    // from SDL's window start-up until the end of the process; our own allocations are still checked.
    std::ofstream(dir.Path() / "leaks.txt") << "leak:libdbus-1.so\n";
    ASSERT_TRUE(windowed.Start(args,
                               {"DISPLAY=" + display.Name(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                                "SDL_FRAMEBUFFER_ACCELERATION=0",
                                "LSAN_OPTIONS=print_suppressions=0:suppressions=" + (dir.Path() / "leaks.txt").string()},
                               log.string()));
    std::optional<Window> window;
    ASSERT_TRUE(WaitFor([&] { return (window = display.Find("Mini Games")).has_value(); }, 60s)) << ReadFile(log);
    ASSERT_EQ(display.Size(*window), std::make_pair(kWidth, kHeight));

    // The login fails; the panel settles as it did headless.
    ASSERT_TRUE(WaitFor([&] { return Count(ReadFile(log), "initerror") >= 1; }, 60s)) << ReadFile(log);
    std::this_thread::sleep_for(2s);
    ASSERT_TRUE(WaitFor([&] { return Near(display.Pixel(*window, 360, 535), kButton); }, 30s)) << ReadFile(log);
    int differ = 0, points = 0;
    for (int y = 40; y < kHeight; y += 80) {
        for (int x = 40; x < kWidth; x += 80) {
            ++points;
            const auto seen = display.Pixel(*window, x, y);
            if (!Near(seen, reference.GetPixel32(x, y))) ++differ;
        }
    }
    // A point or two may catch an animation at another moment; the picture itself is the same.
    EXPECT_LE(differ, points / 20) << differ << " of " << points << " points differ from the headless picture";

    // The player's click, where the button is drawn: the window's y axis points down.
    Child click;
    ASSERT_TRUE(click.Start({"xdotool", "mousemove", "--window", std::to_string(*window), "360",
                             std::to_string(kHeight - 535), "click", "1"},
                            {"DISPLAY=" + display.Name()}));
    ASSERT_EQ(click.Wait(10s), 0) << "xdotool could not click";
    ASSERT_TRUE(WaitFor([&] { return Count(ReadFile(log), "SDKInit") >= 2; }, 20s)) << ReadFile(log);
    ASSERT_TRUE(WaitFor([&] { return Count(ReadFile(log), "initerror") >= 2; }, 30s)) << ReadFile(log);
    EXPECT_TRUE(WaitFor([&] { return Near(display.Pixel(*window, 360, 535), kButton); }, 10s)) << "the panel is back";
    EXPECT_TRUE(windowed.Running());

    // The window's end, as when the player closes it: the program ends cleanly.
    windowed.Signal(SIGTERM);
    EXPECT_EQ(windowed.Wait(30s), 0) << ReadFile(log);
    EXPECT_EQ(Count(ReadFile(log), "SDKInit"), 2u);
}

}  // namespace
