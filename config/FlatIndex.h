#pragma once
// A map built once and read often: one flat array with open addressing (linear probing, a power
// of two long, at most half full), one allocation instead of a node per entry. Of two entries
// with one key the first stays. Keys and values are copied in as they are (views stay views).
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
    std::size_t capacity = 16;
    while (capacity < count * 2) capacity *= 2;
    if (capacity > slots_.size()) Grow(capacity);
  }
  // Adds the entry unless the key is there already; the value under the key, and whether it
  // was added.
  std::pair<const Value*, bool> Insert(const Key& key, const Value& value) {
    if ((size_ + 1) * 2 > slots_.size()) Grow(slots_.empty() ? 16 : slots_.size() * 2);
    const std::size_t hash = Hash{}(key);
    Slot& s = slots_[SlotOf(key, hash)];
    if (s.used) return {&s.value, false};
    s = Slot{key, value, hash, true};
    ++size_;
    return {&s.value, true};
  }
  // The value under the key, or null.
  const Value* Find(const Key& key) const {
    if (size_ == 0) return nullptr;
    const Slot& s = slots_[SlotOf(key, Hash{}(key))];
    return s.used ? &s.value : nullptr;
  }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  void clear() {
    slots_.clear();
    size_ = 0;
  }

 private:
  struct Slot {
    Key key{};
    Value value{};
    std::size_t hash = 0;
    bool used = false;
  };
  std::size_t SlotOf(const Key& key, std::size_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
      const Slot& s = slots_[i];
      if (!s.used || (s.hash == hash && s.key == key)) return i;
    }
  }
  void Grow(std::size_t capacity) {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(capacity, Slot{});
    for (const Slot& s : old)
      if (s.used) slots_[SlotOf(s.key, s.hash)] = s;
  }

  std::vector<Slot> slots_;
  std::size_t size_ = 0;
};

}  // namespace cfg
