/*
 * Rewrites a log text so that the values of personal fields become a fixed mask, without parsing
 * it as JSON. Mask walks the text once from left to right, copying what it passes; at a quoted
 * name or a query parameter it asks IsPersonal, which splits the name into words and compares them
 * with the field list. StringEnd and NumberEnd tell it where a value stops and copying resumes.
 * Nothing is kept between calls.
 */
#include "sdk/core/PersonalData.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace sdk {
namespace {

bool IsLower(char c) { return std::islower(static_cast<unsigned char>(c)) != 0; }
bool IsUpper(char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; }
bool IsKeyChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-'; }
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Splits only where a lower-case letter meets a capital, so a run of capitals stays together:
// "walletNumber" gives "wallet" and "number", "userID" gives "user" and "id". Neighbouring
// separators leave empty words, which match no field.
std::vector<std::string> Words(std::string_view key) {
    std::vector<std::string> words(1);
    for (std::size_t i = 0; i < key.size(); ++i) {
        const char c = key[i];
        if (c == '_' || c == '-' || c == ' ') {
            words.emplace_back();
            continue;
        }
        if (IsUpper(c) && i > 0 && IsLower(key[i - 1])) words.emplace_back();
        words.back() += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return words;
}

// The end of the JSON string that starts at `at` (the opening quote): the index after its closing
// quote, or npos when it does not close.
std::size_t StringEnd(std::string_view text, std::size_t at) {
    for (std::size_t i = at + 1; i < text.size(); ++i) {
        // Steps over the escaped character too, so that an escaped quote does not end the string.
        if (text[i] == '\\') {
            ++i;
            continue;
        }
        if (text[i] == '"') return i + 1;
    }
    return std::string_view::npos;
}

// Takes any run of number characters without checking its form, so "-1.5e3" is passed over whole.
std::size_t NumberEnd(std::string_view text, std::size_t at) {
    std::size_t i = at;
    while (i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) != 0 || text[i] == '-' || text[i] == '+' ||
                               text[i] == '.' || text[i] == 'e' || text[i] == 'E'))
        ++i;
    return i;
}

} // namespace

bool PersonalData::IsPersonal(std::string_view key) {
    for (const auto& word : Words(key))
        if (std::find(Fields.begin(), Fields.end(), word) != Fields.end()) return true;
    return false;
}

std::string PersonalData::Mask(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '"') {
            const std::size_t keyEnd = StringEnd(text, i);
            if (keyEnd == std::string_view::npos) {
                out.append(text.substr(i));
                break;
            }
            // Cuts off both quotes: for "email" at index 0 the end is 7, which leaves 5 characters
            // from index 1.
            const std::string_view key = text.substr(i + 1, keyEnd - i - 2);
            out.append(text.substr(i, keyEnd - i));
            i = keyEnd;
            // A member: the key, a colon, then its value.
            std::size_t j = i;
            while (j < text.size() && IsSpace(text[j])) ++j;
            // A string with no colon after it is a value or an array element, not a name; it is
            // already copied, and the scan goes on behind it.
            if (j >= text.size() || text[j] != ':' || !IsPersonal(key)) continue;
            ++j;
            while (j < text.size() && IsSpace(text[j])) ++j;
            std::size_t valueEnd = std::string_view::npos;
            bool number = false;
            if (j < text.size() && text[j] == '"') {
                valueEnd = StringEnd(text, j);
            } else if (j < text.size() && (std::isdigit(static_cast<unsigned char>(text[j])) != 0 || text[j] == '-')) {
                valueEnd = NumberEnd(text, j);
                number = true;
            }
            // The position is still just behind the key, so the scan enters a nested object and
            // judges its members by their own names.
            if (valueEnd == std::string_view::npos) continue;  // an object, an array, true/false/null
            // Only a number under exactly this name is spared: "code": 200 stays, while "code":
            // "AB12" and "redeemCode": 12 are masked.
            if (number && key == "code") continue;             // the answer's status
            // Copies the colon and white space unchanged. The mask is quoted even in place of a
            // number, so the member remains valid JSON: "phone": 628123 becomes "phone": "***".
            out.append(text.substr(i, j - i));
            out += '"';
            out.append(Masked);
            out += '"';
            i = valueEnd;
            continue;
        }
        if ((c == '?' || c == '&') && i + 1 < text.size()) {
            // A query parameter: ?key=value up to the next "&", white space or the end.
            std::size_t j = i + 1;
            while (j < text.size() && IsKeyChar(text[j])) ++j;
            if (j > i + 1 && j < text.size() && text[j] == '=' && IsPersonal(text.substr(i + 1, j - i - 1))) {
                std::size_t valueEnd = j + 1;
                while (valueEnd < text.size() && text[valueEnd] != '&' && !IsSpace(text[valueEnd])) ++valueEnd;
                // Copies up to and including the equals sign. In ?email=a&phone=1 that is
                // "?email=", and the scan resumes at the "&", which can then open the next
                // parameter.
                out.append(text.substr(i, j + 1 - i));
                out.append(Masked);
                i = valueEnd;
                continue;
            }
        }
        out += c;
        ++i;
    }
    return out;
}

} // namespace sdk
