// TbLanguage and TbScreening: translations with both texts, forbidden name parts that are not
// empty (an empty one refuses every name).
#include "config/readers/CfgCells.h"
#include "config/validate/RowCheck.h"
#include "config/validate/RuleSet.h"

namespace cfg::validate {

void RegisterTextRules(RuleSet& rules) {
  rules.Add(
      {"TbLanguage", "translations have both texts", {"TbLanguage"}, [](const Tables& t, ValidationReport& report) {
         ForEachRow(t.TbLanguage(), report, [](const RowAt& at, const LanguageSetting& r) {
           if (r.Cn.empty()) at("Cn", "a translation needs its Chinese text");
           if (readers::IsBlank(r.En)) at("En", "a translation needs its English text");
         });
       }});
  rules.Add({"TbScreening",
             "forbidden name parts are not empty",
             {"TbScreening"},
             [](const Tables& t, ValidationReport& report) {
               ForEachRow(t.TbScreening(), report, [](const RowAt& at, const ScreeningSetting& r) {
                 if (r.ScreeningStr.empty()) at("screeningStr", "an empty forbidden part refuses every name");
               });
             }});
}

}  // namespace cfg::validate
