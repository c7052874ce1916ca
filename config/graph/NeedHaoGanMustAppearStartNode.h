#pragma once
// A story entry that must appear at an affection value.
#include "config/graph/StartNode.h"

namespace cfg {

class NeedHaoGanMustAppearStartNode : public StartNode {
 public:
  std::string_view Kind() const override { return "NeedHaoGanMustAppearStartNode"; }
  int mustAppear = 0;
};

}  // namespace cfg
