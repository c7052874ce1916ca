#pragma once
// The table TbScreening: rows of ScreeningSetting from the file "tbscreening".
#include "config/Table.h"
#include "config/rows/ScreeningSetting.h"

namespace cfg {

class TbScreening final : public ::cfg::Table<ScreeningSetting> {
 public:
  static constexpr const char* kFileName = "tbscreening";
  static constexpr const char* kRegistrationName = "TbScreening";
  TbScreening() : Table("TbScreening") {}
  explicit TbScreening(const ::cfg::JsonNode& root) : Table("TbScreening", root) {}
};

}  // namespace cfg
