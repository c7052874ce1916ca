#pragma once
// The table TbNPC: rows of NPCSetting from the file "tbnpc".
#include "config/Table.h"
#include "config/rows/NPCSetting.h"

namespace cfg {

class TbNPC final : public ::cfg::Table<NPCSetting> {
 public:
  static constexpr const char* kFileName = "tbnpc";
  static constexpr const char* kRegistrationName = "TbNPC";
  TbNPC() : Table("TbNPC") {}
  explicit TbNPC(const ::cfg::JsonNode& root) : Table("TbNPC", root) {}
};

}  // namespace cfg
