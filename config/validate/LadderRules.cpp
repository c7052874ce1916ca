// Tables whose rows form a ladder of ids without gaps.
#include <set>

#include "config/validate/RuleSet.h"

namespace cfg::validate {

void RegisterLadderRules(RuleSet& rules) {
  // Fishing spots: with n rows the ids are exactly 0 to n - 1.
  rules.Add(
      {"TbFishingPos", "ids run from 0 to n - 1", {"TbFishingPos"}, [](const Tables& t, ValidationReport& report) {
         const auto& list = t.TbFishingPos().DataList();
         const int n = static_cast<int>(list.size());
         for (int i = 0; i < n; ++i) {
           if (list[i]->Id < 0 || list[i]->Id >= n) {
             report.Add("TbFishingPos", i, list[i]->Id, "id",
                        "fishing-spot ids must run from 0 to " + std::to_string(n - 1));
           }
         }
       }});
  // Small-game idle levels: ids 1 to n in file order.
  rules.Add({"TbSmallGameLevel",
             "ids run from 1 to n in file order",
             {"TbSmallGameLevel"},
             [](const Tables& t, ValidationReport& report) {
               const auto& list = t.TbSmallGameLevel().DataList();
               for (std::size_t i = 0; i < list.size(); ++i) {
                 if (list[i]->Id != static_cast<int>(i) + 1) {
                   report.Add("TbSmallGameLevel", static_cast<int>(i), list[i]->Id, "id",
                              "level at row " + std::to_string(i) + " must have id " + std::to_string(i + 1));
                 }
               }
             }});
}

}  // namespace cfg::validate
