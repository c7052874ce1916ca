#pragma once
// The table TbRdmName: rows of RdmNameSetting from the file "tbrdmname".
#include "config/Table.h"
#include "config/rows/RdmNameSetting.h"

namespace cfg {

class TbRdmName final : public ::cfg::Table<RdmNameSetting> {
 public:
  static constexpr const char* kFileName = "tbrdmname";
  static constexpr const char* kRegistrationName = "TbRdmName";
  TbRdmName() : Table("TbRdmName") {}
  explicit TbRdmName(const ::cfg::JsonNode& root) : Table("TbRdmName", root) {}
};

}  // namespace cfg
