#pragma once
// The table TbWuJin: rows of WuJinSetting from the file "tbwujin".
#include "config/Table.h"
#include "config/rows/WuJinSetting.h"

namespace cfg {

class TbWuJin final : public ::cfg::Table<WuJinSetting> {
 public:
  static constexpr const char* kFileName = "tbwujin";
  static constexpr const char* kRegistrationName = "TbWuJin";
  TbWuJin() : Table("TbWuJin") {}
  explicit TbWuJin(const ::cfg::JsonNode& root) : Table("TbWuJin", root) {}
};

}  // namespace cfg
