#pragma once
// The table TbFishingPos: rows of FishingPosSetting from the file "tbfishingpos".
#include "config/Table.h"
#include "config/rows/FishingPosSetting.h"

namespace cfg {

class TbFishingPos final : public ::cfg::Table<FishingPosSetting> {
 public:
  static constexpr const char* kFileName = "tbfishingpos";
  static constexpr const char* kRegistrationName = "TbFishingPos";
  TbFishingPos() : Table("TbFishingPos") {}
  explicit TbFishingPos(const ::cfg::JsonNode& root) : Table("TbFishingPos", root) {}
};

}  // namespace cfg
