#pragma once
// A story step.
#include <string>
#include <vector>

#include "config/graph/GraphNode.h"
#include "config/graph/SingleDialog.h"

namespace cfg {

class KeyNode;

class CommonNode : public GraphNode {
 public:
  std::string_view Kind() const override { return "CommonNode"; }

  std::string nodeID;  // "<npcId>_<index in the graph>", set by NewNodeGraph::RefreshID
  CommonNode* lastNode = nullptr;
  CommonNode* nextNode = nullptr;
  KeyNode* needKey = nullptr;         // a key the step needs
  KeyNode* beBlockedByKey = nullptr;  // a key that blocks it
  KeyNode* getKey = nullptr;          // a key it grants
  std::vector<SingleDialog> content;
  bool showParam = false;
  int haoGanAdd = 0;
  std::string changePro;             // property changes (configuration text)
  std::vector<std::string> getItem;  // items granted (configuration texts)
  std::string changeBg;              // backdrop image path
  std::string voice;                 // sound name
  int resultType = 0;                // a ResultType value
};

}  // namespace cfg
