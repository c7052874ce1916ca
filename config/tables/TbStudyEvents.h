#pragma once
// The table TbStudyEvents: rows of StudyEventsSetting from the file "tbstudyevents".
#include "config/Table.h"
#include "config/rows/StudyEventsSetting.h"

namespace cfg {

class TbStudyEvents final : public ::cfg::Table<StudyEventsSetting> {
 public:
  static constexpr const char* kFileName = "tbstudyevents";
  static constexpr const char* kRegistrationName = "TbStudyEvents";
  TbStudyEvents() : Table("TbStudyEvents") {}
  explicit TbStudyEvents(const ::cfg::JsonNode& root) : Table("TbStudyEvents", root) {}
};

}  // namespace cfg
