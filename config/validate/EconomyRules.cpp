// TbShop, TbWeather, TbPlant and TbCaiPu: stock cells, the rows the drawn shops draw from,
// every weather, the growth phases of plants and the recipes' items and pointer game.
#include "config/enums/NPCIDType.h"
#include "config/enums/WeatherType.h"
#include "config/ids/ItemIdType.h"
#include "config/ids/NpcIds.h"
#include "config/readers/EconomyCells.h"
#include "config/validate/RowCheck.h"
#include "config/validate/RuleSet.h"

namespace cfg::validate {

namespace {

// Works for any table with GetOrDefault and Name. The finding goes to the row that holds the id,
// not to the target table, because that is the cell to correct.
template <class TableT>
void CheckNames(const RowAt& at, const TableT& target, const char* field, int id) {
  if (target.GetOrDefault(id) == nullptr) {
    at(field, "names " + std::string(target.Name()) + " id " + std::to_string(id) + ", which does not exist");
  }
}

// Tests each row by itself and counts along the way how many rows each drawn shop could list; the
// totals are judged after the loop.
void CheckShops(const Tables& t, ValidationReport& report) {
  int karl = 0, market = 0, general = 0;
  ForEachRow(t.TbShop(), report, [&](const RowAt& at, const ShopSetting& r) {
    auto stock = readers::ReadShopStock(r);
    // Read comes first because stock->max may only be looked at after a successful read. A maximum
    // of 0 reads well but would leave the row without stock.
    if (at.Read("num", stock) && stock->max <= 0) at("num", "the row never stocks anything");
    if (r.Weight < 0) at("weight", "a weight cannot be negative");
    if (r.LevelUnlock < 0) at("levelUnlock", "a store level cannot be negative");
    // Talent 10008 adds its own line of this item, which the shop screen could not tell apart.
    if (r.Id == static_cast<int>(ItemIdType::YingTongHuo)) {
      at("id", "item " + std::to_string(r.Id) +
                   " is the black market's extra entry of talent 10008; no shop row may list it");
    }
    // The result has two layers: the outer one is empty when the cell does not read, the inner one
    // when the cell is blank. Both must be tested before the NPC id is taken out.
    auto npc = readers::ReadShopNpc(r);
    // A forced row counts even with weight 0, and an unforced row needs a weight above 0. Weight 0
    // without MustAppear can never be listed, so it must not help fill a shop.
    const bool drawable = r.MustAppear || r.Weight > 0;
    // The black market counts drawable rows of every NPC as well as blank ones, so a row of Karl
    // adds to both totals.
    market += drawable ? 1 : 0;
    if (npc && *npc && **npc == static_cast<int>(NPCIDType::Karl)) karl += drawable ? 1 : 0;
    // General-store rows are counted whether drawable or not, since one blank npcid is enough for
    // the test below.
    if (npc && !*npc) ++general;
  });
  // The drawn shops draw without repeats until full.
  if (karl < ids::kKarlShopEntries) {
    report.AddTable("TbShop", std::to_string(karl) + " rows of NPC 10059 can be listed; its shop fills " +
                                  std::to_string(ids::kKarlShopEntries));
  }
  if (market < ids::kBlackMarketEntriesWithTalent) {
    report.AddTable("TbShop", std::to_string(market) + " rows can be listed by the black market; it fills up to " +
                                  std::to_string(ids::kBlackMarketEntriesWithTalent));
  }
  if (general == 0) report.AddTable("TbShop", "no general-store row (blank npcid)");
}

void CheckWeather(const Tables& t, ValidationReport& report) {
  const auto& table = t.TbWeather();
  int total = 0;
  // Walks the enum values up to but not including End, so a weather added before End is asked for
  // here without a change to this loop.
  for (int id = static_cast<int>(WeatherType::DongYu); id < static_cast<int>(WeatherType::End); ++id) {
    Require(table, report, id, "a WeatherType");
  }
  ForEachRow(table, report, [&](const RowAt& at, const WeatherSetting& r) {
    // The opposite direction to the loop above: that one finds enum values without a row, this one
    // finds rows without an enum value.
    if (r.Id <= 0 || r.Id >= static_cast<int>(WeatherType::End)) at("id", std::to_string(r.Id) + " is no WeatherType");
    if (r.Rate < 0) at("rate", "a weight cannot be negative");
    // Negative rates are left out of the sum so that they cannot cancel good ones: rates 5 and -5
    // give 5, not 0. The negative one has its own finding.
    total += r.Rate > 0 ? r.Rate : 0;
    if (readers::IsBlank(r.Name)) at("name", "a weather needs a name");
  });
  // An empty table is passed over because the loop over the enum has already asked for each
  // weather by id.
  if (!table.DataList().empty() && total <= 0) report.AddTable("TbWeather", "no weather has a positive rate to draw");
}

void CheckPlants(const Tables& t, ValidationReport& report) {
  ForEachRow(t.TbPlant(), report, [&](const RowAt& at, const PlantSetting& r) {
    at.Read("zhouQi", readers::ReadPlantPhases(r));
    bool sown = false;
    for (const auto* item : t.TbItem().DataList()) {
      // A seed is an item of type ZhongZi, and the plant it grows is in Param2. Recipe items below
      // keep their target in Param1, so the two searches are not interchangeable.
      sown = sown || (item->Type == ItemType::ZhongZi && readers::ParseInt32(item->Param2) == r.Id);
    }
    if (!sown) at("id", "no seed grows this plant");
  });
}

void CheckRecipes(const Tables& t, ValidationReport& report) {
  ForEachRow(t.TbCaiPu(), report, [&](const RowAt& at, const CaiPuSetting& r) {
    auto mats = readers::ReadRecipeMaterials(r);
    // Each of the three cells is read and tested on its own, so a broken needMat does not hide
    // findings in proAdd or resItem.
    if (at.Read("needMat", mats)) {
      // An empty list is a successful read, so it needs its own test; the loop would pass over it
      // silently.
      if (mats->empty()) at("needMat", "a recipe needs materials");
      for (const auto& m : *mats) {
        CheckNames(at, t.TbItem(), "needMat", m.id);
        if (m.amount <= 0) at("needMat", "a material count must be above 0");
      }
    }
    auto gains = readers::ReadRecipeGains(r);
    if (at.Read("proAdd", gains)) {
      for (const auto& g : *gains) CheckNames(at, t.TbProperty(), "proAdd", g.id);
    }
    auto dishes = readers::ReadRecipeResults(r);
    if (at.Read("resItem", dishes)) {
      for (int id : *dishes) CheckNames(at, t.TbItem(), "resItem", id);
    }
    // The third ring may equal the second but not exceed it. A third angle of 30 with a second of
    // 60 passes; 60 with 30 fails, and so does a second angle of 180. The condition is written
    // positively and negated, so all parts must hold.
    if (!(r.ThirdAngle > 0 && r.ThirdAngle <= r.SecondAngle && r.SecondAngle < 180)) {
      at("secondAngle", "the rings need 0 < thirdAngle <= secondAngle < 180");
    }
    if (r.InitSpeed <= 0) at("initSpeed", "the pointer must move");
    if (r.MaxExp <= 0) at("maxExp", "the experience cap must be above 0 (the bar divides by it)");
    if (r.NeedCookLevel < 1) at("needCookLevel", "cooking levels start at 1");
    if (readers::IsBlank(r.Name)) at("name", "a recipe needs a name");
    // A recipe that is unlocked from the start needs no item. Any other must be named by the
    // Param1 of at least one item of type CaiPu, or the player has no item to learn it from.
    if (!r.InitUnlock) {
      bool taught = false;
      for (const auto* item : t.TbItem().DataList()) {
        taught = taught || (item->Type == ItemType::CaiPu && readers::ParseInt32(item->Param1) == r.Id);
      }
      if (!taught) at("initUnlock", "the recipe neither unlocks by itself nor has a recipe item");
    }
  });
}

}  // namespace

void RegisterEconomyRules(RuleSet& rules) {
  // The table list of each rule names the tables its function reads. Extend it when a check starts
  // to look into another table.
  rules.Add({"TbShop", "stock cells read and the drawn shops can fill their lists", {"TbShop"}, CheckShops});
  rules.Add({"TbWeather", "every weather exists and the draw has weight", {"TbWeather"}, CheckWeather});
  rules.Add(
      {"TbPlant", "growth phases and pictures read; a seed grows each plant", {"TbPlant", "TbItem"}, CheckPlants});
  rules.Add({"TbCaiPu",
             "materials, dishes and the pointer game of each recipe",
             {"TbCaiPu", "TbItem", "TbProperty"},
             CheckRecipes});
}

}  // namespace cfg::validate
