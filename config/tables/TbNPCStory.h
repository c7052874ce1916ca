#pragma once
// The table TbNPCStory: rows of NPCStorySetting from the file "tbnpcstory".
#include "config/Table.h"
#include "config/rows/NPCStorySetting.h"

namespace cfg {

class TbNPCStory final : public ::cfg::Table<NPCStorySetting> {
 public:
  static constexpr const char* kFileName = "tbnpcstory";
  static constexpr const char* kRegistrationName = "TbNPCStory";
  TbNPCStory() : Table("TbNPCStory") {}
  explicit TbNPCStory(const ::cfg::JsonNode& root) : Table("TbNPCStory", root) {}
};

}  // namespace cfg
