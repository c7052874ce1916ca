#pragma once
// Property ids, the ids of TbProperty rows.
#include <cstdint>

namespace cfg {

enum class PropertyIdType : std::int32_t {
  None = 0,
  XingDongLi = 10001,  // action points
  JingLi = 10002,      // energy
  Dark = 10003,
  Health = 10004,
  San = 10005,  // sanity
  LiLiang = 10006,
  TiNeng = 10007,
  MinJie = 10008,
  DunQi = 10009,  // 10009 to 10012: weapon skills
  RuiQi = 10010,
  QiangXie = 10011,
  BoJi = 10012,
  XiangXiang = 10013,  // 10013 to 10016: the child's aptitudes
  TouNao = 10014,
  GanXing = 10015,
  TiPo = 10016,
  WenXue = 10017,
  MeiShu = 10021,
  YinYue = 10022,
  ChangPao = 10023,
  LanQiu = 10024,
  HaoGanDu = 10025,  // the child's affection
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

}  // namespace cfg
