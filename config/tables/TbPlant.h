#pragma once
// The table TbPlant: rows of PlantSetting from the file "tbplant".
#include "config/Table.h"
#include "config/rows/PlantSetting.h"

namespace cfg {

class TbPlant final : public ::cfg::Table<PlantSetting> {
 public:
  static constexpr const char* kFileName = "tbplant";
  static constexpr const char* kRegistrationName = "TbPlant";
  TbPlant() : Table("TbPlant") {}
  explicit TbPlant(const ::cfg::JsonNode& root) : Table("TbPlant", root) {}
};

}  // namespace cfg
