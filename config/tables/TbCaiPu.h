#pragma once
// The table TbCaiPu: rows of CaiPuSetting from the file "tbcaipu".
#include "config/Table.h"
#include "config/rows/CaiPuSetting.h"

namespace cfg {

class TbCaiPu final : public ::cfg::Table<CaiPuSetting> {
 public:
  static constexpr const char* kFileName = "tbcaipu";
  static constexpr const char* kRegistrationName = "TbCaiPu";
  TbCaiPu() : Table("TbCaiPu") {}
  explicit TbCaiPu(const ::cfg::JsonNode& root) : Table("TbCaiPu", root) {}
};

}  // namespace cfg
