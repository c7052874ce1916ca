/*
 * Builds checked course, event and exam reaction values from their table rows. The work runs in
 * lambdas passed to Strictly, because the checks report a bad cell by throwing CellReadError, also
 * from helpers. Values whose use depends on another column are read only when they apply, and the
 * rest keep their defaults. Two small sums, TargetSum and MoneyCost, work on the entries once
 * read.
 */
#include "config/readers/StudyReaders.h"

#include "config/readers/CellParse.h"

namespace cfg::readers {

namespace {

// Throws rather than returns, so call it only inside Strictly. An amount of 0 fails as well; an
// empty list passes.
void AmountsAbove0(const std::vector<IdAmount>& entries, const char* field, const std::string& cell) {
  for (const IdAmount& entry : entries) {
    if (entry.amount <= 0) throw CellReadError(field, cell, "an amount below 1 for id " + std::to_string(entry.id));
  }
}

// Text of whitespace only gives an empty string. Past that check a last non-space character must
// exist, so the length is sound: for "  ab " first is 2, last is 3, and the length is 2.
std::string Trimmed(const std::string& text) {
  std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

std::int64_t StudyCourse::TargetSum() const {
  std::int64_t sum = 0;
  for (const IdAmount& entry : bestPro) sum += entry.amount;
  return sum;
}

CellRead<StudyCourse> ReadStudyCourse(const StudySetting& row) {
  return Strictly([&]() -> StudyCourse {
    StudyCourse course;
    // Both ranges are checked before the casts below, which would otherwise turn any number into
    // an enum value without complaint.
    if (row.Type < 1 || row.Type > 6)
      throw CellReadError("type", std::to_string(row.Type), "is not a course type (1 to 6)");
    if (row.SmallType < 0 || row.SmallType > 8) {
      throw CellReadError("smallType", std::to_string(row.SmallType), "is not a course sub-kind (0 to 8)");
    }
    course.type = static_cast<StudyType>(row.Type);
    course.smallType = static_cast<StudySmallType>(row.SmallType);

    // Trimming serves only the blank test. The comparison with "1" and "2" uses the raw cell, so
    // "1" with a space beside it is read as property entries instead.
    const std::string condition = Trimmed(row.UnlockProCondition);
    if (condition.empty()) {
      course.unlock.kind = StudyUnlock::Kind::ByLevel;
    } else if (row.UnlockProCondition == "1" || row.UnlockProCondition == "2") {
      course.unlock.kind = StudyUnlock::Kind::ByIdOnly;
    } else {
      course.unlock.kind = StudyUnlock::Kind::ByProperties;
      course.unlock.properties = Pairs(row.UnlockProCondition, "unlockProCondition", false);
    }

    course.perTimeAddPro = Pairs(row.PerTimeAddPro, "perTimeAddPro", false);
    // A Relax course skips these cells, so their content cannot fail the row and the fields stay
    // empty or 0.
    if (!course.IsRelax()) {
      course.bestPro = Pairs(row.BestPro, "bestPro", false);
      // The sum is the divisor of the fit rate, so it must be above 0.
      if (course.TargetSum() <= 0) throw CellReadError("bestPro", row.BestPro, "the targets sum to 0 or less");
      std::vector<std::string_view> process = SplitCell(row.Process, '|');
      if (IsBlank(row.Process) || process.size() != 2) throw CellReadError("process", row.Process, "needs min|max");
      course.processMin = PartInt(process[0], "process", row.Process);
      course.processMax = PartInt(process[1], "process", row.Process);
      course.perTimeAddLessonPro = Pairs(row.PerTimeAddLessonPro, "perTimeAddLessonPro", false);
      course.consumePro = Pairs(row.ConsumePro, "consumePro", true);
      AmountsAbove0(course.consumePro, "consumePro", row.ConsumePro);
    }
    // From here on the cells are read for Relax courses too.
    course.consumeItem = Pairs(row.ConsumeItem, "consumeItem", true);
    AmountsAbove0(course.consumeItem, "consumeItem", row.ConsumeItem);
    course.haoGanAdd = IsBlank(row.HaoGanAdd) ? 0 : PartLong(row.HaoGanAdd, "haoGanAdd", row.HaoGanAdd);
    return course;
  });
}

CellRead<StudyEvent> ReadStudyEvent(const StudyEventsSetting& row) {
  return Strictly([&]() -> StudyEvent {
    StudyEvent event;
    event.lessonEvent = row.LessonEvent > 0;
    std::vector<std::string> labels;
    if (IsBlank(row.Choose)) {
      event.continueOnly = true;
      labels.emplace_back(kContinueLabel);
    } else {
      labels = TextBar(row.Choose);
    }
    std::vector<std::string> finish = TextBar(row.FinishContent);
    // Each option takes the remark at its own index, so too few would read past the end. Surplus
    // remarks are ignored. A blank Choose still needs one remark, for the continue option.
    if (finish.size() < labels.size()) {
      throw CellReadError("finishContent", row.FinishContent,
                          std::to_string(finish.size()) + " remarks for " + std::to_string(labels.size()) + " options");
    }
    std::vector<std::vector<IdAmount>> lists = PairLists(row.ProAdd, "proAdd", false);
    for (std::size_t i = 0; i < labels.size(); ++i) {
      StudyEventOption option{labels[i], finish[i], {}};
      // With three options and two lists, the third option keeps empty changes; lists beyond the
      // options are dropped.
      if (i < lists.size()) option.changes = lists[i];
      event.options.push_back(std::move(option));
    }
    if (!IsBlank(row.NeedPro)) {
      std::vector<std::string_view> parts = SplitCell(row.NeedPro, '|');
      if (parts.size() != 2) throw CellReadError("needPro", row.NeedPro, "needs id|change");
      // The cell holds a change, the struct a cost, hence the minus sign: 5|-20 becomes a cost of
      // 20, while 5|20 becomes -20 and fails below.
      StudyEventCost cost{PartInt(parts[0], "needPro", row.NeedPro), -PartInt(parts[1], "needPro", row.NeedPro)};
      if (cost.cost <= 0) throw CellReadError("needPro", row.NeedPro, "the change of a cost must be below 0");
      event.firstOptionCost = cost;
    }
    return event;
  });
}

std::int64_t ExamReaction::MoneyCost() const {
  std::int64_t cost = 0;
  for (const IdAmount& entry : changes) {
    // Only losses of money count, and gains do not offset them: money changes of -30, 10 and -5
    // give 35. Subtracting the negative amount raises the cost.
    if (entry.id == ids::kMoneyEntryId && entry.amount < 0) cost -= entry.amount;
  }
  return cost;
}

CellRead<ExamReaction> ReadExamReaction(const AfterExamDialogSetting& row) {
  // The braces fill ExamReaction in field order, good and then changes, so reordering its fields
  // would break this line.
  return Strictly([&]() -> ExamReaction { return {row.IsGood, Pairs(row.ProChange, "proChange", false)}; });
}

}  // namespace cfg::readers
