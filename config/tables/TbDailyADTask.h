#pragma once
// The table TbDailyADTask: rows of DailyADTaskSetting from the file "tbdailyadtask".
#include "config/Table.h"
#include "config/rows/DailyADTaskSetting.h"

namespace cfg {

class TbDailyADTask final : public ::cfg::Table<DailyADTaskSetting> {
 public:
  static constexpr const char* kFileName = "tbdailyadtask";
  static constexpr const char* kRegistrationName = "TbDailyADTask";
  TbDailyADTask() : Table("TbDailyADTask") {}
  explicit TbDailyADTask(const ::cfg::JsonNode& root) : Table("TbDailyADTask", root) {}
};

}  // namespace cfg
