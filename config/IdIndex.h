#pragma once
// Rows of a table by id, sized once for the row count (the rows are many and built once).
#include <cstddef>
#include <cstdint>

#include "config/FlatIndex.h"

namespace cfg {

template <class Row>
class IdIndex {
 public:
  void Reserve(std::size_t count) { index_.Reserve(count); }
  // Adds the row under its id; when the id is there already, nothing changes and the row that
  // has it is returned.
  const Row* Add(std::int32_t id, const Row* row) {
    auto [had, added] = index_.Insert(id, row);
    return added ? nullptr : *had;
  }
  // The row with the id, or null.
  const Row* Find(std::int32_t id) const {
    const Row* const* row = index_.Find(id);
    return row ? *row : nullptr;
  }
  std::size_t size() const { return index_.size(); }

 private:
  FlatIndex<std::int32_t, const Row*, SpreadIdHash> index_;
};

}  // namespace cfg
