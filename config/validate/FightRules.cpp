// Enemy, weapon and endless-mode tables.
#include "config/ids/FightIds.h"
#include "config/ids/GlobalId.h"
#include "config/readers/FightReaders.h"
#include "config/readers/GlobalParam.h"
#include "config/validate/RowCheck.h"

namespace cfg::validate {

void RegisterFightRules(RuleSet& rules) {
  rules.Add({"TbEnemy", "the fixed enemies exist", {"TbEnemy"}, [](const Tables& t, ValidationReport& report) {
               // These ids are named directly by code, so each is looked up even though no other
               // table need mention it. Both are tried, so two missing rows give two findings.
               for (int id : {ids::kEnemySanityDrain, ids::kEnemyPlagueCarrier}) {
                 if (t.TbEnemy().GetOrDefault(id) == nullptr) {
                   report.AddTable("TbEnemy", "fixed enemy " + std::to_string(id) + " has no row");
                 }
               }
             }});
  rules.Add({"TbWeapon",
             "bare hands and every weapon item have a row",
             {"TbWeapon", "TbItem"},
             [](const Tables& t, ValidationReport& report) {
               // Bare hands is looked up by its fixed id, apart from the item loop, so the check
               // does not depend on an item having that id.
               if (t.TbWeapon().GetOrDefault(ids::kBareHandsWeapon) == nullptr) {
                 report.AddTable("TbWeapon", "bare hands (" + std::to_string(ids::kBareHandsWeapon) + ") has no row");
               }
               for (const item::ItemSetting* item : t.TbItem().DataList()) {
                 // An item and its weapon row share the same id. Only this direction is checked: a
                 // weapon row without a matching item gives no finding here.
                 if (item->IsWeapon && t.TbWeapon().GetOrDefault(item->Id) == nullptr) {
                   report.AddTable("TbWeapon", "weapon item " + std::to_string(item->Id) + " has no row");
                 }
               }
             }});
  rules.Add(EachRowRule<WeaponSetting>(
      "TbWeapon", "damage, class and rarity", {"TbWeapon"}, [](const Tables& t) -> const auto& { return t.TbWeapon(); },
      [](const Tables&, const WeaponSetting& row, const RowAt& scope) {
        // The values read are not used; a failed read is the finding. The reads are independent,
        // so one row can report both damage and weaponType.
        scope.Read("damage", readers::ReadWeaponDamage(row));
        scope.Read("weaponType", readers::ReadWeaponType(row));
        // Both ends are allowed, so 1 and 5 pass while 0 and 6 are reported.
        if (row.Rarity < 1 || row.Rarity > 5) scope("rarity", std::to_string(row.Rarity) + " is not a rarity (1 to 5)");
      }));
  rules.Add({"TbGlobal",
             "the death ending is a final bad result",
             {"TbGlobal", "TbResult"},
             [](const Tables& t, ValidationReport& report) {
               const int rowId = static_cast<int>(GlobalId::DeathEnding);
               const auto* row = t.TbGlobal().GetOrDefault(rowId);
               if (row == nullptr) return;  // the TbGlobal rules report a missing row
               // The constant holds a TbResult id. Without a readable number there is nothing to
               // look up, so the rule ends quietly.
               auto id = readers::ReadGlobalInt(*row);
               if (!id) return;
               const auto* result = t.TbResult().GetOrDefault(*id);
               // The row was fetched by id, but a finding also carries its position. The walk
               // counts the rows before it by comparing pointers, so the third row gets index 2.
               int index = 0;
               for (const GlobalSetting* g : t.TbGlobal().DataList()) {
                 if (g == row) break;
                 ++index;
               }
               RowAt at(report, "TbGlobal", index, rowId);
               // A missing result must be handled first, since the next branch dereferences it.
               if (result == nullptr) {
                 at("param", "the death ending names TbResult id " + std::to_string(*id) + ", which does not exist");
               } else if (!result->FinishGame || result->ResLevel != 3) {
                 at("param", "the death ending " + std::to_string(*id) + " needs finishGame true and resLevel 3");
               }
             }});
  // The last row serves as the final stage, so row order matters in this table and an empty one
  // has no stage to offer.
  rules.Add({"TbWuJin", "has a final stage", {"TbWuJin"}, [](const Tables& t, ValidationReport& report) {
               if (t.TbWuJin().DataList().empty())
                 report.AddTable("TbWuJin", "has no stage; the last row is the final stage");
             }});
}

}  // namespace cfg::validate
