#pragma once
#include <cstddef>
#include <initializer_list>
#include <map>
#include <utility>
#include <vector>

namespace fw {

// A dictionary that enumerates its entries in the order they were added, as the system's dictionaries
// do: stored tables are written and walked in that order. Replacing a value keeps the entry's place;
// removing an entry closes the gap. Keys need operator<.
template <class K, class V>
class OrderedDict {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K, V>;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedDict() = default;
    // A later entry with the same key replaces the earlier one's value.
    OrderedDict(std::initializer_list<value_type> entries) {
        for (const auto& [key, value] : entries) Set(key, value);
    }

    // Adds the entry; false, and nothing changes, when the key is already present.
    bool TryAdd(const K& key, V value) {
        if (index_.contains(key)) return false;
        index_.emplace(key, entries_.size());
        entries_.emplace_back(key, std::move(value));
        return true;
    }

    // Replaces the key's value in place, or adds the entry at the end.
    void Set(const K& key, V value) {
        if (auto* found = Find(key)) *found = std::move(value);
        else TryAdd(key, std::move(value));
    }

    // The key's value, added at the end with a default value when missing.
    V& operator[](const K& key) {
        if (!Contains(key)) TryAdd(key, V{});
        return entries_[index_.at(key)].second;
    }

    V* Find(const K& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    const V* Find(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    bool Contains(const K& key) const { return index_.contains(key); }

    bool Remove(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        std::size_t position = it->second;
        index_.erase(it);
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(position));
        for (auto& [ignored, at] : index_) {
            if (at > position) --at;
        }
        return true;
    }

    void Clear() {
        entries_.clear();
        index_.clear();
    }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    // The same entries in the same order.
    friend bool operator==(const OrderedDict& a, const OrderedDict& b) { return a.entries_ == b.entries_; }

private:
    std::vector<value_type> entries_;
    std::map<K, std::size_t> index_;
};

} // namespace fw
