#pragma once
// A story key as a node of the graph.
#include "config/graph/GraphNode.h"

namespace cfg {

class CommonNode;

class KeyNode : public GraphNode {
 public:
  std::string_view Kind() const override { return "KeyNode"; }
  int key = 0;                     // an NPCKey value
  CommonNode* nextNode = nullptr;  // the step that follows the key
};

}  // namespace cfg
