/*
 * Looks up a scene's name by using its value as an array index; a negative value wraps to a huge
 * size_t and fails the same bounds test.
 */
#include "core/SceneType.h"

#include <array>

namespace core {

std::string_view SceneTypeName(SceneType type) {
  static constexpr std::array<std::string_view, 15> kNames = {
      "None",     "Main",   "Home",      "CeShiDaJie", "Farm",    "Fishing",    "XinDongFang", "ZengFuSi",
      "ZaiMinQu", "JianYu", "HongZhaQu", "JunYing",    "HouShan", "HuoCheZhan", "ChooseTalent"};
  auto i = static_cast<size_t>(type);
  return i < kNames.size() ? kNames[i] : std::string_view{};
}

}  // namespace core
