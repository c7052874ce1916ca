/*
 * Names the counters that tasks can watch, numbered 0 to 25 without a gap.
 */
#pragma once
// The counter a task watches (field Type of TaskSetting).
#include <cstdint>

namespace cfg {

// None is zero, so a value-initialised TaskType watches no counter until a row sets it.
enum class TaskType : std::int32_t {
  None = 0,
  FanLaJiTong = 1,
  SellItemNum = 2,
  ArrangeStudy = 3,
  CookCaiPuNum = 4,
  BuyCertainItemNum = 5,
  JiaoJiHua = 6,
  SheNiu = 7,
  ZhuanQianGaoShou = 8,
  CaiYuanGunGun = 9,
  ShiHuangZhe = 10,
  CaiGouKuang = 11,
  EatItemNum = 12,
  TalkToNPCNum = 13,
  PlantNum = 14,
  JiaoShuiNum = 15,
  ShiFeiNum = 16,
  WaiMaiTask = 17,
  TanXinNum = 18,
  GeiLingYongQian = 19,
  BaoMingCanSai = 20,
  PeiBan = 21,
  MoMao = 22,
  DiaoYu = 23,
  ZuFangZhongJie = 24,
  QiFu = 25,
};

}  // namespace cfg
