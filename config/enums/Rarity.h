#pragma once
// Rarity of items and talents; the finders take 0 as any rarity.
#include <cstdint>

#include "core/NamedEnum.h"

namespace cfg {

#define RUINCITY_RARITIES(X) \
  X(WHITE, 1)                \
  X(GREEN, 2)                \
  X(BLUE, 3)                 \
  X(PURPLE, 4)               \
  X(GOLD, 5)                 \
  /* end */

RUINCITY_NAMED_ENUM(Rarity, std::int32_t, RUINCITY_RARITIES)

}  // namespace cfg
