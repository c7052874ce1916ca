// Story-graph assets: parsing, numbering and the two lookups.
#include <gtest/gtest.h>

#include "config/LoadError.h"
#include "config/graph/ChooseNode.h"
#include "config/graph/DayMustAppearStartNode.h"
#include "config/graph/NewNodeGraph.h"
#include "config/graph/RdmStartNode.h"
#include "config/graph/TaskNode.h"

namespace cfg {
namespace {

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
  const CommonNode* third = graph->FindNodeById("10059_2");
  EXPECT_EQ(third, graph->nodes[2].get());
  EXPECT_EQ(graph->FindNodeById("10059_1"), nullptr);
  // Removing a node renumbers the steps behind it.
  graph->nodes.erase(graph->nodes.begin() + 1);
  graph->RefreshID();
  EXPECT_EQ(graph->FindNodeById("10059_1"), third);
}

TEST(GraphTest, GetStartNodeFindsTheFirstEntryOfAnyKind) {
  auto graph = NewNodeGraph::Parse(
      "Graphs/t.json", R"({"npcId":1,"nodes":[{"type":"ChooseNode"},{"type":"RdmStartNode"},{"type":"StartNode"}]})");
  EXPECT_EQ(graph->GetStartNode(), graph->nodes[1].get());
  EXPECT_NE(dynamic_cast<const RdmStartNode*>(graph->GetStartNode()), nullptr);
  auto none = NewNodeGraph::Parse("Graphs/t.json", R"({"npcId":1,"nodes":[{"type":"KeyNode"}]})");
  EXPECT_EQ(none->GetStartNode(), nullptr);
}

TEST(GraphTest, FieldsAndLinksAreRead) {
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
  EXPECT_EQ(task->nodeID, "7_2");
}

TEST(GraphTest, BrokenAssetsFailNamingNodeAndMember) {
  struct Case {
    const char* text;
    const char* error;
  };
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
    EXPECT_EQ(error.substr(0, std::string(c.error).size()), c.error) << c.text << "\n" << error;
  }
}

}  // namespace
}  // namespace cfg
