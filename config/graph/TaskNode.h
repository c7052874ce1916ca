#pragma once
// A step that needs items.
#include "config/graph/CommonNode.h"

namespace cfg {

class TaskNode : public CommonNode {
 public:
  std::string_view Kind() const override { return "TaskNode"; }
  std::vector<std::string> needItem;            // items needed (configuration texts)
  std::vector<SingleDialog> accomplishContent;  // the lines once the task is done
};

}  // namespace cfg
