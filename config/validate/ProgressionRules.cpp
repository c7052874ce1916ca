// TbNewGuide, TbTask, TbUpgrade and TbZhanLing: guide steps, task targets in the format of
// their type, the fixed tasks, and upgrade ladders with an effect and a display per level.
#include "config/enums/PropertyIdType.h"
#include "config/enums/TaskType.h"
#include "config/enums/UpgradeType.h"
#include "config/ids/TaskIds.h"
#include "config/readers/CfgCells.h"
#include "config/readers/UpgradeLadder.h"
#include "config/validate/RowCheck.h"
#include "config/validate/RuleSet.h"

namespace cfg::validate {

namespace {

// Checks the guide, task, upgrade and battle-pass tables, each with its own function and rule. The
// row checks parse a cell with a reader, then test the value against the row's type and the tables
// it names. Tasks and upgrades choose the test by Type, so a new type has to be fitted in there as
// well.
void CheckGuides(const Tables& t, ValidationReport& report) {
  ForEachRow(t.TbNewGuide(), report, [](const RowAt& at, const NewGuideSetting& r) {
    const auto paths = readers::ReadTextList(r.ObjPath, true);
    if (paths.empty()) at("objPath", "the guide highlights nothing and finishes at once");
    // Fewer texts than objects are allowed; only a text with no object to go with it is a fault.
    if (readers::ReadTextList(r.Txt).size() > paths.size()) at("txt", "more hint texts than highlighted objects");
  });
}

void CheckTasks(const Tables& t, ValidationReport& report) {
  const auto& table = t.TbTask();
  for (int id :
       {ids::kTaskUnlockXinDongFang, ids::kTaskChestSellHint, ids::kTaskUnlockZengFuSi, ids::kTaskStoryNpcOpensShop}) {
    Require(table, report, id, "a task with a fixed effect");
  }
  // A missing row is left to Require above; this test only concerns a row that exists outside the
  // chain.
  if (const auto* shop = table.GetOrDefault(ids::kTaskStoryNpcOpensShop); shop && !shop->XinShou) {
    At(table, report, shop)("xinShou",
                            "its effect applies while it is the current chain task, so it belongs to the chain");
  }
  bool chain = false;
  ForEachRow(table, report, [&](const RowAt& at, const TaskSetting& r) {
    // Noted before the type check, so a chain task with a bad type still counts and the table is
    // not also reported as having no chain.
    chain = chain || r.XinShou;
    if (r.Type < ids::kFirstTaskType || r.Type > ids::kLastTaskType) {
      at("type", std::to_string(r.Type) + " is no TaskType that counts (1 to 25)");
      // Param has no known format without a valid type; going on would judge it by the default
      // case.
      return;
    }
    if (r.XinShou && readers::IsBlank(r.Des)) at("des", "a chain task shows its text in the task bar");
    switch (static_cast<TaskType>(r.Type)) {
      case TaskType::CookCaiPuNum: {
        auto values = readers::ReadIntList(r.Param);
        if (at.Read("param", values)) {
          // Only the first number is looked up as the recipe; the empty test must come first
          // because front() needs an element.
          if (values->empty() || t.TbCaiPu().GetOrDefault(values->front()) == nullptr) {
            at("param", "needs the id of a TbCaiPu recipe");
          }
        }
        break;
      }
      case TaskType::BuyCertainItemNum: {
        auto target = readers::ReadIntPair(r.Param);
        if (at.Read("param", target)) {
          // The pair type is borrowed here: min holds the item id and max the count. A pair of
          // 1001 and 5 means five of item 1001, so min may well exceed max.
          if (t.TbItem().GetOrDefault(target->min) == nullptr) {
            at("param", "names TbItem id " + std::to_string(target->min) + ", which does not exist");
          }
          if (target->max <= 0) at("param", "the purchase count must be above 0");
        }
        break;
      }
      case TaskType::CaiGouKuang: break;
      // The other counted types hold one plain number as their target, so a new type with another
      // format needs a case of its own.
      default: {
        auto target = readers::ReadInt(r.Param);
        if (at.Read("param", target) && *target <= 0) at("param", "the target must be above 0");
        break;
      }
    }
  });
  if (!chain) report.AddTable("TbTask", "no task of the tutorial chain (xinShou)");
}

void CheckUpgrades(const Tables& t, ValidationReport& report) {
  ForEachRow(t.TbUpgrade(), report, [&](const RowAt& at, const UpgradeSetting& r) {
    const int type = static_cast<int>(r.Type);
    // The range relies on ProLimitAdd and WeaponDamage being the lowest and highest values of the
    // enum; a type added outside them would be reported.
    if (type < static_cast<int>(UpgradeType::ProLimitAdd) || type > static_cast<int>(UpgradeType::WeaponDamage)) {
      at("type", std::to_string(type) + " is no UpgradeType");
    }
    if (r.Type == UpgradeType::XingDongLiUltraRevive || r.Type == UpgradeType::WorkMoneyAdd ||
        r.Type == UpgradeType::NaiJiu || r.Type == UpgradeType::WorkSpeed) {
      at("type", std::string(core::NamedEnum<UpgradeType>::Name(r.Type)) +
                     ": no feature applies this value; the upgrade would sell nothing");
    }
    auto ladder = readers::ReadUpgradeLadder(r);
    // The checks below need the parsed ladder, so an unreadable one ends the row here, before its
    // name is looked at.
    if (!at.Read("nextLvNeedNum", ladder)) return;
    // The count must match exactly: a ladder with top level 5 needs five display values, and both
    // four and six are reported.
    if (static_cast<int>(ladder->desParams.size()) != ladder->TopLevel()) {
      at("desParam", "the upgrade button shows until the level equals the display values; needs one per level");
    }
    // The meaning of target depends on the type: a property id for these two, a weapon type for
    // WeaponDamage. For other types it is not checked.
    if (r.Type == UpgradeType::ProLimitAdd || r.Type == UpgradeType::UseItemUltraAddPro) {
      if (t.TbProperty().GetOrDefault(ladder->target) == nullptr) {
        at("param2", "names TbProperty id " + std::to_string(ladder->target) + ", which does not exist");
      }
    }
    if (r.Type == UpgradeType::WeaponDamage && (ladder->target < 0 || ladder->target > 3)) {
      at("param2", std::to_string(ladder->target) + " is no WeaponType (0 to 3)");
    }
    if (readers::IsBlank(r.Name)) at("name", "an upgrade needs a title");
  });
}

void CheckBattlePass(const Tables& t, ValidationReport& report) {
  if (t.TbZhanLing().DataList().empty())
    report.AddTable("TbZhanLing", "no battle-pass level for talents 10047 and 10048");
}

}  // namespace

void RegisterProgressionRules(RuleSet& rules) {
  rules.Add({"TbNewGuide", "guides highlight objects", {"TbNewGuide"}, CheckGuides});
  rules.Add({"TbTask",
             "targets in the format of their type; fixed tasks exist",
             {"TbTask", "TbItem", "TbCaiPu"},
             CheckTasks});
  rules.Add({"TbUpgrade",
             "ladders have a price, an effect and a display per level",
             {"TbUpgrade", "TbProperty"},
             CheckUpgrades});
  rules.Add({"TbZhanLing", "the battle pass has levels", {"TbZhanLing"}, CheckBattlePass});
}

}  // namespace cfg::validate
