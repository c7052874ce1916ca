#pragma once
// Kind of an opening-story row (field Type of StartStorySetting).
#include <cstdint>

#include "core/NamedEnum.h"

namespace cfg {

#define RUINCITY_START_STORY_TYPES(X) \
  X(None, 0)                          \
  X(Dream, 1) /* night story */       \
  X(Awake, 2) /* morning story */     \
  /* end */

RUINCITY_NAMED_ENUM(StartStoryType, std::int32_t, RUINCITY_START_STORY_TYPES)

}  // namespace cfg
