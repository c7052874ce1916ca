#pragma once
// The table TbBuilding: rows of BuildingSetting from the file "tbbuilding".
#include "config/Table.h"
#include "config/rows/BuildingSetting.h"

namespace cfg {

class TbBuilding final : public ::cfg::Table<BuildingSetting> {
 public:
  static constexpr const char* kFileName = "tbbuilding";
  static constexpr const char* kRegistrationName = "TbBuilding";
  TbBuilding() : Table("TbBuilding") {}
  explicit TbBuilding(const ::cfg::JsonNode& root) : Table("TbBuilding", root) {}
};

}  // namespace cfg
