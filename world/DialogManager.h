#pragma once
// Dialogs and narration lines.
#include <functional>
#include <string>
#include <vector>

#include "core/CommonInstance.h"
#include "state/AccountHolder.h"
#include "world/DialogData.h"

namespace world {

class DialogManager : public core::CommonInstance<DialogManager>, public state::AccountHolder {
  friend class core::CommonInstance<DialogManager>;
  DialogManager() = default;

 public:
  using Action = std::function<void()>;

  void Init() override;
  // A narration line without a speaker. Narration is not shown yet: the line is logged.
  void CreatePangBai(const std::string& text);
  // A plain dialog; endCallBack (may be empty) runs after the last line. The dialog screen is not
  // built yet: the lines are logged and endCallBack runs at once.
  void CreateDialog(std::vector<DialogData> dialogDataList, Action endCallBack, std::string costStr = "",
                    std::string acquireStr = "");
};

}  // namespace world
