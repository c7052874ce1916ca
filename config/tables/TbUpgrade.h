#pragma once
// The table TbUpgrade: rows of UpgradeSetting from the file "tbupgrade".
#include "config/Table.h"
#include "config/rows/UpgradeSetting.h"

namespace cfg {

class TbUpgrade final : public ::cfg::Table<UpgradeSetting> {
 public:
  static constexpr const char* kFileName = "tbupgrade";
  static constexpr const char* kRegistrationName = "TbUpgrade";
  TbUpgrade() : Table("TbUpgrade") {}
  explicit TbUpgrade(const ::cfg::JsonNode& root) : Table("TbUpgrade", root) {}
};

}  // namespace cfg
