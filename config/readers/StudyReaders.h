#pragma once
// Typed readers of the study, study-event and exam-reaction tables: the inputs of the study
// period and completion formulas, event options and reaction changes. The formulas themselves
// belong to the child-raising code.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/enums/StudySmallType.h"
#include "config/enums/StudyType.h"
#include "config/ids/ChildIds.h"
#include "config/readers/CellRead.h"
#include "config/readers/CfgCells.h"
#include "config/rows/AfterExamDialogSetting.h"
#include "config/rows/StudyEventsSetting.h"
#include "config/rows/StudySetting.h"

namespace cfg::readers {

// How the automatic unlock scan treats a course (UnlockProCondition).
struct StudyUnlock {
  enum class Kind {
    ByLevel,       // blank: the child's affection level reaches UnlockHaoGanNeed
    ByIdOnly,      // exactly "1" or "2": only a training enrolment or a story NPC unlocks it
    ByProperties,  // propertyId|amount entries, every one reached
  };
  Kind kind = Kind::ByLevel;
  std::vector<IdAmount> properties;  // ByProperties only
};

// One course row.
struct StudyCourse {
  StudyType type = StudyType::None;
  StudySmallType smallType = StudySmallType::None;
  StudyUnlock unlock;
  std::vector<IdAmount> bestPro;              // propertyId|target, fit rate inputs (not for Relax)
  std::int32_t processMin = 0;                // progress per period: round(r * max + b) clamped
  std::int32_t processMax = 0;                //   to [min, max] (not for Relax)
  std::vector<IdAmount> perTimeAddPro;        // aptitude gains; for Relax the plan-start changes
  std::vector<IdAmount> perTimeAddLessonPro;  // lesson values (not for Relax)
  std::vector<IdAmount> consumePro;           // property cost per period, amounts above 0
  std::vector<IdAmount> consumeItem;          // itemId|count per period, counts above 0
  std::int64_t haoGanAdd = 0;                 // affection points per period

  bool IsRelax() const { return type == StudyType::Relax; }
  // Sum of the BestPro targets, the divisor of the fit rate.
  std::int64_t TargetSum() const;
};
// Fails naming the cell when a cell the row's Type reads is malformed: Type
// outside 1 to 6, SmallType outside 0 to 8, a missing or incomplete entry, a target sum of 0.
CellRead<StudyCourse> ReadStudyCourse(const StudySetting& row);

// Label of the single option of an event whose Choose is blank (a language key).
inline constexpr const char* kContinueLabel = "继续";

struct StudyEventOption {
  std::string label;
  std::string finishContent;      // "[a]" still in it
  std::vector<IdAmount> changes;  // propertyId|change; empty for options beyond the last list
};

// Cost of an event's first option: id 10001 is money, any other id a property.
struct StudyEventCost {
  std::int32_t id = 0;
  std::int32_t cost = 0;  // the negated change of NeedPro, above 0
  bool IsMoney() const { return id == ids::kMoneyEntryId; }
};

struct StudyEvent {
  bool lessonEvent = false;   // LessonEvent above 0
  bool continueOnly = false;  // Choose blank: one option labelled kContinueLabel
  std::vector<StudyEventOption> options;
  std::optional<StudyEventCost> firstOptionCost;
};
// Fails when FinishContent has fewer parts than options, a ProAdd list is
// incomplete, the first option has no list, or NeedPro is not id|negative change.
CellRead<StudyEvent> ReadStudyEvent(const StudyEventsSetting& row);

// An exam reaction: ProChange id|change entries (id 10001 money), at least one.
struct ExamReaction {
  bool good = false;
  std::vector<IdAmount> changes;
  // Money the reaction pays: the negated negative money changes, summed.
  std::int64_t MoneyCost() const;
};
CellRead<ExamReaction> ReadExamReaction(const AfterExamDialogSetting& row);

}  // namespace cfg::readers
