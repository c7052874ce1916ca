// Activity, keeping-company, ring-toss, fishing-spot, building, small-game-level and chest tables.
#include <set>

#include "config/ids/CityIds.h"
#include "config/readers/CityReaders.h"
#include "config/readers/HomeReaders.h"
#include "config/validate/RowCheck.h"

namespace cfg::validate {

namespace {

// Both chest rules compare a TbNPC Type with this number: one goes from each chest NPC to its loot
// rows, the other from a loot row back to its NPC.
constexpr int kChestNpcType = 1;  // NPCType.BaoXiang

// Adds one per row whose Type is 1, so types 1, 0, 1 give 2 and an empty table gives 0. The caller
// only cares whether the result is 0.
int ContestCount(const Tables& t) {
  int count = 0;
  for (const ActivitySetting* row : t.TbActivity().DataList()) count += row->Type == 1 ? 1 : 0;
  return count;
}

// Checks one flat list of entries, so callers with nested lists loop over the outer level
// themselves. Only the ids are looked up here, not the amounts, and an empty list reports nothing.
void NeedItems(const Tables& t, const RowAt& scope, const char* field, const std::vector<readers::IdAmount>& entries) {
  for (const readers::IdAmount& entry : entries) scope.NeedRow(t.TbItem(), "TbItem", field, entry.id);
}

void AddActivityRules(RuleSet& rules) {
  rules.Add({"TbActivity",
             "the fixed activities exist and are not contests",
             {"TbActivity"},
             [](const Tables& t, ValidationReport& report) {
               // This loop only looks for the rows. That a fixed activity must have type 0 is
               // tested in the per-row rule below, where the finding can name the row and its
               // field.
               for (ActivityIdType id : ids::kFixedActivities) {
                 if (t.TbActivity().GetOrDefault(static_cast<int>(id)) == nullptr) {
                   report.AddTable("TbActivity",
                                   "fixed activity " + std::to_string(static_cast<int>(id)) + " has no row");
                 }
               }
               // A table-wide finding, since no single row is at fault when the daily draw has
               // nothing to pick from.
               if (ContestCount(t) == 0) report.AddTable("TbActivity", "has no contest (type 1) for the daily draw");
             }});
  // The first lambda picks the table, the second runs on a row with a scope that reports against
  // it. The return type const auto& matters: a plain auto return would drop the reference and
  // return the table by value.
  rules.Add(EachRowRule<ActivitySetting>(
      "TbActivity", "type and parameters", {"TbActivity", "TbItem", "TbProperty"},
      [](const Tables& t) -> const auto& { return t.TbActivity(); },
      [](const Tables& t, const ActivitySetting& row, const RowAt& scope) {
        bool fixed = false;
        for (ActivityIdType id : ids::kFixedActivities) fixed = fixed || row.Id == static_cast<int>(id);
        // Independent of the next test, so a fixed activity with type 2 gets both findings.
        if (row.Type != 0 && row.Type != 1)
          scope("type", std::to_string(row.Type) + " is not an activity type (0 or 1)");
        if (fixed && row.Type != 0) scope("type", "a fixed activity must have type 0");
        // The id is tested before the type because the two discounts each have their own reader
        // for the parameters. A discount row is therefore read as a discount even if its type is
        // wrongly 1. Rows that match no branch have their parameters left unread.
        if (row.Id == static_cast<int>(ActivityIdType::ShopDiscount)) {
          scope.Read("param1", readers::ReadShopDiscountPercent(row));
        } else if (row.Id == static_cast<int>(ActivityIdType::SellDiscount)) {
          scope.Read("param1", readers::ReadSellBonusPoints(row));
        } else if (row.Type == 1) {
          // scope.Read reports a failed read and returns false, so contest is dereferenced only
          // after it holds a value. The whole read is filed under param3, while the property id
          // found in it is filed under param2.
          if (auto contest = readers::ReadContest(row); scope.Read("param3", contest)) {
            scope.NeedRow(t.TbProperty(), "TbProperty", "param2", contest->property);
            scope.NeedRow(t.TbItem(), "TbItem", "param3", contest->prizeItem);
          }
        }
      }));
}

void AddGameRules(RuleSet& rules) {
  rules.Add(EachRowRule<AccompanySetting>(
      "TbAccompany", "proAdd names a property and an amount", {"TbAccompany", "TbProperty"},
      [](const Tables& t) -> const auto& { return t.TbAccompany(); },
      [](const Tables& t, const AccompanySetting& row, const RowAt& scope) {
        // The reader splits the cell into id and amount; the lookup of the property then needs a
        // successful read, because gain has no value otherwise.
        if (auto gain = readers::ReadAccompanyGain(row); scope.Read("proAdd", gain)) {
          scope.NeedRow(t.TbProperty(), "TbProperty", "proAdd", gain->id);
        }
      }));
  // The lambda returns nothing and is given no report, so the only way the reader can signal a bad
  // shape here is to throw.
  rules.Add(TableShapeRule("TbTaoQuan", "three prizes in each tier", {"TbTaoQuan"},
                           [](const Tables& t) { readers::ReadRingTossTiers(t.TbTaoQuan()); }));
  rules.Add({"TbFishingPos", "has a first spot", {"TbFishingPos"}, [](const Tables& t, ValidationReport& report) {
               // The per-row rule below has no row to run on when the table is empty, so emptiness
               // needs a rule of its own.
               if (t.TbFishingPos().DataList().empty())
                 report.AddTable("TbFishingPos", "has no spot; the ladder needs at least one");
             }});
  rules.Add(EachRowRule<FishingPosSetting>(
      "TbFishingPos", "fish and weights", {"TbFishingPos", "TbItem"},
      [](const Tables& t) -> const auto& { return t.TbFishingPos(); },
      [](const Tables& t, const FishingPosSetting& row, const RowAt& scope) {
        if (auto fish = readers::ReadSpotFish(row); scope.Read("fishId", fish)) {
          // Each fish is looked up separately, so one spot with two unknown fish gives two
          // findings.
          for (int id : fish->fishIds) scope.NeedRow(t.TbItem(), "TbItem", "fishId", id);
        }
      }));
}

void AddHomeRules(RuleSet& rules) {
  rules.Add({"TbBuilding", "the base building exists", {"TbBuilding"}, [](const Tables& t, ValidationReport& report) {
               if (t.TbBuilding().GetOrDefault(static_cast<int>(ids::kBaseBuilding)) == nullptr) {
                 report.AddTable(
                     "TbBuilding",
                     "the base building " + std::to_string(static_cast<int>(ids::kBaseBuilding)) + " has no row");
               }
             }});
  rules.Add(EachRowRule<BuildingSetting>(
      "TbBuilding", "costs, levels and unlocks", {"TbBuilding", "TbItem"},
      [](const Tables& t) -> const auto& { return t.TbBuilding(); },
      [](const Tables& t, const BuildingSetting& row, const RowAt& scope) {
        // One read covers the materials, the upgrade costs and both unlock lists, so a failure in
        // any of them is filed under needMat.
        auto plan = readers::ReadBuilding(row);
        // Everything below dereferences plan, so a failed read must end the check of this row
        // here.
        if (!scope.Read("needMat", plan)) return;
        NeedItems(t, scope, "needMat", plan->needMat);
        // upgradeCost is a list of lists; each inner list goes through the same item check as
        // needMat.
        for (const auto& part : plan->upgradeCost) NeedItems(t, scope, "upgradeCost", part);
        // Unlock entries are bare ids without amounts, so they cannot go through NeedItems and are
        // looked up one by one.
        for (const auto& group : plan->unlockItems) {
          for (int id : group) scope.NeedRow(t.TbItem(), "TbItem", "upgradeUnlockItem", id);
        }
        // Only the base building has its unlockBuildings ids looked up in TbBuilding. For other
        // rows these ids are not checked here, so do not rely on them naming buildings.
        if (row.Id == static_cast<int>(ids::kBaseBuilding)) {
          for (const auto& group : plan->unlockBuildings) {
            for (int id : group) scope.NeedRow(t.TbBuilding(), "TbBuilding", "upgradeUnlock", id);
          }
        }
      }));
  rules.Add(
      {"TbSmallGameLevel", "has a first level", {"TbSmallGameLevel"}, [](const Tables& t, ValidationReport& report) {
         if (t.TbSmallGameLevel().DataList().empty()) {
           report.AddTable("TbSmallGameLevel", "has no level; the starting power is read from the first");
         }
       }});
  rules.Add(EachRowRule<SmallGameLevelSetting>(
      "TbSmallGameLevel", "equipment ranges", {"TbSmallGameLevel"},
      [](const Tables& t) -> const auto& { return t.TbSmallGameLevel(); },
      [](const Tables&, const SmallGameLevelSetting& row, const RowAt& scope) {
        // Nothing in the result is used further; the read itself is the check, and its error is
        // filed under equipRateMin.
        scope.Read("equipRateMin", readers::ReadEquipRanges(row));
      }));
  rules.Add({"TbBaoXiang",
             "every chest NPC has loot",
             {"TbBaoXiang", "TbNPC"},
             [](const Tables& t, ValidationReport& report) {
               for (const NPCSetting* npc : t.TbNPC().DataList()) {
                 // The type is tested first, so loot rows are searched only for chest NPCs. This
                 // catches a chest with no loot, which a loop over TbBaoXiang could not see
                 // because there is no row to visit.
                 if (npc->Type == kChestNpcType && readers::ChestLootRows(t.TbBaoXiang(), npc->Id).empty()) {
                   report.AddTable("TbBaoXiang", "chest NPC " + std::to_string(npc->Id) + " has no loot row");
                 }
               }
             }});
  rules.Add(EachRowRule<BaoXiangSetting>(
      "TbBaoXiang", "baoXiangType is a chest NPC", {"TbBaoXiang", "TbNPC"},
      [](const Tables& t) -> const auto& { return t.TbBaoXiang(); },
      [](const Tables& t, const BaoXiangSetting& row, const RowAt& scope) {
        const NPCSetting* npc = t.TbNPC().GetOrDefault(row.BaoXiangType);
        // Reports only an NPC that exists with another type. The null test must come first, and an
        // id without an NPC row gives no finding from this rule.
        if (npc != nullptr && npc->Type != kChestNpcType) {
          scope("baoXiangType",
                "names TbNPC id " + std::to_string(row.BaoXiangType) + ", which is not a chest (type 1)");
        }
      }));
}

}  // namespace

// The helpers are local to this file, so a new group of rules takes effect only once it is called
// from here.
void RegisterCityRules(RuleSet& rules) {
  AddActivityRules(rules);
  AddGameRules(rules);
  AddHomeRules(rules);
}

}  // namespace cfg::validate
