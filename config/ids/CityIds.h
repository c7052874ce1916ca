#pragma once
// Fixed rows of the activity, building and chest tables.
#include <array>
#include <cstdint>

#include "config/enums/ActivityIdType.h"
#include "config/enums/BuildingIdType.h"

namespace cfg::ids {

// The six activity rows the daily draw and the services look up; each must have Type 0.
inline constexpr std::array<ActivityIdType, 6> kFixedActivities = {
    ActivityIdType::ShopDiscount, ActivityIdType::SellDiscount, ActivityIdType::ZhongJie,
    ActivityIdType::MaTou,        ActivityIdType::WaiMai,       ActivityIdType::ZengFuSi};

// The base building every run owns from its start.
inline constexpr BuildingIdType kBaseBuilding = BuildingIdType::GongZuoTai;
// The buildings whose click opens the building panel.
inline constexpr std::array<BuildingIdType, 5> kPanelBuildings = {
    BuildingIdType::JinShuGongZuoTai, BuildingIdType::ZaoTai, BuildingIdType::XianJing, BuildingIdType::GongZuoTai,
    BuildingIdType::ZhiYaoTai};

// The TbBaoXiang row whose Rate doubles while the player has talent 10032.
inline constexpr std::int32_t kChestRowDoubledByTalent = 20012;

}  // namespace cfg::ids
