/*
 * Draws chest awards by weight, hands them to the result screen and gives the ones the player
 * kept. OnOpenBaoXiang gathers the chest's rows into three parallel vectors, lets talents change
 * the weights, draws, and only then publishes the list and the follow-up events. Drawing puts
 * nothing in the inventory; that happens in GetBaoXiangAward, which takes the kept entries. The
 * San loss is applied in both steps through LoseSanOf.
 */
#include "world/BaoXiangManager.h"

#include <algorithm>

#include "config/enums/PropertyIdType.h"
#include "config/enums/TalentIDType.h"
#include "config/enums/TaskType.h"
#include "config/enums/UpgradeType.h"
#include "config/ids/CityIds.h"
#include "config/ids/ItemIdType.h"
#include "core/AuditionManager.h"
#include "core/CommonUtil.h"
#include "core/EventCenter.h"
#include "core/RandomManager.h"
#include "core/Rounding.h"
#include "engine/Log.h"
#include "run/TalentManager.h"
#include "run/TaskManager.h"
#include "run/UpgradeManager.h"
#include "state/EconomyCells.h"
#include "state/ItemManager.h"
#include "state/PropertyManager.h"
#include "state/views/ItemView.h"
#include "ui/PanelManager.h"
#include "world/views/BaoXiangResPanel.h"

namespace world {

namespace {

int32_t Talent(cfg::TalentIDType id) { return static_cast<int32_t>(id); }
constexpr int32_t kFinger = static_cast<int32_t>(cfg::ItemIdType::DuanDiaoDeShouZhi);
constexpr int32_t kGold = static_cast<int32_t>(cfg::ItemIdType::JinTiao);
constexpr int32_t kHardCurrency = static_cast<int32_t>(cfg::ItemIdType::YingTongHuo);

// A missing table or row reads as 0, which leaves the talent without any bonus weight.
float TalentParam(int32_t id) {
  const auto* tables = state::AccountHolder::Tables();
  const auto* row = tables ? tables->TbTalent().GetOrDefault(id) : nullptr;
  return row ? state::cells::Number(row->Param1) : 0.0f;
}

int64_t TalentInt(int32_t id) {
  const auto* tables = state::AccountHolder::Tables();
  const auto* row = tables ? tables->TbTalent().GetOrDefault(id) : nullptr;
  return row ? state::cells::Integer(row->Param1) : 0;
}

void PlayVoice(core::AudioClipType type) {
  if (auto* audio = core::AuditionManager::Instance()) audio->PlayVoice(type);
}

}  // namespace

void BaoXiangManager::Init() {
  CommonInstance::Init();
  CacheAccount();
}

void BaoXiangManager::LoseSanOf(const state::ItemData& entry) const {
  // Only this one item costs San. The loss comes from its item row and is applied once per entry,
  // whatever the entry's count.
  if (entry.settingId != kFinger) return;
  const auto* row = state::FindItemRow(kFinger);
  const int64_t loss = row ? state::cells::Integer(row->Param1) : 0;
  state::PropertyManager::Instance().DeRealProperty(static_cast<int32_t>(cfg::PropertyIdType::San), loss);
}

BaoXiangManager::AwardList BaoXiangManager::OnOpenBaoXiang(int32_t npcId, bool reGenerate, Action closeCallBack) {
  AwardList award;
  state::SingleGameData* run = Run();
  if (!run || !Tables()) return award;
  auto& talents = run::TalentManager::Instance();
  std::vector<int32_t> weights, items, counts;
  int32_t total = 0;
  for (const auto* row : Tables()->TbBaoXiang().DataList()) {
    if (row->BaoXiangType != npcId) continue;
    int32_t weight = row->Rate;
    if (row->Id == cfg::ids::kChestRowDoubledByTalent &&
        talents.CheckIfHaveTalent(Talent(cfg::TalentIDType::ChaYanGuanSe))) {
      weight = 2 * row->Rate;
      talents.OnTalentFunction(Talent(cfg::TalentIDType::ChaYanGuanSe));
    }
    // The three vectors must grow together, because one drawn index is used to read both the item
    // and its count.
    weights.push_back(weight);
    items.push_back(row->ItemId);
    // A count of zero or less in the table is treated as one.
    counts.push_back(row->Num > 0 ? row->Num : 1);
    total += weight;
  }
  if (weights.empty()) {
    engine::log::Error("BaoXiangManager: chest NPC {} has no TbBaoXiang rows; nothing is drawn", npcId);
    if (closeCallBack) closeCallBack();
    return award;
  }
  const int32_t luck = Talent(cfg::TalentIDType::OuHuang);
  if (talents.CheckIfHaveTalent(luck)) {
    const float p = TalentParam(luck);
    // The parameter is a percentage of the weight gathered so far. With p = 5 and a total of 200
    // the gold entry weighs 10, so its chance per draw is 10 in 210, slightly under 5 percent.
    weights.push_back(core::Rounding::ToInt32(p * 0.01f * static_cast<float>(total)));
    items.push_back(kGold);
    counts.push_back(1);
    talents.OnTalentFunction(luck);
  }
  for (int32_t i = 0; i < kDrawCount; ++i) {
    // The weights stay unchanged between draws, so the same row can come up several times. Each
    // draw still makes its own ItemData, which lets one entry's count change without touching the
    // others.
    const auto k = static_cast<std::size_t>(core::CommonUtil::GetIndexByWeight(weights));
    auto entry = state::Make<state::ItemData>();
    entry->settingId = items[k];
    entry->itemSetting.SetId(items[k]);
    entry->num = run->xinShou ? counts[k] * 2 : counts[k];
    award.push_back(entry);
    LoseSanOf(*entry);
  }
  // One roll covers the whole draw and doubles only the first entry: a parameter of 20 succeeds
  // for rolls 0 to 19. It comes after the newbie doubling, so a count of 1 can reach 4, and before
  // the list is published, so the screen receives the final number.
  const int32_t wanderer = Talent(cfg::TalentIDType::LiuLangZhe);
  if (talents.CheckIfHaveTalent(wanderer) && core::RandomManager::Next(0, 100) < TalentInt(wanderer))
    award.front()->num *= 2;

  auto& pm = ui::PanelManager::Instance();
  // A re-roll only broadcasts the new list; closeCallBack is passed on solely when the panel is
  // opened.
  if (reGenerate) {
    core::EventCenter::Broadcast(core::TheEventType::ReGenerateBaoXiangAward, {core::BoxedValue(award)});
  } else {
    pm.OpenPanel<BaoXiangResPanel>(pm.trans_layer3, {core::BoxedValue(npcId), core::BoxedValue(award),
                                                     core::BoxedValue(false), core::BoxedValue(closeCallBack)});
  }
  // From here on re-rolls and first draws are treated alike, so a re-roll adds Dark and counts
  // towards the achievement again.
  if (run->curAdoptionP)
    state::PropertyManager::Instance().AddRealProperty(static_cast<int32_t>(cfg::PropertyIdType::Dark),
                                                       baoXiangAddDark);
  run::TaskManager::Instance().GetAchievement(cfg::TaskType::FanLaJiTong, "1");
  core::EventCenter::Broadcast(core::TheEventType::OnOpenBaoXiang);
  PlayVoice(core::AudioClipType::BaoXiang);
  return award;
}

void BaoXiangManager::GetBaoXiangAward(const AwardList& list) {
  auto& items = state::ItemManager::Instance();
  for (const auto& entry : list) {
    // Null entries are skipped, while the award sound plays once even for an empty list.
    if (!entry) continue;
    items.GetItemWithTongZhiPanel(entry->settingId, entry->num);
    LoseSanOf(*entry);
  }
  PlayVoice(core::AudioClipType::GetAward);
}

int32_t BaoXiangManager::BaoXiangUltraAdd() const {
  if (!gameInfo) return 0;
  return static_cast<int32_t>(run::UpgradeValue(*gameInfo, cfg::UpgradeType::BaoXiangUltraAdd));
}

int32_t BaoXiangManager::MaxFanNum(bool gaoJi, int32_t entries) const {
  // The upper bound of Next is exclusive. A high-grade roll of 3 with an upgrade of 2 allows 5,
  // cut to 4 when only 4 entries exist. Each high-grade call rolls again, so two calls can give
  // different limits.
  int32_t n = (gaoJi ? core::RandomManager::Next(2, 4) : kBaseKeepCount) + BaoXiangUltraAdd();
  return std::min(n, entries);
}

std::string BaoXiangManager::RecordAfterFanBaoXiang(const AwardList& list) const {
  const int32_t day = Run() ? Run()->day : 0;
  // The fixed days take precedence over what was found. On other days hard currency is looked for
  // before the finger, so a list holding both gets the hard currency line.
  switch (day) {
    case 5: return "这样的臭味你竟然有些习惯了，翻出好东西时甚至有些惊喜";
    case 10: return "又是这些东西，要是能捡到一扎钱就好了";
    case 15: return "只捡垃圾，是活不下去的……还需要更多更多收入来源";
    case 20: return "又饿又乏又渴又累，这半馊的盒饭令人反胃";
    case 25: return "警戒越来越严了，钱还不够，这些东西只是杯水车薪";
    default: break;
  }
  auto holds = [&list](int32_t id) {
    return std::any_of(list.begin(), list.end(), [id](const auto& e) { return e && e->settingId == id; });
  };
  if (holds(kHardCurrency)) return "走大运了，翻到硬通货这个好宝贝";
  if (holds(kFinger)) return "也许有一天我的手指也会在这里面";
  static const char* const kLines[] = {"还好，今天没翻到那个血淋淋的玩意",   "翻到些值钱的东西，有空拿去废品站卖掉好了",
                                       "仔细地翻找了一遍，只翻出来这些东西", "都是一些不值钱的玩意，没有任何惊喜",
                                       "忍受着强烈的恶臭，翻出来不少好东西", "还好，今天没翻到那个血淋淋的玩意"};
  // The bound must equal the number of lines in the array above.
  return kLines[core::RandomManager::Next(0, 6)];
}

}  // namespace world
