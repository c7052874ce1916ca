#pragma once
// Tag of an item (field TagType of ItemSetting); carried, not read.
#include <cstdint>

namespace cfg {

enum class ItemTagType : std::int32_t {
  None = 0,
  Consume = 1,
  Fish = 2,
  Seed = 3,
  ShiCai = 4,
};

}  // namespace cfg
