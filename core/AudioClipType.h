/*
 * Defines the sound clip types from a single macro list, from which the enum, its count and the
 * name lookup are derived. The names double as asset names and the count bounds the loop that
 * loads the clips, so an edit to the list reaches the audio manager as well.
 */
#pragma once
// The built-in sound clips; each is the asset "Audio/<member name>". Common is also the music.
#include <cstdint>
#include <string_view>

#include "core/NamedEnum.h"

namespace core {

// The values run from 0 without gaps, and must stay so: LoadBuiltinClips casts each integer from 1
// up to the count to a type. The closing comment line lets the last entry end in a backslash like
// the others.
#define RUINCITY_AUDIO_CLIP_TYPES(X) \
  X(None, 0)                         \
  X(Common, 1)                       \
  X(GetFish, 2)                      \
  X(BuyItem, 3)                      \
  X(Click, 4)                        \
  X(ChanZi, 5)                       \
  X(Cat, 6)                          \
  X(OpenActivity, 7)                 \
  X(JiaoShui, 8)                     \
  X(GetMoney, 9)                     \
  X(OpenDoor, 10)                    \
  X(ShiFei, 11)                      \
  X(SiMiao, 12)                      \
  X(BaoXiang, 13)                    \
  X(PeiXunJiGou, 14)                 \
  X(Hit_RuiQi, 15)                   \
  X(Hit_DunQi, 16)                   \
  X(BeKilled, 17)                    \
  X(BaoXiang_ZaWuDui, 18)            \
  X(BaoXiang_TuDui, 19)              \
  X(BaoXiang_GuiZi, 20)              \
  X(BaoXiang_KuFang, 21)             \
  X(Hit_Miss, 22)                    \
  X(JiaoBuSheng, 23)                 \
  X(EnemyAppear, 24)                 \
  X(AddBaoLuZhi, 25)                 \
  X(Radar, 26)                       \
  X(Push, 27)                        \
  X(GetAward, 28)                    \
  X(EndDay, 29)                      \
  X(StudyProcess, 30)                \
  X(Ambient_City, 31)                \
  X(Ambient_Wind, 32)                \
  /* end */

RUINCITY_NAMED_ENUM(AudioClipType, int32_t, RUINCITY_AUDIO_CLIP_TYPES)

inline constexpr int kAudioClipTypeCount = static_cast<int>(NamedEnum<AudioClipType>::kCount);

// The member's name ("Click"); "" for a value that names no member.
constexpr std::string_view AudioClipTypeName(AudioClipType type) { return NamedEnum<AudioClipType>::Name(type); }

}  // namespace core
