/*
 * Checks account texts by walking their bytes instead of running a regular expression. The e-mail
 * check splits at the first "@" and lets Runs judge both halves, while the number check compares a
 * prefix and counts the digits behind it. The checks don't trim, so a text goes through Trim
 * first.
 */
#include "sdk/pages/withdraw/WithdrawAccountCheck.h"

namespace sdk {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsWord(char c) {
    // Where char is signed, a byte of 0x80 or more is negative, so it is compared as unsigned.
    const auto byte = static_cast<unsigned char>(c);
    return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || byte >= 0x80;
}

// Word runs separated by single separator characters, starting and ending with a word run.
// `runs` counts the runs; `dotSeparators` the separators that are ".".
bool Runs(std::string_view text, std::string_view separators, int& runs, int& dotSeparators) {
    runs = 0;
    dotSeparators = 0;
    bool inRun = false;
    for (char c : text) {
        if (IsWord(c)) {
            if (!inRun) ++runs;
            inRun = true;
            continue;
        }
        // Refuses a separator at the start or right after another; the final return refuses one at
        // the end. "a-b.c" passes with 3 runs and 1 dot, "a..b" fails.
        if (!inRun || separators.find(c) == std::string_view::npos) return false;
        if (c == '.') ++dotSeparators;
        inRun = false;
    }
    return inRun;
}

} // namespace

std::string WithdrawAccountCheck::Trim(std::string_view text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && IsSpace(text[begin])) ++begin;
    while (end > begin && IsSpace(text[end - 1])) --end;
    return std::string(text.substr(begin, end - begin));
}

bool WithdrawAccountCheck::IsEmail(std::string_view text) {
    if (text.empty() || text.size() > MaxEmailLength) return false;
    const auto at = text.find('@');
    if (at == std::string_view::npos) return false;
    int runs = 0, dots = 0;
    // Runs resets dots, so those before the "@" don't count: "a.b@c" fails for want of a dot in
    // the domain. A second "@" is no separator and fails too.
    if (!Runs(text.substr(0, at), "-+.", runs, dots)) return false;
    // The domain: runs joined by "-" or ".", at least one of the joins a dot.
    return Runs(text.substr(at + 1), "-.", runs, dots) && dots >= 1;
}

bool WithdrawAccountCheck::IsPrefixedDigits(std::string_view text, std::string_view prefix, std::size_t minDigits,
                                            std::size_t maxDigits) {
    if (text.size() > MaxAccountLength || text.substr(0, prefix.size()) != prefix) return false;
    // The prefix matched, so the text is at least that long and this substr can't throw.
    const std::string_view digits = text.substr(prefix.size());
    if (digits.size() < minDigits || digits.size() > maxDigits) return false;
    for (char c : digits)
        if (!IsDigit(c)) return false;
    return true;
}

bool WithdrawAccountCheck::IsIndonesianName(std::string_view text) {
    // Both limits are inclusive and count bytes.
    if (text.size() < 3 || text.size() > 45) return false;
    for (char c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == ' ')) return false;
    return true;
}

} // namespace sdk
