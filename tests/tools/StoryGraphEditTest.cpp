// The story-graph tool's edits: inserting renumbers the steps behind and the written links follow
// their nodes; removing a linked node, or moving an id the code names, is refused unchanged.
#include <gtest/gtest.h>

#include "config/graph/NewNodeGraph.h"
#include "tools/storygraph/GraphEdit.h"

namespace storygraph {
namespace {

// NPC 7: [StartNode -> 2, KeyNode(3) -> 2, CommonNode getKey 1 -> 3, CommonNode].
std::unique_ptr<cfg::NewNodeGraph> Graph(int npcId = 7) {
  // Links are written as positions in nodes; after parsing they are pointers, which the tests
  // compare.
  return cfg::NewNodeGraph::Parse("Graphs/t.json", R"({"npcId":)" + std::to_string(npcId) + R"(,"nodes":[
    {"type":"StartNode","nextNode":2},
    {"type":"KeyNode","key":3,"nextNode":2},
    {"type":"CommonNode","lastNode":0,"nextNode":3,"getKey":1},
    {"type":"CommonNode","lastNode":2}]})");
}

// The insert at 1 pushes the KeyNode to 2 and the two steps to 3 and 4. A step's id is the NPC and
// its position, so the steps appear in shifted while the KeyNode does not.
TEST(StoryGraphEditTest, AnInsertMovesTheStepsBehindAndRewritesTheirLinks) {
  auto graph = Graph();
  EditResult r = AddNode(*graph, "ChooseNode", 1);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.shifted, (std::vector<std::string>{"7_2 -> 7_3", "7_3 -> 7_4"}));
  // Writing the graph out and parsing it again checks the links as saved, not just the pointers in
  // memory.
  auto again = cfg::NewNodeGraph::Parse("Graphs/t.json", graph->ToJson());
  ASSERT_EQ(again->nodes.size(), 5u);
  EXPECT_EQ(again->nodes[1]->Kind(), "ChooseNode");
  auto& start = static_cast<const cfg::CommonNode&>(*again->nodes[0]);
  auto& key = static_cast<const cfg::KeyNode&>(*again->nodes[2]);
  auto& step = static_cast<const cfg::CommonNode&>(*again->nodes[3]);
  EXPECT_EQ(start.nextNode, &step);
  EXPECT_EQ(key.nextNode, &step);
  EXPECT_EQ(step.getKey, &key);
  EXPECT_EQ(step.nextNode, again->nodes[4].get());
  EXPECT_EQ(step.nodeID, "7_3");

  // The graph has five nodes by now, so -1 puts the copy at position 5.
  r = CopyNode(*graph, 3, -1);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_TRUE(r.shifted.empty()) << "a node added at the end moves nothing";
  EXPECT_EQ(static_cast<const cfg::CommonNode&>(*graph->nodes[5]).nodeID, "7_5");

  // An unknown kind, a position past the end and a missing source are each refused, and the count
  // stays at 6.
  EXPECT_FALSE(AddNode(*graph, "Story").ok);
  EXPECT_FALSE(AddNode(*graph, "CommonNode", 9).ok);
  EXPECT_FALSE(CopyNode(*graph, 9).ok);
  EXPECT_EQ(graph->nodes.size(), 6u);
}

// The error names each incoming link by position and field. Equal JSON before and after shows that
// the refusal left no half-made change.
TEST(StoryGraphEditTest, ARemovalThatWouldLeaveALinkIsRefusedUnchanged) {
  auto graph = Graph();
  const std::string before = graph->ToJson();
  EditResult r = RemoveNode(*graph, 2);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, "node 2 is linked from 0.nextNode, 1.nextNode, 3.lastNode; unlink it first");
  EXPECT_EQ(graph->ToJson(), before);

  // The last step is linked only by its own predecessor's nextNode.
  static_cast<cfg::CommonNode&>(*graph->nodes[2]).nextNode = nullptr;
  // Node 3 still points back to node 2 through lastNode; a node's own outgoing link does not stop
  // its removal.
  r = RemoveNode(*graph, 3);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_TRUE(r.shifted.empty());
  EXPECT_EQ(graph->nodes.size(), 3u);
}

TEST(StoryGraphEditTest, AnEditThatMovesAnEndingTheCodeNamesIsRefused) {
  // A graph of NPC 10090 reaching node 10090_103.
  std::string nodes;
  // 111 nodes fill positions 0 to 110, so 103 and 104 exist with more nodes behind them.
  for (int i = 0; i < 111; ++i) nodes += std::string(i ? "," : "") + R"({"type":"CommonNode"})";
  auto graph = cfg::NewNodeGraph::Parse("Graphs/t.json", R"({"npcId":10090,"nodes":[)" + nodes + "]}");
  const std::string before = graph->ToJson();
  // An insert before 103 would push it up by one, and the removal of 50 would pull it down by one.
  EditResult r = AddNode(*graph, "CommonNode", 5);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, "the edit would move 10090_103, a node the code names, to 10090_104");
  r = RemoveNode(*graph, 50);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, "the edit would move 10090_103, a node the code names, to 10090_102");
  // Removing 104 moves nothing in front of it, 103 included, but 104 is itself a named id.
  r = RemoveNode(*graph, 104);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, "node 10090_104 is named by the code");
  EXPECT_EQ(graph->ToJson(), before);
  // Behind the endings the graph may grow.
  EXPECT_TRUE(AddNode(*graph, "CommonNode").ok);
}

// A KeyNode is listed with its key where the others show an id.
TEST(StoryGraphEditTest, TheListNamesIndexKindAndId) {
  auto graph = Graph();
  EXPECT_EQ(ListNodes(*graph), (std::vector<std::string>{"0  StartNode  7_0", "1  KeyNode  key 3", "2  CommonNode  7_2",
                                                         "3  CommonNode  7_3"}));
}

}  // namespace
}  // namespace storygraph
