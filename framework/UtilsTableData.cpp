/*
 * Reads back the texts that SaveDatas writes. WalkPieces fetches a text from PlayerPrefs, splits
 * it into entries and hands them one by one to a lambda; ReadDictionary and ReadList turn those
 * entries into containers with the parsers their callers pick. The reader with text keys runs its
 * own walk, because it has to stop and report at a repeated key. These walks use the shared stop
 * flag of UtilsCollections, so a read made inside another walk clears a stop requested there.
 */
#include "framework/UtilsTableData.h"

#include "framework/StringUtils.h"

#include <charconv>

namespace fw {
namespace {

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Decimal with an optional sign and surrounding white space, as the stored tables have always been
// read; anything else, or a number out of range, is 0.
template <class Int>
Int ParseOrZero(std::string_view text) {
    while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
    // std::from_chars accepts a minus but no plus, so the plus is removed by hand; the second test
    // keeps "+-5" from being read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || text.front() == '-') return 0;
    }
    Int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12a" stops at the "a" and gives 0, not 12.
    if (error != std::errc{} || end != text.data() + text.size()) return 0;
    return value;
}

// Walks the pieces of the stored text with ListDoSomething and leaves out the last one.
template <class Use>
void WalkPieces(std::string_view key, Use use) {
    const auto pieces = StringUtils::Split(engine::PlayerPrefs::GetString(key, ""), UtilsTableData::token1[0]);
    // Each entry is written with a closing "|", so "7|8|" splits into "7", "8" and an empty rest,
    // and index 2 is left out.
    const int last = static_cast<int>(pieces.size()) - 1;
    UtilsCollections::ListDoSomething(pieces, [&](const std::string& piece, int index) {
        if (index != last) use(piece);
    });
}

// Dictionary pieces: key and value are the first two "/" parts; a piece with fewer is skipped.
template <class K, class V, class ParseKey, class ParseValue>
OrderedDict<K, V> ReadDictionary(std::optional<std::string_view> key, ParseKey parseKey, ParseValue parseValue) {
    OrderedDict<K, V> result;
    if (!key) return result;
    WalkPieces(*key, [&](const std::string& piece) {
        auto parts = StringUtils::Split(piece, UtilsTableData::token2[0]);
        // This return leaves only the lambda, so the walk goes on with the next piece.
        if (parts.size() < 2) return;
        // Keys that do not parse all become 0, so several of them end up as one entry holding the
        // last value.
        result.Set(parseKey(parts[0]), parseValue(parts[1]));
    });
    return result;
}

template <class Int>
std::vector<Int> ReadList(std::optional<std::string_view> key) {
    std::vector<Int> result;
    if (!key) return result;
    // An unreadable element is kept as 0 and not skipped, so "5|x|7|" gives 5, 0, 7 and later
    // elements keep their positions.
    WalkPieces(*key, [&](const std::string& piece) { result.push_back(ParseOrZero<Int>(piece)); });
    return result;
}

std::string AsText(const std::string& part) { return part; }

} // namespace

OrderedDict<std::int32_t, std::int32_t> UtilsTableData::GetIntIntDatasFromCache(std::optional<std::string_view> key) {
    return ReadDictionary<std::int32_t, std::int32_t>(key, ParseOrZero<std::int32_t>, ParseOrZero<std::int32_t>);
}

OrderedDict<std::int32_t, std::string> UtilsTableData::GetIntStringDatasFromCache(std::optional<std::string_view> key) {
    return ReadDictionary<std::int32_t, std::string>(key, ParseOrZero<std::int32_t>, AsText);
}

OrderedDict<std::int32_t, std::int64_t> UtilsTableData::GetIntLongDatasFromCache(std::optional<std::string_view> key) {
    return ReadDictionary<std::int32_t, std::int64_t>(key, ParseOrZero<std::int32_t>, ParseOrZero<std::int64_t>);
}

engine::Result<OrderedDict<std::string, std::string>> UtilsTableData::GetStringStringDatasFromCache(
    std::optional<std::string_view> key) {
    OrderedDict<std::string, std::string> result;
    if (!key) return result;
    std::optional<std::string> repeated;
    WalkPieces(*key, [&](const std::string& piece) {
        auto parts = StringUtils::Split(piece, token2[0]);
        if (parts.size() < 2) return;
        // TryAdd leaves the first value in place. Break ends the walk after this piece, so the key
        // reported is the first one that repeats.
        if (!result.TryAdd(parts[0], parts[1])) {
            repeated = parts[0];
            UtilsCollections::Break();
        }
    });
    if (repeated) {
        return engine::Fail("stored table \"" + std::string(*key) + "\": an item with the same key \"" + *repeated +
                            "\" has already been added");
    }
    return result;
}

std::vector<std::int32_t> UtilsTableData::GetIntListFromCache(std::optional<std::string_view> key) {
    return ReadList<std::int32_t>(key);
}

std::vector<std::int64_t> UtilsTableData::GetLongListFromCache(std::optional<std::string_view> key) {
    return ReadList<std::int64_t>(key);
}

} // namespace fw
