/*
 * Reads the alert, background and enemy cells of a scene row. The alert plan joins two columns
 * into parallel lists, one amount per day, while the other readers each take a single column. The
 * background reader has no failure result: a cell without values gives an empty string.
 */
#include "config/readers/SceneCells.h"

#include "config/readers/CfgCells.h"

namespace cfg::readers {

CellRead<AlertPlan> ReadAlertPlan(const SceneSetting& row) {
  AlertPlan plan;
  auto days = ReadIntList(row.JingJieZhiAddPerPeriod);
  if (!days) return days.As<AlertPlan>("jingJieZhiAddPerPeriod: ");
  for (std::size_t i = 1; i < days->size(); ++i) {
    if ((*days)[i] <= (*days)[i - 1]) {
      return CellRead<AlertPlan>::Fail("jingJieZhiAddPerPeriod: the days must ascend, day " + std::to_string(i + 1) +
                                       " is not after day " + std::to_string(i));
    }
  }
  // Without days the amounts column is not read at all, so whatever it holds cannot fail the row.
  if (days->empty()) return CellRead<AlertPlan>::Ok(plan);
  auto amounts = ReadIntList(row.PerPeriodJingJieZhiAddNum);
  if (!amounts) return amounts.As<AlertPlan>("perPeriodJingJieZhiAddNum: ");
  // A single amount is spread over the days: days 3|5|9 with amount 4 give 4, 4, 4. Other counts
  // must match the days exactly, which keeps both lists usable with one index.
  if (amounts->size() == 1) {
    plan.amounts.assign(days->size(), amounts->front());
  } else if (amounts->size() == days->size()) {
    plan.amounts = *amounts;
  } else {
    return CellRead<AlertPlan>::Fail("perPeriodJingJieZhiAddNum: " + std::to_string(amounts->size()) + " rises for " +
                                     std::to_string(days->size()) + " days");
  }
  plan.days = *days;
  return CellRead<AlertPlan>::Ok(std::move(plan));
}

std::string ReadSceneBackground(const SceneSetting& row) {
  auto values = ReadTextList(row.Bg);
  return values.empty() ? std::string() : values.front();
}

CellRead<std::vector<std::int32_t>> ReadEnemyGroup(const SceneSetting& row) {
  auto ids = ReadIntList(row.EnemyGroup);
  if (!ids) return ids.As<std::vector<std::int32_t>>("enemyGroup: ");
  return ids;
}

}  // namespace cfg::readers
