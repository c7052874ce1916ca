#pragma once
// Typed readers of the result and letter tables.
#include <cstdint>
#include <string>
#include <vector>

#include "config/TableClasses.h"
#include "config/readers/CellRead.h"
#include "config/readers/CfgCells.h"
#include "config/readers/StoryScript.h"
#include "config/rows/ResultSetting.h"
#include "config/rows/SonMailSetting.h"

namespace cfg::readers {

// Speaker codes of the career scripts (ReadStoryScript): in a result's Dialog code 1 is the
// child and any other the player; in a letter's Content code 2 is the player's own message and
// any other the child's.
inline constexpr std::string_view kGraduationChildSpeaker = "1";
inline constexpr std::string_view kLetterPlayerSpeaker = "2";

// Poem: the verse lines, cut as plain text.
std::vector<std::string> ReadPoem(const ResultSetting& row);

// Item of a letter: itemId|count entries joined by '$'; an entry of a single value is that amount
// of money (item 10001), and a blank cell is 0 money. Counts are the base before the graduate
// reward rule.
CellRead<std::vector<IdAmount>> ReadLetterAward(const SonMailSetting& row);

// The letters of one career, as the schedule takes them: the rows with Order 0 or more sorted
// by Order, and the repeating letter (Order -1) or nullptr.
struct CareerLetters {
  std::vector<const SonMailSetting*> ordered;
  const SonMailSetting* repeating = nullptr;
  bool Empty() const { return ordered.empty() && repeating == nullptr; }
};
// Fails (field "order") on two letters of the career with the same Order, a
// second repeating letter, or an Order below -1.
CellRead<CareerLetters> ReadCareerLetters(const TbSonMail& table, std::int32_t resultId);

}  // namespace cfg::readers
