// A --script file: steps, or a failure that names its line.
#include "tests/fuzz/FuzzTarget.h"

#include "app/Script.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto script = app::Script::Parse(fuzz::Text(data, size));
    if (!script && script.error().find("line ") == std::string::npos) std::abort();
    return 0;
}
