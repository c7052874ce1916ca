#pragma once
// Item ids that code names, and the sub-kinds (SmallType) it tests.
#include <array>
#include <cstdint>

#include "config/enums/ItemSmallType.h"

namespace cfg {

enum class ItemIdType : std::int32_t {
  None = 0,
  Money = 10001,                // every cost, price and money reward
  LunHuiBi = 50001,             // rebirth coins: talent draws, seals, upgrades, the run-end award
  Mi = 20005,                   // a new run starts with 2
  BaiCai = 20007,               // a new run starts with 2
  ShengShi = 30001,             // 1 at run start, 5 more with talent 10039; an exam award
  ShuShi = 30002,               // an exam award
  XiaoKuaiLe = 30003,           // an exam award; 5 at run start with talent 10022
  ZuanShi = 20015,              // talent 10004
  HuaFei = 20018,               // talent 10024
  YingTongHuo = 20012,          // talent 10031; the black market's extra entry with talent 10008
  YiYaoXiang = 100001,          // talent 10026
  XiaoDangJiaDeFanHe = 70002,   // talent 10027
  HeNengKaiSuoQi = 120010,      // talent 10058
  HeNengQiaoGun = 120011,       // talent 10059
  HeNengJuTiao = 120012,        // talent 10060
  NongJiaFei = 150001,          // 1 at every day end
  DuanDiaoDeShouZhi = 20011,    // Param1: sanity lost when it turns up in chest loot
  JinTiao = 20016,              // talents 10011 and 10012
  YuRou = 20024,                // fish meat; Price is the weight of one piece
  YanWuDan = 20023,             // smoke bomb, used up by an escape
  AKuDeFanHe = 70001,           // the lunch box used up when opened
  QiuYin = 180001,              // earthworms from dig spots
  ShenMaoKuangSha = 190005,     // a rod that never wears
  YuanShi = 130001,             // small-game gems
  JinBi = 130002,               // small-game gold
  ChuanShuoZhuangBei = 130007,  // small-game legendary equipment
  YaoPian = 30005,              // making it may add a random medicine
};

namespace ids {

// The tutorial run starts with 5 of each.
inline constexpr std::array<std::int32_t, 7> kTutorialStartItems = {60001, 60002, 60003, 60004, 60005, 20003, 20004};

// SmallType values the code tests.
inline constexpr std::int32_t kSmallTypeLunchBoxFood = static_cast<std::int32_t>(ItemSmallType::Food);  // Food rows
inline constexpr std::int32_t kSmallTypeMeal = 3;            // Food rows: a meal
inline constexpr std::int32_t kSmallTypeSmallGameEquip = 3;  // SmallGameItem rows: equipment

// OverLay "1": a shop purchase of n pieces arrives as one receipt of n.
inline constexpr const char* kOverLayOneReceipt = "1";
// A meal Param2 of "1" spares the meal the XiaoHuaBuLiang penalty.
inline constexpr const char* kMealSparedParam2 = "1";

}  // namespace ids
}  // namespace cfg
