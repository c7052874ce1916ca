/*
 * Lets a scenario script open chains of dialogs, set up NPC state and check what came of it. The
 * dialog step parses the whole script into a Chain, makes it the current one and starts Play,
 * which opens one dialog and leaves callbacks that note the outcome and open the next. The
 * expectDialog step later reads the same Chain through Current(), so a dialog step must have run
 * first. Each step answers with an empty string on success and an error text otherwise.
 */
#include "app/DialogSteps.h"

#include <string>
#include <vector>

#include "core/InstanceRegistry.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/Scenario.h"
#include "state/PropertyManager.h"
#include "state/RoleManager.h"
#include "world/DialogManager.h"
#include "world/NPCManager.h"
#include "world/views/DialogBgPanel.h"

namespace app {

namespace {

// One scripted dialog with its NPCs already looked up. An empty choices list makes it a plain
// dialog that moves on at its end.
struct ChainDialog {
  std::vector<world::DialogData> lines;
  std::vector<std::string> choices;
  std::string cost;
  std::string gain;
};

// What one scripted chain has done, shared by its actions.
struct Chain {
  std::vector<ChainDialog> dialogs;
  // Grows as callbacks fire, for example "end 0" and then "choice 1.0", where 1 is the dialog's
  // index and 0 the choice's.
  std::vector<std::string> noted;
  int64_t pointsAtStart = 0;
};

// The chain the last "dialog" step began; dropped with every other global on a reset.
std::shared_ptr<Chain>& Current() {
  // The initialiser runs once, so the reset hook is registered once. The hook calls Current() only
  // when it fires, after the static is built; calling it during the initialiser would re-enter it.
  static std::shared_ptr<Chain> chain = [] {
    core::InstanceRegistry::Add("DialogSteps.chain", [] { Current().reset(); });
    return std::shared_ptr<Chain>();
  }();
  return chain;
}

constexpr int32_t kActionPoints = 10001;

// Opens the dialog at index and returns; the rest of the chain is driven by the callbacks. They
// hold the chain by shared_ptr, so it stays alive even if a newer dialog step replaces the current
// one. An index past the last dialog ends the chain.
void Play(const std::shared_ptr<Chain>& chain, std::size_t index) {
  if (index >= chain->dialogs.size()) return;
  const ChainDialog& d = chain->dialogs[index];
  auto& dialogs = world::DialogManager::Instance();
  const std::string at = std::to_string(index);
  if (d.choices.empty()) {
    dialogs.CreateDialog(
        d.lines,
        [chain, index, at] {
          // Noted before the next dialog opens, which keeps the notes in the order of play.
          chain->noted.push_back("end " + at);
          Play(chain, index + 1);
        },
        d.cost, d.gain);
    return;
  }
  std::vector<world::DialogManager::Action> actions;
  for (std::size_t j = 0; j < d.choices.size(); ++j) {
    actions.push_back([chain, index, j, at] {
      chain->noted.push_back("choice " + at + "." + std::to_string(j));
      // Only the first choice carries the chain on; the others are noted and end it.
      if (j != 0) return;
      const std::string& cost = chain->dialogs[index].cost;
      // A cost that OnNPCCost turns down stops the chain here, with the choice already noted. An
      // empty cost skips the payment.
      if (!cost.empty() && !world::NPCManager::Instance().OnNPCCost(nullptr, cost)) return;
      Play(chain, index + 1);
    });
  }
  dialogs.CreateDialog(d.lines, d.choices, actions, d.cost, d.gain);
}

// Appends the parsed lines to out and returns an error text, empty when all went well. After an
// error out may hold the lines read so far, so the caller has to drop it.
std::string ReadLines(const nlohmann::json& lines, std::vector<world::DialogData>& out) {
  if (!lines.is_array() || lines.empty()) return "dialog: every dialog needs \"lines\"";
  for (const auto& line : lines) {
    if (!line.is_object() || !line.contains("text") || !line["text"].is_string())
      return "dialog: a line is {\"npc\": id, \"text\": \"...\"} (no npc: narration)";
    const std::string text = line["text"].get<std::string>();
    if (line.contains("bg") && !line["bg"].is_string()) return "dialog: \"bg\" is an image path";
    if (!line.contains("npc")) {
      out.emplace_back(nullptr, text, nullptr);
    } else {
      if (!line["npc"].is_number_integer()) return "dialog: \"npc\" needs an NPC id";
      auto npc = world::NPCManager::Instance().FindNPCData(line["npc"].get<int32_t>());
      // An NPC without dialogP is refused as well, because the line is built from it.
      if (!npc || !npc->dialogP) return "dialog: the run has no NPC " + line["npc"].dump();
      out.emplace_back(npc->dialogP, text, npc->dialogP);
    }
    if (line.contains("bg")) out.back().changeBg = line["bg"].get<std::string>();
  }
  return "";
}

// A missing key and a value that is not a string both give an empty string, so neither is reported
// as an error.
std::string Text(const nlohmann::json& o, const char* key) {
  return o.contains(key) && o[key].is_string() ? o[key].get<std::string>() : std::string();
}

}  // namespace

void AddDialogSteps(engine::headless::Scenario& scenario, std::unique_ptr<game::GameStartup>& startup) {
  scenario.AddStep("dialog", [&startup](engine::headless::HeadlessBackend&, const nlohmann::json& step) {
    if (!startup || !startup->GetGame().gameEntered) return std::string("dialog: the game is not entered yet");
    const auto& info = state::RoleManager::Instance().CurGameInfo;
    if (!info || !info->singleGameData) return std::string("dialog: there is no run");
    const nlohmann::json& args = step["dialog"];
    if (!args.is_object() || !args.contains("chain") || !args["chain"].is_array() || args["chain"].empty())
      return std::string("dialog: needs {\"chain\": [{\"lines\": [...]}, ...]}");
    // Built in a local, so a mistake anywhere in the script returns before a dialog opens or the
    // previous chain is replaced.
    auto chain = std::make_shared<Chain>();
    for (const auto& d : args["chain"]) {
      if (!d.is_object()) return std::string("dialog: a chain entry is an object");
      ChainDialog dialog;
      if (auto error = ReadLines(d.value("lines", nlohmann::json()), dialog.lines); !error.empty()) return error;
      if (d.contains("choices")) {
        if (!d["choices"].is_array() || d["choices"].empty()) return std::string("dialog: \"choices\" needs texts");
        for (const auto& c : d["choices"]) {
          if (!c.is_string()) return std::string("dialog: a choice is a text");
          dialog.choices.push_back(c.get<std::string>());
        }
      }
      dialog.cost = Text(d, "cost");
      dialog.gain = Text(d, "gain");
      chain->dialogs.push_back(std::move(dialog));
    }
    // Taken before the first dialog opens, so that whatever the chain spends counts towards
    // "spent".
    chain->pointsAtStart = state::PropertyManager::Instance().FindRealProNum(kActionPoints);
    Current() = chain;
    // Only switched on here: a chain without "story" leaves the flag as it stands.
    if (args.value("story", false)) world::NPCManager::Instance().storyProcessing = true;
    Play(chain, 0);
    return std::string();
  });

  scenario.AddStep("npcState", [&startup](engine::headless::HeadlessBackend&, const nlohmann::json& step) {
    if (!startup || !startup->GetGame().gameEntered) return std::string("npcState: the game is not entered yet");
    const nlohmann::json& args = step["npcState"];
    if (!args.is_object() || !args.contains("npc") || !args["npc"].is_number_integer())
      return std::string("npcState: needs {\"npc\": id, ...}");
    auto npc = world::NPCManager::Instance().FindNPCData(args["npc"].get<int32_t>());
    if (!npc) return "npcState: the run has no NPC " + args["npc"].dump();
    if (args.contains("haoGanDu")) {
      if (!args["haoGanDu"].is_number_integer()) return std::string("npcState: \"haoGanDu\" is a number");
      npc->haoGanDu = args["haoGanDu"].get<int32_t>();
    }
    if (args.contains("gotItem")) {
      if (!args["gotItem"].is_array()) return std::string("npcState: \"gotItem\" lists affection stages");
      // The given stages replace the old ones, so an empty array clears the list.
      npc->gotItemLongStoryHaoGanList.clear();
      for (const auto& stage : args["gotItem"]) {
        if (!stage.is_number_integer()) return std::string("npcState: \"gotItem\" lists affection stages");
        npc->gotItemLongStoryHaoGanList.push_back(stage.get<int32_t>());
      }
    }
    return std::string();
  });

  scenario.AddStep("expectDialog", [](engine::headless::HeadlessBackend&, const nlohmann::json& step) {
    const auto& chain = Current();
    if (!chain) return std::string("expectDialog: no dialog step ran");
    const nlohmann::json& args = step["expectDialog"];
    if (!args.is_object()) return std::string("expectDialog: needs an object");
    if (args.contains("noted")) {
      const nlohmann::json noted = chain->noted;
      // Compared as whole arrays: a missing, extra or reordered note fails the check.
      if (noted != args["noted"])
        return "expectDialog: the chain noted " + noted.dump() + ", not " + args["noted"].dump();
    }
    auto& dialogs = world::DialogManager::Instance();
    if (args.contains("open")) {
      // The background counts too, so the screen is open while either a dialog panel or an
      // unclosed background remains.
      const bool open = dialogs.AnyDialogPanelOpen() || (dialogs.bgPanel && !dialogs.bgPanel->closed);
      if (open != args["open"].get<bool>())
        return std::string("expectDialog: the dialog screen is ") + (open ? "open" : "closed");
    }
    if (args.contains("spent")) {
      // Start minus now: from 10 down to 8 gives 2, and a net gain gives a negative number.
      const int64_t spent = chain->pointsAtStart - state::PropertyManager::Instance().FindRealProNum(kActionPoints);
      if (spent != args["spent"].get<int64_t>())
        return "expectDialog: " + std::to_string(spent) + " action points were spent, not " + args["spent"].dump();
    }
    if (args.contains("story") && world::NPCManager::Instance().storyProcessing != args["story"].get<bool>())
      return std::string("expectDialog: the story talk flag is ") +
             (world::NPCManager::Instance().storyProcessing ? "on" : "off");
    return std::string();
  });
}

}  // namespace app
