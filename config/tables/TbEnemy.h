#pragma once
// The table TbEnemy: rows of EnemySetting from the file "tbenemy".
#include "config/Table.h"
#include "config/rows/EnemySetting.h"

namespace cfg {

class TbEnemy final : public ::cfg::Table<EnemySetting> {
 public:
  static constexpr const char* kFileName = "tbenemy";
  static constexpr const char* kRegistrationName = "TbEnemy";
  TbEnemy() : Table("TbEnemy") {}
  explicit TbEnemy(const ::cfg::JsonNode& root) : Table("TbEnemy", root) {}
};

}  // namespace cfg
