#pragma once
// The edits of ruincity-storygraph on a parsed graph. Node ids are "<npcId>_<index>", so an edit
// that inserts or removes a node renumbers the steps behind it; links are held as nodes, so the
// written asset names the new indexes. Each edit reports the ids it shifts and refuses (changing
// nothing) when it would leave a link to a removed node or shift an id the code names.
#include <string>
#include <vector>

#include "config/graph/NewNodeGraph.h"

namespace storygraph {

struct EditResult {
  bool ok = false;
  std::string error;                 // why the edit was refused
  std::vector<std::string> shifted;  // "10090_5 -> 10090_6", in node order
};

// One line per node: "<index>  <kind>  <id or key>  <first line>".
std::vector<std::string> ListNodes(const cfg::NewNodeGraph& graph);

// Inserts a new node of `kind` at `at` (the end when at is -1 or the node count).
EditResult AddNode(cfg::NewNodeGraph& graph, const std::string& kind, int at = -1);
// Inserts a copy of node `index` (without its links) at `at` (the end when -1).
EditResult CopyNode(cfg::NewNodeGraph& graph, int index, int at = -1);
// Removes node `index`; refused while another node links to it.
EditResult RemoveNode(cfg::NewNodeGraph& graph, int index);

}  // namespace storygraph
