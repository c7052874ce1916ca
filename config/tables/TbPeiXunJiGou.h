#pragma once
// The table TbPeiXunJiGou: rows of PeiXunJiGouSetting from the file "tbpeixunjigou".
#include "config/Table.h"
#include "config/rows/PeiXunJiGouSetting.h"

namespace cfg {

class TbPeiXunJiGou final : public ::cfg::Table<PeiXunJiGouSetting> {
 public:
  static constexpr const char* kFileName = "tbpeixunjigou";
  static constexpr const char* kRegistrationName = "TbPeiXunJiGou";
  TbPeiXunJiGou() : Table("TbPeiXunJiGou") {}
  explicit TbPeiXunJiGou(const ::cfg::JsonNode& root) : Table("TbPeiXunJiGou", root) {}
};

}  // namespace cfg
