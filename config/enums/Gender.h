#pragma once
// Gender of NPCs, names and the child.
#include <cstdint>

namespace cfg {

enum class Gender : std::int32_t {
  None = 0,
  Male = 1,
  Female = 2,
};

}  // namespace cfg
