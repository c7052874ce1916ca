#pragma once
// Enumerations held by the saved records. The save stores each as its number,
// so a value the enumeration does not name still round-trips. Where the configuration
// already defines an enumeration, the records use it.
#include <cstdint>

#include "config/enums/Gender.h"
#include "config/enums/NPCType.h"
#include "config/enums/PropertyIdType.h"
#include "config/enums/ResultType.h"
#include "config/enums/SceneType.h"
#include "config/enums/StudyType.h"
#include "config/enums/TaskType.h"
#include "config/enums/WeatherType.h"
#include "core/LanguageType.h"

namespace state {

using LanguageType = core::LanguageType;

using Gender = cfg::Gender;

using WeatherType = cfg::WeatherType;

using SceneType = cfg::SceneType;

using NPCType = cfg::NPCType;

using StudyType = cfg::StudyType;

enum class GaoShiType : int32_t {
  None = 0,
  XiaoDaoXiaoXi = 1,
  News = 2,
  Weather = 3,
};

enum class AccomplishType : int32_t {
  None = 0,
  Unaccomplished = 1,
  Accomplished = 2,
  GetAward = 3,
};

enum class EnemyMindType : int32_t {
  None = 0,
  Moving = 1,
  Attack = 2,
};

enum class HitPosType : int32_t {
  None = 0,
  Head = 1,
  Body = 2,
  Leg = 3,
  End = 4,
};

enum class ChatType : int32_t {
  None = 0,
  ZhuanZhang = 1,
};

enum class SmallGameIdType : int32_t {
  None = 0,
  Zelk = 1,
  Quorrel = 2,
  Vintaro = 3,
  Pelmaze = 4,
  Pelmaze2 = 5,
};

using TaskType = cfg::TaskType;

using PropertyIdType = cfg::PropertyIdType;

enum class NPCKey : int32_t {
  None = 0,
  Wang1 = 1,
  GuanTou = 2,
  ZhaoHuoYao = 3,
  HuoDeHuoYao = 4,
  HuoDeHuoYao2 = 5,
  ShiFouJuBaoZhaoXiaoHua = 6,
  RenShiZhaoLei = 7,
  RenShiZhaoXiaoHua = 8,
  QuanShuoZhaoXiaoHua = 9,
  ZhaoXiaoHuaDaYingJianYiSheng = 10,
  DiSanShiTianDaiZhaoXiaoHuaJianYiSheng = 11,
  XinFeng = 12,
  BeKilled = 13,
  BangZhaoXiaoHuaBaiXiaoHuangHua = 14,
  QianRuLiuJiaoShouYingDi = 15,
  ZhaoXiaoHuaYaoQiuJuBao = 16,
  ZhiDaoZhaoLeiYouXiongMaoXue = 17,
  ZuoBiao = 18,
  LiangZiZhiNanZhen = 19,
  BaDeErBeiJiu = 20,
  dibao1 = 21,
  yaoqing = 22,
  qinxin = 23,
  dibao3 = 24,
  jieju1 = 25,
  jieju2 = 26,
  jieju3 = 27,
  dibao2 = 28,
  HuoYaoWanCheng = 29,
  QianCheMinZhong1 = 30,
  BuQianCheMinZhong1 = 31,
  QianCheMinZhong2 = 32,
  BuQianCheMinZhong2 = 33,
  GenSuiKeQing = 34,
  JueZeJuBaoZhaoXiaoHua = 35,
};

using ResultType = cfg::ResultType;

enum class NPCHaoGanBeiDongType : int32_t {
  None = 0,
  ZhaoXiaoHua1 = 1,
  ZhaoXiaoHua2 = 2,
  ZhaoXiaoHua3 = 3,
  ZhaoXiaoHua4 = 4,
  ZhaoLei1 = 5,
  ZhaoLei2 = 6,
  ZhaoLei3 = 7,
  ZhaoLei4 = 8,
  WangWangWang1 = 9,
  WangWangWang2 = 10,
  WangWangWang3 = 11,
  WangWangWang4 = 12,
  KeQing1 = 13,
  KeQing2 = 14,
  KeQing3 = 15,
  KeQing4 = 16,
  BaiXue1 = 17,
  BaiXue2 = 18,
  BaiXue3 = 19,
  BaiXue4 = 20,
  BaDeEr1 = 21,
  BaDeEr2 = 22,
  BaDeEr3 = 23,
  BaDeEr4 = 24,
  DeMiTeLi1 = 25,
  DeMiTeLi2 = 26,
  DeMiTeLi3 = 27,
  DeMiTeLi4 = 28,
  End = 29,
};

// Lengths of the small games' gift packs; the pack record is never created, so only
// its numbers are carried.
enum class ZelkLiBaoLengthType : int32_t {
  None = 0,
};

}  // namespace state
