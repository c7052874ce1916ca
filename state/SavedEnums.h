/*
 * Gives fixed numbers to the categories that saved records hold. The values are written out
 * because the number is what a save contains: renumbering or reusing one changes the meaning of
 * existing saves, while a new name on an unused number leaves them alone. Code that switches over
 * a loaded value has to expect numbers without a name. Zero is None in each enumeration declared
 * here. Gender and TaskType are aliases, so their numbers are ruled by the configuration headers.
 */
#pragma once
// Enumerations held by the saved records. The save stores each as its number,
// so a value the enumeration does not name still round-trips. Where the configuration
// already defines an enumeration, the records use it.
#include <cstdint>

#include "config/enums/Gender.h"
#include "config/enums/TaskType.h"

namespace state {

enum class LanguageType : int32_t {
  None = 0,
  Chinese = 1,
  English = 2,
};

using Gender = cfg::Gender;

// The named kinds run from 1 to 11 without a gap and End stands one past them, so 1 to End - 1
// covers them all. A kind added at 12 means moving End to 13.
enum class WeatherType : int32_t {
  None = 0,
  DongYu = 1,
  ShuangJiang = 2,
  DuoYun = 3,
  XiaoXue = 4,
  BaoXue = 5,
  DaWu = 6,
  ChaoShi = 7,
  QingLang = 8,
  DaFeng = 9,
  Mai = 10,
  TaiFeng = 11,
  End = 12,
};

enum class SceneType : int32_t {
  None = 0,
  Main = 1,
  Home = 2,
  CeShiDaJie = 3,
  Farm = 4,
  Fishing = 5,
  XinDongFang = 6,
  ZengFuSi = 7,
  ZaiMinQu = 8,
  JianYu = 9,
  HongZhaQu = 10,
  JunYing = 11,
  HouShan = 12,
  HuoCheZhan = 13,
  ChooseTalent = 14,
};

enum class NPCType : int32_t {
  None = 0,
  BaoXiang = 1,
  StoryNPC = 2,
  Restaurant = 3,
  QiuYin = 4,
};

enum class StudyType : int32_t {
  None = 0,
  Children = 1,
  WenKe = 2,
  LiKe = 3,
  YiShu = 4,
  TiYu = 5,
  Relax = 6,
};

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

// End is again one past the last named value, here Leg, and not a position of its own.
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

// The numbers have gaps: 10018 to 10020 and 10030 name nothing, so stepping from 10001 to 10038
// meets ids without a name. A TianFu id is not at a fixed distance from its plain one either:
// XiangXiang 10013 to 10026 is 13, WenXue 10017 to 10031 is 14, ChangPao 10023 to 10038 is 15. Map
// between them by name.
enum class PropertyIdType : int32_t {
  None = 0,
  XingDongLi = 10001,
  JingLi = 10002,
  Dark = 10003,
  Health = 10004,
  San = 10005,
  LiLiang = 10006,
  TiNeng = 10007,
  MinJie = 10008,
  DunQi = 10009,
  RuiQi = 10010,
  QiangXie = 10011,
  BoJi = 10012,
  XiangXiang = 10013,
  TouNao = 10014,
  GanXing = 10015,
  TiPo = 10016,
  WenXue = 10017,
  MeiShu = 10021,
  YinYue = 10022,
  ChangPao = 10023,
  LanQiu = 10024,
  HaoGanDu = 10025,
  XiangXiangTianFu = 10026,
  TouNaoTianFu = 10027,
  GanXingTianFu = 10028,
  TiPoTianFu = 10029,
  WenXueTianFu = 10031,
  ZheXueTianFu = 10032,
  KeXueTianFu = 10033,
  JiShuTianFu = 10034,
  MeiShuTianFu = 10035,
  YinYueTianFu = 10036,
  LanQiuTianFu = 10037,
  ChangPaoTianFu = 10038,
};

// Suffixes do not follow the numbers: dibao3 is 24 but dibao2 is 28, so a later step can't be had
// by adding 1. There is no End; the next unused number is 36.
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

// Dense from 1 to 54, with End one past the last.
enum class ResultType : int32_t {
  None = 0,
  DuLiYouXiKaiFaZhe = 1,
  JingCha = 2,
  TiYuLaoShi = 3,
  ZhuangXiuSheJiShi = 4,
  WangWenXieShou = 5,
  XiangCunLaoShi = 6,
  DaoYou = 7,
  ZhiBoChangJian = 8,
  HunQingZhuChi = 9,
  HeiKe = 10,
  GongSiZhiYuan = 11,
  LanQiuYunDongYuan = 12,
  ChangPaoYunDongYuan = 13,
  TeZhongBing = 14,
  ChanPinJingLi = 15,
  SheYingShi = 16,
  XiangMuZhuMei = 17,
  ChangXiaoShuZuoZhe = 18,
  LvShi = 19,
  XiangMuZhuCheng = 20,
  KuaiJiShi = 21,
  JiZhe = 22,
  GeShou = 23,
  YanYuan = 24,
  FeiXingYuan = 25,
  DingJianLanQiuYunDongYuan = 26,
  DingJianChangPaoYunDongYuan = 27,
  DaoYan = 28,
  MeiShuJia = 29,
  ZuoJia = 30,
  DaXueJiaoShou = 31,
  JinRongFenXiShi = 32,
  RuanJianJiaGouShi = 33,
  QiYeGaoGuan = 34,
  GeChangJia = 35,
  MingXing = 36,
  HeiShouDang = 37,
  WaiMaiYuan = 38,
  LiuShuiXianGongRen = 39,
  KuaiDiYuan = 40,
  FuWuYuan = 41,
  BaoAn = 42,
  AnMoJiShi = 43,
  FuJing = 44,
  JianShenJiaoLian = 45,
  LongTaoYanYuan = 46,
  LieQiChiBo = 47,
  FangChanZhongJie = 48,
  BaoXianXiaoShou = 49,
  QianTai = 50,
  KeFu = 51,
  XiaoTou = 52,
  LiuLangHan = 53,
  WaiJiaoGuan = 54,
  End = 55,
};

// Blocks of four: the number is 4 * block + suffix with blocks counted from 0, so KeQing2 in block
// 3 is 14. A fifth value for one name would not fit without breaking this pattern.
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
