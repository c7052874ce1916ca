#pragma once
// Kind of a buff (field Type of BuffSetting); carried, not read.
#include <cstdint>

#include "core/NamedEnum.h"

namespace cfg {

#define RUINCITY_BUFF_TYPES(X) \
  X(None, 0)                   \
  X(DianKuang, 1)              \
  X(KouGan, 2)                 \
  X(JiE, 3)                    \
  X(XuRuo, 4)                  \
  /* end */

RUINCITY_NAMED_ENUM(BuffType, std::int32_t, RUINCITY_BUFF_TYPES)

}  // namespace cfg
