#pragma once
#include "engine/core/Result.h"
#include "engine/math/Vector2.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// What a player does in a headless run, one step a line:
//   tap X Y                      a finger down and up again at a screen point
//   drag X1 Y1 X2 Y2 SECONDS     a finger down at the first point, moved to the second, lifted
//   wait SECONDS                 nothing happens for that long
//   shot FILE                    the screen as PNG
//   type TEXT                    the device's keyboard types the text (the rest of the line, UTF-8)
//                                into the input field that has the focus; a tap on a field focuses it
//   away SECONDS                 the player leaves the app (for the host app or the phone's home
//                                screen) and comes back that much later
// Screen points are pixels of the simulated screen, origin bottom-left. Empty lines and lines that
// start with '#' are skipped. A bad line is refused with its number, before anything runs.
struct ScriptStep {
    enum class Kind { Tap, Drag, Wait, Shot, Type, Away };
    Kind kind = Kind::Wait;
    engine::Vector2 from;
    engine::Vector2 to;
    float seconds = 0;
    std::string file;  // shot: the file; type: the text
    int line = 0;
};

class Script {
public:
    static engine::Result<Script> Parse(std::string_view text);
    static engine::Result<Script> Load(const std::filesystem::path& file);

    const std::vector<ScriptStep>& Steps() const { return steps_; }

private:
    std::vector<ScriptStep> steps_;
};

} // namespace app
