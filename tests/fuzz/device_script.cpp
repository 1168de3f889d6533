// A --device-script file: the scripted answers, or a failure that names its line; no number that is
// not finite gets through.
#include "tests/fuzz/FuzzTarget.h"

#include "sim/DeviceScript.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto script = sim::DeviceScript::Parse(fuzz::Text(data, size));
    if (!script) {
        if (script.error().find("line ") == std::string::npos) std::abort();
        return 0;
    }
    if (!std::isfinite(script->answerDelay) || script->answerDelay < 0) std::abort();
    for (const auto& amount : {script->diamond, script->bonus, script->customCoin, script->showRate}) {
        if (amount && !std::isfinite(*amount)) std::abort();
    }
    return 0;
}
