#pragma once
// Kind of a course (field Type of StudySetting and PeiXunJiGouSetting): the day-plan tab and the
// key under which the child's courses are stored.
#include <cstdint>

namespace cfg {

enum class StudyType : std::int32_t {
  None = 0,
  Children = 1,
  WenKe = 2,
  LiKe = 3,
  YiShu = 4,
  TiYu = 5,
  Relax = 6,  // a rest entry: no progress, no credits, never finished
};

}  // namespace cfg
