/*
 * Runs the rules in the order they were added, passing over a rule when a table it needs did not
 * load, and builds the default set by letting each registration function append its own rules.
 */
#include "config/validate/RuleSet.h"

namespace cfg::validate {

std::vector<const Rule*> RuleSet::Run(const Tables& tables, ValidationReport& report) const {
  std::vector<const Rule*> skipped;
  for (const Rule& rule : rules_) {
    bool ready = true;
    for (const std::string& table : rule.needs) ready = ready && tables.Loaded(table);
    if (!ready) {
      skipped.push_back(&rule);
      continue;
    }
    rule.check(tables, report);
  }
  // The pointers refer to elements of rules_, so they hold only while this RuleSet lives and gets
  // no further Add.
  return skipped;
}

RuleSet DefaultRules() {
  RuleSet rules;
  RegisterReferenceRules(rules);
  RegisterLadderRules(rules);
  RegisterPoolRules(rules);
  RegisterGlobalRules(rules);
  RegisterTextRules(rules);
  RegisterProgressionRules(rules);
  RegisterItemRules(rules);
  RegisterCharacterRules(rules);
  RegisterEconomyRules(rules);
  RegisterNpcRules(rules);
  RegisterSceneRules(rules);
  RegisterFightRules(rules);
  RegisterCityRules(rules);
  RegisterAdRules(rules);
  RegisterChildRules(rules);
  RegisterTranslationRules(rules);
  return rules;
}

}  // namespace cfg::validate
