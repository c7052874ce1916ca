// Rows that name a row of another table by a plain integer id. The fields come from the marks of
// the field lists (Ref and OptRef, config/Row.h): one rule per marked field. The ids the marks
// cannot express (an exception, an id written as text) have their rules below.
#include <charconv>
#include <string_view>
#include <type_traits>
#include <utility>

#include "config/ids/FightIds.h"
#include "config/validate/RowCheck.h"
#include "config/validate/RuleSet.h"

namespace cfg::validate {

namespace {

// A rule for one marked field: each row's id names a row of the field's table (0 may name
// none under OptRef).
template <class TableOf>
Rule MarkedReferenceRule(const char* table, TableOf tableOf, const FieldInfo& field) {
  using Row = typename std::decay_t<decltype(tableOf(std::declval<const Tables&>()))>::RowType;
  Rule rule;
  rule.table = table;
  rule.name = std::string(field.key) + " names a row of " + field.target;
  rule.needs = {table, field.target};
  rule.check = [tableOf, field](const Tables& tables, ValidationReport& report) {
    ForEachRow(tableOf(tables), report, [&](const RowAt& at, const Row& row) {
      ForEachReference(row, [&](const FieldInfo& marked, Int id) {
        if (std::string_view(marked.key) != field.key || (field.zeroIsNone && id == 0)) return;
        if (!HasRow(tables, field.target, id)) {
          at(field.key, "names " + std::string(field.target) + " id " + std::to_string(id) + ", which does not exist");
        }
      });
    });
  };
  return rule;
}

#define CFG_TABLE_OF(TB) [](const Tables& t) { return &t.TB(); }

}  // namespace

void RegisterReferenceRules(RuleSet& rules) {
  ForEachTableOf([&](const char* table, auto tableOf) {
    using Row = typename std::decay_t<decltype(tableOf(std::declval<const Tables&>()))>::RowType;
    for (const FieldInfo& field : Row::kFields) {
      if (field.use == FieldUse::Reference) rules.Add(MarkedReferenceRule(table, tableOf, field));
    }
  });

  // Every weapon is an item except bare hands.
  rules.Add(ReferenceRule<WeaponSetting>(
      "TbWeapon", "id", "TbItem", CFG_TABLE_OF(TbWeapon), CFG_TABLE_OF(TbItem),
      [](const WeaponSetting& r) { return r.Id == ids::kBareHandsWeapon ? std::nullopt : std::optional<int>(r.Id); }));

  // A shop row's NPC is an id written as text; blank marks the general store.
  rules.Add(
      {"TbShop", "npcid names a row of TbNPC", {"TbShop", "TbNPC"}, [](const Tables& t, ValidationReport& report) {
         int index = 0;
         for (const ShopSetting* row : t.TbShop().DataList()) {
           const std::string& text = row->Npcid;
           if (text.find_first_not_of(" \t") != std::string::npos) {
             int id = 0;
             auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
             if (error != std::errc() || end != text.data() + text.size()) {
               report.Add("TbShop", index, row->Id, "npcid", "\"" + text + "\" is not an NPC id");
             } else if (t.TbNPC().GetOrDefault(id) == nullptr) {
               report.Add("TbShop", index, row->Id, "npcid",
                          "names TbNPC id " + std::to_string(id) + ", which does not exist");
             }
           }
           ++index;
         }
       }});
}

#undef CFG_TABLE_OF

}  // namespace cfg::validate
