#pragma once
// One line of a story-graph step.
#include <string>

#include "config/graph/DialogPType.h"

namespace cfg {

struct SingleDialog {
  DialogPType dialogType = DialogPType::None;
  int otherNPCID = 0;   // the speaker when dialogType is OtherNPC
  std::string content;  // Chinese text key
};

}  // namespace cfg
