#include "config/TextDictionary.h"

#include <functional>
#include <stdexcept>
#include <string>

namespace cfg {

void TextDictionary::Reserve(std::size_t count) {
  std::size_t capacity = 16;
  while (capacity < count * 2) capacity *= 2;
  if (capacity > slots_.size()) Grow(capacity);
}

std::size_t TextDictionary::SlotOf(std::string_view key, std::size_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& s = slots_[i];
    if (!s.used || (s.hash == hash && s.key == key)) return i;
  }
}

void TextDictionary::Grow(std::size_t capacity) {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(capacity, Slot{});
  for (const Slot& s : old)
    if (s.used) slots_[SlotOf(s.key, s.hash)] = s;
}

bool TextDictionary::Add(std::string_view key, std::string_view value) {
  if ((size_ + 1) * 2 > slots_.size()) Grow(slots_.empty() ? 16 : slots_.size() * 2);
  const std::size_t hash = std::hash<std::string_view>{}(key);
  Slot& s = slots_[SlotOf(key, hash)];
  if (s.used) return false;
  s = Slot{key, value, hash, true};
  ++size_;
  return true;
}

const std::string_view* TextDictionary::Find(std::string_view key) const {
  if (size_ == 0) return nullptr;
  const Slot& s = slots_[SlotOf(key, std::hash<std::string_view>{}(key))];
  return s.used ? &s.value : nullptr;
}

std::string_view TextDictionary::at(std::string_view key) const {
  if (const std::string_view* value = Find(key)) return *value;
  throw std::out_of_range("no text for \"" + std::string(key) + "\"");
}

void TextDictionary::clear() {
  slots_.clear();
  size_ = 0;
}

}  // namespace cfg
