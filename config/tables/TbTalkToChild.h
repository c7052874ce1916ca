#pragma once
// The table TbTalkToChild: rows of TalkToChildSetting from the file "tbtalktochild".
#include "config/Table.h"
#include "config/rows/TalkToChildSetting.h"

namespace cfg {

class TbTalkToChild final : public ::cfg::Table<TalkToChildSetting> {
 public:
  static constexpr const char* kFileName = "tbtalktochild";
  static constexpr const char* kRegistrationName = "TbTalkToChild";
  TbTalkToChild() : Table("TbTalkToChild") {}
  explicit TbTalkToChild(const ::cfg::JsonNode& root) : Table("TbTalkToChild", root) {}
};

}  // namespace cfg
