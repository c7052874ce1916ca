#pragma once
// Rows of a table by id, sized once for the row count (the rows are many and built once).
// Ids that lie close together (the usual 1, 2, 3…) are looked up in a plain array from the
// first id added; once an id falls outside the room that array may take, every row moves to a
// hashed index.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "config/FlatIndex.h"

namespace cfg {

template <class Row>
class IdIndex {
 public:
  void Reserve(std::size_t count) {
    expected_ = count;
    if (!hashed_) dense_.reserve(count + 1);
  }
  // Adds the row under its id; when the id is there already, nothing changes and the row that
  // has it is returned.
  const Row* Add(std::int32_t id, const Row* row) {
    if (!hashed_) {
      if (size_ == 0) base_ = id;
      const std::int64_t at = std::int64_t{id} - base_;
      if (at >= 0 && at < DenseLimit()) {
        const auto place = static_cast<std::size_t>(at);
        if (place >= dense_.size()) dense_.resize(place + 1, nullptr);
        if (dense_[place] != nullptr) return dense_[place];
        dense_[place] = row;
        ++size_;
        return nullptr;
      }
      MoveToHashed();
    }
    auto [had, added] = sparse_.Insert(id, row);
    if (!added) return *had;
    ++size_;
    return nullptr;
  }
  // The row with the id, or null.
  const Row* Find(std::int32_t id) const {
    if (!hashed_) {
      const std::int64_t at = std::int64_t{id} - base_;
      return at >= 0 && static_cast<std::uint64_t>(at) < dense_.size() ? dense_[static_cast<std::size_t>(at)] : nullptr;
    }
    const Row* const* row = sparse_.Find(id);
    return row ? *row : nullptr;
  }
  std::size_t size() const { return size_; }

 private:
  // The array may hold twice as many places as rows are expected, and some room besides.
  std::int64_t DenseLimit() const { return static_cast<std::int64_t>(std::max(expected_, size_)) * 2 + 64; }
  void MoveToHashed() {
    sparse_.Reserve(std::max(expected_, size_ + 1));
    for (std::size_t i = 0; i < dense_.size(); ++i)
      if (dense_[i] != nullptr)
        sparse_.Insert(static_cast<std::int32_t>(base_ + static_cast<std::int64_t>(i)), dense_[i]);
    dense_.clear();
    dense_.shrink_to_fit();
    hashed_ = true;
  }

  std::size_t expected_ = 0;
  std::size_t size_ = 0;
  bool hashed_ = false;
  std::int32_t base_ = 0;
  std::vector<const Row*> dense_;  // the row of id base_ + i, or null
  FlatIndex<std::int32_t, const Row*, SpreadIdHash> sparse_;
};

}  // namespace cfg
