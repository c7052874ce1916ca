#pragma once
// The table TbResult: rows of ResultSetting from the file "tbresult".
#include "config/Table.h"
#include "config/rows/ResultSetting.h"

namespace cfg {

class TbResult final : public ::cfg::Table<ResultSetting> {
 public:
  static constexpr const char* kFileName = "tbresult";
  static constexpr const char* kRegistrationName = "TbResult";
  TbResult() : Table("TbResult") {}
  explicit TbResult(const ::cfg::JsonNode& root) : Table("TbResult", root) {}
};

}  // namespace cfg
