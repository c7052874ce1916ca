/*
 * Lists a graph's nodes and plans, checks and applies insertions, copies and removals. The work of
 * an edit is split in two: first the moved ids are computed and compared with the ids named in
 * code, then the graph is changed, so a refusal leaves it as it was. Insertions share one path:
 * plan, append at the end, rotate into place, refresh the ids.
 */
#include "tools/storygraph/GraphEdit.h"

#include <algorithm>

#include "config/ids/StoryGraphIds.h"

namespace storygraph {

namespace {

using cfg::CommonNode;
using cfg::GraphNode;
using cfg::KeyNode;
using cfg::NewNodeGraph;

// Fixed ids matter in one graph, the ending graph; for another npcId the answer is false without
// looking at the list.
bool NamedByCode(const NewNodeGraph& graph, const std::string& id) {
  if (graph.npcId != static_cast<int>(cfg::ids::kEndingGraphNpc)) return false;
  return std::find(cfg::ids::kDeMiTeLiEndingNodes.begin(), cfg::ids::kDeMiTeLiEndingNodes.end(), id) !=
         cfg::ids::kDeMiTeLiEndingNodes.end();
}

// The ids that inserting a node at `at` moves (every step from `at` on moves up one); refused
// when one of them is named by the code.
EditResult PlanInsert(const NewNodeGraph& graph, int at) {
  // With npcId 10090, six nodes and at = 4, steps 4 and 5 are recorded as "10090_4 -> 10090_5" and
  // "10090_5 -> 10090_6". With at equal to the node count the loop does not run and the plan
  // succeeds empty.
  EditResult result;
  for (std::size_t i = static_cast<std::size_t>(at); i < graph.nodes.size(); ++i) {
    auto* step = dynamic_cast<const CommonNode*>(graph.nodes[i].get());
    // Key nodes carry no nodeID, so they take up an index but are not reported.
    if (!step) continue;
    const std::string now = std::to_string(graph.npcId) + "_" + std::to_string(i + 1);
    if (NamedByCode(graph, step->nodeID)) {
      result.error = "the edit would move " + step->nodeID + ", a node the code names, to " + now;
      result.shifted.clear();
      return result;
    }
    result.shifted.push_back(step->nodeID + " -> " + now);
  }
  result.ok = true;
  return result;
}

// Moves the node just appended to `at` and renumbers.
void MoveLastTo(NewNodeGraph& graph, int at) {
  // The last node is rotated to the front of the range: [a, b, c, X] with at = 1 becomes [a, X, b,
  // c], keeping the others in order.
  std::rotate(graph.nodes.begin() + at, graph.nodes.end() - 1, graph.nodes.end());
  graph.RefreshID();
}

EditResult Refuse(std::string why) {
  EditResult r;
  r.error = std::move(why);
  return r;
}

std::string FirstLine(const GraphNode& node) {
  auto* step = dynamic_cast<const CommonNode*>(&node);
  if (!step || step->content.empty()) return "";
  return step->content.front().content;
}

}  // namespace

std::vector<std::string> ListNodes(const NewNodeGraph& graph) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < graph.nodes.size(); ++i) {
    const GraphNode& node = *graph.nodes[i];
    std::string what;
    // A node that is not a KeyNode is cast to CommonNode unchecked, so a further direct kind of
    // GraphNode would need its own branch here.
    if (auto* key = dynamic_cast<const KeyNode*>(&node))
      what = "key " + std::to_string(key->key);
    else
      what = static_cast<const CommonNode&>(node).nodeID;
    std::string line = std::to_string(i) + "  " + std::string(node.Kind()) + "  " + what;
    if (std::string first = FirstLine(node); !first.empty()) line += "  " + first;
    out.push_back(std::move(line));
  }
  return out;
}

EditResult AddNode(NewNodeGraph& graph, const std::string& kind, int at) {
  const int count = static_cast<int>(graph.nodes.size());
  if (at < -1 || at > count)
    return Refuse("position " + std::to_string(at) + " is outside 0.." + std::to_string(count));
  // The created node is thrown away; this tests the kind before anything is changed.
  if (!NewNodeGraph::Create(kind)) return Refuse("unknown node type \"" + kind + "\"");
  if (at == -1) at = count;
  // Must run before the append, while the indexes are still the old ones.
  EditResult result = PlanInsert(graph, at);
  if (!result.ok) return result;
  graph.AddNode(kind);
  MoveLastTo(graph, at);
  return result;
}

EditResult CopyNode(NewNodeGraph& graph, int index, int at) {
  const int count = static_cast<int>(graph.nodes.size());
  if (index < 0 || index >= count) return Refuse("there is no node " + std::to_string(index));
  if (at < -1 || at > count)
    return Refuse("position " + std::to_string(at) + " is outside 0.." + std::to_string(count));
  if (at == -1) at = count;
  EditResult result = PlanInsert(graph, at);
  if (!result.ok) return result;
  // Uses the old index, which still holds because the copy is rotated into place afterwards.
  if (!graph.CopyNode(*graph.nodes[index])) return Refuse("node " + std::to_string(index) + " cannot be copied");
  MoveLastTo(graph, at);
  return result;
}

EditResult RemoveNode(NewNodeGraph& graph, int index) {
  if (index < 0 || index >= static_cast<int>(graph.nodes.size()))
    return Refuse("there is no node " + std::to_string(index));
  const GraphNode* node = graph.nodes[index].get();
  std::vector<std::string> links = graph.LinksTo(node);
  // Links from the node to itself go away with it and do not block removal. The dot in the prefix
  // keeps index 1 from matching "10." or "12.".
  std::erase_if(links, [&](const std::string& l) { return l.rfind(std::to_string(index) + ".", 0) == 0; });
  if (!links.empty()) {
    std::string list;
    for (const std::string& l : links) list += (list.empty() ? "" : ", ") + l;
    return Refuse("node " + std::to_string(index) + " is linked from " + list + "; unlink it first");
  }
  if (auto* step = dynamic_cast<const CommonNode*>(node); step && NamedByCode(graph, step->nodeID))
    return Refuse("node " + step->nodeID + " is named by the code");
  EditResult result;
  // Steps behind the gap move down one: removing node 5 gives "10090_6 -> 10090_5". The loop
  // finishes before RemoveNode, so a refusal here still leaves the graph whole.
  for (std::size_t i = static_cast<std::size_t>(index) + 1; i < graph.nodes.size(); ++i) {
    auto* step = dynamic_cast<const CommonNode*>(graph.nodes[i].get());
    if (!step) continue;
    const std::string now = std::to_string(graph.npcId) + "_" + std::to_string(i - 1);
    if (NamedByCode(graph, step->nodeID))
      return Refuse("the edit would move " + step->nodeID + ", a node the code names, to " + now);
    result.shifted.push_back(step->nodeID + " -> " + now);
  }
  graph.RemoveNode(node);
  result.ok = true;
  return result;
}

}  // namespace storygraph
