#pragma once
// The scenes and map locations; the values are the ids of the scene table's rows.
#include <cstdint>
#include <string_view>

#include "core/NamedEnum.h"

namespace core {

#define RUINCITY_SCENE_TYPES(X)                        \
  X(None, 0)                                           \
  X(Main, 1) /* title screen */                        \
  X(Home, 2)                                           \
  X(CeShiDaJie, 3)                                     \
  X(Farm, 4)                                           \
  X(Fishing, 5)                                        \
  X(XinDongFang, 6)                                    \
  X(ZengFuSi, 7)                                       \
  X(ZaiMinQu, 8)                                       \
  X(JianYu, 9)                                         \
  X(HongZhaQu, 10)                                     \
  X(JunYing, 11)                                       \
  X(HouShan, 12)                                       \
  X(HuoCheZhan, 13)                                    \
  X(ChooseTalent, 14) /* talent choice before a run */ \
  /* end */

RUINCITY_NAMED_ENUM(SceneType, int32_t, RUINCITY_SCENE_TYPES)

// The member's name ("Home"); "" for a value that names no member.
constexpr std::string_view SceneTypeName(SceneType type) { return NamedEnum<SceneType>::Name(type); }

}  // namespace core
