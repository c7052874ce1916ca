#pragma once
// Sub-kind of a course (field SmallType of StudySetting): chooses the child talent that raises
// the course's aptitude gains.
#include <cstdint>

namespace cfg {

enum class StudySmallType : std::int32_t {
  None = 0,
  WenXue = 1,
  ZheXue = 2,
  KeXue = 3,
  JiShu = 4,
  MeiShu = 5,
  YinYue = 6,
  ChangPao = 7,
  LanQiu = 8,
};

}  // namespace cfg
