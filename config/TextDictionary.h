#pragma once
// Text to text, as views of texts someone else keeps alive (the language table's rows): one flat
// array with open addressing, built in one allocation. Of two entries with one key the first
// stays.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace cfg {

class TextDictionary {
 public:
  // Room for `count` entries without growing.
  void Reserve(std::size_t count);
  // False (and nothing changed) when the key is there already.
  bool Add(std::string_view key, std::string_view value);
  // The value of the key, or null.
  const std::string_view* Find(std::string_view key) const;
  // The value of the key; throws std::out_of_range when there is none.
  std::string_view at(std::string_view key) const;
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  void clear();

 private:
  struct Slot {
    std::string_view key;
    std::string_view value;
    std::size_t hash = 0;
    bool used = false;
  };
  std::size_t SlotOf(std::string_view key, std::size_t hash) const;
  void Grow(std::size_t capacity);

  std::vector<Slot> slots_;  // a power of two long, at most half full
  std::size_t size_ = 0;
};

}  // namespace cfg
