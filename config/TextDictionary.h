#pragma once
// Text to text, as views of texts someone else keeps alive (the language table's rows). Of two
// entries with one key the first stays.
#include <cstddef>
#include <string_view>

#include "config/FlatIndex.h"

namespace cfg {

class TextDictionary {
 public:
  // Room for `count` entries without growing.
  void Reserve(std::size_t count) { index_.Reserve(count); }
  // False (and nothing changed) when the key is there already.
  bool Add(std::string_view key, std::string_view value) { return index_.Insert(key, value).second; }
  // The value of the key, or null.
  const std::string_view* Find(std::string_view key) const { return index_.Find(key); }
  // The value of the key; throws std::out_of_range when there is none.
  std::string_view at(std::string_view key) const;
  std::size_t size() const { return index_.size(); }
  bool empty() const { return index_.empty(); }
  void clear() { index_.clear(); }

 private:
  FlatIndex<std::string_view, std::string_view> index_;
};

}  // namespace cfg
