/*
 * Turns the parameter cells of NPC and NPC story rows into typed values; what a cell means depends
 * on the kind of NPC, so the caller must pick the reader that fits the row. Most readers split a
 * cell with a shared list, pair or line helper, hand a failure on with the column name, and then
 * check rules that span several values, such as order or matching counts. A failed check ends the
 * read, so no half-filled struct is returned. Nothing is kept between calls: ReadShopSlots reads
 * the thresholds afresh through ReadShopLevelThresholds.
 */
#include "config/readers/NpcCells.h"

#include "config/readers/StoryScript.h"

namespace cfg::readers {

// Compares each value with the one before it, so equal neighbours fail too: 100|300|300 stops with
// "value 3 is not above value 2", counted from 1. An empty list or a single value has nothing to
// compare and passes.
CellRead<std::vector<std::int32_t>> ReadShopLevelThresholds(const NPCSetting& row) {
  auto values = ReadIntList(row.Param1);
  if (!values) return values.As<std::vector<std::int32_t>>("param1: ");
  for (std::size_t i = 1; i < values->size(); ++i) {
    if ((*values)[i] <= (*values)[i - 1]) {
      return CellRead<std::vector<std::int32_t>>::Fail("param1: experience thresholds must ascend, value " +
                                                       std::to_string(i + 1) + " is not above value " +
                                                       std::to_string(i));
    }
  }
  return values;
}

// Reads Param1 first because the expected number of slot counts comes from it; a bad threshold
// therefore surfaces here as a param1 failure.
CellRead<std::vector<std::int32_t>> ReadShopSlots(const NPCSetting& row) {
  auto thresholds = ReadShopLevelThresholds(row);
  if (!thresholds) return thresholds;
  auto slots = ReadIntList(row.Param2);
  if (!slots) return slots.As<std::vector<std::int32_t>>("param2: ");
  // Level 0 lies below the first threshold, hence the extra entry: thresholds 100|300 make levels
  // 0, 1 and 2 and need three slot counts. Without thresholds exactly one count is needed.
  if (slots->size() != thresholds->size() + 1) {
    return CellRead<std::vector<std::int32_t>>::Fail("param2: " + std::to_string(slots->size()) + " slot counts for " +
                                                     std::to_string(thresholds->size() + 1) + " shop levels");
  }
  return slots;
}

// IntRange serves only as a pair here: min holds the first value and max the second. Their order
// is not checked, so min may be above max.
CellRead<IntRange> ReadBlackMarketPriceFactors(const NPCSetting& row) {
  auto pair = ReadIntPair(row.Param1);
  if (!pair) return pair.As<IntRange>("param1: ");
  return pair;
}

CellRead<StoryLessons> ReadStoryLessons(const NPCSetting& row) {
  StoryLessons out;
  auto thresholds = ReadIntList(row.Param2);
  if (!thresholds) return thresholds.As<StoryLessons>("param2: ");
  auto lessons = ReadIntList(row.Param1);
  if (!lessons) return lessons.As<StoryLessons>("param1: ");
  // Surplus lessons are accepted and kept: three lessons with two thresholds read, and out.lessons
  // is then longer than out.thresholds. Code that walks both lists by index must stop at the end
  // of the thresholds.
  if (lessons->size() < thresholds->size()) {
    return CellRead<StoryLessons>::Fail("param1: " + std::to_string(lessons->size()) + " lessons for " +
                                        std::to_string(thresholds->size()) + " affection thresholds");
  }
  out.lessons = *lessons;
  out.thresholds = *thresholds;
  return CellRead<StoryLessons>::Ok(std::move(out));
}

// Ask this before ReadBondTiers: on story NPCs ReadStoryLessons takes the same Param1 and Param2
// as lesson ids and thresholds, and only Param4 tells the two layouts apart.
bool HasBondTiers(const NPCSetting& row) { return !IsBlank(row.Param4); }

CellRead<BondTiers> ReadBondTiers(const NPCSetting& row) {
  BondTiers out;
  auto needs = ReadIntList(row.Param1);
  if (!needs) return needs.As<BondTiers>("param1: ");
  auto kinds = ReadIntList(row.Param2);
  if (!kinds) return kinds.As<BondTiers>("param2: ");
  out.needs = *needs;
  out.kinds = *kinds;
  out.names = ReadTextList(row.Param3);
  out.descriptions = ReadTextList(row.Param4);
  // The four lists are parallel, so one index must be valid in each of them. Param1 sets the
  // expected length, and the message gives all four lengths in column order.
  const std::size_t n = out.needs.size();
  if (out.kinds.size() != n || out.names.size() != n || out.descriptions.size() != n) {
    return CellRead<BondTiers>::Fail("param1 to param4: bond tiers of unequal length (" + std::to_string(n) + ", " +
                                     std::to_string(out.kinds.size()) + ", " + std::to_string(out.names.size()) + ", " +
                                     std::to_string(out.descriptions.size()) + ")");
  }
  for (std::int32_t kind : out.kinds) {
    if (kind < 1 || kind > 28) return CellRead<BondTiers>::Fail("param2: " + std::to_string(kind) + " is no bond kind");
  }
  return CellRead<BondTiers>::Ok(std::move(out));
}

// Equal ends are allowed, so 3|3 is a fixed interval, while 0|4 and 5|2 fail.
CellRead<IntRange> ReadChestRefillDays(const NPCSetting& row) {
  auto pair = ReadIntPair(row.Param5);
  if (!pair) return pair.As<IntRange>("param5: ");
  if (pair->min > pair->max || pair->min < 1) {
    return CellRead<IntRange>::Fail("param5: the refill interval " + row.Param5 + " needs 1 <= a <= b");
  }
  return pair;
}

// The caller decides by twoParts whether '$' separates anything. With it, a|b$c gives two success
// lines and one failure line, and a blank cell fails because it has no parts. Without it, a '$'
// stays in the text and a blank cell gives no lines.
CellRead<FinishDialog> ReadFinishDialog(const NPCSetting& row, bool twoParts) {
  FinishDialog out;
  if (!twoParts) {
    auto lines = ReadTextLines(row.FinishDialog);
    if (!lines) return lines.As<FinishDialog>("finishDialog: ");
    out.success = *lines;
    return CellRead<FinishDialog>::Ok(std::move(out));
  }
  auto parts = ReadTextLineParts(row.FinishDialog);
  if (!parts) return parts.As<FinishDialog>("finishDialog: ");
  if (parts->size() != 2) {
    return CellRead<FinishDialog>::Fail("finishDialog: needs success lines$failure lines, has " +
                                        std::to_string(parts->size()) + " parts");
  }
  out.success = (*parts)[0];
  out.failure = (*parts)[1];
  return CellRead<FinishDialog>::Ok(std::move(out));
}

// Takes the bare cell because the chance sits in different columns for different NPCs. The failure
// text thus names no column; the caller has to add it. Both 0 and 100 pass.
CellRead<std::int32_t> ReadPercent(std::string_view cell) {
  auto value = ReadInt(cell);
  if (!value) return value;
  if (*value < 0 || *value > 100) {
    return CellRead<std::int32_t>::Fail("the chance " + std::to_string(*value) + " is not a percentage");
  }
  return value;
}

// As with the price factors, min and max are just first and second value: min is the loss after a
// success, max the loss after a failure, in either order of size.
CellRead<IntRange> ReadGraveSanityLoss(const NPCSetting& row) {
  auto pair = ReadIntPair(row.Param1);
  if (!pair) return pair.As<IntRange>("param1: ");
  return pair;
}

std::vector<std::string> ReadDeliveryMeals(const NPCSetting& row) { return ReadTextList(row.JieDan); }

CellRead<std::optional<IntRange>> ReadTalkAffection(const NPCStorySetting& row) {
  using R = CellRead<std::optional<IntRange>>;
  // Blank is a successful read without a value, which callers must tell apart from a failed read.
  // It is tested before the split so that it does not count as a malformed pair.
  if (IsBlank(row.HaoGan)) return R::Ok(std::nullopt);
  auto pair = ReadIntPair(row.HaoGan);
  if (!pair) return pair.As<std::optional<IntRange>>("haoGan: ");
  if (pair->min > pair->max)
    return R::Fail("haoGan: min " + std::to_string(pair->min) + " is above max " + std::to_string(pair->max));
  return R::Ok(*pair);
}

// The pair's min is the item id and its max the count; only the count is checked.
CellRead<IdAmount> ReadLongStoryGift(const NPCStorySetting& row) {
  auto pair = ReadIntPair(row.Param1);
  if (!pair) return pair.As<IdAmount>("param1: ");
  if (pair->max <= 0) return CellRead<IdAmount>::Fail("param1: the gift count must be above 0");
  return CellRead<IdAmount>::Ok({pair->min, pair->max});
}

}  // namespace cfg::readers
