#pragma once
// The story graph of one NPC, an asset under "Graphs/".
//
// Asset format (JSON object):
//   "npcId": number                      the NPC the graph belongs to
//   "nodes": array of node objects, each with
//     "type": "CommonNode", "StartNode", "RdmStartNode", "DayMustAppearStartNode",
//             "HaveKeyMustAppearStartNode", "NeedHaoGanMustAppearStartNode", "ChooseNode",
//             "TaskNode", "NewNode" or "KeyNode"
//   and, all optional (defaults: none, empty, 0, false):
//     steps:  "lastNode", "nextNode" (index of a step, or null), "needKey", "beBlockedByKey",
//             "getKey" (index of a KeyNode, or null), "content" and "accomplishContent"
//             (arrays of {"dialogType": number, "otherNPCID": number, "content": string}),
//             "showParam" (bool), "haoGanAdd", "resultType" (numbers), "changePro",
//             "changeBg", "voice" (strings), "getItem", "needItem" (arrays of strings)
//     entries: "haoGanPeriod", "dayPeriod", "dayMustAppear" ([x, y]), "mustAppear" (number)
//     keys:   "key" (an NPCKey value), "nextNode" (index of a step, or null)
//   A member the node's kind does not have, a link to a node of the wrong kind or out of
//   range, or a value of the wrong kind fails the load. Node ids are not stored: they are
//   "<npcId>_<index>", given by RefreshID after loading.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/graph/CommonNode.h"
#include "config/graph/GraphNode.h"
#include "config/graph/KeyNode.h"
#include "config/graph/StartNode.h"

namespace cfg {

class NewNodeGraph {
 public:
  int npcId = 0;
  std::vector<std::unique_ptr<GraphNode>> nodes;

  // The first entry node in node order, or nullptr.
  const StartNode* GetStartNode() const;
  // The first step whose nodeID equals `id`, or nullptr; a fault during the search is logged and
  // gives nullptr.
  const CommonNode* FindNodeById(std::string_view id) const;
  // Gives every step the id "<npcId>_<i>", i its index among all nodes (key nodes count
  // but get no id).
  void RefreshID();

  // Editing, each followed by RefreshID. AddNode appends a new node of a kind the asset names
  // (nullptr for an unknown kind); CopyNode appends a copy of a node of this graph without its
  // links (a copy is connected by hand); RemoveNode drops a node of this graph and clears every
  // link to it, so the steps behind it move up one id.
  GraphNode* AddNode(std::string_view kind);
  GraphNode* CopyNode(const GraphNode& node);
  void RemoveNode(const GraphNode* node);

  // The node's index, or -1 when it is not in this graph (or null).
  int IndexOf(const GraphNode* node) const;
  // Every link of the graph to `target`: "<index>.<member>" of the node holding it.
  std::vector<std::string> LinksTo(const GraphNode* target) const;

  // Parses a graph asset; throws TableLoadError naming `path`, the node and the member.
  static std::unique_ptr<NewNodeGraph> Parse(const std::string& path, std::string_view text);
  // The graph as an asset that Parse reads back to the same graph (members at their defaults
  // are left out).
  std::string ToJson() const;
  // A new node of a kind the asset names; nullptr for an unknown kind.
  static std::unique_ptr<GraphNode> Create(std::string_view kind);
};

}  // namespace cfg
