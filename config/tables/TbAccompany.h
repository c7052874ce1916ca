#pragma once
// The table TbAccompany: rows of AccompanySetting from the file "tbaccompany".
#include "config/Table.h"
#include "config/rows/AccompanySetting.h"

namespace cfg {

class TbAccompany final : public ::cfg::Table<AccompanySetting> {
 public:
  static constexpr const char* kFileName = "tbaccompany";
  static constexpr const char* kRegistrationName = "TbAccompany";
  TbAccompany() : Table("TbAccompany") {}
  explicit TbAccompany(const ::cfg::JsonNode& root) : Table("TbAccompany", root) {}
};

}  // namespace cfg
