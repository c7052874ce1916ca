#pragma once
// The table TbSonTalent: rows of SonTalentSetting from the file "tbsontalent".
#include "config/Table.h"
#include "config/rows/SonTalentSetting.h"

namespace cfg {

class TbSonTalent final : public ::cfg::Table<SonTalentSetting> {
 public:
  static constexpr const char* kFileName = "tbsontalent";
  static constexpr const char* kRegistrationName = "TbSonTalent";
  TbSonTalent() : Table("TbSonTalent") {}
  explicit TbSonTalent(const ::cfg::JsonNode& root) : Table("TbSonTalent", root) {}
};

}  // namespace cfg
