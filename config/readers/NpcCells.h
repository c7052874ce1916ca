#pragma once
// Readers of the TbNPC and TbNPCStory cells whose shape depends on the NPC.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/readers/CellRead.h"
#include "config/readers/CfgCells.h"
#include "config/rows/NPCSetting.h"
#include "config/rows/NPCStorySetting.h"

namespace cfg::readers {

// Shop NPCs (10002, 10003, 10059): Param1, ascending cumulative experience thresholds; the
// shop level is the number reached. Blank: no thresholds.
CellRead<std::vector<std::int32_t>> ReadShopLevelThresholds(const NPCSetting& row);
// General store (10002): Param2, stock slots per shop level from 0; one more entry than the
// thresholds of Param1.
CellRead<std::vector<std::int32_t>> ReadShopSlots(const NPCSetting& row);
// Black market (10003): Param1 as two values c|d, the price multiplier on day 0 and from day 30.
CellRead<IntRange> ReadBlackMarketPriceFactors(const NPCSetting& row);

// Story NPCs: Param1 lesson ids and Param2 affection thresholds, one lesson per threshold.
struct StoryLessons {
  std::vector<std::int32_t> lessons;     // TbStudy ids; 0 or less ends the unlock scan
  std::vector<std::int32_t> thresholds;  // affection, same order
};
// Fails when Param1 has fewer entries than Param2 (blank Param2: no lessons).
CellRead<StoryLessons> ReadStoryLessons(const NPCSetting& row);

// Bond tiers of a story NPC whose Param4 is not blank, indexed by tier: Param1 the affection
// each tier needs, Param2 the bond kind it grants (1 to 28), Param3 its name, Param4 its
// description. Fails unless the four lists have the same length.
struct BondTiers {
  std::vector<std::int32_t> needs;
  std::vector<std::int32_t> kinds;
  std::vector<std::string> names;
  std::vector<std::string> descriptions;
  std::size_t Count() const { return needs.size(); }
};
CellRead<BondTiers> ReadBondTiers(const NPCSetting& row);
// The row carries bond tiers (Param4 not blank).
bool HasBondTiers(const NPCSetting& row);

// Chests (type 1): Param5 a|b, the refill interval in days, a <= b.
CellRead<IntRange> ReadChestRefillDays(const NPCSetting& row);

// FinishDialog: alternatives joined by '|'; for 10010 and 10065 two parts joined by '$',
// success lines and failure lines.
struct FinishDialog {
  std::vector<std::string> success;  // the only part for single-part NPCs
  std::vector<std::string> failure;  // empty for single-part NPCs
};
CellRead<FinishDialog> ReadFinishDialog(const NPCSetting& row, bool twoParts);

// Temple (10010) Param1 and graveyard (10065) Param2: a chance in percent, 0 to 100.
CellRead<std::int32_t> ReadPercent(std::string_view cell);
// Graveyard (10065) Param1: sanity lost by a successful search, then by a failed one.
CellRead<IntRange> ReadGraveSanityLoss(const NPCSetting& row);

// Restaurants: JieDan, meal names by delivery level from 0.
std::vector<std::string> ReadDeliveryMeals(const NPCSetting& row);

// Short talks: HaoGan min|max, both included; nothing when blank (never drawn).
CellRead<std::optional<IntRange>> ReadTalkAffection(const NPCStorySetting& row);
// Long stories: Param1 itemId|count, given when the story ends.
CellRead<IdAmount> ReadLongStoryGift(const NPCStorySetting& row);

}  // namespace cfg::readers
