#pragma once
// The table TbActivity: rows of ActivitySetting from the file "tbactivity".
#include "config/Table.h"
#include "config/rows/ActivitySetting.h"

namespace cfg {

class TbActivity final : public ::cfg::Table<ActivitySetting> {
 public:
  static constexpr const char* kFileName = "tbactivity";
  static constexpr const char* kRegistrationName = "TbActivity";
  TbActivity() : Table("TbActivity") {}
  explicit TbActivity(const ::cfg::JsonNode& root) : Table("TbActivity", root) {}
};

}  // namespace cfg
