#pragma once
// A choice step.
#include "config/graph/CommonNode.h"

namespace cfg {

class ChooseNode : public CommonNode {
 public:
  std::string_view Kind() const override { return "ChooseNode"; }
};

}  // namespace cfg
