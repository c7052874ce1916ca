#pragma once
// Fixed ids the economy names: child talents, buffs, items, TbGlobal rows, upgrade types. Kept in
// one place so they can be swapped for the shared id constants of the configuration schema.
#include <cstdint>

namespace state::ids {

// TbSonTalent ids (SonTalentIdType).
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

// TbTalent ids tested here.
namespace talent {
inline constexpr int32_t SanLoss1 = 10013;    // sanity losses - Param1 %
inline constexpr int32_t WeatherCloudy = 10044;  // the run's weather is always DuoYun
inline constexpr int32_t SanLoss2 = 10138;    // sanity losses - Param1 %
}  // namespace talent

// BuffIdType.
namespace buff {
inline constexpr int32_t ZhuanZhu = 10001;
inline constexpr int32_t DouZhi = 10002;
inline constexpr int32_t XingFu = 10003;
inline constexpr int32_t KaiQiao = 10004;
inline constexpr int32_t YuKuai = 10005;
inline constexpr int32_t ZhenJing = 10006;
inline constexpr int32_t LingGuang = 10007;
}  // namespace buff

// ItemIdType members the economy uses.
namespace item {
inline constexpr int32_t Money = 10001;
inline constexpr int32_t YuRou = 20024;        // fish meat
inline constexpr int32_t AKuDeFanHe = 70001;  // the lunch box that is used up
}  // namespace item

// Item small types.
namespace smalltype {
inline constexpr int32_t LunchBoxFood = 1;  // foods a lunch box draws from
inline constexpr int32_t Meal = 3;          // counts against the daily meal limit
}  // namespace smalltype

// TbGlobal rows.
namespace global {
inline constexpr int32_t ImproveLiLiangChance = 27;
inline constexpr int32_t ImproveMinJieChance = 28;
inline constexpr int32_t ImproveTiNengChance = 29;
inline constexpr int32_t SiWeiGradeWidths = 32;
}  // namespace global

// UpgradeType.
namespace upgrade {
inline constexpr int32_t ProLimitAdd = 1;
inline constexpr int32_t XingDongLiUltraRevive = 2;
inline constexpr int32_t UseItemUltraAddPro = 3;
}  // namespace upgrade

// WeaponType.
namespace weapon {
inline constexpr int32_t None = 0;
inline constexpr int32_t RuiQi = 1;
inline constexpr int32_t DunQi = 2;
inline constexpr int32_t Qiang = 3;
}  // namespace weapon

}  // namespace state::ids
