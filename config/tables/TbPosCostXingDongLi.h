#pragma once
// The table TbPosCostXingDongLi: rows of PosCostXingDongLiSetting from the file "tbposcostxingdongli".
#include "config/Table.h"
#include "config/rows/PosCostXingDongLiSetting.h"

namespace cfg {

class TbPosCostXingDongLi final : public ::cfg::Table<PosCostXingDongLiSetting> {
 public:
  static constexpr const char* kFileName = "tbposcostxingdongli";
  static constexpr const char* kRegistrationName = "TbPosCostXingDongLi";
  TbPosCostXingDongLi() : Table("TbPosCostXingDongLi") {}
  explicit TbPosCostXingDongLi(const ::cfg::JsonNode& root) : Table("TbPosCostXingDongLi", root) {}
};

}  // namespace cfg
