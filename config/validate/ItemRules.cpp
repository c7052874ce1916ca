// TbItem: the fixed item ids, the kinds and rarities, and the Param cells of each kind in the
// form its reader expects, with the ids they name.
#include "config/enums/ItemType.h"
#include "config/ids/ItemIdType.h"
#include "config/readers/ItemParams.h"
#include "config/validate/RowCheck.h"
#include "config/validate/RuleSet.h"

namespace cfg::validate {

namespace {

// Checks TbItem in two passes. The first looks up rows that are needed by a fixed id and makes
// sure the table as a whole offers a lunch-box food and a medicine. The second walks the rows,
// lets the row's Type pick the cell reader, and follows the ids it returns into the tables they
// name, TbItem itself included. Faults go to the ValidationReport and the walk goes on, so one run
// can list several.
constexpr ItemIdType kFixedItems[] = {
    ItemIdType::Money,
    ItemIdType::LunHuiBi,
    ItemIdType::Mi,
    ItemIdType::BaiCai,
    ItemIdType::ShengShi,
    ItemIdType::ShuShi,
    ItemIdType::XiaoKuaiLe,
    ItemIdType::ZuanShi,
    ItemIdType::HuaFei,
    ItemIdType::YingTongHuo,
    ItemIdType::YiYaoXiang,
    ItemIdType::XiaoDangJiaDeFanHe,
    ItemIdType::HeNengKaiSuoQi,
    ItemIdType::HeNengQiaoGun,
    ItemIdType::HeNengJuTiao,
    ItemIdType::NongJiaFei,
    ItemIdType::DuanDiaoDeShouZhi,
    ItemIdType::JinTiao,
    ItemIdType::YuRou,
    ItemIdType::YanWuDan,
    ItemIdType::AKuDeFanHe,
    ItemIdType::QiuYin,
    ItemIdType::ShenMaoKuangSha,
    ItemIdType::YuanShi,
    ItemIdType::JinBi,
    ItemIdType::ChuanShuoZhuangBei,
    ItemIdType::YaoPian,
};

bool IsItemType(ItemType type) { return core::NamedEnum<ItemType>::Contains(type); }

// Works with a table that has GetOrDefault and Name; a null row means the id is unknown. The id is
// looked up as given, so a caller whose cell may hold "none" has to sort that out first, as the
// meal buff does.
template <class TableT>
void CheckItemNames(const RowAt& at, const TableT& target, const char* field, int id) {
  if (target.GetOrDefault(id) == nullptr) {
    at(field, "names " + std::string(target.Name()) + " id " + std::to_string(id) + ", which does not exist");
  }
}

void CheckFixedItems(const Tables& t, ValidationReport& report) {
  const auto& table = t.TbItem();
  for (ItemIdType id : kFixedItems) Require(table, report, static_cast<int>(id), "an item code names");
  for (int id : ids::kTutorialStartItems) Require(table, report, id, "the tutorial run starts with it");
  // Fish meat and the finger below are both in kFixedItems, so Require has already dealt with a
  // missing row and the null test just skips it.
  if (const auto* fishMeat = table.GetOrDefault(static_cast<int>(ItemIdType::YuRou));
      fishMeat && fishMeat->Price <= 0) {
    At(table, report, fishMeat)("price", "the weight of one piece of fish meat must be above 0");
  }
  if (const auto* finger = table.GetOrDefault(static_cast<int>(ItemIdType::DuanDiaoDeShouZhi))) {
    At(table, report, finger).Read("param1", readers::ReadParam1Int(*finger));
  }
  // These two faults belong to no single row: one match anywhere in the table is enough, and the
  // lack of one is reported against the table.
  bool lunchFood = false, medicine = false;
  for (const auto* row : table.DataList()) {
    lunchFood = lunchFood || (row->Type == ItemType::Food && row->SmallType == ids::kSmallTypeLunchBoxFood);
    medicine = medicine || row->Type == ItemType::Medicine;
  }
  if (!lunchFood) report.AddTable("TbItem", "no food of smallType 1 for the lunch boxes to give");
  if (!medicine) report.AddTable("TbItem", "no medicine for item making to add");
}

void CheckItemRows(const Tables& t, ValidationReport& report) {
  ForEachRow(t.TbItem(), report, [&](const RowAt& at, const item::ItemSetting& r) {
    if (!IsItemType(r.Type)) at("type", std::to_string(static_cast<int>(r.Type)) + " is no ItemType");
    if (!core::NamedEnum<Rarity>::Contains(r.Rarity)) at("rarity", "rarity runs from 1 to 5");
    if (readers::IsBlank(r.Name)) at("name", "an item needs a name");
    auto make = readers::ReadMakeCost(r);
    if (at.Read("makeCost", make)) {
      // The cell reads as a list of recipes, each a list of id and amount. Materials are items
      // too, so their ids are looked up in the table being walked.
      for (const auto& recipe : *make) {
        for (const auto& m : recipe) {
          CheckItemNames(at, t.TbItem(), "makeCost", m.id);
          if (m.amount <= 0) at("makeCost", "a material count must be above 0");
        }
      }
    }
    auto properties = [&](const char* field) {
      auto gains = readers::ReadPropertyGains(r);
      if (!at.Read(field, gains)) return;
      for (const auto& g : *gains) CheckItemNames(at, t.TbProperty(), field, g.id);
    };
    switch (r.Type) {
      case ItemType::Food: {
        properties("param1");
        auto buff = readers::ReadMealBuff(r);
        // There are two levels here: at.Read tells whether the cell could be read, *buff whether
        // it names a buff. A food without a buff is valid, and **buff is the id.
        if (at.Read("param2", buff) && *buff) CheckItemNames(at, t.TbBuff(), "param2", **buff);
        break;
      }
      case ItemType::Souvenir: properties("param1"); break;
      case ItemType::Medicine: {
        auto buffs = readers::ReadRemovedBuffs(r);
        if (at.Read("param1", buffs)) {
          // An empty list reads without error, so it needs its own test.
          if (buffs->empty()) at("param1", "a medicine that removes no buff");
          for (int id : *buffs) CheckItemNames(at, t.TbBuff(), "param1", id);
        }
        break;
      }
      case ItemType::ZhongZi: {
        auto plant = readers::ReadSeedPlant(r);
        if (at.Read("param2", plant)) CheckItemNames(at, t.TbPlant(), "param2", *plant);
        break;
      }
      case ItemType::AddPro: {
        auto pro = readers::ReadAddProperty(r);
        if (at.Read("param1", pro)) CheckItemNames(at, t.TbProperty(), "param1", pro->id);
        break;
      }
      case ItemType::Fish:
        at.Read("param1", readers::ReadFishParams(r));
        if (r.Price <= 0) at("price", "a fish's price is its base weight and must be above 0");
        break;
      case ItemType::CaiPu: {
        auto recipe = readers::ReadParam1Int(r);
        if (at.Read("param1", recipe)) CheckItemNames(at, t.TbCaiPu(), "param1", *recipe);
        break;
      }
      case ItemType::FeiLiao: at.Read("param1", readers::ReadParam1Int(r)); break;
      case ItemType::YuEr: at.Read("param1", readers::ReadBaitFactor(r)); break;
      case ItemType::YuGan: at.Read("param2", readers::ReadRodFactor(r)); break;
      // Kinds without a case get just the common checks above. A Type outside the enum also ends
      // here, already reported under "type".
      default: break;
    }
  });
}

}  // namespace

void RegisterItemRules(RuleSet& rules) {
  rules.Add({"TbItem", "items code names exist", {"TbItem"}, CheckFixedItems});
  rules.Add({"TbItem",
             "kind, rarity and the Param cells of each kind read",
             {"TbItem", "TbProperty", "TbBuff", "TbPlant", "TbCaiPu"},
             CheckItemRows});
}

}  // namespace cfg::validate
