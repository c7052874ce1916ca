#pragma once
// A story entry that must appear within a day range.
#include "config/graph/StartNode.h"

namespace cfg {

class DayMustAppearStartNode : public StartNode {
 public:
  std::string_view Kind() const override { return "DayMustAppearStartNode"; }
  Vector2 dayMustAppear;
};

}  // namespace cfg
