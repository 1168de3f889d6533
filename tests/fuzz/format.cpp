// A composite format string from a language sheet, with arguments of every kind, in a few cultures.
#include "tests/fuzz/FuzzTarget.h"

#include "engine/text/Culture.h"
#include "engine/text/Format.h"

#include <cstdlib>
#include <limits>
#include <string>

// Formats the same input once per culture. Failure is a normal outcome for a malformed string, but
// it has to come with a text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const std::string_view format = fuzz::Text(data, size);
    for (const char* name : {"", "en", "ru", "pt", "th", "id"}) {
        const engine::Culture& culture = *name ? engine::Culture::Get(name) : engine::Culture::Invariant();
        // Arguments 0 to 7, among them the lowest long long, whose negation does not fit its type,
        // a NaN and a very large double.
        auto formatted = engine::TryFormat(culture, format, 42, -7.25, std::string("text"), 1.5f, true,
                                           std::numeric_limits<long long>::min(),
                                           std::numeric_limits<double>::quiet_NaN(), 1e300);
        if (!formatted && formatted.error().empty()) std::abort();
        (void)engine::Format(culture, format, 3, "x");
    }
    return 0;
}
