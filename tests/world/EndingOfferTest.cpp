// NPC 10090's ending offer over a fixture graph: the held keys pick the node, its lines play with
// the graph's speakers, then the run ends on the node's result; without a node, a graph or a
// result that ends the run nothing is shown and one line is logged.
#include "NpcWorld.h"
#include "config/DataTable.h"
#include "run/JudgeManager.h"
#include "run/SingleGameManager.h"

namespace world::testing {
namespace {

using cfg::test::Row;
using cfg::test::Rows;
using state::NPCKey;

// The NPC row and the results table are added before Open, and the story graph is put straight
// into nodeDic after it, so no graph file is needed.
class EndingOfferTest : public NpcWorld {
 protected:
  void SetUp() override {
    NpcWorld::SetUp();
    extraNpcRows.push_back(NpcRow(10090, "德米特里", 2, 1, {{"param1", Q("0")}, {"param2", Q("0")}}));
    tables.files["tbresult"] = Rows({Row("TbResult", {{"id", "15"}, {"name", Q("末班车")}, {"finishGame", "true"}}),
                                     Row("TbResult", {{"id", "16"}, {"name", Q("空站台")}})});
    Open();
    run::SingleGameManager::Instance().Init();
    run::JudgeManager::Instance().Init();
    // 103 steps before the endings: node 103 ends on result 15, node 104 on 16 (no finishGame).
    std::string nodes = R"({"type":"StartNode"})";
    // A node's id is the NPC's id and the node's place in the array. StartNode is 0 and this loop
    // adds 1 to 102, so the next node is 10090_103 and the last 10090_104. Adding a node before
    // them would break the ids the tests expect.
    for (int i = 1; i < 103; ++i) nodes += R"(,{"type":"CommonNode"})";
    nodes +=
        R"(,{"type":"CommonNode","resultType":15,"changeBg":"Pos/bg_station","content":[)"
        R"({"dialogType":1,"otherNPCID":0,"content":"上车吧。"},{"dialogType":2,"otherNPCID":0,"content":"走。"},)"
        R"({"dialogType":3,"otherNPCID":0,"content":"汽笛响了。"},{"dialogType":4,"otherNPCID":10026,"content":"保重！"}]})";
    nodes += R"(,{"type":"CommonNode","resultType":16,"content":[{"dialogType":3,"otherNPCID":0,"content":"空的。"}]})";
    cfg::DataTable::nodeDic[10090] =
        cfg::NewNodeGraph::Parse("Graphs/npc_10090.json", R"({"npcId":10090,"nodes":[)" + nodes + "]}");
  }
  std::vector<std::string> ReadAll() {
    std::vector<std::string> lines;
    // Next closes the dialog after its last line, which ends the loop; the guard stops it after
    // ten lines if that never happens.
    for (int guard = 0; Dialog() && guard < 10; ++guard) {
      // Completes the line first, because Text() holds only the characters typed so far.
      if (Dialog()->Typing()) Next();
      lines.push_back((Name().empty() ? "" : Name() + ": ") + Text());
      Next();
    }
    return lines;
  }
};

TEST_F(EndingOfferTest, TheHeldKeysPickTheEndingItsLinesPlayThenTheRunEnds) {
  // The third key decides between the endings: QianCheMinZhong2 leads to node 103,
  // BuQianCheMinZhong2 in the next test to node 104.
  npcs().GetKey({NPCKey::jieju1, NPCKey::QianCheMinZhong1, NPCKey::QianCheMinZhong2});
  ASSERT_NE(npcs().FindDeMiTeLiEnding(), nullptr);
  EXPECT_EQ(npcs().FindDeMiTeLiEnding()->nodeID, "10090_103");
  ASSERT_TRUE(npcs().ShowDeMiTeLiEnding(Npc(10090)));
  ASSERT_NE(Bg(), nullptr);
  if (!Dialog()) Bg()->btn_next->Click();  // the NPC's portrait comes in first
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(Dialog()->dialogList.front().changeBg, "Pos/bg_station");
  // Showing the ending must not end the run yet; that waits until the lines have been read.
  EXPECT_FALSE(run->dead);
  const auto lines = ReadAll();
  ASSERT_EQ(lines.size(), 4u);
  // dialogType 1 with otherNPCID 0 speaks as the graph's own NPC, while type 4 in the last line
  // takes its name from otherNPCID 10026.
  EXPECT_EQ(lines[0], "德米特里: 上车吧。");
  EXPECT_EQ(lines[2], "汽笛响了。") << "narration has no name";
  EXPECT_EQ(lines[3], "王大妈: 保重！");
  EXPECT_TRUE(run->dead) << "the last line ends the run";
  EXPECT_EQ(account->triggeredNPCResList, (std::vector<state::ResultType>{state::ResultType(15)}));
}

TEST_F(EndingOfferTest, NoNodeNoGraphOrAResultThatDoesNotEndTheRunOffersNothing) {
  EXPECT_FALSE(npcs().ShowDeMiTeLiEnding(Npc(10090))) << "no keys";
  EXPECT_EQ(Dialog(), nullptr);

  npcs().GetKey({NPCKey::jieju1, NPCKey::QianCheMinZhong1, NPCKey::BuQianCheMinZhong2});
  EXPECT_FALSE(npcs().ShowDeMiTeLiEnding(Npc(10090)));
  EXPECT_TRUE(log.Contains("the ending 10090_104 of NPC 10090 names result 16, which does not end a run"));

  // The held keys still pick node 104 with the graph gone, so the log can name it. The missing
  // graph is reported in place of the result.
  cfg::DataTable::nodeDic.erase(10090);
  EXPECT_FALSE(npcs().ShowDeMiTeLiEnding(Npc(10090)));
  EXPECT_TRUE(log.Contains("the ending 10090_104 of NPC 10090 has no story graph"));
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_FALSE(run->dead);
}

TEST_F(EndingOfferTest, AForcedDialogCountsAUseAndOnlyLooksTheNodeUp) {
  // Sets the story state, the use count and the current graph, but opens no panel.
  npcs().ForceShowNPCDialog(10090, "10090_103");
  EXPECT_TRUE(npcs().storyProcessing);
  EXPECT_EQ(Npc(10090)->todayUseNum, 1);
  EXPECT_EQ(npcs().curNodeGraph, cfg::DataTable::nodeDic.at(10090));
  EXPECT_EQ(Dialog(), nullptr) << "nothing is shown";
  // NPC 10046 has no entry in nodeDic, so the call ends in a log line.
  npcs().ForceShowNPCDialog(10046, "10046_0");
  EXPECT_TRUE(log.Contains("ForceShowNPCDialog: NPC 10046 has no story graph"));
}

}  // namespace
}  // namespace world::testing
