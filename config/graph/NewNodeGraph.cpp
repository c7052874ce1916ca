/*
 * Builds a story graph from JSON text, lets it be edited and searched, and writes it back as JSON.
 * The graph owns its nodes in a vector, while links between nodes are raw pointers that appear in
 * the text as indices into that vector. Parsing therefore creates all nodes first and resolves
 * links afterwards, and ToJson turns pointers back into indices. Adding, copying and removing end
 * with RefreshID, because a step's id contains its position. ForEachLink is the shared walk over
 * links, so a new link member belongs there and in FillStep.
 */
#include "config/graph/NewNodeGraph.h"

#include <simdjson.h>

#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "config/LoadError.h"
#include "config/graph/ChooseNode.h"
#include "config/graph/DayMustAppearStartNode.h"
#include "config/graph/HaveKeyMustAppearStartNode.h"
#include "config/graph/NeedHaoGanMustAppearStartNode.h"
#include "config/graph/NewNode.h"
#include "config/graph/RdmStartNode.h"
#include "config/graph/TaskNode.h"
#include "engine/Log.h"

namespace cfg {

// Declared outside the unnamed namespace so that it links to a definition in namespace cfg
// elsewhere; the parser uses it for error texts.
const char* JsonKindName(simdjson::dom::element_type type);

// Returns the first entry in vector order. The cast also accepts kinds derived from StartNode,
// such as DayMustAppearStartNode, and the graph keeps ownership of the result.
const StartNode* NewNodeGraph::GetStartNode() const {
  for (const auto& node : nodes) {
    if (auto* start = dynamic_cast<const StartNode*>(node.get())) return start;
  }
  // Reached for an empty graph or one without a start entry, so callers must check for null.
  return nullptr;
}

// Key nodes carry no nodeID and are passed over. Ids change with position, so an id kept from
// before an edit may name another step.
const CommonNode* NewNodeGraph::FindNodeById(std::string_view id) const {
  try {
    for (const auto& node : nodes) {
      // An empty entry ends the search: the exception is caught below, logged, and answered with
      // nullptr like an id that was not found.
      if (!node) throw std::logic_error("the graph holds an empty node");
      auto* step = dynamic_cast<const CommonNode*>(node.get());
      if (step != nullptr && step->nodeID == id) return step;
    }
  } catch (const std::exception& e) {
    engine::log::Error("FindNodeById {} in the graph of NPC {}: {}", id, npcId, e.what());
  }
  return nullptr;
}

// The names must equal what Kind() returns, because ToJson writes Kind() and the parser passes
// that text back here. A new kind needs a line here and one in Clone. An unknown name gives
// nullptr, which the parser turns into a load error.
std::unique_ptr<GraphNode> NewNodeGraph::Create(std::string_view kind) {
  if (kind == "CommonNode") return std::make_unique<CommonNode>();
  if (kind == "StartNode") return std::make_unique<StartNode>();
  if (kind == "RdmStartNode") return std::make_unique<RdmStartNode>();
  if (kind == "DayMustAppearStartNode") return std::make_unique<DayMustAppearStartNode>();
  if (kind == "HaveKeyMustAppearStartNode") return std::make_unique<HaveKeyMustAppearStartNode>();
  if (kind == "NeedHaoGanMustAppearStartNode") return std::make_unique<NeedHaoGanMustAppearStartNode>();
  if (kind == "ChooseNode") return std::make_unique<ChooseNode>();
  if (kind == "TaskNode") return std::make_unique<TaskNode>();
  if (kind == "NewNode") return std::make_unique<NewNode>();
  if (kind == "KeyNode") return std::make_unique<KeyNode>();
  return nullptr;
}

namespace {

// Copies through T's copy constructor. T must be the node's exact kind: a base class would slice
// off the derived members, and an unrelated class would make the static_cast invalid.
template <class T>
std::unique_ptr<GraphNode> CopyAs(const GraphNode& node) {
  return std::make_unique<T>(static_cast<const T&>(node));
}

// Compares the exact kind rather than using dynamic_cast, since a StartNode would also pass as a
// CommonNode. The copy still holds the original's links.
std::unique_ptr<GraphNode> Clone(const GraphNode& node) {
  const std::string_view kind = node.Kind();
  if (kind == "CommonNode") return CopyAs<CommonNode>(node);
  if (kind == "StartNode") return CopyAs<StartNode>(node);
  if (kind == "RdmStartNode") return CopyAs<RdmStartNode>(node);
  if (kind == "DayMustAppearStartNode") return CopyAs<DayMustAppearStartNode>(node);
  if (kind == "HaveKeyMustAppearStartNode") return CopyAs<HaveKeyMustAppearStartNode>(node);
  if (kind == "NeedHaoGanMustAppearStartNode") return CopyAs<NeedHaoGanMustAppearStartNode>(node);
  if (kind == "ChooseNode") return CopyAs<ChooseNode>(node);
  if (kind == "TaskNode") return CopyAs<TaskNode>(node);
  if (kind == "NewNode") return CopyAs<NewNode>(node);
  if (kind == "KeyNode") return CopyAs<KeyNode>(node);
  return nullptr;
}

// Calls fn(member, linked node or nullptr) for every link member of the node; a true answer
// clears that link.
template <class T, class Fn>
void Visit(const char* member, T*& link, Fn& fn) {
  // The link is a reference to the member itself, so clearing it here changes the node.
  if (fn(member, static_cast<const GraphNode*>(link))) link = nullptr;
}

// The order of the visits is also the order of links in the JSON and in the answers of LinksTo.
// Callbacks that only read must return false, or the link is cleared.
template <class Fn>
void ForEachLink(GraphNode& node, Fn&& fn) {
  if (auto* key = dynamic_cast<KeyNode*>(&node)) {
    Visit("nextNode", key->nextNode, fn);
    return;
  }
  if (auto* step = dynamic_cast<CommonNode*>(&node)) {
    Visit("lastNode", step->lastNode, fn);
    Visit("nextNode", step->nextNode, fn);
    Visit("needKey", step->needKey, fn);
    Visit("beBlockedByKey", step->beBlockedByKey, fn);
    Visit("getKey", step->getKey, fn);
  }
}

}  // namespace

GraphNode* NewNodeGraph::AddNode(std::string_view kind) {
  auto node = Create(kind);
  if (!node) return nullptr;
  // Taken before the move empties the unique_ptr. The address stays valid when the vector grows,
  // because only the owning pointers are moved, not the nodes.
  GraphNode* added = node.get();
  nodes.push_back(std::move(node));
  RefreshID();
  return added;
}

GraphNode* NewNodeGraph::CopyNode(const GraphNode& node) {
  // Only a node of this graph can be copied; a foreign node gives nullptr and changes nothing.
  if (IndexOf(&node) < 0) return nullptr;
  auto copy = Clone(node);
  if (!copy) return nullptr;
  // Returning true for each link detaches the copy, so it starts with its content but without any
  // connection to the story.
  ForEachLink(*copy, [](const char*, const GraphNode*) { return true; });
  GraphNode* added = copy.get();
  nodes.push_back(std::move(copy));
  RefreshID();
  return added;
}

void NewNodeGraph::RemoveNode(const GraphNode* node) {
  const int index = IndexOf(node);
  if (index < 0) return;
  // Links to the node are cleared before erase destroys it; otherwise other nodes would keep
  // dangling pointers. The caller's own pointer is invalid afterwards.
  for (auto& other : nodes) {
    if (!other) continue;
    ForEachLink(*other, [node](const char*, const GraphNode* linked) { return linked == node; });
  }
  nodes.erase(nodes.begin() + index);
  // Later nodes move down one place: with npcId 7, removing node 1 turns the step "7_3" into
  // "7_2".
  RefreshID();
}

// Compares addresses, not contents, and answers -1 for null or for a node outside this graph.
int NewNodeGraph::IndexOf(const GraphNode* node) const {
  if (!node) return -1;
  for (std::size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].get() == node) return static_cast<int>(i);
  return -1;
}

// Each entry has the form index.member, such as "4.nextNode". A node that links to the target
// through two members yields two entries.
std::vector<std::string> NewNodeGraph::LinksTo(const GraphNode* target) const {
  std::vector<std::string> out;
  if (!target) return out;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    if (!nodes[i]) continue;
    ForEachLink(*nodes[i], [&](const char* member, const GraphNode* linked) {
      if (linked == target) out.push_back(std::to_string(i) + "." + member);
      return false;
    });
  }
  return out;
}

namespace {

// The member names must match those Dialogs accepts. Plain json sorts its keys, so a line is
// written as content, dialogType, otherNPCID, unlike the insertion order of the surrounding node.
nlohmann::json Lines(const std::vector<SingleDialog>& lines) {
  nlohmann::json out = nlohmann::json::array();
  for (const SingleDialog& line : lines)
    out.push_back({{"dialogType", static_cast<int>(line.dialogType)},
                   {"otherNPCID", line.otherNPCID},
                   {"content", line.content}});
  return out;
}

}  // namespace

// Writes numbers, flags, texts and lists only when they are not zero, false or empty, so a missing
// member stands for the default. The ordered type keeps members in the order they are added here.
std::string NewNodeGraph::ToJson() const {
  nlohmann::ordered_json root;
  root["npcId"] = npcId;
  root["nodes"] = nlohmann::ordered_json::array();
  for (const auto& node : nodes) {
    nlohmann::ordered_json out;
    out["type"] = std::string(node->Kind());
    ForEachLink(*node, [&](const char* member, const GraphNode* linked) {
      // A link to nodes[5] is written as the number 5, and an empty link is left out. The number
      // is a position, so it holds only for this order of the nodes.
      if (linked) out[member] = IndexOf(linked);
      return false;
    });
    if (auto* key = dynamic_cast<const KeyNode*>(node.get())) {
      if (key->key != 0) out["key"] = key->key;
    } else if (auto* step = dynamic_cast<const CommonNode*>(node.get())) {
      if (!step->content.empty()) out["content"] = Lines(step->content);
      if (step->showParam) out["showParam"] = true;
      if (step->haoGanAdd != 0) out["haoGanAdd"] = step->haoGanAdd;
      if (!step->changePro.empty()) out["changePro"] = step->changePro;
      if (!step->getItem.empty()) out["getItem"] = step->getItem;
      if (!step->changeBg.empty()) out["changeBg"] = step->changeBg;
      if (!step->voice.empty()) out["voice"] = step->voice;
      if (step->resultType != 0) out["resultType"] = step->resultType;
      // A pair is written when either part is nonzero: (0, 5) becomes an array of two numbers,
      // while (0, 0) is left out.
      auto range = [&](const char* member, const Vector2& v) {
        if (v.x != 0 || v.y != 0) out[member] = {v.x, v.y};
      };
      if (auto* start = dynamic_cast<const StartNode*>(step)) {
        range("haoGanPeriod", start->haoGanPeriod);
        range("dayPeriod", start->dayPeriod);
      }
      if (auto* day = dynamic_cast<const DayMustAppearStartNode*>(step)) range("dayMustAppear", day->dayMustAppear);
      if (auto* need = dynamic_cast<const NeedHaoGanMustAppearStartNode*>(step); need && need->mustAppear != 0)
        out["mustAppear"] = need->mustAppear;
      if (auto* task = dynamic_cast<const TaskNode*>(step)) {
        if (!task->needItem.empty()) out["needItem"] = task->needItem;
        if (!task->accomplishContent.empty()) out["accomplishContent"] = Lines(task->accomplishContent);
      }
    }
    root["nodes"].push_back(std::move(out));
  }
  return root.dump(2) + "\n";
}

// Joins npcId and the index. Key nodes get no id but still take up an index, so step, key, step
// under npcId 12 gives "12_0" and "12_2". It must run again after any change to npcId or to the
// order of the nodes.
void NewNodeGraph::RefreshID() {
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    if (auto* step = dynamic_cast<CommonNode*>(nodes[i].get())) {
      step->nodeID = std::to_string(npcId) + "_" + std::to_string(i);
    }
  }
}

namespace {

using simdjson::dom::element;

// Reads one graph and stops at the first error, since Fail throws. Code after a failed check can
// therefore rely on the value, and the unique_ptr frees a half-built graph.
class GraphParser {
 public:
  explicit GraphParser(const std::string& path) : path_(path) {}

  std::unique_ptr<NewNodeGraph> Parse(std::string_view text) {
    // The parser owns the parsed document, and the elements, objects and arrays below are views
    // into it. It must stay alive until the last Fill has run.
    simdjson::dom::parser parser;
    element root;
    if (auto error = parser.parse(text.data(), text.size()).get(root)) {
      Fail(-1, "", std::string("not valid JSON: ") + simdjson::error_message(error));
    }
    simdjson::dom::object object;
    if (root.get(object)) Fail(-1, "", std::string("the root is not an object but ") + JsonKindName(root.type()));
    auto graph = std::make_unique<NewNodeGraph>();
    element value;
    if (object["npcId"].get(value)) Fail(-1, "npcId", "missing member");
    graph->npcId = Int(-1, "npcId", value);
    simdjson::dom::array list;
    if (object["nodes"].get(value)) Fail(-1, "nodes", "missing member");
    if (value.get(list)) Fail(-1, "nodes", "expected an array");
    // Unknown members are refused, so a misspelt name is reported instead of being silently
    // ignored.
    for (const auto& [key, unused] : object) {
      (void)unused;
      if (key != "npcId" && key != "nodes") Fail(-1, std::string(key), "unknown member");
    }

    // First create every node, so that links can point forward.
    std::vector<simdjson::dom::object> objects;
    for (element item : list) {
      int index = static_cast<int>(objects.size());
      simdjson::dom::object node;
      if (item.get(node)) Fail(index, "", std::string("the node is not an object but ") + JsonKindName(item.type()));
      element type;
      std::string_view kind;
      if (node["type"].get(type)) Fail(index, "type", "missing member");
      if (type.get(kind)) Fail(index, "type", "expected a string");
      auto created = NewNodeGraph::Create(kind);
      if (!created) Fail(index, "type", "unknown node type \"" + std::string(kind) + "\"");
      graph->nodes.push_back(std::move(created));
      // Pushed together with the node, so that objects[i] always describes nodes[i] in the second
      // pass.
      objects.push_back(node);
    }
    for (std::size_t i = 0; i < objects.size(); ++i) Fill(*graph, static_cast<int>(i), objects[i]);
    // Needs npcId and all the nodes in place. The ids are not read from the text; a nodeID member
    // there is refused as unknown.
    graph->RefreshID();
    return graph;
  }

 private:
  // Tries the members in turn: those of a key node, those shared by all steps, then those of the
  // special kinds. A name that no branch takes for this kind ends in Fail, for example mustAppear
  // on a plain StartNode.
  void Fill(NewNodeGraph& graph, int index, simdjson::dom::object object) {
    GraphNode* node = graph.nodes[index].get();
    for (const auto& [keyView, value] : object) {
      std::string key(keyView);
      // Already used to create the node in the first pass.
      if (key == "type") continue;
      if (auto* keyNode = dynamic_cast<KeyNode*>(node)) {
        if (key == "key")
          keyNode->key = Int(index, key, value);
        else if (key == "nextNode")
          keyNode->nextNode = Link<CommonNode>(graph, index, key, value);
        else
          Fail(index, key, "unknown member for a KeyNode");
        continue;
      }
      // Relies on every kind from Create other than KeyNode deriving from CommonNode. A new kind
      // that does not needs its own branch above.
      auto* step = static_cast<CommonNode*>(node);
      if (FillStep(graph, index, *step, key, value)) continue;
      if (auto* start = dynamic_cast<StartNode*>(step)) {
        if (key == "haoGanPeriod") {
          start->haoGanPeriod = Vector(index, key, value);
          continue;
        }
        if (key == "dayPeriod") {
          start->dayPeriod = Vector(index, key, value);
          continue;
        }
      }
      if (auto* day = dynamic_cast<DayMustAppearStartNode*>(step); day != nullptr && key == "dayMustAppear") {
        day->dayMustAppear = Vector(index, key, value);
        continue;
      }
      if (auto* need = dynamic_cast<NeedHaoGanMustAppearStartNode*>(step); need != nullptr && key == "mustAppear") {
        need->mustAppear = Int(index, key, value);
        continue;
      }
      if (auto* task = dynamic_cast<TaskNode*>(step)) {
        if (key == "needItem") {
          task->needItem = Strings(index, key, value);
          continue;
        }
        if (key == "accomplishContent") {
          task->accomplishContent = Dialogs(index, key, value);
          continue;
        }
      }
      Fail(index, key, "unknown member for a " + std::string(node->Kind()));
    }
  }

  // Returns false for a name it does not know, so that Fill can try the members of the derived
  // kinds. The names must stay equal to those written by ToJson and ForEachLink.
  bool FillStep(NewNodeGraph& graph, int index, CommonNode& step, const std::string& key, element value) {
    if (key == "lastNode")
      step.lastNode = Link<CommonNode>(graph, index, key, value);
    else if (key == "nextNode")
      step.nextNode = Link<CommonNode>(graph, index, key, value);
    else if (key == "needKey")
      step.needKey = Link<KeyNode>(graph, index, key, value);
    else if (key == "beBlockedByKey")
      step.beBlockedByKey = Link<KeyNode>(graph, index, key, value);
    else if (key == "getKey")
      step.getKey = Link<KeyNode>(graph, index, key, value);
    else if (key == "content")
      step.content = Dialogs(index, key, value);
    else if (key == "showParam")
      step.showParam = Bool(index, key, value);
    else if (key == "haoGanAdd")
      step.haoGanAdd = Int(index, key, value);
    else if (key == "changePro")
      step.changePro = String(index, key, value);
    else if (key == "getItem")
      step.getItem = Strings(index, key, value);
    else if (key == "changeBg")
      step.changeBg = String(index, key, value);
    else if (key == "voice")
      step.voice = String(index, key, value);
    else if (key == "resultType")
      step.resultType = Int(index, key, value);
    else
      return false;
    return true;
  }

  template <class T>
  T* Link(NewNodeGraph& graph, int index, const std::string& key, element value) {
    // An explicit null means no link, the same as leaving the member out.
    if (value.is_null()) return nullptr;
    int target = Int(index, key, value);
    // All nodes exist by now, so the size is final: with 3 nodes the indices 0 to 2 are valid and
    // 3 fails.
    if (target < 0 || target >= static_cast<int>(graph.nodes.size())) {
      Fail(index, key, "link to node " + std::to_string(target) + ", which does not exist");
    }
    // The cast checks the kind of the target, so needKey cannot point to a step, nor nextNode to a
    // key.
    auto* linked = dynamic_cast<T*>(graph.nodes[target].get());
    if (linked == nullptr) {
      Fail(index, key,
           "link to node " + std::to_string(target) + ", a " + std::string(graph.nodes[target]->Kind()) +
               (std::is_same_v<T, KeyNode> ? ", where a KeyNode belongs" : ", where a step belongs"));
    }
    return linked;
  }

  int Int(int index, const std::string& key, element value) {
    double number = 0;
    if (!value.is_number() || value.get(number))
      Fail(index, key, std::string("expected a number, got ") + JsonKindName(value.type()));
    // Fractions are cut toward zero, so 3.9 becomes 3 and -2.7 becomes -2.
    number = std::trunc(number);
    // The range is checked before the cast, because converting a double that does not fit an int
    // is undefined. The negated form also rejects NaN.
    if (!(number >= -2147483648.0 && number <= 2147483647.0)) Fail(index, key, "number out of range");
    return static_cast<int>(number);
  }
  float Float(int index, const std::string& key, element value) {
    double number = 0;
    if (!value.is_number() || value.get(number))
      Fail(index, key, std::string("expected a number, got ") + JsonKindName(value.type()));
    return static_cast<float>(number);
  }
  bool Bool(int index, const std::string& key, element value) {
    bool flag = false;
    // Only true and false pass; the numbers 0 and 1 are refused.
    if (value.get(flag)) Fail(index, key, std::string("expected true or false, got ") + JsonKindName(value.type()));
    return flag;
  }
  std::string String(int index, const std::string& key, element value) {
    std::string_view text;
    if (value.get(text)) Fail(index, key, std::string("expected a string, got ") + JsonKindName(value.type()));
    // Copied, because the view points into the parser's memory, which is gone once Parse returns.
    return std::string(text);
  }
  simdjson::dom::array Array(int index, const std::string& key, element value) {
    simdjson::dom::array array;
    if (value.get(array)) Fail(index, key, std::string("expected an array, got ") + JsonKindName(value.type()));
    return array;
  }
  Vector2 Vector(int index, const std::string& key, element value) {
    auto array = Array(index, key, value);
    if (array.size() != 2) Fail(index, key, "expected [x, y]");
    // The size check above guarantees both elements, which is what makes value_unsafe valid here.
    return Vector2{Float(index, key, array.at(0).value_unsafe()), Float(index, key, array.at(1).value_unsafe())};
  }
  std::vector<std::string> Strings(int index, const std::string& key, element value) {
    std::vector<std::string> out;
    for (element item : Array(index, key, value)) out.push_back(String(index, key, item));
    return out;
  }
  // Members missing from a line keep the defaults of SingleDialog, and an empty array gives an
  // empty list.
  std::vector<SingleDialog> Dialogs(int index, const std::string& key, element value) {
    std::vector<SingleDialog> out;
    for (element item : Array(index, key, value)) {
      simdjson::dom::object line;
      if (item.get(line)) Fail(index, key, std::string("a line is not an object but ") + JsonKindName(item.type()));
      SingleDialog dialog;
      for (const auto& [nameView, member] : line) {
        // Errors name the member within its list, such as "content.otherNPCID", but not the number
        // of the line.
        std::string name = key + "." + std::string(nameView);
        if (nameView == "dialogType")
          dialog.dialogType = static_cast<DialogPType>(Int(index, name, member));
        else if (nameView == "otherNPCID")
          dialog.otherNPCID = Int(index, name, member);
        else if (nameView == "content")
          dialog.content = String(index, name, member);
        else
          Fail(index, name, "unknown member of a line");
      }
      out.push_back(std::move(dialog));
    }
    return out;
  }

  // A node of -1 marks an error in the root rather than in a node. Being noreturn, it lets callers
  // go on without a return after a failed check.
  [[noreturn]] void Fail(int node, std::string field, std::string message) {
    LoadError error;
    error.file = path_;
    error.row = node;
    error.rowKind = "node";
    error.field = std::move(field);
    error.message = std::move(message);
    throw TableLoadError(std::move(error));
  }

  // A reference, so the path must outlive the parser.
  const std::string& path_;
};

}  // namespace

// The temporary parser lives until the end of this statement, so its reference to path stays valid
// throughout. Errors leave as TableLoadError, never as a null graph.
std::unique_ptr<NewNodeGraph> NewNodeGraph::Parse(const std::string& path, std::string_view text) {
  return GraphParser(path).Parse(text);
}

}  // namespace cfg
