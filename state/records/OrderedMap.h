/*
 * Stores key-value pairs in a vector and finds a key by scanning up to 16 entries, or through a
 * hash index of positions beyond that. Lookups go through indexOf, while emplace and erase keep
 * the index in step with the vector. An insert or erase can move entries, so do not hold
 * iterators, references or pointers from earlier calls across one.
 */
#pragma once
// A map that keeps its entries in insertion order, as the saved maps need.
// Entries live in a vector; an index speeds up lookups once the map grows.
#include <cstddef>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace state {

template <class K, class V>
class OrderedMap {
 public:
  using value_type = std::pair<K, V>;
  using iterator = typename std::vector<value_type>::iterator;
  using const_iterator = typename std::vector<value_type>::const_iterator;

  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

  void clear() {
    entries_.clear();
    index_.clear();
  }

  iterator find(const K& key) {
    auto i = indexOf(key);
    return i == npos ? entries_.end() : entries_.begin() + static_cast<std::ptrdiff_t>(i);
  }
  const_iterator find(const K& key) const {
    auto i = indexOf(key);
    return i == npos ? entries_.end() : entries_.begin() + static_cast<std::ptrdiff_t>(i);
  }
  bool contains(const K& key) const { return indexOf(key) != npos; }

  // Inserts at the end when the key is new; an existing key keeps its place and value.
  std::pair<iterator, bool> emplace(K key, V value) {
    auto i = indexOf(key);
    if (i != npos) return {entries_.begin() + static_cast<std::ptrdiff_t>(i), false};
    entries_.emplace_back(std::move(key), std::move(value));
    // A live index just takes the new key's position; without one, the 17th entry triggers the
    // first full build.
    if (!index_.empty())
      index_.emplace(entries_.back().first, entries_.size() - 1);
    else if (entries_.size() > kIndexFrom)
      reindex();
    return {entries_.end() - 1, true};
  }

  // A missing key is appended with a value-initialised V; use find, get or contains to look
  // without inserting.
  V& operator[](const K& key) {
    auto i = indexOf(key);
    if (i != npos) return entries_[i].second;
    return emplace(key, V{}).first->second;
  }

  V* get(const K& key) {
    auto i = indexOf(key);
    return i == npos ? nullptr : &entries_[i].second;
  }
  const V* get(const K& key) const {
    auto i = indexOf(key);
    return i == npos ? nullptr : &entries_[i].second;
  }

  bool erase(const K& key) {
    auto i = indexOf(key);
    if (i == npos) return false;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
    // Entries behind the erased one have moved down a place, so their stored positions are
    // rebuilt. Going from 17 entries to 16 leaves the index empty, and lookups scan again.
    if (!index_.empty()) reindex();
    return true;
  }

 private:
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);
  static constexpr std::size_t kIndexFrom = 16;

  std::size_t indexOf(const K& key) const {
    if (!index_.empty()) {
      auto it = index_.find(key);
      return it == index_.end() ? npos : it->second;
    }
    for (std::size_t i = 0; i < entries_.size(); ++i)
      if (entries_[i].first == key) return i;
    return npos;
  }

  void reindex() {
    index_.clear();
    if (entries_.size() <= kIndexFrom) return;
    for (std::size_t i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].first, i);
  }

  std::vector<value_type> entries_;
  // Either empty or holding the position of every key; indexOf takes empty as the sign to scan.
  std::unordered_map<K, std::size_t> index_;
};

}  // namespace state
