#pragma once
// The table TbGlobal: rows of GlobalSetting from the file "tbglobal".
#include "config/Table.h"
#include "config/rows/GlobalSetting.h"

namespace cfg {

class TbGlobal final : public ::cfg::Table<GlobalSetting> {
 public:
  static constexpr const char* kFileName = "tbglobal";
  static constexpr const char* kRegistrationName = "TbGlobal";
  TbGlobal() : Table("TbGlobal") {}
  explicit TbGlobal(const ::cfg::JsonNode& root) : Table("TbGlobal", root) {}
};

}  // namespace cfg
