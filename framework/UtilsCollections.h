#pragma once
#include <array>
#include <concepts>
#include <cstddef>
#include <functional>
#include <span>
#include <type_traits>
#include <vector>

namespace fw {

// A dictionary walked in its enumeration order: fw::OrderedDict, std::map, std::unordered_map.
template <class M>
concept DictionaryLike = requires(const M& dic) {
    typename M::key_type;
    typename M::mapped_type;
    dic.begin()->first;
    dic.begin()->second;
    dic.end();
};

// Safe walks over lists, arrays and dictionaries with one shared stop flag, and safe look-ups by
// index and key. A null pointer stands for a missing list or dictionary and is walked as empty.
// Main thread only: isBreak is not guarded.
class UtilsCollections {
public:
    template <class T>
    using ItemAction = std::function<void(const T& item, int index)>;
    template <class K, class V>
    using EntryAction = std::function<void(const K& key, const V& value)>;

    // One flag for every walk: each walk clears it when it starts and stops after the call of its
    // action that left it set. So a walk started inside an action clears a stop asked for earlier,
    // and Break() inside a nested walk also ends the enclosing one after its current call.
    static bool isBreak;

    // The running walk stops after the current call of its action.
    static void Break();

    // Calls action(item, index) from index 0 up to the count read at the start; items added by the
    // action are not walked. The action may change the list: it gets a copy of the item, and a list
    // that became shorter ends the walk rather than being read past its end.
    template <class T>
    static void ListDoSomething(const std::vector<T>* list, const std::type_identity_t<ItemAction<T>>& action) {
        isBreak = false;
        if (!list || !action) return;
        const std::size_t count = list->size();
        for (std::size_t i = 0; i < count && i < list->size(); ++i) {
            const T item = (*list)[i];
            action(item, static_cast<int>(i));
            if (isBreak) return;
        }
    }
    template <class T>
    static void ListDoSomething(const std::vector<T>& list, const std::type_identity_t<ItemAction<T>>& action) {
        ListDoSomething(&list, action);
    }
    // Arrays keep their length, so their items are passed without a copy.
    template <class T>
    static void ListDoSomething(std::span<const T> array, const std::type_identity_t<ItemAction<T>>& action) {
        isBreak = false;
        if (!action) return;
        const std::size_t length = array.size();
        for (std::size_t i = 0; i < length; ++i) {
            action(array[i], static_cast<int>(i));
            if (isBreak) return;
        }
    }
    template <class T, std::size_t N>
    static void ListDoSomething(const std::array<T, N>& array, const std::type_identity_t<ItemAction<T>>& action) {
        ListDoSomething(std::span<const T>(array), action);
    }
    template <class T, std::size_t N>
    static void ListDoSomething(const T (&array)[N], const std::type_identity_t<ItemAction<T>>& action) {
        ListDoSomething(std::span<const T>(array), action);
    }

    // Calls action(key, value) for each entry in enumeration order. The action must not add or remove
    // entries of the dictionary it walks. An exception from the action passes on.
    template <DictionaryLike M>
    static void DicDoSomething(const M* dic,
                               const std::type_identity_t<EntryAction<typename M::key_type, typename M::mapped_type>>& action) {
        isBreak = false;
        if (!dic || !action) return;
        for (const auto& entry : *dic) {
            action(entry.first, entry.second);
            if (isBreak) return;
        }
    }
    template <DictionaryLike M>
    static void DicDoSomething(const M& dic,
                               const std::type_identity_t<EntryAction<typename M::key_type, typename M::mapped_type>>& action) {
        DicDoSomething(&dic, action);
    }

    // The element, or T's default when the list is missing or index is outside 0 .. count - 1.
    template <class T>
    static T GetByIndex(const std::vector<T>* list, int index) {
        if (!list || index < 0 || static_cast<std::size_t>(index) >= list->size()) return T{};
        return (*list)[static_cast<std::size_t>(index)];
    }
    template <class T>
    static T GetByIndex(const std::vector<T>& list, int index) { return GetByIndex(&list, index); }
    template <class T>
    static T GetByIndex(std::span<const T> array, int index) {
        if (index < 0 || static_cast<std::size_t>(index) >= array.size()) return T{};
        return array[static_cast<std::size_t>(index)];
    }
    template <class T, std::size_t N>
    static T GetByIndex(const std::array<T, N>& array, int index) { return GetByIndex(std::span<const T>(array), index); }
    template <class T, std::size_t N>
    static T GetByIndex(const T (&array)[N], int index) { return GetByIndex(std::span<const T>(array), index); }

    // The key's value, or the value type's default when the dictionary is missing or lacks the key.
    template <DictionaryLike M>
    static typename M::mapped_type GetByKey(const M* dic, const typename M::key_type& key) {
        if (!dic) return {};
        if constexpr (requires { dic->Find(key); }) {
            const auto* found = dic->Find(key);
            return found ? *found : typename M::mapped_type{};
        } else {
            auto it = dic->find(key);
            return it == dic->end() ? typename M::mapped_type{} : it->second;
        }
    }
    template <DictionaryLike M>
    static typename M::mapped_type GetByKey(const M& dic, const typename M::key_type& key) { return GetByKey(&dic, key); }

    // The values in enumeration order. Walks with DicDoSomething, so it clears isBreak too.
    template <DictionaryLike M>
    static std::vector<typename M::mapped_type> DicToList(const M* dic) {
        std::vector<typename M::mapped_type> values;
        DicDoSomething(dic, [&values](const typename M::key_type&, const typename M::mapped_type& value) {
            values.push_back(value);
        });
        return values;
    }
    template <DictionaryLike M>
    static std::vector<typename M::mapped_type> DicToList(const M& dic) { return DicToList(&dic); }

    // 0, 1, ..., len - 1; empty for a len of 0 or less.
    static std::vector<int> GetSortIntArray(int len);
};

} // namespace fw
