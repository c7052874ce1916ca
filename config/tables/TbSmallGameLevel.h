#pragma once
// The table TbSmallGameLevel: rows of SmallGameLevelSetting from the file "tbsmallgamelevel".
#include "config/Table.h"
#include "config/rows/SmallGameLevelSetting.h"

namespace cfg {

class TbSmallGameLevel final : public ::cfg::Table<SmallGameLevelSetting> {
 public:
  static constexpr const char* kFileName = "tbsmallgamelevel";
  static constexpr const char* kRegistrationName = "TbSmallGameLevel";
  TbSmallGameLevel() : Table("TbSmallGameLevel") {}
  explicit TbSmallGameLevel(const ::cfg::JsonNode& root) : Table("TbSmallGameLevel", root) {}
};

}  // namespace cfg
