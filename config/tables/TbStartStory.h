#pragma once
// The table TbStartStory: rows of StartStorySetting from the file "tbstartstory".
#include "config/Table.h"
#include "config/rows/StartStorySetting.h"

namespace cfg {

class TbStartStory final : public ::cfg::Table<StartStorySetting> {
 public:
  static constexpr const char* kFileName = "tbstartstory";
  static constexpr const char* kRegistrationName = "TbStartStory";
  TbStartStory() : Table("TbStartStory") {}
  explicit TbStartStory(const ::cfg::JsonNode& root) : Table("TbStartStory", root) {}
};

}  // namespace cfg
