// Rows the lookup helpers draw from and that must therefore exist.
#include "config/DataTable.h"
#include "config/validate/RuleSet.h"

namespace cfg::validate {

// Registers two rules that ask whether a pool can be drawn from at all. Each scans its table,
// remembers whether a fitting row turned up, and reports a gap against the table, since no single
// row is at fault.
void RegisterPoolRules(RuleSet& rules) {
  rules.Add({"TbRdmName", "every name pool has a name", {"TbRdmName"}, [](const Tables& t, ValidationReport& report) {
               bool family = false, male = false, female = false;
               // A cell of blanks, tabs or line breaks counts as empty. The three kinds of name
               // may come from different rows, so a row may leave some of its cells blank.
               auto filled = [](const std::string& s) { return s.find_first_not_of(" \t\r\n") != std::string::npos; };
               for (const RdmNameSetting* row : t.TbRdmName().DataList()) {
                 family = family || filled(row->FamilyName);
                 male = male || filled(row->Male);
                 female = female || filled(row->Female);
               }
               if (!family) report.AddTable("TbRdmName", "no family name (familyName) in any row");
               if (!male) report.AddTable("TbRdmName", "no male given name (male) in any row");
               if (!female) report.AddTable("TbRdmName", "no female given name (female) in any row");
             }});
  rules.Add(
      {"TbItem", "small-game equipment of every rarity", {"TbItem"}, [](const Tables& t, ValidationReport& report) {
         for (int rarity = 1; rarity <= 5; ++rarity) {
           bool found = false;
           for (const item::ItemSetting* row : t.TbItem().DataList()) {
             // Type, small type and rarity must match in the same row; each rarity without such a
             // row gets its own message.
             found = found || (row->Type == ItemType::SmallGameItem && row->SmallType == 3 &&
                               static_cast<int>(row->Rarity) == rarity);
           }
           if (!found) {
             report.AddTable("TbItem",
                             "no small-game equipment (type 13, smallType 3) of rarity " + std::to_string(rarity));
           }
         }
       }});
}

}  // namespace cfg::validate
