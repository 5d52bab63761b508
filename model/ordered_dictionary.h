#pragma once

// A dictionary that keeps its entries in the order of their first insertion: giving an existing key a new
// value keeps its place, a new key goes to the end.

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

// Text keys are also looked up by view, without making a string.
template <class TKey>
struct DictionaryHash : std::hash<TKey> {};
template <>
struct DictionaryHash<std::string> {
  using is_transparent = void;
  std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>()(key); }
};

template <class TKey, class TValue>
class OrderedDictionary {
 public:
  using Entry = std::pair<TKey, TValue>;

  OrderedDictionary() = default;
  explicit OrderedDictionary(size_t capacity) {
    entries_.reserve(capacity);
    index_.reserve(capacity);
  }

  size_t Count() const { return entries_.size(); }
  bool ContainsKey(const TKey& key) const { return index_.count(key) != 0; }

  // The value of the key, or nullptr when the key is absent.
  const TValue* Find(const TKey& key) const {
    auto found = index_.find(key);
    return found == index_.end() ? nullptr : &entries_[found->second].second;
  }
  const TValue* Find(std::string_view key) const requires std::is_same_v<TKey, std::string> {
    auto found = index_.find(key);
    return found == index_.end() ? nullptr : &entries_[found->second].second;
  }

  // Sets the key's value, keeping its place when it is already present.
  void Set(const TKey& key, TValue value) {
    auto [found, added] = index_.try_emplace(key, entries_.size());
    if (added) {
      entries_.emplace_back(key, std::move(value));
    } else {
      entries_[found->second].second = std::move(value);
    }
  }

  // Adds a new key at the end; throws std::invalid_argument when it is already present.
  void Add(const TKey& key, TValue value) {
    if (!index_.try_emplace(key, entries_.size()).second) {
      throw std::invalid_argument("an item with the same key has already been added");
    }
    entries_.emplace_back(key, std::move(value));
  }

  void Remove(const TKey& key) {
    auto found = index_.find(key);
    if (found == index_.end()) return;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(found->second));
    index_.erase(found);
    for (size_t i = 0; i < entries_.size(); ++i)
      index_[entries_[i].first] = i;
  }

  void Clear() {
    entries_.clear();
    index_.clear();
  }

  // The entries in dictionary order.
  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
  std::unordered_map<TKey, size_t, DictionaryHash<TKey>, std::equal_to<>> index_;
};
