#pragma once
// The table TbStudy: rows of StudySetting from the file "tbstudy".
#include "config/Table.h"
#include "config/rows/StudySetting.h"

namespace cfg {

class TbStudy final : public ::cfg::Table<StudySetting> {
 public:
  static constexpr const char* kFileName = "tbstudy";
  static constexpr const char* kRegistrationName = "TbStudy";
  TbStudy() : Table("TbStudy") {}
  explicit TbStudy(const ::cfg::JsonNode& root) : Table("TbStudy", root) {}
};

}  // namespace cfg
