#pragma once
// Scene ids, the ids of TbScene rows: the screens and the map locations. Scene switching in core
// owns the enumeration; the tables name the same one.
#include "core/SceneType.h"

namespace cfg {

using SceneType = core::SceneType;

}  // namespace cfg
