#pragma once
// A sample step with no role in the stories.
#include "config/graph/CommonNode.h"

namespace cfg {

class NewNode : public CommonNode {
 public:
  std::string_view Kind() const override { return "NewNode"; }
};

}  // namespace cfg
