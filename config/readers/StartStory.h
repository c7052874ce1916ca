#pragma once
// The opening story rows of TbStartStory, read whole. A night row (StartStoryType::Dream)
// holds plain lines spoken by one speaker; a morning row (Awake) holds StoryScript cells
// and the property changes of each choice.
//
//   auto night = ReadNightStory(row);     // lines, choices, one follow-up per choice
//   auto morning = ReadMorningStory(row); // script, choices, follow-ups, changes per choice
#include <string>
#include <vector>

#include "config/readers/CellRead.h"
#include "config/readers/CfgCells.h"
#include "config/readers/StoryScript.h"
#include "config/rows/StartStorySetting.h"

namespace cfg::readers {

struct NightStory {
  std::vector<std::string> lines;                   // Dialog1
  std::vector<std::string> choices;                 // Choose: the button texts
  std::vector<std::vector<std::string>> followUps;  // AfterChoose: one part per button
  std::string background;                           // Bg, loaded under "StartStory/"
};

struct MorningStory {
  StoryScript script;                          // Dialog1
  std::vector<std::string> choices;            // Choose; empty: a plain dialog
  std::vector<StoryScript> followUps;          // AfterChoose: one part per button
  std::vector<std::vector<IdAmount>> changes;  // ChooseProChange: property|amount groups per button
};

// Fails naming the field when a cell does not split, when there are no lines, when a night
// row has no choice, or when the follow-ups (and, for a morning row with choices, the
// property changes, each with at least one group) are not one per button. The game reads
// with oneEach = false: fewer follow-ups or change groups than buttons read (the buttons
// without one have none), so a short row still plays.
CellRead<NightStory> ReadNightStory(const StartStorySetting& row, bool oneEach = true);
CellRead<MorningStory> ReadMorningStory(const StartStorySetting& row, bool oneEach = true);

}  // namespace cfg::readers
