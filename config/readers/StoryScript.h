#pragma once
// StoryScript: dialog cells of speaker-tagged lines (Content of TbNPCStory, Dialog1 and
// AfterChoose of the morning rows of TbStartStory, letter texts). Lines joined by '$', each
// speaker|text; a long-story line may carry a third value, the background picture switched
// to with that line. Which speaker code means whom depends on the cell (StorySpeaker).
//
//   auto script = ReadStoryScript(row.Content);   // CellRead<StoryScript>
//   for (const StoryLine& line : script->lines) Say(line.speaker, line.text);
#include <string>
#include <string_view>
#include <vector>

#include "config/readers/CellRead.h"

namespace cfg::readers {

// Speaker codes.
namespace StorySpeaker {
// Short talks of TbNPCStory: the player; any other code is the NPC.
inline constexpr std::string_view kTalkPlayer = "2";
// Long stories of TbNPCStory: the NPC and the player; any other code is narration.
inline constexpr std::string_view kLongStoryNpc = "1";
inline constexpr std::string_view kLongStoryPlayer = "2";
// Morning rows of TbStartStory: the adopted child (narration while none); any other code is the player.
inline constexpr std::string_view kMorningChild = "1";
}  // namespace StorySpeaker

// Background of a long story, and of a line that names none.
inline constexpr std::string_view kLongStoryBackground = "BaseUI/bg_xuexi_bg_1";

struct StoryLine {
  std::string speaker;
  std::string text;
  std::string background;  // third value; empty when the line has none
  bool operator==(const StoryLine&) const = default;
};

struct StoryScript {
  std::vector<StoryLine> lines;
  bool Empty() const { return lines.empty(); }
  bool operator==(const StoryScript&) const = default;
};

// A blank cell is a script without lines. Every line needs a speaker, the '|' and a text;
// a failure names the line.
CellRead<StoryScript> ReadStoryScript(std::string_view cell);
// Scripts joined by ',' (the follow-ups of a morning row's choices, in button order). A
// blank cell has no parts; a blank part fails.
CellRead<std::vector<StoryScript>> ReadStoryScriptParts(std::string_view cell);

// Plain lines without speakers: a bar list of texts (the night rows of TbStartStory). A
// blank line fails; a blank cell has no lines.
CellRead<std::vector<std::string>> ReadTextLines(std::string_view cell);
// Parts of plain lines joined by '$' (the follow-ups of a night row's choices).
CellRead<std::vector<std::vector<std::string>>> ReadTextLineParts(std::string_view cell);

}  // namespace cfg::readers
