#pragma once
// The table TbTaoQuan: rows of TaoQuanSetting from the file "tbtaoquan".
#include "config/Table.h"
#include "config/rows/TaoQuanSetting.h"

namespace cfg {

class TbTaoQuan final : public ::cfg::Table<TaoQuanSetting> {
 public:
  static constexpr const char* kFileName = "tbtaoquan";
  static constexpr const char* kRegistrationName = "TbTaoQuan";
  TbTaoQuan() : Table("TbTaoQuan") {}
  explicit TbTaoQuan(const ::cfg::JsonNode& root) : Table("TbTaoQuan", root) {}
};

}  // namespace cfg
