// TbProperty, TbBuff and TbTalent: the fixed ids code names and the Param1 of each tested
// buff and talent in the format its site reads.
#include "config/enums/PropertyIdType.h"
#include "config/ids/BuffIdType.h"
#include "config/ids/TalentParams.h"
#include "config/readers/CfgCells.h"
#include "config/validate/RowCheck.h"
#include "config/validate/RuleSet.h"

namespace cfg::validate {

namespace {

// The ids CheckProperties demands a row for. The list is written out by hand, so a new
// PropertyIdType is not checked until it is added here.
constexpr PropertyIdType kProperties[] = {
    PropertyIdType::XingDongLi,
    PropertyIdType::JingLi,
    PropertyIdType::Dark,
    PropertyIdType::Health,
    PropertyIdType::San,
    PropertyIdType::LiLiang,
    PropertyIdType::TiNeng,
    PropertyIdType::MinJie,
    PropertyIdType::DunQi,
    PropertyIdType::RuiQi,
    PropertyIdType::QiangXie,
    PropertyIdType::BoJi,
    PropertyIdType::XiangXiang,
    PropertyIdType::TouNao,
    PropertyIdType::GanXing,
    PropertyIdType::TiPo,
    PropertyIdType::WenXue,
    PropertyIdType::MeiShu,
    PropertyIdType::YinYue,
    PropertyIdType::ChangPao,
    PropertyIdType::LanQiu,
    PropertyIdType::HaoGanDu,
    PropertyIdType::XiangXiangTianFu,
    PropertyIdType::TouNaoTianFu,
    PropertyIdType::GanXingTianFu,
    PropertyIdType::TiPoTianFu,
    PropertyIdType::WenXueTianFu,
    PropertyIdType::ZheXueTianFu,
    PropertyIdType::KeXueTianFu,
    PropertyIdType::JiShuTianFu,
    PropertyIdType::MeiShuTianFu,
    PropertyIdType::YinYueTianFu,
    PropertyIdType::LanQiuTianFu,
    PropertyIdType::ChangPaoTianFu,
};

// Two passes: first the ids that code relies on, then the cells of every row, including rows whose
// id is not in the list.
void CheckProperties(const Tables& t, ValidationReport& report) {
  for (PropertyIdType id : kProperties) Require(t.TbProperty(), report, static_cast<int>(id), "a PropertyIdType");
  ForEachRow(t.TbProperty(), report, [](const RowAt& at, const PropertySetting& r) {
    if (readers::IsBlank(r.Name)) at("name", "a property needs a name");
    // The limit counts only when it is above 0: a start of 120 is reported with limit 100 but
    // passes with limit 0.
    if (r.InitLimit > 0 && r.InitNum > r.InitLimit) at("initNum", "starts above its limit");
  });
}

// Param1 is checked only for the buffs of the fixed id range, while the name check covers the
// whole table.
void CheckBuffs(const Tables& t, ValidationReport& report) {
  const auto& table = t.TbBuff();
  // Steps through the numbers between the two enum values, so the range must have no gaps; an
  // unused number in it would be demanded as a row.
  for (int id = static_cast<int>(BuffIdType::ZhuanZhu); id <= static_cast<int>(BuffIdType::LingGuang); ++id) {
    const auto* row = Require(table, report, id, "a BuffIdType");
    // A missing row has already been reported by Require and must not be dereferenced. The two
    // named buffs need a row, but their Param1 is not read here.
    if (row == nullptr || id == static_cast<int>(BuffIdType::YuKuai) || id == static_cast<int>(BuffIdType::ZhenJing)) {
      continue;
    }
    RowAt at = At(table, report, row);
    // This buff's value is read as a long, so a number too large for an int is still accepted.
    if (id == static_cast<int>(BuffIdType::DouZhi))
      at.Read("param1", readers::ReadLong(row->Param1));
    else
      at.Read("param1", readers::ReadInt(row->Param1));
  }
  ForEachRow(table, report, [](const RowAt& at, const BuffSetting& r) {
    if (readers::IsBlank(r.Name)) at("name", "a buff needs a name");
  });
}

// Works in stages: the Param1 format of each listed talent, then limits on the values of some of
// them, then whether each rarity has a starting talent. The later stages look rows up again and
// stay quiet on missing or unreadable ones.
void CheckTalents(const Tables& t, ValidationReport& report) {
  const auto& table = t.TbTalent();
  for (const TalentParam& p : ids::kTalentParams) {
    const auto* row = Require(table, report, static_cast<int>(p.id), "a talent some feature tests");
    if (row == nullptr) continue;
    RowAt at = At(table, report, row);
    switch (p.format) {
      // The row must exist, but its Param1 may hold anything.
      case TalentParamFormat::None: break;
      case TalentParamFormat::Int: at.Read("param1", readers::ReadInt(row->Param1)); break;
      case TalentParamFormat::Long: at.Read("param1", readers::ReadLong(row->Param1)); break;
      case TalentParamFormat::Float: at.Read("param1", readers::ReadFloat(row->Param1)); break;
      case TalentParamFormat::Pair: at.Read("param1", readers::ReadIntPair(row->Param1)); break;
      case TalentParamFormat::Items: {
        auto items = readers::ReadIdAmounts(row->Param1);
        if (at.Read("param1", items)) {
          // An empty list still reads without error, so it needs its own test.
          if (items->empty()) at("param1", "the offer shows no items");
          for (const auto& item : *items) {
            if (t.TbItem().GetOrDefault(item.id) == nullptr) {
              at("param1", "names TbItem id " + std::to_string(item.id) + ", which does not exist");
            }
          }
        }
        break;
      }
    }
  }
  for (TalentIDType id : ids::kDivisorTalents) {
    const auto* row = table.GetOrDefault(static_cast<int>(id));
    // A missing row becomes a failed read, so one test below covers both cases.
    auto value = row ? readers::ReadFloat(row->Param1) : readers::CellRead<float>::Fail("");
    if (value && *value <= 0) At(table, report, row)("param1", "divides a property and must be above 0");
  }
  if (const auto* row = table.GetOrDefault(static_cast<int>(TalentIDType::BenDiRen))) {
    auto range = readers::ReadIntPair(row->Param1);
    // The upper end is exclusive: a = 3, b = 4 can only draw 3, and a = 3, b = 3 leaves nothing to
    // draw.
    if (range && !(range->min < range->max)) At(table, report, row)("param1", "needs a < b for the draw a <= r < b");
  }
  // Indexed directly by rarity, hence one slot more than there are rarities; slot 0 stays unused.
  bool initial[ids::kTalentRarityCount + 1] = {};
  ForEachRow(table, report, [&](const RowAt& at, const TalentSetting& r) {
    // This range test also guards the array index in the branch below.
    if (r.Rarity < 1 || r.Rarity > ids::kTalentRarityCount) {
      at("rarity", "a talent of rarity " + std::to_string(r.Rarity) + " is never offered (rarities run 1 to 4)");
    } else if (r.InitHave && !r.Blocked) {
      // Set only by a talent owned from the start and not blocked; one such row is enough for its
      // rarity.
      initial[r.Rarity] = true;
    }
  });
  for (int rarity = 1; rarity <= ids::kTalentRarityCount; ++rarity) {
    if (!initial[rarity]) {
      report.AddTable("TbTalent", "no talent of rarity " + std::to_string(rarity) +
                                      " is owned from the start (initHave, not blocked); the run-start draw fails");
    }
  }
}

}  // namespace

// The braces after each title name the tables a check reads. TbTalent also lists TbItem because
// item offers are looked up there.
void RegisterCharacterRules(RuleSet& rules) {
  rules.Add({"TbProperty", "every PropertyIdType has a row", {"TbProperty"}, CheckProperties});
  rules.Add({"TbBuff", "the fixed buffs exist with their Param1", {"TbBuff"}, CheckBuffs});
  rules.Add({"TbTalent",
             "tested talents exist with their Param1; every rarity can be drawn",
             {"TbTalent", "TbItem"},
             CheckTalents});
}

}  // namespace cfg::validate
