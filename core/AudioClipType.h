#pragma once
// The built-in sound clips; each is the asset "Audio/<member name>". Common is also the music.
#include <cstdint>
#include <string_view>

namespace core {

enum class AudioClipType : int32_t {
  None = 0,
  Common = 1,
  GetFish = 2,
  BuyItem = 3,
  Click = 4,
  ChanZi = 5,
  Cat = 6,
  OpenActivity = 7,
  JiaoShui = 8,
  GetMoney = 9,
  OpenDoor = 10,
  ShiFei = 11,
  SiMiao = 12,
  BaoXiang = 13,
  PeiXunJiGou = 14,
  Hit_RuiQi = 15,
  Hit_DunQi = 16,
  BeKilled = 17,
  BaoXiang_ZaWuDui = 18,
  BaoXiang_TuDui = 19,
  BaoXiang_GuiZi = 20,
  BaoXiang_KuFang = 21,
  Hit_Miss = 22,
  JiaoBuSheng = 23,
  EnemyAppear = 24,
  AddBaoLuZhi = 25,
  Radar = 26,
  Push = 27,
  GetAward = 28,
  EndDay = 29,
  StudyProcess = 30,
};

inline constexpr int kAudioClipTypeCount = 31;

// The member's name ("Click"); "" for a value that names no member.
std::string_view AudioClipTypeName(AudioClipType type);

}  // namespace core
