// Story-graph assets: parsing, numbering and the two lookups.
#include <gtest/gtest.h>

#include "config/LoadError.h"
#include "config/graph/ChooseNode.h"
#include "config/graph/DayMustAppearStartNode.h"
#include "config/graph/NewNodeGraph.h"
#include "config/graph/RdmStartNode.h"
#include "config/graph/TaskNode.h"
#include "tests/engine/TestLog.h"

namespace cfg {
namespace {

// Parse reports a broken asset by throwing, and this turns the exception into its text for
// comparison. An asset that parses after all gives "no error", which matches no expected text, so
// the case fails with a readable difference. Other exception types pass through.
std::string ParseError(const std::string& text) {
  try {
    NewNodeGraph::Parse("Graphs/t.json", text);
  } catch (const TableLoadError& e) {
    return e.error.ToString();
  }
  return "no error";
}

TEST(GraphTest, StepsAreNumberedByIndexAndKeysAreSkipped) {
  auto graph =
      NewNodeGraph::Parse("Graphs/t.json", R"({"npcId":10059,"nodes":[{"type":"StartNode"},{"type":"KeyNode","key":2},)"
                                           R"({"type":"CommonNode"}]})");
  EXPECT_EQ(static_cast<const CommonNode*>(graph->nodes[0].get())->nodeID, "10059_0");
  // The number in an id is the position among all nodes, key nodes included. The CommonNode at
  // index 2 is therefore 10059_2, and 10059_1 finds nothing because index 1 holds a KeyNode.
  const CommonNode* third = graph->FindNodeById("10059_2");
  EXPECT_EQ(third, graph->nodes[2].get());
  EXPECT_EQ(graph->FindNodeById("10059_1"), nullptr);
  // Removing a node renumbers the steps behind it.
  graph->nodes.erase(graph->nodes.begin() + 1);
  // The erase above goes straight to the vector and not through RemoveNode, so the ids are brought
  // up to date by this call. Only the owning pointers move, so third still points at the same
  // node, now at index 1.
  graph->RefreshID();
  EXPECT_EQ(graph->FindNodeById("10059_1"), third);
}

TEST(GraphTest, GetStartNodeFindsTheFirstEntryOfAnyKind) {
  auto graph = NewNodeGraph::Parse(
      "Graphs/t.json", R"({"npcId":1,"nodes":[{"type":"ChooseNode"},{"type":"RdmStartNode"},{"type":"StartNode"}]})");
  // The ChooseNode at index 0 is no entry. Of the two entries the one listed first wins, so the
  // RdmStartNode comes before the plain StartNode.
  EXPECT_EQ(graph->GetStartNode(), graph->nodes[1].get());
  EXPECT_NE(dynamic_cast<const RdmStartNode*>(graph->GetStartNode()), nullptr);
  auto none = NewNodeGraph::Parse("Graphs/t.json", R"({"npcId":1,"nodes":[{"type":"KeyNode"}]})");
  EXPECT_EQ(none->GetStartNode(), nullptr);
}

TEST(GraphTest, FieldsAndLinksAreRead) {
  // Link members hold indexes into nodes: nextNode 2 is the TaskNode and getKey 1 the KeyNode.
  // Node 0 links to nodes that stand after it, so a link may point forward as well as back, and a
  // null link reads as a null pointer.
  auto graph = NewNodeGraph::Parse("Graphs/t.json", R"({"npcId":7,"nodes":[
    {"type":"DayMustAppearStartNode","haoGanPeriod":[10,60],"dayPeriod":[1,5],"dayMustAppear":[2,3],
     "nextNode":2,"getKey":1,"content":[{"dialogType":4,"otherNPCID":10026,"content":"喂"}],"showParam":true,
     "haoGanAdd":-2,"changePro":"10005|-3","getItem":["1|10001|5"],"changeBg":"BaseUI/bg","voice":"v","resultType":3},
    {"type":"KeyNode","key":12,"nextNode":2},
    {"type":"TaskNode","lastNode":0,"needKey":1,"beBlockedByKey":null,"needItem":["1|20001|2"],
     "accomplishContent":[{"dialogType":3,"otherNPCID":0,"content":"完成"}]}]})");
  auto* start = dynamic_cast<const DayMustAppearStartNode*>(graph->nodes[0].get());
  auto* key = dynamic_cast<const KeyNode*>(graph->nodes[1].get());
  auto* task = dynamic_cast<const TaskNode*>(graph->nodes[2].get());
  // Each cast gives null if the node was built as another type, so this has to stop the test
  // before the pointers are used.
  ASSERT_TRUE(start && key && task);
  EXPECT_FLOAT_EQ(start->haoGanPeriod.y, 60);
  EXPECT_FLOAT_EQ(start->dayMustAppear.x, 2);
  EXPECT_EQ(start->nextNode, task);
  EXPECT_EQ(start->getKey, key);
  ASSERT_EQ(start->content.size(), 1u);
  EXPECT_EQ(start->content[0].dialogType, DialogPType::OtherNPC);
  EXPECT_EQ(start->content[0].otherNPCID, 10026);
  EXPECT_TRUE(start->showParam);
  EXPECT_EQ(start->haoGanAdd, -2);
  EXPECT_EQ(start->getItem, std::vector<std::string>{"1|10001|5"});
  EXPECT_EQ(start->resultType, 3);
  EXPECT_EQ(key->key, 12);
  EXPECT_EQ(key->nextNode, task);
  EXPECT_EQ(task->lastNode, start);
  EXPECT_EQ(task->needKey, key);
  EXPECT_EQ(task->beBlockedByKey, nullptr);
  EXPECT_EQ(task->accomplishContent[0].content, "完成");
  // The KeyNode at index 1 takes up a number without having an id, so the last step is 7_2 and not
  // 7_1.
  EXPECT_EQ(task->nodeID, "7_2");
}

TEST(GraphTest, BrokenAssetsFailNamingNodeAndMember) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Each text breaks one rule, and the message leads from the file to the node and the member.
  // Faults of the root object come without a node number; a fault inside a content line names the
  // member by its path, as in content.text.
  const Case cases[] = {
      {"[1]", "Graphs/t.json: the root is not an object but an array"},
      {R"({"nodes":[]})", "Graphs/t.json, field \"npcId\": missing member"},
      {R"({"npcId":1,"nodes":[],"name":"x"})", "Graphs/t.json, field \"name\": unknown member"},
      {R"({"npcId":1,"nodes":[{"type":"Story"}]})",
       "Graphs/t.json: node 0, field \"type\": unknown node type \"Story\""},
      {R"({"npcId":1,"nodes":[{"type":"KeyNode"},{"type":"CommonNode","nextNode":0}]})",
       "Graphs/t.json: node 1, field \"nextNode\": link to node 0, a KeyNode, where a step belongs"},
      {R"({"npcId":1,"nodes":[{"type":"CommonNode","needKey":0}]})",
       "Graphs/t.json: node 0, field \"needKey\": link to node 0, a CommonNode, where a KeyNode belongs"},
      {R"({"npcId":1,"nodes":[{"type":"ChooseNode","dayPeriod":[1,2]}]})",
       "Graphs/t.json: node 0, field \"dayPeriod\": unknown member for a ChooseNode"},
      {R"({"npcId":1,"nodes":[{"type":"CommonNode","haoGanAdd":"5"}]})",
       "Graphs/t.json: node 0, field \"haoGanAdd\": expected a number, got a string"},
      {R"({"npcId":1,"nodes":[{"type":"CommonNode","content":[{"dialogType":1,"text":"x"}]}]})",
       "Graphs/t.json: node 0, field \"content.text\": unknown member of a line"},
      {R"({"npcId":1,"nodes":[{"type":"StartNode","dayPeriod":[1]}]})",
       "Graphs/t.json: node 0, field \"dayPeriod\": expected [x, y]"},
      {R"({"npcId":1,"nodes":[)", "Graphs/t.json: not valid JSON"},
  };
  for (const Case& c : cases) {
    std::string error = ParseError(c.text);
    // Only the beginning is compared, up to the length of the expected text, because some messages
    // go on with detail, such as the parser's own words after "not valid JSON". An error shorter
    // than expected still fails.
    EXPECT_EQ(error.substr(0, std::string(c.error).size()), c.error) << c.text << "\n" << error;
  }
}

// A graph of NPC 7: [StartNode -> 1, KeyNode(12) -> 2, CommonNode getKey 1 -> 3, CommonNode].
std::unique_ptr<NewNodeGraph> Chain() {
  // The links as read are: node 0 nextNode 2; node 1 nextNode 3; node 2 lastNode 0, nextNode 3 and
  // getKey 1; node 3 lastNode 2. The edit tests rely on these, so changing one means changing
  // their expected ids and links.
  return NewNodeGraph::Parse("Graphs/t.json", R"({"npcId":7,"nodes":[
    {"type":"StartNode","nextNode":2,"haoGanPeriod":[0,50]},
    {"type":"KeyNode","key":12,"nextNode":3},
    {"type":"CommonNode","lastNode":0,"nextNode":3,"getKey":1,"content":[{"dialogType":1,"otherNPCID":0,"content":"喂"}]},
    {"type":"CommonNode","lastNode":2}]})");
}

TEST(GraphTest, EditsRenumberAndKeepTheirLinks) {
  auto graph = Chain();
  // The pointers are taken once and stay good while nodes are added and removed around them, as
  // the graph holds its nodes by pointer. After its own removal further down, third must not be
  // used again.
  auto* third = static_cast<CommonNode*>(graph->nodes[2].get());
  auto* last = static_cast<CommonNode*>(graph->nodes[3].get());

  // Added and copied nodes go to the end with the next ids; a copy keeps its fields, not its links.
  GraphNode* added = graph->AddNode("ChooseNode");
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(static_cast<CommonNode*>(added)->nodeID, "7_4");
  // An unknown type gives null and leaves no empty place behind: the copy made next gets 7_5,
  // right after 7_4.
  EXPECT_EQ(graph->AddNode("Story"), nullptr);
  auto* copy = static_cast<CommonNode*>(graph->CopyNode(*third));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->nodeID, "7_5");
  EXPECT_EQ(copy->content[0].content, "喂");
  EXPECT_EQ(copy->lastNode, nullptr);
  EXPECT_EQ(copy->nextNode, nullptr);
  EXPECT_EQ(copy->getKey, nullptr);
  EXPECT_EQ(third->getKey, graph->nodes[1].get()) << "the original keeps its links";
  CommonNode outside;
  // The stack node has a valid type but belongs to no graph, so membership is what decides.
  EXPECT_EQ(graph->CopyNode(outside), nullptr) << "only a node of the graph is copied";

  // Removing the key node moves every step behind it up one id and clears the links to it.
  EXPECT_EQ(graph->LinksTo(graph->nodes[1].get()), std::vector<std::string>{"2.getKey"});
  graph->RemoveNode(graph->nodes[1].get());
  // With index 1 gone, third moves from 2 to 1 and last from 3 to 2. The ids follow at once,
  // without a call to RefreshID.
  EXPECT_EQ(third->nodeID, "7_1");
  EXPECT_EQ(last->nodeID, "7_2");
  EXPECT_EQ(third->getKey, nullptr);
  EXPECT_EQ(graph->FindNodeById("7_1"), third);
  graph->RemoveNode(third);
  EXPECT_EQ(last->nodeID, "7_1");
  EXPECT_EQ(last->lastNode, nullptr);
  // Both the entry's nextNode and last's lastNode pointed at third. They have to be cleared on
  // removal, or they would point at a node the graph no longer holds.
  EXPECT_EQ(static_cast<CommonNode*>(graph->nodes[0].get())->nextNode, nullptr);
  graph->RemoveNode(&outside);  // not in the graph: nothing changes
  // Four nodes, plus one added and one copied, less the two removed, make four again.
  EXPECT_EQ(graph->nodes.size(), 4u);
}

TEST(GraphTest, TheWrittenAssetReadsBackToTheSameGraph) {
  auto graph = Chain();
  // Removing the entry moves each node down one index, so the key node's link to index 3 has to be
  // written as 2. An asset written with the old numbers would link to the wrong node or to none.
  graph->RemoveNode(graph->nodes[0].get());
  const std::string written = graph->ToJson();
  auto again = NewNodeGraph::Parse("Graphs/t.json", written);
  ASSERT_EQ(again->nodes.size(), 3u);
  // Comparing the two texts covers every member that is written; the checks below cover what the
  // text must mean, as a member left out of both texts would go unnoticed here.
  EXPECT_EQ(again->ToJson(), written);
  auto* key = dynamic_cast<const KeyNode*>(again->nodes[0].get());
  auto* step = dynamic_cast<const CommonNode*>(again->nodes[1].get());
  ASSERT_TRUE(key && step);
  EXPECT_EQ(key->key, 12);
  EXPECT_EQ(key->nextNode, again->nodes[2].get()) << "links name the new indexes";
  EXPECT_EQ(step->getKey, key);
  EXPECT_EQ(step->lastNode, nullptr) << "the removed entry's link is gone";
  EXPECT_EQ(step->nodeID, "7_1");
}

TEST(GraphTest, AFaultDuringTheLookupIsLoggedAndGivesNull) {
  auto graph = Chain();
  // The empty place goes in at index 1, and the ids are not refreshed, so the node with id 7_3 now
  // stands behind it at index 4. The lookup walks from the front and meets the empty place first.
  graph->nodes.insert(graph->nodes.begin() + 1, nullptr);
  // The capture has to be in place before the lookup that is expected to log.
  enginetest::LogCapture log;
  EXPECT_EQ(graph->FindNodeById("7_3"), nullptr);
  EXPECT_TRUE(log.Contains("FindNodeById 7_3 in the graph of NPC 7: the graph holds an empty node"));
  // Node 7_0 stands before the empty place, so it is found without reaching the fault.
  EXPECT_EQ(graph->FindNodeById("7_0"), graph->nodes[0].get()) << "the search stops only at the fault";
}

}  // namespace
}  // namespace cfg
