// TbGlobal: every constant code reads exists in the format its reader expects, and the lists
// read by index have the entries their readers index.
#include <numeric>
#include <set>

#include "config/ids/GlobalId.h"
#include "config/readers/GlobalParam.h"
#include "config/validate/RowCheck.h"
#include "config/validate/RuleSet.h"

namespace cfg::validate {

namespace {

int GlobalIdNumber(GlobalId id) { return static_cast<int>(id); }

// The list of a fixed id when its row exists and reads; nullopt otherwise (already reported).
std::optional<std::vector<int>> List(const Tables& t, GlobalId id) {
  const auto* row = t.TbGlobal().GetOrDefault(GlobalIdNumber(id));
  if (row == nullptr) return std::nullopt;
  auto list = readers::ReadGlobalList(*row);
  if (!list) return std::nullopt;
  return *list;
}

// Walks the list of constants that code reads, not the rows of the table, so a missing constant is
// found and a row that no code reads is left alone.
void CheckFormats(const Tables& t, ValidationReport& report) {
  const auto& table = t.TbGlobal();
  for (const GlobalIdFormat& entry : ids::kGlobalFormats) {
    const auto* row = Require(table, report, GlobalIdNumber(entry.id), "a constant read by code");
    // A missing row has nothing to read, but the remaining constants are still checked.
    if (row == nullptr) continue;
    RowAt at = At(table, report, row);
    // The same param cell is read in one of four ways. A new GlobalFormat needs its own case here,
    // or its constants are checked only for existence.
    switch (entry.format) {
      case GlobalFormat::Integer: at.Read("param", readers::ReadGlobalInt(*row)); break;
      case GlobalFormat::Number: at.Read("param", readers::ReadGlobalNumber(*row)); break;
      case GlobalFormat::List: at.Read("param", readers::ReadGlobalList(*row)); break;
      case GlobalFormat::Groups: at.Read("param", readers::ReadGlobalGroups(*row)); break;
    }
  }
}

// Checks values and lengths after the cells have been read. A list that is missing or does not
// read is skipped quietly here, because CheckFormats covers those problems.
void CheckLadders(const Tables& t, ValidationReport& report) {
  const auto& table = t.TbGlobal();
  // Get is used without a null test, so call this only for an id whose row is known to exist,
  // after GetOrDefault or List has succeeded.
  auto at = [&](GlobalId id) { return At(table, report, &table.Get(GlobalIdNumber(id))); };

  // Raise chances are fractions.
  for (GlobalId id : {GlobalId::LiLiangRaiseChance, GlobalId::MinJieRaiseChance, GlobalId::TiNengRaiseChance}) {
    const auto* row = table.GetOrDefault(GlobalIdNumber(id));
    if (row == nullptr) continue;
    auto chance = readers::ReadGlobalNumber(*row);
    // Both 0 and 1 are allowed. A chance entered as a percentage, such as 25, is reported.
    if (chance && (*chance < 0 || *chance > 1)) at(id)("param", "a chance is a fraction from 0 to 1");
  }
  // Plain ladders: every step above 0.
  for (GlobalId id : {GlobalId::ChildAffectionLevels, GlobalId::SiWeiGradeSteps, GlobalId::DeliveryCommission}) {
    if (auto list = List(t, id)) {
      for (std::size_t i = 0; i < list->size(); ++i) {
        // Entries are numbered from 0 in the message: in 10, 0, 30 the finding names entry 1.
        if ((*list)[i] <= 0) at(id)("param", "entry " + std::to_string(i) + " must be above 0");
      }
    }
  }
  // Fewer steps than grades are accepted; only a surplus is reported, since it would lead to a
  // grade that does not exist.
  if (auto steps = List(t, GlobalId::SiWeiGradeSteps); steps && steps->size() > ids::kSiWeiGradeCount) {
    at(GlobalId::SiWeiGradeSteps)("param", std::to_string(steps->size()) + " grade steps; there are only " +
                                               std::to_string(ids::kSiWeiGradeCount) + " grades");
  }

  // Delivery: a weight group per courier level, no longer than the commission list.
  const auto commission = List(t, GlobalId::DeliveryCommission);
  if (const auto* row = table.GetOrDefault(GlobalIdNumber(GlobalId::DeliveryLevelWeights))) {
    auto groups = readers::ReadGlobalGroups(*row);
    RowAt here = At(table, report, row);
    // More groups than courier levels pass; too few would leave the highest levels without one.
    if (groups && static_cast<int>(groups->size()) < ids::kCourierLevelCount) {
      here("param", std::to_string(groups->size()) + " weight groups for " + std::to_string(ids::kCourierLevelCount) +
                        " courier levels");
    }
    for (std::size_t k = 0; groups && k < groups->size(); ++k) {
      const auto& g = (*groups)[k];
      // A longer group would give weight to an order level that has no commission. The test is
      // dropped when the commission list itself is unavailable.
      if (commission && g.size() > commission->size()) {
        here("param", "group " + std::to_string(k) + " weighs " + std::to_string(g.size()) +
                          " order levels; id 33 has " + std::to_string(commission->size()));
      }
      bool negative = false;
      for (int w : g) negative = negative || w < 0;
      // The sum alone is not enough: 5, -2, 1 adds up to 4 but holds a negative weight. An empty
      // group sums to 0 and is reported too.
      if (negative || std::accumulate(g.begin(), g.end(), 0) <= 0) {
        here("param", "group " + std::to_string(k) + " needs weights of 0 or more with a positive sum");
      }
    }
  }

  // Farm: entry 0 is the number of plots open at start, and entry L (L from 0 to length - 2)
  // the plot that unlock L opens; entry 0 thus also names the first plot to unlock.
  const auto plots = List(t, GlobalId::FarmPlots);
  if (plots) {
    RowAt here = at(GlobalId::FarmPlots);
    const int length = static_cast<int>(plots->size());
    const int open = (*plots)[0];
    if (length < 2) here("param", "needs the open plots and at least one unlock");
    if (open < 0 || open > ids::kFarmPlotCount) {
      here("param",
           "entry 0 opens " + std::to_string(open) + " of the " + std::to_string(ids::kFarmPlotCount) + " plots");
    }
    // Holds the plots open so far. With entries 4, 5, 6, 9 and enough plots, it starts as 0 to 3,
    // then unlocks 0, 1 and 2 open plots 4, 5 and 6; the final 9 is not tested as a plot.
    std::set<int> opened;
    // The second bound keeps an oversized entry 0, already reported above, from adding numbers
    // that are no plots.
    for (int i = 0; i < open && i < ids::kFarmPlotCount; ++i) opened.insert(i);
    for (int unlock = 0; unlock + 1 < length; ++unlock) {
      const int plot = (*plots)[static_cast<std::size_t>(unlock)];
      // The range tests come first so that only real plots enter the set. The insert both marks
      // the plot as open and fails if it was open already, which catches duplicates: entries 4, 4,
      // 6 report unlock 1.
      if (plot < 0 || plot >= ids::kFarmPlotCount || !opened.insert(plot).second) {
        here("param", "unlock " + std::to_string(unlock) + " opens plot " + std::to_string(plot) +
                          ", which is no plot that is still closed");
      }
    }
    // These lists run alongside the plot list, so each must be at least as long; extra entries are
    // accepted.
    for (GlobalId id : {GlobalId::PlantingExp, GlobalId::PlotUnlockReputation, GlobalId::PlotUnlockMoney}) {
      if (auto list = List(t, id); list && list->size() < plots->size()) {
        at(id)("param",
               std::to_string(list->size()) + " entries; the farm plots (id 35) need " + std::to_string(plots->size()));
      }
    }
  }
}

}  // namespace

void RegisterGlobalRules(RuleSet& rules) {
  rules.Add({"TbGlobal", "constants read by code exist in their format", {"TbGlobal"}, CheckFormats});
  rules.Add({"TbGlobal", "lists read by index have their entries", {"TbGlobal"}, CheckLadders});
}

}  // namespace cfg::validate
