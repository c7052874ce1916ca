/*
 * Numbers the child talents from 1 to 38 and publishes both ends of that range for loops and
 * checks.
 */
#pragma once
// Ids of the child talents (rows of TbSonTalent).
#include <cstdint>

namespace cfg {

// The ids run without a gap and there is no zero member, so a zero-initialised value matches no
// talent.
enum class SonTalentIdType : std::int32_t {
  TianZiCongYin = 1,
  KaoShiXingRenCai = 2,
  TouJiQuQiao = 3,
  YinYueShenTong = 4,
  DaFenQiZhuanShi = 5,
  XinJi = 6,
  LuoJiQingXi = 7,
  GaoZhiShang = 8,
  TiYuSheng = 9,
  QingGanGongMing = 10,
  SiKaoZhe = 11,
  WenSiQuanYong = 12,
  DaWeiWang = 13,
  DaiXieHao = 14,
  YanXue = 15,
  JingLiWangSheng = 16,
  NeiXinQiangDa = 17,
  QueAi = 18,
  TianShengHuaiZHong = 19,
  ZhengYi = 20,
  LeGuan = 21,
  YanShi = 22,
  YuDun = 23,
  TouQiePi = 24,
  TongNianBuXing = 25,
  LanDuo = 26,
  XinDa = 27,
  PiCaoRouHou = 28,
  ShengXingLiangBo = 29,
  XiaoHuaBuLiang = 30,
  DuoDongZheng = 31,
  XiaoSHun = 32,
  QinQingDanMo = 33,
  TiRuo = 34,
  YanShiJie = 35,
  HunShiMoWang = 36,
  MinGan = 37,
  BaiJin = 38,
};

// Both bounds are inclusive; a talent appended as 39 needs kSonTalentIdLast raised with it.
inline constexpr std::int32_t kSonTalentIdFirst = 1;
inline constexpr std::int32_t kSonTalentIdLast = 38;

}  // namespace cfg
