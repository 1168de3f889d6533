#pragma once
#include "engine/core/Result.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/OrderedDict.h"
#include "framework/UtilsCollections.h"

#include <array>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace fw {

// A key, value or element a stored table can hold: integers are written in decimal, texts as they are.
template <class T>
concept StoredTableValue = (std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char>) ||
                           std::convertible_to<const T&, std::string_view>;

// Small dictionaries and lists kept as one stored text each, under a key the caller chooses.
// A dictionary is written entry by entry as "{0}/{1}|" (3→1, 5→0 is "3/1|5/0|"), a list element by
// element as "{0}|" (7, 8 is "7|8|"), in enumeration order, with no escaping: a "/" or "|" inside a
// text changes how it reads back. Readers drop the last "|" piece whatever it holds, skip dictionary
// pieces without "/", and read a number that does not parse as 0: they never fail on odd text.
class UtilsTableData {
public:
    static constexpr std::array<char, 1> token1{'|'};  // between entries
    static constexpr std::array<char, 1> token2{'/'};  // between key and value

    // Stores the dictionary's text under key, replacing what was there; a missing one stores "".
    template <DictionaryLike M>
    static void SaveDatas(std::string_view key, const M* datas) {
        using K = typename M::key_type;
        using V = typename M::mapped_type;
        static_assert(StoredTableValue<K> && StoredTableValue<V>, "stored tables hold integers and texts");
        std::string text;
        UtilsCollections::DicDoSomething(datas, [&text](const K& entryKey, const V& value) {
            AppendText(text, entryKey);
            text += token2[0];
            AppendText(text, value);
            text += token1[0];
        });
        engine::PlayerPrefs::SetString(key, text);
    }
    template <DictionaryLike M>
    static void SaveDatas(std::string_view key, const M& datas) { SaveDatas(key, &datas); }

    // Stores the list's text under key, replacing what was there; a missing one stores "".
    template <class T>
    static void SaveDatas(std::string_view key, const std::vector<T>* list) {
        static_assert(StoredTableValue<T>, "stored tables hold integers and texts");
        std::string text;
        UtilsCollections::ListDoSomething(list, [&text](const T& element, int) {
            AppendText(text, element);
            text += token1[0];
        });
        engine::PlayerPrefs::SetString(key, text);
    }
    template <class T>
    static void SaveDatas(std::string_view key, const std::vector<T>& list) { SaveDatas(key, &list); }

    // Readers: a missing key (nullopt) gives an empty result without touching the store; a key that
    // was never stored reads as the empty text. With integer keys a later entry replaces an earlier
    // one in its place.
    static OrderedDict<std::int32_t, std::int32_t> GetIntIntDatasFromCache(std::optional<std::string_view> key);
    // The value is the text between the first and the second "/".
    static OrderedDict<std::int32_t, std::string> GetIntStringDatasFromCache(std::optional<std::string_view> key);
    static OrderedDict<std::int32_t, std::int64_t> GetIntLongDatasFromCache(std::optional<std::string_view> key);
    // A repeated key fails the whole read: no dictionary is returned.
    static engine::Result<OrderedDict<std::string, std::string>> GetStringStringDatasFromCache(
        std::optional<std::string_view> key);
    static std::vector<std::int32_t> GetIntListFromCache(std::optional<std::string_view> key);
    static std::vector<std::int64_t> GetLongListFromCache(std::optional<std::string_view> key);

private:
    template <class T>
    static void AppendText(std::string& text, const T& value) {
        if constexpr (std::integral<T>) text += std::to_string(value);
        else text += std::string_view(value);
    }
};

} // namespace fw
