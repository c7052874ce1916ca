#pragma once
// A map built once and read often. The entries stand in one array in the order they came; a
// second, small array of slots (open addressing, linear probing, a power of two long, at most
// half full) holds each entry's hash and place, so a lookup touches one slot and one entry. Of
// two entries with one key the first stays. Keys and values are copied in as they are (views
// stay views).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace cfg {

// Fibonacci hashing: spreads integer ids that count up in steps over the whole table.
struct SpreadIdHash {
  std::size_t operator()(std::int32_t id) const {
    return static_cast<std::size_t>(
        (static_cast<std::uint64_t>(static_cast<std::uint32_t>(id)) * 0x9E3779B97F4A7C15ull) >> 32);
  }
};

template <class Key, class Value, class Hash = std::hash<Key>>
class FlatIndex {
 public:
  // Room for `count` entries without growing.
  void Reserve(std::size_t count) {
    entries_.reserve(count);
    std::size_t capacity = 16;
    while (capacity < count * 2) capacity *= 2;
    if (capacity > slots_.size()) Grow(capacity);
  }
  // Adds the entry unless the key is there already; the value under the key (valid until the
  // next insert), and whether it was added.
  std::pair<const Value*, bool> Insert(const Key& key, const Value& value) {
    if ((entries_.size() + 1) * 2 > slots_.size()) Grow(slots_.empty() ? 16 : slots_.size() * 2);
    const auto hash = static_cast<std::uint32_t>(Hash{}(key));
    Slot& s = slots_[SlotOf(key, hash)];
    if (s.entry != 0) return {&entries_[s.entry - 1].second, false};
    entries_.emplace_back(key, value);
    s = Slot{hash, static_cast<std::uint32_t>(entries_.size())};
    return {&entries_.back().second, true};
  }
  // The value under the key, or null.
  const Value* Find(const Key& key) const {
    if (entries_.empty()) return nullptr;
    const Slot& s = slots_[SlotOf(key, static_cast<std::uint32_t>(Hash{}(key)))];
    return s.entry != 0 ? &entries_[s.entry - 1].second : nullptr;
  }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void clear() {
    slots_.clear();
    entries_.clear();
  }

 private:
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t entry = 0;  // 0: free; else the entry's place + 1
  };
  std::size_t SlotOf(const Key& key, std::uint32_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
      const Slot& s = slots_[i];
      if (s.entry == 0 || (s.hash == hash && entries_[s.entry - 1].first == key)) return i;
    }
  }
  // A free slot for a hash known to be new.
  std::size_t FreeSlot(std::uint32_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = hash & mask;
    while (slots_[i].entry != 0) i = (i + 1) & mask;
    return i;
  }
  void Grow(std::size_t capacity) {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(capacity, Slot{});
    for (const Slot& s : old)
      if (s.entry != 0) slots_[FreeSlot(s.hash)] = s;
  }

  std::vector<Slot> slots_;
  std::vector<std::pair<Key, Value>> entries_;
};

}  // namespace cfg
