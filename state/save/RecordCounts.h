#pragma once
// How often the save writer reaches each record, where it is first reached, and its "$id": a flat map
// from the record's address, open addressing with linear probing in one array, reserved up
// front so that counting a large account neither allocates per record nor rehashes.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace state {

class RecordCounts {
 public:
  struct Entry {
    const void* key = nullptr;
    int count = 0;
    int seq = -1;  // its place among the records in the order they are first reached
    int id = -1;   // the "$id" of a record reached more than once (given in that order); else -1
  };

  explicit RecordCounts(std::size_t expected = 0) { Rehash(SlotsFor(expected)); }

  // The entry of the record, made with count 0 when it is new.
  Entry& At(const void* key) {
    if ((size_ + 1) * 2 > slots_.size()) Rehash(slots_.size() * 2);
    Entry& e = slots_[Find(key)];
    if (e.key == nullptr) {
      e.key = key;
      ++size_;
    }
    return e;
  }
  // The entry of the record, or null when it was never counted.
  const Entry* Get(const void* key) const {
    const Entry& e = slots_[Find(key)];
    return e.key == nullptr ? nullptr : &e;
  }
  Entry* Get(const void* key) { return const_cast<Entry*>(static_cast<const RecordCounts*>(this)->Get(key)); }
  std::size_t size() const { return size_; }

 private:
  static std::size_t SlotsFor(std::size_t expected) {
    std::size_t n = 64;
    while (n < expected * 2 + 2) n *= 2;
    return n;
  }
  std::size_t Find(const void* key) const {
    const std::size_t mask = slots_.size() - 1;
    // Records are allocated at least 16 bytes apart: drop the low bits, then mix.
    std::size_t i = std::size_t((reinterpret_cast<std::uintptr_t>(key) >> 4) * 0x9E3779B97F4A7C15ull) & mask;
    while (slots_[i].key != nullptr && slots_[i].key != key) i = (i + 1) & mask;
    return i;
  }
  void Rehash(std::size_t slots) {
    std::vector<Entry> old = std::move(slots_);
    slots_.assign(slots, Entry{});
    size_ = 0;
    for (const Entry& e : old)
      if (e.key != nullptr) {
        Entry& to = slots_[Find(e.key)];
        to = e;
        ++size_;
      }
  }

  std::vector<Entry> slots_;
  std::size_t size_ = 0;
};

}  // namespace state
