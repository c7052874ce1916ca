/*
 * Turns a sound clip type into its text name by a table lookup. AuditionManager builds the asset
 * path from this name, so the spelling here decides which file is loaded, and it also uses the
 * name in its log messages.
 */
#include "core/AudioClipType.h"

#include <array>

namespace core {

std::string_view AudioClipTypeName(AudioClipType type) {
  // A name's position is its enum value, so the order must follow the list in the header: Click is
  // 4 and stands at index 4, Hit_RuiQi is 15 and stands at index 15. A name inserted in the middle
  // would shift those after it. The views point at string literals, so a returned name stays valid
  // for the whole run.
  static constexpr std::array<std::string_view, kAudioClipTypeCount> kNames = {"None",
                                                                               "Common",
                                                                               "GetFish",
                                                                               "BuyItem",
                                                                               "Click",
                                                                               "ChanZi",
                                                                               "Cat",
                                                                               "OpenActivity",
                                                                               "JiaoShui",
                                                                               "GetMoney",
                                                                               "OpenDoor",
                                                                               "ShiFei",
                                                                               "SiMiao",
                                                                               "BaoXiang",
                                                                               "PeiXunJiGou",
                                                                               "Hit_RuiQi",
                                                                               "Hit_DunQi",
                                                                               "BeKilled",
                                                                               "BaoXiang_ZaWuDui",
                                                                               "BaoXiang_TuDui",
                                                                               "BaoXiang_GuiZi",
                                                                               "BaoXiang_KuFang",
                                                                               "Hit_Miss",
                                                                               "JiaoBuSheng",
                                                                               "EnemyAppear",
                                                                               "AddBaoLuZhi",
                                                                               "Radar",
                                                                               "Push",
                                                                               "GetAward",
                                                                               "EndDay",
                                                                               "StudyProcess"};
  // The cast to an unsigned type lets one comparison cover both ends: a value of -1 becomes a huge
  // index and fails the size test just as a value that is too large does.
  auto i = static_cast<size_t>(type);
  // The fallback view has a null data pointer, so test it with empty() and do not hand data() to
  // code that expects a C string.
  return i < kNames.size() ? kNames[i] : std::string_view{};
}

}  // namespace core
