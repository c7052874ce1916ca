/*
 * Assembles the opening night and morning stories from several cells of one row. Both readers go
 * through the dialog, then the choices, then the cells that belong to the choices, because the
 * number of choices is what the later counts are measured against. The first failure ends the read
 * and names its column.
 */
#include "config/readers/StartStory.h"

namespace cfg::readers {

namespace {

std::string CountOf(std::size_t n, const char* what) { return std::to_string(n) + " " + what; }

}  // namespace

CellRead<NightStory> ReadNightStory(const StartStorySetting& row, bool oneEach) {
  using R = CellRead<NightStory>;
  NightStory story;
  auto lines = ReadTextLines(row.Dialog1);
  if (!lines) return lines.As<NightStory>("dialog1: ");
  if (lines->empty()) return R::Fail("dialog1: the night story has no lines");
  story.lines = *lines;
  auto choices = ReadTextLines(row.Choose);
  if (!choices) return choices.As<NightStory>("choose: ");
  if (choices->empty()) return R::Fail("choose: a night story always shows its choices, and has none");
  story.choices = *choices;
  auto followUps = ReadTextLineParts(row.AfterChoose);
  if (!followUps) return followUps.As<NightStory>("afterChoose: ");
  // Follow-ups match buttons by position, so more parts than choices fail in either mode. With
  // three choices and two follow-ups, oneEach fails, while without it the story reads with two
  // entries; callers must then check the index before using followUps.
  if (followUps->size() != story.choices.size() && (oneEach || followUps->size() > story.choices.size())) {
    return R::Fail("afterChoose: " + CountOf(followUps->size(), "follow-ups") + " for " +
                   CountOf(story.choices.size(), "choices"));
  }
  story.followUps = *followUps;
  story.background = row.Bg;
  return R::Ok(std::move(story));
}

CellRead<MorningStory> ReadMorningStory(const StartStorySetting& row, bool oneEach) {
  using R = CellRead<MorningStory>;
  MorningStory story;
  auto script = ReadStoryScript(row.Dialog1);
  if (!script) return script.As<MorningStory>("dialog1: ");
  if (script->Empty()) return R::Fail("dialog1: the morning story has no lines");
  story.script = *script;
  auto choices = ReadTextLines(row.Choose);
  if (!choices) return choices.As<MorningStory>("choose: ");
  story.choices = *choices;
  // A morning story without choices is complete here. AfterChoose and ChooseProChange stay unread,
  // so leftover text in them does no harm.
  if (story.choices.empty()) return R::Ok(std::move(story));

  auto followUps = ReadStoryScriptParts(row.AfterChoose);
  if (!followUps) return followUps.As<MorningStory>("afterChoose: ");
  if (followUps->size() != story.choices.size() && (oneEach || followUps->size() > story.choices.size())) {
    return R::Fail("afterChoose: " + CountOf(followUps->size(), "follow-ups") + " for " +
                   CountOf(story.choices.size(), "choices"));
  }
  story.followUps = *followUps;
  auto changes = ReadIdAmountLists(row.ChooseProChange);
  if (!changes) return changes.As<MorningStory>("chooseProChange: ");
  // The same rule as for the follow-ups, applied separately: in the lenient mode followUps and
  // changes may differ in length from each other as well as from the choices.
  if (changes->size() != story.choices.size() && (oneEach || changes->size() > story.choices.size())) {
    return R::Fail("chooseProChange: " + CountOf(changes->size(), "parts") + " for " +
                   CountOf(story.choices.size(), "choices"));
  }
  for (std::size_t i = 0; i < changes->size(); ++i) {
    // The count alone would let a part without groups pass as a button's entry. In the lenient
    // mode such a part is kept as an empty list, so later parts stay with their buttons.
    if (oneEach && (*changes)[i].empty())
      return R::Fail("chooseProChange: part " + std::to_string(i + 1) + " has no group");
  }
  story.changes = *changes;
  return R::Ok(std::move(story));
}

}  // namespace cfg::readers
