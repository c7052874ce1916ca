#pragma once
// Sub-kind of an item, as the finders compare it with SmallType.
#include <cstdint>

namespace cfg {

enum class ItemSmallType : std::int32_t {
  None = 0,
  Food = 1,
};

}  // namespace cfg
