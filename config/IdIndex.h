#pragma once
// Rows of a table by id: one flat array with open addressing, sized once for the row count (the
// rows are many and built once; a node per row would be an allocation per row).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace cfg {

template <class Row>
class IdIndex {
 public:
  // Room for `count` ids without growing.
  void Reserve(std::size_t count) {
    std::size_t capacity = 16;
    while (capacity < count * 2) capacity *= 2;
    if (capacity > slots_.size()) Grow(capacity);
  }
  // Adds the row under its id; when the id is there already, nothing changes and the row that
  // has it is returned.
  const Row* Add(std::int32_t id, const Row* row) {
    if ((size_ + 1) * 2 > slots_.size()) Grow(slots_.empty() ? 16 : slots_.size() * 2);
    Slot& s = slots_[SlotOf(id)];
    if (s.row) return s.row;
    s = Slot{id, row};
    ++size_;
    return nullptr;
  }
  // The row with the id, or null.
  const Row* Find(std::int32_t id) const {
    if (size_ == 0) return nullptr;
    return slots_[SlotOf(id)].row;
  }
  std::size_t size() const { return size_; }

 private:
  struct Slot {
    std::int32_t id = 0;
    const Row* row = nullptr;  // null: a free slot
  };
  std::size_t SlotOf(std::int32_t id) const {
    const std::size_t mask = slots_.size() - 1;
    // Fibonacci hashing spreads ids that count up in steps.
    std::size_t i = static_cast<std::size_t>(
                        (static_cast<std::uint64_t>(static_cast<std::uint32_t>(id)) * 0x9E3779B97F4A7C15ull) >> 32) &
                    mask;
    while (slots_[i].row && slots_[i].id != id) i = (i + 1) & mask;
    return i;
  }
  void Grow(std::size_t capacity) {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(capacity, Slot{});
    for (const Slot& s : old)
      if (s.row) slots_[SlotOf(s.id)] = s;
  }

  std::vector<Slot> slots_;  // a power of two long, at most half full
  std::size_t size_ = 0;
};

}  // namespace cfg
