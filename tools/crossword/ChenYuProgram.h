#pragma once
#include <string>
#include <vector>

// The idiom-crossword tool as a program: its scene in a window, or headless for a number of frames
// with a screenshot at the end. --board TEXT lays a board line on the board at the start, --bank
// FILE replaces the question bank by a bank file (a damaged one keeps the bank and says why).
namespace crossword {

// `args` without the program's name; returns the process exit code.
int RunProgram(const std::vector<std::string>& args);

} // namespace crossword
