#pragma once
// Fixed ids the economy names that the configuration schema does not yet provide: the child
// talents (TbSonTalent ids, SonTalentIdType) and the weapon types. Kept in one place so they can
// be swapped for the schema's constants.
#include <cstdint>

namespace state::ids {

namespace sontalent {
inline constexpr int32_t QingGanGongMing = 10;
inline constexpr int32_t DaWeiWang = 13;
inline constexpr int32_t DaiXieHao = 14;
inline constexpr int32_t JingLiWangSheng = 16;
inline constexpr int32_t NeiXinQiangDa = 17;
inline constexpr int32_t TianShengHuaiZHong = 19;
inline constexpr int32_t ZhengYi = 20;
inline constexpr int32_t YanShi = 22;
inline constexpr int32_t LanDuo = 26;
inline constexpr int32_t XinDa = 27;
inline constexpr int32_t PiCaoRouHou = 28;
inline constexpr int32_t ShengXingLiangBo = 29;
inline constexpr int32_t XiaoHuaBuLiang = 30;
inline constexpr int32_t MinGan = 37;
}  // namespace sontalent

// WeaponType.
namespace weapon {
inline constexpr int32_t None = 0;
inline constexpr int32_t RuiQi = 1;
inline constexpr int32_t DunQi = 2;
inline constexpr int32_t Qiang = 3;
}  // namespace weapon

}  // namespace state::ids
