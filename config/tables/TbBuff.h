#pragma once
// The table TbBuff: rows of BuffSetting from the file "tbbuff".
#include "config/Table.h"
#include "config/rows/BuffSetting.h"

namespace cfg {

class TbBuff final : public ::cfg::Table<BuffSetting> {
 public:
  static constexpr const char* kFileName = "tbbuff";
  static constexpr const char* kRegistrationName = "TbBuff";
  TbBuff() : Table("TbBuff") {}
  explicit TbBuff(const ::cfg::JsonNode& root) : Table("TbBuff", root) {}
};

}  // namespace cfg
