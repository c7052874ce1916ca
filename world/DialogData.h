#pragma once
// One dialog line: who speaks it, what is said (a Chinese text key, translated when shown; the
// two characters backslash-n break the line and "[x]" is the player's nickname), whose portrait
// the background shows when the line opens a dialog, and an optional backdrop to switch to.
//
//   DialogData(npc->dialogP, "你好", npc->dialogP)   // an NPC line
//   DialogData(nullptr, "……", nullptr)              // narration
#include <string>
#include <utility>

#include "state/records/DialogP.h"
#include "state/records/RecordTypes.h"

namespace world {

struct DialogData {
  DialogData(state::Ptr<state::DialogP> theBelong, std::string theContent, state::Ptr<state::DialogP> thePortraitP)
      : belong(std::move(theBelong)), portraitP(std::move(thePortraitP)), content(std::move(theContent)) {}

  state::Ptr<state::DialogP> belong;     // null: narration (no name, no portrait)
  state::Ptr<state::DialogP> portraitP;  // null: no portrait when this line opens a dialog
  std::string content;
  std::string changeBg;  // a backdrop image path; blank keeps the current one
};

}  // namespace world
