#pragma once
// An entry step of a story.
#include "config/graph/CommonNode.h"
#include "config/graph/Vector2.h"

namespace cfg {

class StartNode : public CommonNode {
 public:
  std::string_view Kind() const override { return "StartNode"; }
  Vector2 haoGanPeriod;  // affection range in which the entry applies
  Vector2 dayPeriod;     // run-day range in which the entry applies
};

}  // namespace cfg
