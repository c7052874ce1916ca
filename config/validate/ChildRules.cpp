// Study, study-event, exam-reaction, talk, child-talent, training, result and letter tables.
#include <set>

#include "config/ids/ChildIds.h"
#include "config/ids/GlobalId.h"
#include "config/readers/CareerReaders.h"
#include "config/readers/ChildReaders.h"
#include "config/readers/GlobalParam.h"
#include "config/readers/StudyReaders.h"
#include "config/validate/RowCheck.h"

namespace cfg::validate {

namespace {

using readers::IdAmount;

// Checks only that each id has a TbProperty row; the amounts are not judged. The field is the JSON
// key the problem is filed under.
void NeedProperties(const Tables& t, const RowAt& scope, const char* field, const std::vector<IdAmount>& entries) {
  for (const IdAmount& entry : entries) scope.NeedRow(t.TbProperty(), "TbProperty", field, entry.id);
}

// An entry that is money (10001) or a property.
void NeedMoneyOrProperty(const Tables& t, const RowAt& scope, const char* field, int id) {
  // Money has no place in the property lookup, so its id is let through before it.
  if (id != ids::kMoneyEntryId) scope.NeedRow(t.TbProperty(), "TbProperty", field, id);
}

// Each table gets row rules for its cells and, where the game needs a minimum count or an order, a
// rule over the whole table, since no single row can show that.
void AddStudyRules(RuleSet& rules) {
  rules.Add(EachRowRule<StudySetting>(
      "TbStudy", "course cells", {"TbStudy", "TbProperty", "TbItem"},
      [](const Tables& t) -> const auto& { return t.TbStudy(); },
      [](const Tables& t, const StudySetting& row, const RowAt& scope) {
        auto course = readers::ReadStudyCourse(row);
        // The reader takes all course cells at once, so if one cannot be read the id lookups are
        // skipped for this row.
        if (!scope.Read("type", course)) return;
        NeedProperties(t, scope, "unlockProCondition", course->unlock.properties);
        NeedProperties(t, scope, "bestPro", course->bestPro);
        NeedProperties(t, scope, "perTimeAddPro", course->perTimeAddPro);
        NeedProperties(t, scope, "perTimeAddLessonPro", course->perTimeAddLessonPro);
        NeedProperties(t, scope, "consumePro", course->consumePro);
        for (const IdAmount& entry : course->consumeItem) scope.NeedRow(t.TbItem(), "TbItem", "consumeItem", entry.id);
      }));
  // The unlock scan stops at the first level-gated row the child has not reached.
  rules.Add(
      {"TbStudy", "level-gated courses in ascending order", {"TbStudy"}, [](const Tables& t, ValidationReport& report) {
         int index = 0;
         // The highest level seen so far among the level-gated rows, not the level of the row just
         // before.
         int highest = 0;
         for (const StudySetting* row : t.TbStudy().DataList()) {
           RowAt scope(report, "TbStudy", index++, row->Id);
           // A row with a property condition is not gated by level, so it neither gets checked nor
           // raises the highest level.
           if (row->UnlockProCondition.find_first_not_of(" \t\r\n") != std::string::npos) continue;
           // Equal levels are fine: in 1, 3, 2, 3 only the third row is reported.
           if (row->UnlockHaoGanNeed < highest) {
             scope("unlockHaoGanNeed", "level " + std::to_string(row->UnlockHaoGanNeed) + " after a row of level " +
                                           std::to_string(highest) + "; the unlock scan stops before it");
           }
           // Keeping the maximum means one low row does not lower the bar: in 3, 1, 2 both later
           // rows are reported.
           highest = std::max(highest, row->UnlockHaoGanNeed);
         }
       }});
  // A rule that visits rows has nothing to visit in an empty table, so emptiness needs its own
  // check.
  rules.Add({"TbStudyEvents", "has events", {"TbStudyEvents"}, [](const Tables& t, ValidationReport& report) {
               if (t.TbStudyEvents().DataList().empty())
                 report.AddTable("TbStudyEvents", "has no event; every day plan draws two");
             }});
  rules.Add(EachRowRule<StudyEventsSetting>(
      "TbStudyEvents", "options, remarks, changes and cost", {"TbStudyEvents", "TbProperty"},
      [](const Tables& t) -> const auto& { return t.TbStudyEvents(); },
      [](const Tables& t, const StudyEventsSetting& row, const RowAt& scope) {
        auto event = readers::ReadStudyEvent(row);
        if (!scope.Read("proAdd", event)) return;
        for (const auto& option : event->options) NeedProperties(t, scope, "proAdd", option.changes);
        // The cost is optional; when present it may be money or a property, unlike the option
        // changes above, which must be properties.
        if (event->firstOptionCost) NeedMoneyOrProperty(t, scope, "needPro", event->firstOptionCost->id);
      }));
  rules.Add({"TbAfterExamDialog",
             "three reactions of each kind",
             {"TbAfterExamDialog"},
             [](const Tables& t, ValidationReport& report) {
               int good = 0, bad = 0;
               // The conditional picks one of the two counters and increments it, so each row
               // counts exactly once.
               for (const AfterExamDialogSetting* row : t.TbAfterExamDialog().DataList()) ++(row->IsGood ? good : bad);
               // The kinds are tested separately: 3 good and 2 bad reactions give one entry, for
               // the bad ones.
               if (good < 3)
                 report.AddTable("TbAfterExamDialog", std::to_string(good) + " good reactions, the dialog needs 3");
               if (bad < 3)
                 report.AddTable("TbAfterExamDialog", std::to_string(bad) + " bad reactions, the dialog needs 3");
             }});
  rules.Add(EachRowRule<AfterExamDialogSetting>(
      "TbAfterExamDialog", "proChange", {"TbAfterExamDialog", "TbProperty"},
      [](const Tables& t) -> const auto& { return t.TbAfterExamDialog(); },
      [](const Tables& t, const AfterExamDialogSetting& row, const RowAt& scope) {
        if (auto reaction = readers::ReadExamReaction(row); scope.Read("proChange", reaction)) {
          for (const IdAmount& entry : reaction->changes) NeedMoneyOrProperty(t, scope, "proChange", entry.id);
        }
      }));
}

// TbTalkToChild holds both topics and pocket-money lines, so its rules count the two kinds apart.
// The child-talent and training-tab rules are registered here too.
void AddTalkRules(RuleSet& rules) {
  rules.Add({"TbTalkToChild",
             "three topics and a pocket-money line of each kind",
             {"TbTalkToChild"},
             [](const Tables& t, ValidationReport& report) {
               // Counts what the reader accepts as topics, not the table's rows, so pocket-money
               // rows cannot make up for missing topics.
               std::size_t topics = readers::TalkTopics(t.TbTalkToChild()).size();
               if (topics < 3) report.AddTable("TbTalkToChild", std::to_string(topics) + " topics, a talk offers 3");
               readers::PocketMoneyLines lines = readers::ReadPocketMoneyLines(t.TbTalkToChild());
               // Pairs each list with its JSON key so the message names the column. The pointers
               // refer to the local lines above and must not outlive it.
               const std::pair<const std::vector<std::string>*, const char*> columns[] = {
                   {&lines.boy, "dialog1"},
                   {&lines.girl, "dialog2"},
                   {&lines.darkBoy, "gender1BlackDialog"},
                   {&lines.darkGirl, "gender2BlackDialog"}};
               for (const auto& [column, key] : columns) {
                 if (column->empty()) report.AddTable("TbTalkToChild", std::string("no pocket-money line in ") + key);
               }
             }});
  rules.Add(EachRowRule<TalkToChildSetting>(
      "TbTalkToChild", "topic answers", {"TbTalkToChild", "TbProperty"},
      [](const Tables& t) -> const auto& { return t.TbTalkToChild(); },
      [](const Tables& t, const TalkToChildSetting& row, const RowAt& scope) {
        // Pocket-money rows carry no topic answers, so their change cells are not read.
        if (readers::IsPocketMoneyRow(row)) return;
        // Each answer on its own, so both are reported.
        auto one = readers::ReadTalkChanges(row, 1);
        auto two = readers::ReadTalkChanges(row, 2);
        if (scope.Read("proChange1", one)) NeedProperties(t, scope, "proChange1", *one);
        if (scope.Read("proChange2", two)) NeedProperties(t, scope, "proChange2", *two);
      }));
  rules.Add(
      {"TbSonTalent", "letter talents and both pools", {"TbSonTalent"}, [](const Tables& t, ValidationReport& report) {
         // Both talents are looked up by fixed id, and each missing one gets its own entry.
         for (SonTalentIdType id : {ids::kLetterAwardRaise, ids::kLetterAwardCut}) {
           if (t.TbSonTalent().GetOrDefault(static_cast<int>(id)) == nullptr) {
             report.AddTable("TbSonTalent", "talent " + std::to_string(static_cast<int>(id)) +
                                                " has no row; every letter award reads it");
           }
         }
         // This reader throws instead of returning an error. The exception names the table and the
         // problem, and since it stops the read, at most one pool problem is reported per run.
         try {
           readers::ReadSonTalentPools(t.TbSonTalent());
         } catch (const readers::TableShapeError& e) {
           report.AddTable(e.table, e.problem);
         }
       }});
  rules.Add(EachRowRule<SonTalentSetting>(
      "TbSonTalent", "param shape", {"TbSonTalent"}, [](const Tables& t) -> const auto& { return t.TbSonTalent(); },
      [](const Tables&, const SonTalentSetting& row, const RowAt& scope) {
        // The result is not used further; the call is made so that a bad param is reported.
        scope.Read("param", readers::CheckTalentParam(row));
      }));
  rules.Add(EachRowRule<PeiXunJiGouSetting>(
      "TbPeiXunJiGou", "type is a tab of the institution", {"TbPeiXunJiGou"},
      [](const Tables& t) -> const auto& { return t.TbPeiXunJiGou(); },
      [](const Tables&, const PeiXunJiGouSetting& row, const RowAt& scope) {
        // The lower bound comes from the reader's constant while the upper bound is the literal 5,
        // so a new tab needs this line and the message changed.
        if (row.Type < readers::TrainingChains::kFirstType || row.Type > 5) {
          scope("type", std::to_string(row.Type) + " is not a training tab (course types 2 to 5)");
        }
      }));
}

// Covers the graduation results and the letters that follow them.
void AddCareerRules(RuleSet& rules) {
  rules.Add({"TbResult", "every offered career has a row", {"TbResult"}, [](const Tables& t, ValidationReport& report) {
               // Goes from the offered careers to the table, because a missing row cannot be
               // noticed while visiting rows.
               for (ResultType career : ids::kOfferedCareers) {
                 if (t.TbResult().GetOrDefault(static_cast<int>(career)) == nullptr) {
                   report.AddTable("TbResult", "career " + std::to_string(static_cast<int>(career)) +
                                                   " can be offered at graduation but has no row");
                 }
               }
             }});
  rules.Add(EachRowRule<ResultSetting>(
      "TbResult", "id and dialog", {"TbResult"}, [](const Tables& t) -> const auto& { return t.TbResult(); },
      [](const Tables& t, const ResultSetting& row, const RowAt& scope) {
        // The careers are 1 to 54; the fight's death ending is the row TbGlobal names.
        const auto* death =
            t.Loaded("TbGlobal") ? t.TbGlobal().GetOrDefault(static_cast<int>(GlobalId::DeathEnding)) : nullptr;
        // When the setting is absent or unreadable no row counts as the death ending, and an id
        // outside 1 to 54 is then reported.
        auto deathId = death ? readers::ReadGlobalInt(*death) : readers::CellRead<std::int32_t>::Fail("");
        const bool isDeath = deathId && *deathId == row.Id;
        if (!isDeath && (row.Id < 1 || row.Id > 54)) scope("id", std::to_string(row.Id) + " is not a result (1 to 54)");
        auto dialog = readers::ReadStoryScript(row.Dialog);
        if (!dialog) scope("dialog", dialog.error());
      }));
  rules.Add(EachRowRule<SonMailSetting>(
      "TbSonMail", "content, order and award", {"TbSonMail", "TbItem"},
      [](const Tables& t) -> const auto& { return t.TbSonMail(); },
      [](const Tables& t, const SonMailSetting& row, const RowAt& scope) {
        // Content and award are checked independently, so a letter can be reported for both.
        auto content = readers::ReadStoryScript(row.Content);
        if (!content) scope("content", content.error());
        if (auto award = readers::ReadLetterAward(row); scope.Read("item", award)) {
          for (const IdAmount& entry : *award) scope.NeedRow(t.TbItem(), "TbItem", "item", entry.id);
        }
        // The order problems of a career are reported on the row that meets an earlier one.
        if (row.Order < -1) {
          scope("order", std::to_string(row.Order) + " is below -1");
          // An order out of range is not compared with other letters.
          return;
        }
        // Looks only at rows before this one and stops at the first match. If letters A, B and C
        // of one career all have order 2, B and C are reported, both naming A, and A is not.
        for (const SonMailSetting* other : t.TbSonMail().DataList()) {
          // Compares addresses, so the row passed in must be the table's own element; a copy would
          // never match and the scan would run on to the row itself.
          if (other == &row) break;
          // Orders need to differ only within one career; -1 is compared like any other, so a
          // career may have one repeating letter.
          if (other->ResultId == row.ResultId && other->Order == row.Order) {
            scope("order", (row.Order == -1 ? std::string("a second repeating letter of career ")
                                            : "order " + std::to_string(row.Order) + " repeats in career ") +
                               std::to_string(row.ResultId) + " (letter " + std::to_string(other->Id) + ")");
            break;
          }
        }
      }));
}

}  // namespace

// The groups do not depend on each other; their order here only sets the order in which the rules
// are added.
void RegisterChildRules(RuleSet& rules) {
  AddStudyRules(rules);
  AddTalkRules(rules);
  AddCareerRules(rules);
}

}  // namespace cfg::validate
