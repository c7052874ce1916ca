// TbNPC and TbNPCStory: the fixed NPCs with their kinds, the cost and gain cells, the cells
// each kind of NPC is read by, and the talks and long stories of story NPCs.
#include <algorithm>
#include <map>
#include <set>

#include "config/enums/NPCType.h"
#include "config/ids/GlobalId.h"
#include "config/ids/NpcIds.h"
#include "config/readers/CostAcquireString.h"
#include "config/readers/NpcCells.h"
#include "config/readers/StoryScript.h"
#include "config/validate/RowCheck.h"
#include "config/validate/RuleSet.h"

namespace cfg::validate {

namespace {

// Checks the NPC tables in three rules: NPCs with a fixed id and the cells their service reads,
// the cells of each kind of NPC together with the story rows, and the chest rows. Cells are parsed
// by the readers, and a parsed value is used after at.Read or a test of the result has shown that
// it exists. The story check carries state from one table walk to the next, so the order of its
// walks matters. Faults are added to the report without ending the run.
int Id(NPCIDType id) { return static_cast<int>(id); }

// Shared by the cost and acquire cells. Entries of a type other than Item or Property are not
// looked up in a table.
void CheckEntries(const Tables& t, const RowAt& at, const std::string& field, const readers::CostAcquireString& value) {
  for (const auto& e : value.entries) {
    if (e.type == readers::CostAcquireType::Item && t.TbItem().GetOrDefault(e.id) == nullptr) {
      at(field, "names TbItem id " + std::to_string(e.id) + ", which does not exist");
    }
    if (e.type == readers::CostAcquireType::Property && t.TbProperty().GetOrDefault(e.id) == nullptr) {
      at(field, "names TbProperty id " + std::to_string(e.id) + ", which does not exist");
    }
  }
}

void CheckFixed(const Tables& t, ValidationReport& report) {
  const auto& table = t.TbNPC();
  for (NPCIDType id : ids::kRequiredNpcs) Require(table, report, Id(id), "looked up by id");
  // A copy, so that the small-game kind can be appended and go through the same loop as the
  // others.
  auto kinds = std::vector<ids::NpcKind>(ids::kNpcKinds.begin(), ids::kNpcKinds.end());
  kinds.push_back(ids::kSmallGameKind);
  for (const ids::NpcKind& kind : kinds) {
    const auto* row = table.GetOrDefault(Id(kind.id));
    // A missing row is passed over here, since this loop judges only the kind; existence is the
    // business of Require above.
    if (row != nullptr && row->Type != static_cast<int>(kind.type)) {
      At(table, report, row)("type", "this NPC is handled as type " + std::to_string(static_cast<int>(kind.type)) +
                                         ", not " + std::to_string(row->Type));
    }
  }
  // Shops and the services that read their Params.
  auto check = [&](NPCIDType id, auto f) {
    // Runs f only when the row exists, so the lambdas below can take the row by reference without
    // a null test.
    if (const auto* row = table.GetOrDefault(Id(id))) f(At(table, report, row), *row);
  };
  for (NPCIDType id : ids::kShopNpcs) {
    check(id, [](const RowAt& at, const NPCSetting& r) { at.Read("param1", readers::ReadShopLevelThresholds(r)); });
  }
  check(NPCIDType::Shop, [](const RowAt& at, const NPCSetting& r) { at.Read("param2", readers::ReadShopSlots(r)); });
  check(NPCIDType::HeiShiShangRen, [](const RowAt& at, const NPCSetting& r) {
    auto f = readers::ReadBlackMarketPriceFactors(r);
    if (at.Read("param1", f) && (f->min <= 0 || f->max <= 0)) at("param1", "price multipliers must be above 0");
  });
  check(NPCIDType::ZengFuSi,
        [](const RowAt& at, const NPCSetting& r) { at.Read("param1", readers::ReadPercent(r.Param1)); });
  check(NPCIDType::GongMu, [&](const RowAt& at, const NPCSetting& r) {
    at.Read("param1", readers::ReadGraveSanityLoss(r));
    at.Read("param2", readers::ReadPercent(r.Param2));
    auto item = readers::ReadInt(r.Param3);
    if (at.Read("param3", item) && t.TbItem().GetOrDefault(*item) == nullptr) {
      at("param3", "names TbItem id " + std::to_string(*item) + ", which does not exist");
    }
  });
  for (NPCIDType id : ids::kTwoPartFinishDialog) {
    check(id,
          [](const RowAt& at, const NPCSetting& r) { at.Read("finishDialog", readers::ReadFinishDialog(r, true)); });
  }
  for (NPCIDType id : ids::kGrantingNpcs) {
    check(id, [](const RowAt& at, const NPCSetting& r) {
      auto dialog = readers::ReadFinishDialog(r, false);
      if (at.Read("finishDialog", dialog) && dialog->success.empty())
        at("finishDialog", "a service needs a closing line");
      auto gain = readers::ReadAcquire(r.Acquire);
      // An unreadable gain is passed over because CheckRows reads the same cell through at.Read;
      // this line is only about a gain that reads well but is empty.
      if (gain && gain->Empty()) at("acquire", "this service grants its gain, and has none");
    });
  }
  check(NPCIDType::SmallGame, [](const RowAt& at, const NPCSetting& r) {
    if (readers::ReadTextList(r.Des, true).empty()) at("des", "needs at least one opening line");
  });
}

// The bond panel shows four tiers, all of one character's bonds.
void CheckBondTiers(const RowAt& at, const NPCSetting& r) {
  auto tiers = readers::ReadBondTiers(r);
  if (!at.Read("param4", tiers)) return;
  // A wrong count does not end the check; the tiers that are there are still compared below.
  if (tiers->Count() != 4) at("param1", "bond tiers: " + std::to_string(tiers->Count()) + " tiers, the panel shows 4");
  for (std::size_t i = 1; i < tiers->kinds.size(); ++i) {
    // Kinds count from 1 with four to a character, so (kind - 1) / 4 gives the character: 5 to 8
    // all give 1, while 9 gives 2. Kinds 5, 6, 7, 9 are therefore reported, once, as the loop
    // stops at the first stranger.
    if ((tiers->kinds[i] - 1) / 4 != (tiers->kinds[0] - 1) / 4) {
      at("param2", "bond tiers of more than one character (" + r.Param2 + ")");
      break;
    }
  }
}

// Every chest NPC draws from its own rows of TbBaoXiang.
void CheckChestRows(const Tables& t, ValidationReport& report) {
  // BaoXiangType holds the id of the chest NPC, so the set can be asked directly with the NPC's Id
  // below.
  std::set<int> withRows;
  for (const auto* row : t.TbBaoXiang().DataList()) withRows.insert(row->BaoXiangType);
  ForEachRow(t.TbNPC(), report, [&](const RowAt& at, const NPCSetting& r) {
    if (r.Type == static_cast<int>(NPCType::BaoXiang) && withRows.count(r.Id) == 0)
      at("id", "a chest NPC needs at least one TbBaoXiang row (baoXiangType " + std::to_string(r.Id) + ")");
  });
}

// Makes three walks: NPC rows, story rows, then NPC rows again. The last needs the talks and
// stages that the second collects, so it cannot be merged into the first.
void CheckRows(const Tables& t, ValidationReport& report) {
  std::set<int> storyNpcsWithTalks;
  ForEachRow(t.TbNPC(), report, [&](const RowAt& at, const NPCSetting& r) {
    if (r.Type < 0 || r.Type > static_cast<int>(NPCType::QiuYin)) at("type", std::to_string(r.Type) + " is no NPCType");
    if (r.Gender < 0 || r.Gender > 2) at("gender", std::to_string(r.Gender) + " is no Gender");
    if (r.ShowRate > 100) at("showRate", "a percentage above 100");
    if (readers::IsBlank(r.Name)) at("name", "an NPC needs a name");
    auto cost = readers::ReadCost(r.Cost);
    if (at.Read("cost", cost)) CheckEntries(t, at, "cost", *cost);
    auto gain = readers::ReadAcquire(r.Acquire);
    if (at.Read("acquire", gain)) {
      CheckEntries(t, at, "acquire", *gain);
      for (const auto& e : gain->entries) {
        // The upper bound is exclusive: 3|5 draws 3 or 4, and 3|3 leaves nothing to draw. Amounts
        // that are not random have no such bound to keep.
        if (e.random && e.maxAmount <= e.amount) {
          at("acquire", "a random amount " + std::to_string(e.amount) + "|" + std::to_string(e.maxAmount) +
                            " needs max above min (max is never drawn)");
        }
      }
    }
    if (r.Type == static_cast<int>(NPCType::BaoXiang)) {
      at.Read("param5", readers::ReadChestRefillDays(r));
      if (readers::IsBlank(r.JiaoHuIcon)) at("jiaoHuIcon", "a chest needs its interaction icon");
    }
    // A story NPC with Param4 carries bond tiers in Param1 to Param4, not lessons.
    if (r.Type == static_cast<int>(NPCType::StoryNPC) && readers::HasBondTiers(r)) CheckBondTiers(at, r);
    // Param1 to Param4 have two meanings for a story NPC. They are read as lessons only while
    // Param4 is blank, so that bond tiers are not parsed as lessons.
    if (r.Type == static_cast<int>(NPCType::StoryNPC) && readers::IsBlank(r.Param4)) {
      auto lessons = readers::ReadStoryLessons(r);
      // TbStudy is not among the tables this rule is registered with, hence the Loaded test before
      // the lookup.
      if (at.Read("param1", lessons) && t.Loaded("TbStudy")) {
        for (int id : lessons->lessons) {
          // An id of 0 or below is not treated as a reference and is skipped.
          if (id > 0 && t.TbStudy().GetOrDefault(id) == nullptr) {
            at("param1", "names TbStudy id " + std::to_string(id) + ", which does not exist");
          }
        }
      }
      // Karl and NPCs whose Param1 is blank or "0" are exempt from the order check. The test of
      // lessons at the end keeps an unreadable cell from being dereferenced.
      if (r.Id != Id(NPCIDType::Karl) && r.Param1 != "0" && !readers::IsBlank(r.Param1) && lessons) {
        // Ascending affection makes the last-to-first unlock scan meaningful.
        for (std::size_t i = 1; i < lessons->thresholds.size(); ++i) {
          // Equal neighbours pass: 10, 20, 20 is fine, while 10, 30, 20 is reported for the step
          // from 30 to 20.
          if (lessons->thresholds[i] < lessons->thresholds[i - 1]) at("param2", "affection thresholds must ascend");
        }
      }
    }
    // Only too few meal names are a fault; names beyond the number of delivery levels pass.
    if (r.Type == static_cast<int>(NPCType::Restaurant) &&
        static_cast<int>(readers::ReadDeliveryMeals(r).size()) < ids::kCourierLevelCount) {
      at("jieDan", "a restaurant needs a meal name for each of the " + std::to_string(ids::kCourierLevelCount) +
                       " delivery levels");
    }
  });

  // Story rows.
  std::map<int, std::set<int>> stages;
  // Keyed by NPC id. The ranges may overlap and come in any order, as the last walk tests them one
  // affection value at a time.
  std::map<int, std::vector<readers::IntRange>> talkRanges;
  ForEachRow(t.TbNPCStory(), report, [&](const RowAt& at, const NPCStorySetting& r) {
    // An NpcId without a TbNPC row yields null and is passed over; this test only judges the type
    // of an NPC that exists.
    const auto* npc = t.TbNPC().GetOrDefault(r.NpcId);
    if (npc != nullptr && npc->Type != static_cast<int>(NPCType::StoryNPC)) {
      at("npcId", "NPC " + std::to_string(r.NpcId) + " is no story NPC (type 2)");
    }
    auto script = readers::ReadStoryScript(r.Content);
    if (at.Read("content", script) && script->Empty()) at("content", "the talk has no lines");
    auto range = readers::ReadTalkAffection(r);
    at.Read("haoGan", range);
    // The outer optional is empty when haoGan cannot be read, the inner one when the row sets no
    // range. Only a row with both counts as a short talk.
    const bool talk = range && range->has_value();
    if (talk) {
      storyNpcsWithTalks.insert(r.NpcId);
      talkRanges[r.NpcId].push_back(**range);
    }
    if (r.LongStoryPeriod != 0) {
      bool stage = false;
      for (int s : ids::kLongStoryStages) stage = stage || s == r.LongStoryPeriod;
      if (!stage) at("longStoryPeriod", std::to_string(r.LongStoryPeriod) + " is no affection stage (10, 30, 60, 100)");
      // A period that is no stage is stored as well, without effect, because the last walk asks
      // only for the listed stages.
      stages[r.NpcId].insert(r.LongStoryPeriod);
      auto gift = readers::ReadLongStoryGift(r);
      if (at.Read("param1", gift) && t.TbItem().GetOrDefault(gift->id) == nullptr) {
        at("param1", "names TbItem id " + std::to_string(gift->id) + ", which does not exist");
      }
    } else if (!talk && range) {
      // Reached with LongStoryPeriod 0 and a haoGan that reads well but gives no range. An
      // unreadable haoGan does not come here, so it gets no second message.
      at("haoGan", "the row is neither a short talk (haoGan) nor a long story (longStoryPeriod)");
    }
  });
  ForEachRow(t.TbNPC(), report, [&](const RowAt& at, const NPCSetting& r) {
    if (r.Type != static_cast<int>(NPCType::StoryNPC)) return;
    for (int s : ids::kLongStoryStages) {
      // For an NPC without long stories operator[] creates an empty set, so each stage is reported
      // as absent.
      if (stages[r.Id].count(s) == 0) at("id", "story NPC has no long story for affection stage " + std::to_string(s));
    }
    if (storyNpcsWithTalks.count(r.Id) == 0) {
      at("id", "story NPC has no short talk");
      // Without a talk the coverage test would only repeat the fault, and the daily limit applies
      // to NPCs with talks.
      return;
    }
    // Every affection from 0 to 100 has a talk, and a talk can be had at all.
    for (int a = 0; a <= 100; ++a) {
      const auto& ranges = talkRanges[r.Id];
      // Both ends of a range count. Talks for 0 to 40 and 42 to 100 leave 41 uncovered, which is
      // reported; the loop then stops, so a wide gap gives one message and not one per value.
      if (std::none_of(ranges.begin(), ranges.end(),
                       [a](const readers::IntRange& x) { return x.min <= a && a <= x.max; })) {
        at("id", "story NPC has no short talk at affection " + std::to_string(a) + " (talks must cover 0 to 100)");
        break;
      }
    }
    if (r.MaxUseNumPerDay < 1) at("maxUseNumPerDay", "a story NPC with talks needs at least one talk a day");
  });
}

}  // namespace

void RegisterNpcRules(RuleSet& rules) {
  rules.Add({"TbNPC", "fixed NPCs exist with their kinds and cells", {"TbNPC", "TbItem"}, CheckFixed});
  rules.Add({"TbNPC",
             "cells of each kind of NPC and the story rows read",
             {"TbNPC", "TbNPCStory", "TbItem", "TbProperty"},
             CheckRows});
  rules.Add({"TbNPC", "every chest NPC has chest rows", {"TbNPC", "TbBaoXiang"}, CheckChestRows});
}

}  // namespace cfg::validate
