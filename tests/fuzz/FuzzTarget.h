#pragma once
// The one entry point of every fuzz target in this folder. libFuzzer calls it with generated inputs
// (make fuzz); Replay.cpp calls it with the kept inputs (make test), so a regression is caught
// without the fuzzer. It returns 0; a fault is a crash, a sanitizer report or a failed check.
#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Log lines cost more than the code under test and say nothing here: they are dropped once.
void QuietLog();

} // namespace fuzz
