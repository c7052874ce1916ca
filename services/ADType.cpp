/*
 * Gives the name of an ad purpose by using its enum number as an index into a fixed table, so the
 * order of the entries must follow the enum.
 */
#include "services/ADType.h"

#include <array>

namespace services {

std::string_view ADTypeName(ADType type) {
  static constexpr std::array<std::string_view, 21> kNames = {
      "None",
      "GetZuFangZhongJieAward",
      "GetWaiMaiAward",
      "DoubleGetDailyProAward",
      "AddShengZhangDu",
      "limitAD_sellItemPrice",
      "limitAD_buyItemPrice",
      "limitAD_siWei",
      "limitAD_lesson",
      "limitAD_shengZhangDu",
      "limitAD_chuYi",
      "limitAD_xingDongLi",
      "limitAD_graduateReward",
      "TrippleAccompanyPro",
      "GetQiFuAward",
      "TakeAllBaoXiangAward",
      "RegenerateAdoptionP",
      "ADResult",
      "AddJingLi",
      "AddXingDongLi",
      "End",
  };
  const auto i = static_cast<int32_t>(type);
  // The sign is tested before the cast to size_t, so -1 gives an empty view and not a huge index;
  // 20 gives "End", and 21 is outside.
  return i >= 0 && i < static_cast<int32_t>(kNames.size()) ? kNames[static_cast<size_t>(i)] : std::string_view{};
}

}  // namespace services
