#pragma once
// Content rules: checks across the loaded tables that the runtime does not make.
//
// A rule belongs to one table (the rows it reports on), names the tables it needs and is
// skipped when one of them did not load. Ids that name another table's row (Ref, OptRef) and
// texts shown to the player (Text) are marked in the field lists (config/Row.h); the reference
// and translation rules come from those marks. Add other rules in a RegisterXxxRules function
// and call it from DefaultRules (RuleSet.cpp):
//
//   rules.Add(ReferenceRule<WeaponSetting>("TbWeapon", "id", "TbItem",
//       [](const Tables& t) { return &t.TbWeapon(); }, [](const Tables& t) { return &t.TbItem(); },
//       [](const WeaponSetting& row) { return std::optional<int>(row.Id); }));
//
//   rules.Add({"TbFishingPos", "ids run 0 to n - 1", {"TbFishingPos"},
//       [](const Tables& t, ValidationReport& report) { ... report.Add(...); }});
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "config/Tables.h"
#include "config/validate/ValidationReport.h"

namespace cfg::validate {

struct Rule {
  std::string table;               // the table whose rows it reports on
  std::string name;                // short description, for the skip notices
  std::vector<std::string> needs;  // tables that must have loaded (the own table included)
  std::function<void(const Tables&, ValidationReport&)> check;
};

class RuleSet {
 public:
  void Add(Rule rule) { rules_.push_back(std::move(rule)); }
  const std::vector<Rule>& Rules() const { return rules_; }

  // Runs every rule whose tables loaded. Returns the rules skipped for a missing table.
  std::vector<const Rule*> Run(const Tables& tables, ValidationReport& report) const;

 private:
  std::vector<Rule> rules_;
};

// Every rule of the game's content.
RuleSet DefaultRules();

void RegisterReferenceRules(RuleSet& rules);
void RegisterLadderRules(RuleSet& rules);
void RegisterPoolRules(RuleSet& rules);
void RegisterGlobalRules(RuleSet& rules);
void RegisterTextRules(RuleSet& rules);
void RegisterProgressionRules(RuleSet& rules);
void RegisterItemRules(RuleSet& rules);
void RegisterCharacterRules(RuleSet& rules);
void RegisterEconomyRules(RuleSet& rules);
void RegisterNpcRules(RuleSet& rules);
void RegisterSceneRules(RuleSet& rules);
void RegisterFightRules(RuleSet& rules);
void RegisterCityRules(RuleSet& rules);
void RegisterAdRules(RuleSet& rules);
void RegisterChildRules(RuleSet& rules);
void RegisterTranslationRules(RuleSet& rules);

// Each row of `source` whose idOf gives an id must name a row of `target`.
template <class Row, class SourceOf, class TargetOf, class IdOf>
Rule ReferenceRule(std::string source, std::string field, std::string target, SourceOf sourceOf, TargetOf targetOf,
                   IdOf idOf) {
  Rule rule;
  rule.table = source;
  rule.name = field + " names a row of " + target;
  rule.needs = {source, target};
  rule.check = [=](const Tables& tables, ValidationReport& report) {
    const auto* from = sourceOf(tables);
    const auto* to = targetOf(tables);
    int index = 0;
    for (const Row* row : from->DataList()) {
      std::optional<int> id = idOf(*row);
      if (id && to->GetOrDefault(*id) == nullptr) {
        report.Add(source, index, row->Id, field,
                   "names " + target + " id " + std::to_string(*id) + ", which does not exist");
      }
      ++index;
    }
  };
  return rule;
}

}  // namespace cfg::validate
