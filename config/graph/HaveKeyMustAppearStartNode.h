#pragma once
// A kind of story entry.
#include "config/graph/StartNode.h"

namespace cfg {

class HaveKeyMustAppearStartNode : public StartNode {
 public:
  std::string_view Kind() const override { return "HaveKeyMustAppearStartNode"; }
};

}  // namespace cfg
