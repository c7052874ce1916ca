#pragma once
// The table TbProperty: rows of PropertySetting from the file "tbproperty".
#include "config/Table.h"
#include "config/rows/PropertySetting.h"

namespace cfg {

class TbProperty final : public ::cfg::Table<PropertySetting> {
 public:
  static constexpr const char* kFileName = "tbproperty";
  static constexpr const char* kRegistrationName = "TbProperty";
  TbProperty() : Table("TbProperty") {}
  explicit TbProperty(const ::cfg::JsonNode& root) : Table("TbProperty", root) {}
};

}  // namespace cfg
