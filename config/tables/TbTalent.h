#pragma once
// The table TbTalent: rows of TalentSetting from the file "tbtalent".
#include "config/Table.h"
#include "config/rows/TalentSetting.h"

namespace cfg {

class TbTalent final : public ::cfg::Table<TalentSetting> {
 public:
  static constexpr const char* kFileName = "tbtalent";
  static constexpr const char* kRegistrationName = "TbTalent";
  TbTalent() : Table("TbTalent") {}
  explicit TbTalent(const ::cfg::JsonNode& root) : Table("TbTalent", root) {}
};

}  // namespace cfg
