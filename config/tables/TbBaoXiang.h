#pragma once
// The table TbBaoXiang: rows of BaoXiangSetting from the file "tbbaoxiang".
#include "config/Table.h"
#include "config/rows/BaoXiangSetting.h"

namespace cfg {

class TbBaoXiang final : public ::cfg::Table<BaoXiangSetting> {
 public:
  static constexpr const char* kFileName = "tbbaoxiang";
  static constexpr const char* kRegistrationName = "TbBaoXiang";
  TbBaoXiang() : Table("TbBaoXiang") {}
  explicit TbBaoXiang(const ::cfg::JsonNode& root) : Table("TbBaoXiang", root) {}
};

}  // namespace cfg
