#pragma once
// The table TbLimitAD: rows of LimitADSetting from the file "tblimitad".
#include "config/Table.h"
#include "config/rows/LimitADSetting.h"

namespace cfg {

class TbLimitAD final : public ::cfg::Table<LimitADSetting> {
 public:
  static constexpr const char* kFileName = "tblimitad";
  static constexpr const char* kRegistrationName = "TbLimitAD";
  TbLimitAD() : Table("TbLimitAD") {}
  explicit TbLimitAD(const ::cfg::JsonNode& root) : Table("TbLimitAD", root) {}
};

}  // namespace cfg
