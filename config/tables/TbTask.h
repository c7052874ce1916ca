#pragma once
// The table TbTask: rows of TaskSetting from the file "tbtask".
#include "config/Table.h"
#include "config/rows/TaskSetting.h"

namespace cfg {

class TbTask final : public ::cfg::Table<TaskSetting> {
 public:
  static constexpr const char* kFileName = "tbtask";
  static constexpr const char* kRegistrationName = "TbTask";
  TbTask() : Table("TbTask") {}
  explicit TbTask(const ::cfg::JsonNode& root) : Table("TbTask", root) {}
};

}  // namespace cfg
