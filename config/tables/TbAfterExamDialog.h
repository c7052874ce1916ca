#pragma once
// The table TbAfterExamDialog: rows of AfterExamDialogSetting from the file "tbafterexamdialog".
#include "config/Table.h"
#include "config/rows/AfterExamDialogSetting.h"

namespace cfg {

class TbAfterExamDialog final : public ::cfg::Table<AfterExamDialogSetting> {
 public:
  static constexpr const char* kFileName = "tbafterexamdialog";
  static constexpr const char* kRegistrationName = "TbAfterExamDialog";
  TbAfterExamDialog() : Table("TbAfterExamDialog") {}
  explicit TbAfterExamDialog(const ::cfg::JsonNode& root) : Table("TbAfterExamDialog", root) {}
};

}  // namespace cfg
