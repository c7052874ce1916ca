#pragma once
// Rarity of items and talents; the finders take 0 as any rarity.
#include <cstdint>

namespace cfg {

enum class Rarity : std::int32_t {
  WHITE = 1,
  GREEN = 2,
  BLUE = 3,
  PURPLE = 4,
  GOLD = 5,
};

const char* EnumName(Rarity value);

}  // namespace cfg
