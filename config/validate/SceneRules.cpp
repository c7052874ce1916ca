// TbScene, TbPosCostXingDongLi and TbStartStory: the fixed scenes, the travel-cost matrix
// over the map locations, and the opening-story rows of the first run days.
#include <set>

#include "config/enums/SceneType.h"
#include "config/enums/StartStoryType.h"
#include "config/ids/StartStoryIds.h"
#include "config/readers/SceneCells.h"
#include "config/readers/StartStory.h"
#include "config/readers/TravelCostMatrix.h"
#include "config/validate/RowCheck.h"
#include "config/validate/RuleSet.h"

namespace cfg::validate {

namespace {

void CheckScenes(const Tables& t, ValidationReport& report) {
  const auto& table = t.TbScene();
  // Every SceneType has a row: scene switches and map buttons look them up without fallback.
  for (int id = static_cast<int>(SceneType::Main); id <= static_cast<int>(SceneType::ChooseTalent); ++id) {
    Require(table, report, id, "a SceneType");
  }
  const std::pair<SceneType, bool> fixed[] = {
      {SceneType::Main, false},      {SceneType::ChooseTalent, false}, {SceneType::Home, true},
      {SceneType::CeShiDaJie, true}, {SceneType::XinDongFang, true},   {SceneType::ZengFuSi, true},
  };
  // A fixed scene without a row is passed over here, since the loop above has already reported it.
  for (const auto& [id, isPos] : fixed) {
    const auto* row = table.GetOrDefault(static_cast<int>(id));
    if (row != nullptr && row->IsPos != isPos) {
      At(table, report, row)("isPos", isPos ? "this scene is a map location and needs isPos true"
                                            : "this scene is a screen and needs isPos false");
    }
  }
  ForEachRow(table, report, [&](const RowAt& at, const SceneSetting& r) {
    // Ids count as valid from just above None up to and including ChooseTalent, so a new scene
    // type placed after ChooseTalent needs this bound and the loop above moved.
    if (r.Id <= static_cast<int>(SceneType::None) || r.Id > static_cast<int>(SceneType::ChooseTalent)) {
      at("id", std::to_string(r.Id) + " is no SceneType");
    }
    // The remaining cells are checked for map locations only; a screen may leave them blank.
    if (!r.IsPos) return;
    if (readers::IsBlank(r.PrefabName)) at("prefabName", "a location needs the panel that shows it");
    if (readers::IsBlank(r.Name)) at("name", "a location needs a name for its map button");
    at.Read("jingJieZhiAddPerPeriod", readers::ReadAlertPlan(r));
    if (r.BaoLuZhi < 0 || r.BaoLuZhi > 100) at("baoLuZhi", "exposure runs from 0 to 100");
    auto enemies = readers::ReadEnemyGroup(r);
    // TbEnemy is not among the needs of this rule, so its presence is tested here; the other scene
    // checks still run without it. The ids are read only after a successful Read.
    if (at.Read("enemyGroup", enemies) && t.Loaded("TbEnemy")) {
      for (int id : *enemies) {
        if (t.TbEnemy().GetOrDefault(id) == nullptr) {
          at("enemyGroup", "names TbEnemy id " + std::to_string(id) + ", which does not exist");
        }
      }
    }
  });
}

void CheckTravelCosts(const Tables& t, ValidationReport& report) {
  const auto& table = t.TbPosCostXingDongLi();
  if (table.DataList().empty()) {
    report.AddTable("TbPosCostXingDongLi", "no row: the map reads the matrix of the first row at start-up");
    return;
  }
  // Only the first row is checked, which is why the findings carry the fixed index 0.
  const auto* row = table.DataList().front();
  RowAt at(report, "TbPosCostXingDongLi", 0, row->Id);
  auto matrix = readers::ReadTravelCostMatrix(row->Param);
  // The loops below dereference the matrix, so a failed read ends the check after its one finding.
  if (!at.Read("param", matrix)) return;
  std::set<int> header;
  const auto& locations = matrix->Locations();
  for (std::size_t k = 0; k < locations.size(); ++k) {
    const int id = locations[k];
    // The set drops the repeated id but the loop goes on, so both positions of a duplicate still
    // have their label and costs checked.
    if (!header.insert(id).second) at("param", "location " + std::to_string(id) + " is in the header twice");
    const auto* scene = t.TbScene().GetOrDefault(id);
    if (scene == nullptr || !scene->IsPos)
      at("param", "header id " + std::to_string(id) + " is no map location of TbScene");
    // Position k stands for the same location in the header, the labels and the cost rows. With
    // header 3, 5 and labels 3, 6, k = 1 reports that row 2 is labelled 6 but belongs to location
    // 5; the message counts rows from 1.
    if (matrix->Labels()[k] != id) {
      at("param", "row " + std::to_string(k + 1) + " is labelled " + std::to_string(matrix->Labels()[k]) +
                      " but belongs to location " + std::to_string(id));
    }
    for (std::size_t j = 0; j < locations.size(); ++j) {
      const int cost = matrix->Costs()[k][j];
      // The two tests are independent, so a negative cost on the diagonal gives two findings.
      if (j == k && cost != 0) at("param", "travel from " + std::to_string(id) + " to itself must cost 0");
      if (cost < 0) at("param", "a travel cost cannot be negative");
    }
  }
  // The opposite direction: the loop above finds header ids that are no location, this one finds
  // locations the header leaves out.
  for (const SceneSetting* scene : t.TbScene().DataList()) {
    if (scene->IsPos && header.count(scene->Id) == 0) {
      at("param", "map location " + std::to_string(scene->Id) + " is not in the matrix header");
    }
  }
}

void CheckSceneProperties(const Tables& t, const RowAt& at,
                          const std::vector<std::vector<readers::IdAmount>>& changes) {
  for (const auto& part : changes) {
    for (const readers::IdAmount& change : part) {
      // Id 0 passes without a lookup, so a change entry with that id needs no TbProperty row.
      if (change.id != 0 && t.TbProperty().GetOrDefault(change.id) == nullptr) {
        at("chooseProChange", "names TbProperty id " + std::to_string(change.id) + ", which does not exist");
      }
    }
  }
}

void CheckStartStory(const Tables& t, ValidationReport& report) {
  const auto& table = t.TbStartStory();
  // Holds the type and day pairs met so far; it serves to spot repeats during the walk and gaps
  // after it.
  std::set<std::pair<int, int>> seen;
  ForEachRow(table, report, [&](const RowAt& at, const StartStorySetting& r) {
    // The message spells out the last day as 2, so it has to change together with kStartStoryDays.
    if (r.Group < 0 || r.Group >= ids::kStartStoryDays) at("group", "the opening story runs on days 0 to 2");
    // The pair is recorded before any cell is read, so a row with a broken cell still counts as
    // present and does not also raise a missing-day finding. Of two night rows for day 1, the
    // second insert fails and that row is reported below.
    const bool first = seen.insert({static_cast<int>(r.Type), r.Group}).second;
    if (r.Type == StartStoryType::Dream) {
      at.Read("dialog1", readers::ReadNightStory(r));
      if (readers::IsBlank(r.Bg)) at("bg", "a night story needs its background picture");
    } else if (r.Type == StartStoryType::Awake) {
      auto story = readers::ReadMorningStory(r);
      // The property ids are looked up only when the story was read, as story has no value to
      // follow otherwise.
      if (at.Read("dialog1", story)) CheckSceneProperties(t, at, story->changes);
    } else {
      at("type", std::to_string(static_cast<int>(r.Type)) + " is neither 1 (night) nor 2 (morning)");
    }
    if (!first) at("group", "a row of this type and day comes earlier; this one is never played");
  });
  // Looks up each valid day with both types. A row with a day out of range or an unknown type is
  // in the set too, but matches none of these pairs and so fills no gap.
  for (int day = 0; day < ids::kStartStoryDays; ++day) {
    for (StartStoryType type : {StartStoryType::Dream, StartStoryType::Awake}) {
      if (seen.count({static_cast<int>(type), day}) == 0) {
        report.AddTable("TbStartStory", std::string("no ") + (type == StartStoryType::Dream ? "night" : "morning") +
                                            " row for day " + std::to_string(day));
      }
    }
  }
}

}  // namespace

// The needs name the tables a check reads without testing for them. TbEnemy is left out on purpose
// of the check itself: listing it would skip all scene checks whenever that table did not load.
void RegisterSceneRules(RuleSet& rules) {
  rules.Add({"TbScene", "scenes exist and their cells read", {"TbScene"}, CheckScenes});
  rules.Add({"TbPosCostXingDongLi",
             "the travel-cost matrix covers the map locations",
             {"TbPosCostXingDongLi", "TbScene"},
             CheckTravelCosts});
  rules.Add({"TbStartStory",
             "a night and a morning row for each opening day",
             {"TbStartStory", "TbProperty"},
             CheckStartStory});
}

}  // namespace cfg::validate
