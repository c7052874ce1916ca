/*
 * Checks story graphs against the config tables and against their own structure, collecting
 * findings rather than stopping at the first. CheckGraphs builds one map from source text to
 * English text, reports a second graph for the same NPC, and then runs a GraphCheck on each graph.
 * Run goes through the graph's NPC and entry node, its nodes in list order, the nextNode cycles
 * and, for one particular NPC, the ending nodes. The shared state is index_, which must be set
 * before a node is checked because At uses it to name the node in the finding.
 */
#include "config/validate/GraphRules.h"

#include <map>
#include <set>
#include <unordered_map>

#include "config/enums/NPCType.h"
#include "config/enums/ResultType.h"
#include "config/graph/DayMustAppearStartNode.h"
#include "config/graph/NeedHaoGanMustAppearStartNode.h"
#include "config/graph/TaskNode.h"
#include "config/ids/StoryGraphIds.h"
#include "config/readers/CfgCells.h"
#include "core/AudioClipType.h"

namespace cfg::validate {

namespace {

// Checks a single graph. It keeps references to its inputs, so those must outlive it; CheckGraphs
// uses it as a temporary within one statement.
class GraphCheck {
 public:
  GraphCheck(const Tables& t, const GraphAsset& asset, const std::unordered_map<std::string, std::string>& language,
             const SpriteExists& exists, ValidationReport& report)
      : t_(t), path_(asset.path), graph_(*asset.graph), language_(language), exists_(exists), report_(report) {}

  void Run() {
    // A wrong NPC does not stop the run, since the nodes can be checked without it.
    const NPCSetting* npc = t_.TbNPC().GetOrDefault(graph_.npcId);
    if (!npc)
      report_.Add(path_, -1, 0, "npcId", "names TbNPC id " + std::to_string(graph_.npcId) + ", which does not exist");
    else if (npc->Type != static_cast<int>(NPCType::StoryNPC))
      report_.Add(path_, -1, 0, "npcId", "NPC " + std::to_string(graph_.npcId) + " is no story NPC (type 2)");
    // Findings about the graph as a whole go straight to the report. At would attach them to
    // whichever node index_ last pointed to.
    if (!graph_.GetStartNode()) report_.Add(path_, -1, 0, "nodes", "the graph has no entry node");
    for (std::size_t i = 0; i < graph_.nodes.size(); ++i) {
      // Set before any check of this node, so that an empty node is also reported under its right
      // position.
      index_ = static_cast<int>(i);
      const GraphNode* node = graph_.nodes[i].get();
      if (!node) {
        At("", "an empty node");
        continue;
      }
      // Key nodes have only a key number and a nextNode to check, so they skip the step checks.
      if (auto* key = dynamic_cast<const KeyNode*>(node)) {
        if (key->key < 1 || key->key > ids::kLastNpcKey)
          At("key", std::to_string(key->key) + " is no story key (1 to 35)");
        Link("nextNode", key->nextNode);
        continue;
      }
      // Everything that is not a KeyNode is cast to CommonNode without a test. A node type outside
      // that base needs its own branch before this line.
      CheckStep(static_cast<const CommonNode&>(*node));
    }
    // Runs after the node loop because it moves index_ itself.
    CheckCycles();
    if (graph_.npcId == static_cast<int>(ids::kEndingGraphNpc)) {
      // These node ids are fixed in code, so renaming or removing such a node in the graph breaks
      // the ending offer. Each must exist and carry a result other than 0.
      for (std::string_view id : ids::kDeMiTeLiEndingNodes) {
        const CommonNode* ending = graph_.FindNodeById(id);
        if (!ending)
          report_.Add(path_, -1, 0, "nodes",
                      "the ending offer names node " + std::string(id) + ", which does not exist");
        else if (ending->resultType == 0)
          report_.Add(path_, -1, 0, "nodes",
                      "the ending offer names node " + std::string(id) + ", which has no result");
      }
    }
  }

 private:
  void At(const std::string& field, const std::string& message) {
    report_.Add(path_ + ": node " + std::to_string(index_), -1, 0, field, message);
  }

  // A null target means no link and is fine. A target that is set must be one of this graph's own
  // nodes.
  void Link(const char* member, const GraphNode* target) {
    if (target && graph_.IndexOf(target) < 0) At(member, "links to a node that is not in the graph");
  }

  // Checks the fields shared by all steps first, then those of the special step types. Empty
  // strings and a resultType of 0 mean that the step does not use the field.
  void CheckStep(const CommonNode& step) {
    Link("lastNode", step.lastNode);
    Link("nextNode", step.nextNode);
    Link("needKey", step.needKey);
    Link("beBlockedByKey", step.beBlockedByKey);
    Link("getKey", step.getKey);
    Lines("content", step.content);
    if (!step.changePro.empty()) {
      auto changes = readers::ReadIdAmounts(step.changePro);
      if (!changes)
        At("changePro", changes.error());
      else
        for (const readers::IdAmount& c : *changes)
          Need("changePro", t_.TbProperty().GetOrDefault(c.id), "TbProperty", c.id);
    }
    Items("getItem", step.getItem);
    // The picture check is skipped when no exists function was given, so a caller without access
    // to the sprites can still run the other checks.
    if (!step.changeBg.empty() && exists_ && !exists_(step.changeBg))
      At("changeBg", "the picture " + step.changeBg + " does not exist");
    if (!step.voice.empty() && !core::NamedEnum<core::AudioClipType>::FromName(step.voice))
      At("voice", "\"" + step.voice + "\" is no sound (AudioClipType)");
    if (step.resultType != 0) {
      // The range is tested before the table lookup, so a number outside the enum gets one finding
      // instead of also being reported as a missing row.
      if (step.resultType < 0 || step.resultType >= static_cast<int>(ResultType::End)) {
        At("resultType", std::to_string(step.resultType) + " is no result");
      } else {
        const ResultSetting* row = t_.TbResult().GetOrDefault(step.resultType);
        if (!row)
          At("resultType", "names TbResult id " + std::to_string(step.resultType) + ", which does not exist");
        else if (!row->FinishGame)
          At("resultType", "an ending needs a result that ends the run, and TbResult " +
                               std::to_string(step.resultType) + " has no finishGame");
      }
    }
    // The type tests from here on are separate ifs rather than a chain, so a node that matches
    // more than one type gets the checks of each.
    if (auto* start = dynamic_cast<const StartNode*>(&step)) {
      Range("haoGanPeriod", start->haoGanPeriod, true);
      Range("dayPeriod", start->dayPeriod, false);
    }
    if (auto* day = dynamic_cast<const DayMustAppearStartNode*>(&step))
      Range("dayMustAppear", day->dayMustAppear, false);
    if (auto* need = dynamic_cast<const NeedHaoGanMustAppearStartNode*>(&step);
        need && (need->mustAppear < 0 || need->mustAppear > 100))
      At("mustAppear", std::to_string(need->mustAppear) + " is outside the affection range 0-100");
    if (auto* task = dynamic_cast<const TaskNode*>(&step)) {
      Items("needItem", task->needItem);
      Lines("accomplishContent", task->accomplishContent);
    }
  }

  // Used for both content and accomplishContent; member becomes part of the field name, as in
  // content[2].otherNPCID for the third line.
  void Lines(const std::string& member, const std::vector<SingleDialog>& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const SingleDialog& line = lines[i];
      const std::string where = member + "[" + std::to_string(i) + "]";
      const int kind = static_cast<int>(line.dialogType);
      if (kind < 1 || kind > 4) At(where + ".dialogType", std::to_string(kind) + " is no speaker kind (1 to 4)");
      // otherNPCID is looked up only when the speaker is another NPC; for other speakers its value
      // is ignored.
      if (line.dialogType == DialogPType::OtherNPC)
        Need(where + ".otherNPCID", t_.TbNPC().GetOrDefault(line.otherNPCID), "TbNPC", line.otherNPCID);
      if (line.content.empty()) {
        At(where + ".content", "a line without text");
        // Empty text has no key to look up, so the language test would only add a second finding
        // for the same line.
        continue;
      }
      // The line's text is itself the key, so any change to it in the graph must be matched in
      // TbLanguage. A missing row and an empty translation are reported apart.
      auto it = language_.find(line.content);
      if (it == language_.end())
        At(where + ".content", "\"" + line.content + "\" has no row in TbLanguage");
      else if (it->second.empty())
        At(where + ".content", "\"" + line.content + "\" has no English text in TbLanguage");
    }
  }

  void Items(const std::string& member, const std::vector<std::string>& entries) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const std::string where = member + "[" + std::to_string(i) + "]";
      auto parsed = readers::ReadIdAmounts(entries[i]);
      // Each string must hold exactly one pair. This also guarantees that front() below has an
      // element, since a successful read may still give an empty list.
      if (!parsed || parsed->size() != 1) {
        At(where, "\"" + entries[i] + "\" is not itemId|count");
        continue;
      }
      const readers::IdAmount& entry = parsed->front();
      Need(where, t_.TbItem().GetOrDefault(entry.id), "TbItem", entry.id);
      if (entry.amount <= 0) At(where, "a count of " + std::to_string(entry.amount));
    }
  }

  // Equal ends are allowed. A range of 40 to 20 is reported as reversed, while 20 to 120 passes
  // that test but fails the affection limits. Day ranges are checked for order only.
  void Range(const char* member, const Vector2& v, bool affection) {
    if (v.x > v.y) At(member, "runs from " + Number(v.x) + " down to " + Number(v.y));
    if (affection && (v.x < 0 || v.y > 100)) At(member, "lies outside the affection range 0-100");
  }

  static std::string Number(float f) {
    // to_string writes six decimals: 12.500000 becomes 12.5, and 10.000000 becomes "10." and then
    // 10. The decimal point stops the trimming, so the zeros of a whole number such as 100 stay.
    std::string s = std::to_string(f);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  }

  // Takes the row as a plain pointer because only null matters, which lets one function serve rows
  // of any table.
  void Need(const std::string& field, const void* row, const char* table, int id) {
    if (!row) At(field, std::string("names ") + table + " id " + std::to_string(id) + ", which does not exist");
  }

  // A nextNode chain (of steps or keys) that comes back to a node it passed.
  void CheckCycles() {
    // Steps and keys each have their own nextNode, so the type must be found first. Other nodes
    // end the chain.
    auto next = [](const GraphNode* node) -> const GraphNode* {
      if (auto* key = dynamic_cast<const KeyNode*>(node)) return key->nextNode;
      if (auto* step = dynamic_cast<const CommonNode*>(node)) return step->nextNode;
      return nullptr;
    };
    // Once a loop is found, all its nodes go in here, so it is reported once, at its first node in
    // list order.
    std::set<const GraphNode*> reported;
    for (std::size_t i = 0; i < graph_.nodes.size(); ++i) {
      std::set<const GraphNode*> seen;
      const GraphNode* node = graph_.nodes[i].get();
      while (node && graph_.IndexOf(node) >= 0 && seen.insert(node).second) node = next(node);
      // Reports only when the walk ends where it began. For A to B to C to B, the walk from A
      // stops at B and reports nothing; the walk from B returns to B and is reported, and C is
      // then skipped.
      if (node && seen.count(node) && node == graph_.nodes[i].get() && !reported.count(node)) {
        index_ = static_cast<int>(i);
        for (const GraphNode* n : seen) reported.insert(n);
        At("nextNode", "the nextNode chain comes back to this node");
      }
    }
  }

  const Tables& t_;
  const std::string& path_;
  const NewNodeGraph& graph_;
  const std::unordered_map<std::string, std::string>& language_;
  const SpriteExists& exists_;
  ValidationReport& report_;
  int index_ = -1;
};

}  // namespace

void CheckGraphs(const Tables& tables, const std::vector<GraphAsset>& graphs, const SpriteExists& exists,
                 ValidationReport& report) {
  // Built once and shared by all graphs. emplace keeps the first row when a text occurs twice.
  std::unordered_map<std::string, std::string> language;
  if (tables.Loaded("TbLanguage"))
    for (const LanguageSetting* row : tables.TbLanguage().DataList()) language.emplace(row->Cn, row->En);
  std::map<int, std::string> firstOfNpc;
  for (const GraphAsset& asset : graphs) {
    if (!asset.graph) continue;
    // The first graph of an NPC claims it, and each later one is reported with the path of that
    // first graph, so the order of the input decides which is named.
    auto [it, fresh] = firstOfNpc.emplace(asset.graph->npcId, asset.path);
    if (!fresh)
      report.Add(asset.path, -1, 0, "npcId",
                 "NPC " + std::to_string(asset.graph->npcId) + " already has the graph " + it->second);
    // Run looks rows up in these four tables, so it is skipped if one did not load. The test sits
    // after the duplicate check, which needs no table and still runs.
    if (!tables.Loaded("TbNPC") || !tables.Loaded("TbItem") || !tables.Loaded("TbProperty") ||
        !tables.Loaded("TbResult"))
      continue;
    GraphCheck(tables, asset, language, exists, report).Run();
  }
}

}  // namespace cfg::validate
