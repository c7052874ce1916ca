#pragma once
// The table TbNewGuide: rows of NewGuideSetting from the file "tbnewguide".
#include "config/Table.h"
#include "config/rows/NewGuideSetting.h"

namespace cfg {

class TbNewGuide final : public ::cfg::Table<NewGuideSetting> {
 public:
  static constexpr const char* kFileName = "tbnewguide";
  static constexpr const char* kRegistrationName = "TbNewGuide";
  TbNewGuide() : Table("TbNewGuide") {}
  explicit TbNewGuide(const ::cfg::JsonNode& root) : Table("TbNewGuide", root) {}
};

}  // namespace cfg
