#pragma once
// A sample step with no role in the stories.
#include "config/graph/CommonNode.h"

namespace cfg {

class NewNode : public CommonNode {
 public:
  std::string_view Kind() const override { return "NewNode"; }
  // Writes "Perform operation" to the developer log. The graphs have no ports, so its output
  // "myOutput" is never connected; nothing calls it.
  void DoSomething() const;
};

}  // namespace cfg
