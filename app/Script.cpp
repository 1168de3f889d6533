/*
 * Reads a script text line by line into a list of steps for the player. A line is split into
 * words, the first word picks the kind of step and how many numbers it needs, and the rest is
 * checked and stored. The first bad line ends the parse with an error, so a caller gets the whole
 * script or none of it. Load only fetches the file's text and hands it to Parse.
 */
#include "app/Script.h"

#include "engine/text/Parse.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace app {
namespace {

// Splitting on whitespace also drops a trailing carriage return, and a blank line gives no words.
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// A finite number; seconds must also not be negative.
engine::Result<float> Number(const std::string& word, bool seconds) {
    // The finite test is needed because a NaN would pass the comparison with 0 below.
    auto value = engine::ParseFloat(word);
    if (!value || !std::isfinite(*value)) return engine::Fail("not a number: \"" + word + "\"");
    if (seconds && *value < 0) return engine::Fail("seconds cannot be negative: \"" + word + "\"");
    return *value;
}

}  // namespace

engine::Result<Script> Script::Parse(std::string_view text) {
    Script script;
    int lineNumber = 0;
    size_t start = 0;
    // With <= an empty last line is still visited, harmlessly, as it gets skipped. After the last
    // line start is size + 1, which ends the loop.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Skipped lines count too, so the number in an error matches the one in an editor.
        ++lineNumber;
        auto words = Words(line);
        if (words.empty() || words[0][0] == '#') continue;

        auto fail = [&](const std::string& why) {
            return engine::Fail("script line " + std::to_string(lineNumber) + ": " + why);
        };
        const std::string& verb = words[0];
        ScriptStep step;
        step.line = lineNumber;
        std::vector<float> numbers;
        size_t wanted = 0;
        if (verb == "tap") { step.kind = ScriptStep::Kind::Tap; wanted = 2; }
        else if (verb == "drag") { step.kind = ScriptStep::Kind::Drag; wanted = 5; }
        else if (verb == "wait") { step.kind = ScriptStep::Kind::Wait; wanted = 1; }
        else if (verb == "shot") { step.kind = ScriptStep::Kind::Shot; }
        else if (verb == "type") { step.kind = ScriptStep::Kind::Type; }
        else if (verb == "away") { step.kind = ScriptStep::Kind::Away; wanted = 1; }
        else return fail("unknown step \"" + verb + "\" (tap, drag, wait, shot, type or away)");

        if (step.kind == ScriptStep::Kind::Shot || step.kind == ScriptStep::Kind::Type) {
            // The rest of the line, so that a file name or a typed text may hold spaces.
            size_t at = line.find(verb) + verb.size();
            // Only whitespace can stand before the verb, so the first match is the verb itself.
            // Spaces inside the text survive: "type a  b " stores "a  b".
            std::string_view rest = line.substr(at);
            while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
            while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r')) rest.remove_suffix(1);
            if (rest.empty()) return fail(verb == "shot" ? "shot needs a file" : "type needs a text");
            step.file = std::string(rest);
            script.steps_.push_back(std::move(step));
            continue;
        }
        if (words.size() != wanted + 1) {
            // Indexed by the step's kind, so the order must follow the Kind enum.
            static const char* const forms[] = {"tap X Y", "drag X1 Y1 X2 Y2 SECONDS", "wait SECONDS", "shot FILE",
                                                "type TEXT", "away SECONDS"};
            return fail(std::string("expected \"") + forms[static_cast<int>(step.kind)] + "\"");
        }
        for (size_t i = 1; i < words.size(); ++i) {
            // The last number is the duration: the fifth of a drag, the only one of wait and away.
            // A tap has none, so its Y may be negative.
            bool isSeconds = i == wanted;
            if (step.kind == ScriptStep::Kind::Tap) isSeconds = false;
            auto value = Number(words[i], isSeconds);
            if (!value) return fail(value.error());
            numbers.push_back(*value);
        }
        // The word count was checked above, so numbers holds exactly as many values as each case
        // reads.
        switch (step.kind) {
            case ScriptStep::Kind::Tap: step.from = step.to = {numbers[0], numbers[1]}; break;
            case ScriptStep::Kind::Drag:
                step.from = {numbers[0], numbers[1]};
                step.to = {numbers[2], numbers[3]};
                step.seconds = numbers[4];
                break;
            case ScriptStep::Kind::Wait:
            case ScriptStep::Kind::Away: step.seconds = numbers[0]; break;
            case ScriptStep::Kind::Shot:
            case ScriptStep::Kind::Type: break;
        }
        script.steps_.push_back(std::move(step));
    }
    return script;
}

engine::Result<Script> Script::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return engine::Fail("cannot read the script " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str());
}

} // namespace app
