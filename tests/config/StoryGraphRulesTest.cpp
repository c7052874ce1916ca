// The rules over story graphs: the shipped graph of NPC 10090 passes them against the shipped
// tables, and broken copies of it are named by file, node and member.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <functional>

#include "ContentBuild.h"
#include "config/DataTable.h"
#include "config/graph/ChooseNode.h"
#include "config/ids/ChildIds.h"
#include "config/ids/StoryGraphIds.h"
#include "config/validate/GraphRules.h"
#include "core/InstanceRegistry.h"
#include "tests/support/AssetsLoad.h"
#include "tests/support/ContentFiles.h"

namespace cfg::validate {
namespace {

namespace fs = std::filesystem;

// The path serves twice: it finds the graph below the content folder, and it is the file name that
// expected violations start with.
constexpr const char* kPath = "Graphs/npc_10090.json";

// The tables are built and loaded once and shared by the whole suite through DataTable's static
// state. Tests only read that state; one that needs a broken graph takes its own copy from
// Shipped().
class StoryGraphRulesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Reset before the load and again in the teardown, so the suite neither starts from registered
    // instances nor leaves its own behind.
    core::InstanceRegistry::ResetAll();
    const fs::path content = testsupport::ShippedContent();
    // The process id keeps apart the output folders of test processes that run at the same time.
    out_ = fs::temp_directory_path() / ("ruincity-graphs-" + std::to_string(::getpid()));
    // The same settings go to the build and to the load, since the loader has to read what the
    // build wrote with them.
    auto settings = testsupport::ContentCryptoSettings(content);
    auto built = contentbuild::Build({content.string(), out_.string(), settings, {}});
    ASSERT_TRUE(built.Ok()) << built.errors.front();
    auto error = DataTable::LoadTableData(testsupport::AssetsLoadOptions(out_, settings));
    ASSERT_FALSE(error.has_value()) << error->ToString();
  }
  static void TearDownTestSuite() {
    core::InstanceRegistry::ResetAll();
    fs::remove_all(out_);
  }

  // The shipped graph, read again so a test may break it.
  static std::unique_ptr<NewNodeGraph> Shipped() {
    // Parsed under kPath, with a new graph on each call, so one test's damage never reaches
    // another copy or the graph held in DataTable.
    return NewNodeGraph::Parse(kPath, testsupport::ReadText(testsupport::ShippedContent() / kPath));
  }
  // Checks one graph against the loaded tables and returns each violation as text; an empty list
  // means the graph passed. The picture lookup knows a single path, so any other path it is asked
  // for counts as missing.
  static std::vector<std::string> Violations(const NewNodeGraph& graph) {
    ValidationReport report;
    // The pictures are drawn by the art build, which this folder does not hold; the content
    // validator checks them against the built assets.
    SpriteExists station = [](const std::string& path) { return path == "Pos/bg_station"; };
    CheckGraphs(*DataTable::table, {{kPath, &graph}}, station, report);
    std::vector<std::string> out;
    for (const Violation& v : report.Violations()) out.push_back(v.ToString());
    return out;
  }
  // Neither the index nor the cast is checked: the index must lie inside nodes, and the node there
  // must be a CommonNode.
  static CommonNode& Step(NewNodeGraph& graph, int index) { return static_cast<CommonNode&>(*graph.nodes[index]); }

  // Set by SetUpTestSuite and removed with everything in it by TearDownTestSuite, so nothing may
  // use the folder after the last test.
  static inline fs::path out_;
};

TEST_F(StoryGraphRulesTest, TheShippedGraphHoldsTheEndingsItsOfferNames) {
  // Ends the test here if the suite's load left no table, because the lines below dereference it.
  ASSERT_TRUE(DataTable::table);
  ASSERT_EQ(DataTable::nodeDic.count(10090), 1u);
  const NewNodeGraph& graph = *DataTable::nodeDic.at(10090);
  EXPECT_EQ(Violations(graph), std::vector<std::string>{});
  // Each ending the offer names must resolve to a node of the graph that has text and a result row
  // that finishes the game. The ASSERT stops at the first id without a node, since the next lines
  // read through the pointer.
  for (std::string_view id : ids::kDeMiTeLiEndingNodes) {
    const CommonNode* ending = graph.FindNodeById(id);
    ASSERT_NE(ending, nullptr) << id;
    EXPECT_FALSE(ending->content.empty()) << id;
    const ResultSetting& row = DataTable::table->TbResult().Get(ending->resultType);
    EXPECT_TRUE(row.FinishGame) << id;
    // Endings sit on results the career judgement never offers.
    EXPECT_FALSE(ids::IsOfferedCareer(row.Id)) << id;
  }
}

TEST_F(StoryGraphRulesTest, BrokenCopiesAreNamedByFileNodeAndMember) {
  ASSERT_TRUE(DataTable::table);
  // A node on the test's stack that no graph owns. The first case links to it by reference, so it
  // has to outlive the loop over the cases.
  CommonNode stray;
  struct Case {
    const char* what;
    std::function<void(NewNodeGraph&)> breakIt;
    std::string violation;
  };
  // Each case does one kind of damage. In "an unknown property" the first group, 10005|2, stays
  // good, so the violation has to come from the second. In "a moved ending" a ChooseNode goes in
  // at index 103 and RefreshID renumbers by position: 10090_103 then names the new node without a
  // result, while the old ending sits at 104.
  const Case cases[] = {
      {"a dangling link", [&](NewNodeGraph& g) { Step(g, 0).nextNode = &stray; },
       std::string(kPath) + ": node 0, field \"nextNode\": links to a node that is not in the graph"},
      {"an unknown key",
       [](NewNodeGraph& g) {
         // Only the first KeyNode is changed. Its index depends on the shipped graph, so the
         // expected text gives the field and leaves out the node.
         for (auto& n : g.nodes)
           if (auto* key = dynamic_cast<KeyNode*>(n.get())) {
             // One above the upper end of the valid keys, 1 to 35.
             key->key = 36;
             break;
           }
       },
       "field \"key\": 36 is no story key (1 to 35)"},
      {"an unknown item", [](NewNodeGraph& g) { Step(g, 0).getItem = {"99999|1"}; },
       std::string(kPath) + ": node 0, field \"getItem[0]\": names TbItem id 99999, which does not exist"},
      {"an unknown NPC",
       [](NewNodeGraph& g) {
         // Sets the kind together with the id, so the case does not depend on who speaks the
         // shipped line.
         Step(g, 0).content[0].dialogType = DialogPType::OtherNPC;
         Step(g, 0).content[0].otherNPCID = 99999;
       },
       std::string(kPath) + ": node 0, field \"content[0].otherNPCID\": names TbNPC id 99999, which does not exist"},
      {"an unknown property", [](NewNodeGraph& g) { Step(g, 1).changePro = "10005|2$99999|1"; },
       std::string(kPath) + ": node 1, field \"changePro\": names TbProperty id 99999, which does not exist"},
      {"a cycle", [](NewNodeGraph& g) { Step(g, 2).nextNode = &Step(g, 0); },
       std::string(kPath) + ": node 0, field \"nextNode\": the nextNode chain comes back to this node"},
      {"a missing text", [](NewNodeGraph& g) { Step(g, 1).content[0].content = "没有翻译的一句话"; },
       std::string(kPath) + ": node 1, field \"content[0].content\": \"没有翻译的一句话\" has no row in TbLanguage"},
      {"an ending without FinishGame", [](NewNodeGraph& g) { Step(g, 103).resultType = 1; },
       std::string(kPath) +
           ": node 103, field \"resultType\": an ending needs a result that ends the run, and TbResult 1 has no "
           "finishGame"},
      {"a missing picture", [](NewNodeGraph& g) { Step(g, 0).changeBg = "Pos/bg_nowhere"; },
       std::string(kPath) + ": node 0, field \"changeBg\": the picture Pos/bg_nowhere does not exist"},
      {"a sound that is none", [](NewNodeGraph& g) { Step(g, 0).voice = "Whistle"; },
       std::string(kPath) + ": node 0, field \"voice\": \"Whistle\" is no sound (AudioClipType)"},
      {"a range upside down",
       [](NewNodeGraph& g) {
         // The cast relies on node 0 being the graph's StartNode. Both values lie within 0-100, so
         // only their order is wrong.
         static_cast<StartNode&>(Step(g, 0)).haoGanPeriod = {60, 20};
       },
       std::string(kPath) + ": node 0, field \"haoGanPeriod\": runs from 60 down to 20"},
      {"a speaker of no kind", [](NewNodeGraph& g) { Step(g, 1).content[0].dialogType = DialogPType::None; },
       std::string(kPath) + ": node 1, field \"content[0].dialogType\": 0 is no speaker kind (1 to 4)"},
      {"affection past 100",
       [](NewNodeGraph& g) {
         // Here the order is right and only the upper end, 120, leaves the range.
         static_cast<StartNode&>(Step(g, 0)).haoGanPeriod = {0, 120};
       },
       std::string(kPath) + ": node 0, field \"haoGanPeriod\": lies outside the affection range 0-100"},
      {"an item entry without its count", [](NewNodeGraph& g) { Step(g, 0).getItem = {"20013"}; },
       std::string(kPath) + ": node 0, field \"getItem[0]\": \"20013\" is not itemId|count"},
      {"a moved ending",
       [](NewNodeGraph& g) { g.nodes.insert(g.nodes.begin() + 103, std::make_unique<ChooseNode>()), g.RefreshID(); },
       std::string(kPath) + ", field \"nodes\": the ending offer names node 10090_103, which has no result"},
  };
  // Every case starts from a fresh copy, so damage does not add up from one case to the next.
  for (const Case& c : cases) {
    auto graph = Shipped();
    c.breakIt(*graph);
    const auto found = Violations(*graph);
    bool seen = false;
    // A match inside any violation is enough, because one break may cause further violations, and
    // some expected texts are only a fragment.
    for (const std::string& v : found) seen = seen || v.find(c.violation) != std::string::npos;
    // On failure only the first violation found is printed, or "nothing" for an empty list, where
    // front() must not be called.
    EXPECT_TRUE(seen) << c.what << ": wanted " << c.violation << "\ngot:\n"
                      << (found.empty() ? std::string("nothing") : found.front());
  }
}

// Three graphs go through one CheckGraphs call, since a second graph for the same NPC only shows
// when both are checked together.
TEST_F(StoryGraphRulesTest, AGraphOfANpcWithoutStoriesOrASecondGraphIsAViolation) {
  ASSERT_TRUE(DataTable::table);
  auto first = Shipped();
  auto second = Shipped();
  // One file with two faults: its NPC is not of the story type, and its only node is a ChooseNode,
  // which is no entry.
  auto shop = NewNodeGraph::Parse("Graphs/shop.json", R"({"npcId":10002,"nodes":[{"type":"ChooseNode"}]})");
  ValidationReport report;
  // The graph listed first keeps NPC 10090; the later one is reported and names the first one's
  // file. No picture lookup is passed, as the test looks for no picture violation.
  CheckGraphs(*DataTable::table,
              {{kPath, first.get()}, {"Graphs/z_again.json", second.get()}, {"Graphs/shop.json", shop.get()}}, {},
              report);
  std::vector<std::string> found;
  for (const Violation& v : report.Violations()) found.push_back(v.ToString());
  // Whole violations are compared here, unlike the substring search in the test above.
  EXPECT_NE(std::find(found.begin(), found.end(),
                      "Graphs/z_again.json, field \"npcId\": NPC 10090 already has the graph Graphs/npc_10090.json"),
            found.end());
  EXPECT_NE(
      std::find(found.begin(), found.end(), "Graphs/shop.json, field \"npcId\": NPC 10002 is no story NPC (type 2)"),
      found.end());
  EXPECT_NE(std::find(found.begin(), found.end(), "Graphs/shop.json, field \"nodes\": the graph has no entry node"),
            found.end());
}

}  // namespace
}  // namespace cfg::validate
