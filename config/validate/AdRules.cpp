// Ad-perk and daily-ad-task tables.
#include <map>

#include "config/ids/AdPerkIds.h"
#include "config/readers/HomeReaders.h"
#include "config/validate/RowCheck.h"

namespace cfg::validate {

// Both rules only add to the report, so a bad row never hides the rows after it. The first needs a
// running map across the whole table and so walks the rows itself; the second judges one row at a
// time and leaves the loop to EachRowRule.
void RegisterAdRules(RuleSet& rules) {
  rules.Add({"TbLimitAD", "perk ids and distinct keys", {"TbLimitAD"}, [](const Tables& t, ValidationReport& report) {
               std::map<std::string, int> firstOfKey;
               int index = 0;
               for (const LimitADSetting* row : t.TbLimitAD().DataList()) {
                 RowAt scope(report, "TbLimitAD", index++, row->Id);
                 if (!ids::IsAdPerk(row->Id)) scope("id", std::to_string(row->Id) + " is not an ad perk (5 to 12)");
                 if (row->Key.find_first_not_of(" \t") == std::string::npos) {
                   // A blank key leaves before the map, so two blank rows are not also reported as
                   // sharing a key.
                   scope("key", "is empty");
                   continue;
                 }
                 // emplace keeps the first owner: if ids 5 and 7 share a key, row 7 is reported
                 // and names 5.
                 auto [it, fresh] = firstOfKey.emplace(row->Key, row->Id);
                 if (!fresh)
                   scope("key", "\"" + row->Key + "\" is also the key of row id " + std::to_string(it->second));
               }
             }});
  rules.Add(EachRowRule<DailyADTaskSetting>(
      "TbDailyADTask", "ad count and award", {"TbDailyADTask", "TbItem"},
      [](const Tables& t) -> const auto& { return t.TbDailyADTask(); },
      [](const Tables& t, const DailyADTaskSetting& row, const RowAt& scope) {
        if (row.NeedADNum < 1) scope("needADNum", std::to_string(row.NeedADNum) + " is below 1");
        if (auto award = readers::ReadDailyAdAward(row); scope.Read("award", award)) {
          for (const readers::IdAmount& entry : *award) scope.NeedRow(t.TbItem(), "TbItem", "award", entry.id);
        }
      }));
}

}  // namespace cfg::validate
