#pragma once
// Dialogs and narration lines.
#include <string>

#include "core/CommonInstance.h"
#include "state/AccountHolder.h"

namespace world {

class DialogManager : public core::CommonInstance<DialogManager>, public state::AccountHolder {
  friend class core::CommonInstance<DialogManager>;
  DialogManager() = default;

 public:
  void Init() override;
  // A narration line without a speaker. Narration is not shown yet: the line is logged.
  void CreatePangBai(const std::string& text);
};

}  // namespace world
