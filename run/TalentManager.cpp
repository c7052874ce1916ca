/*
 * Manages talents as lists of ids in two places: the account (gameInfo) holds owned, sealed and
 * already triggered talents plus the draw bag, while the run holds the chosen ones and the gift
 * flags. Init has to come first, since it caches the account the other methods test for. OnChou
 * adds to the owned list and leaves its result in lastChou for SuccessfulChou; offers then pick
 * from the owned list, minus sealed talents. Draws and seal changes end with a save.
 */
#include "run/TalentManager.h"

#include <algorithm>

#include "config/enums/TalentIDType.h"
#include "config/ids/ItemIdType.h"
#include "config/readers/CfgCells.h"
#include "core/CommonUtil.h"
#include "core/EventCenter.h"
#include "core/LanguageUtil.h"
#include "core/RandomManager.h"
#include "engine/Log.h"
#include "state/EconomyCells.h"
#include "state/ItemManager.h"
#include "state/RecordManager.h"
#include "state/save/ArchiveManager.h"
#include "ui/PanelManager.h"

namespace run {

namespace {

constexpr auto kTalentLunHuiBi = static_cast<int32_t>(cfg::ItemIdType::LunHuiBi);
constexpr int kOfferedRarities = 4;
// Entry i is the weight of rarity i + 1. They add up to 100, so they read as percentages while all
// four rarities have a candidate.
constexpr std::array<int32_t, kOfferedRarities> kRarityWeights = {40, 30, 20, 10};

bool Holds(const std::vector<int32_t>& list, int32_t id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

// Gives null both when the tables are not available and when the id has no row, so callers check
// the result.
const cfg::TalentSetting* TalentRowOf(int32_t id) {
  const auto* tables = state::AccountHolder::Tables();
  return tables ? tables->TbTalent().GetOrDefault(id) : nullptr;
}

void SaveArchive() { state::ArchiveManager::Instance().Save(); }

void Float(const char* text) { ui::PanelManager::Instance().OpenFloatWindow(text); }

}  // namespace

void TalentManager::Init() {
  CommonInstance::Init();
  CacheAccount();
  // The last draw lives only in memory and must not carry over into a newly cached account.
  lastChou.clear();
  if (!gameInfo) return;
  // An empty owned list marks a fresh account. One that owns even a single talent gets no InitHave
  // rows here.
  if (gameInfo->candidateTalentList.empty() && Tables()) {
    for (const auto* row : Tables()->TbTalent().DataList())
      if (row->InitHave && !row->Blocked) gameInfo->candidateTalentList.push_back(row->Id);
  }
  InitTalentChouPool();
}

bool TalentManager::CheckIfHaveTalent(int32_t talentId) const {
  const state::SingleGameData* run = Run();
  return run && Holds(run->choosedTalentList, talentId);
}

bool TalentManager::CheckIfFunctioned(int32_t talentId) const {
  return gameInfo && Holds(gameInfo->functiondedTalentList, talentId);
}

void TalentManager::OnTalentFunction(int32_t talentId) {
  if (!gameInfo || CheckIfFunctioned(talentId)) return;
  // Recorded before the line is built, so later triggers of the same talent stop at the check
  // above and the log names it once per account.
  gameInfo->functiondedTalentList.push_back(talentId);
  const cfg::TalentSetting* row = TalentRowOf(talentId);
  std::string line = core::LanguageUtil::GetLanguageStr("触发天赋") + "：";
  // An id without a table row is logged as its number, with an empty description.
  line += row ? core::LanguageUtil::GetLanguageStr(row->Name) : std::to_string(talentId);
  line += "（";
  line += row ? core::LanguageUtil::GetLanguageStr(row->FunctionDes) : std::string();
  line += ")";
  state::RecordManager::Instance().AddRecord(line);
}

bool TalentManager::Owns(int32_t talentId) const { return gameInfo && Holds(gameInfo->candidateTalentList, talentId); }

void TalentManager::InitTalentChouPool() {
  if (!gameInfo) return;
  auto& pool = gameInfo->talentChouPool;
  // A partly used bag is kept as it is; only one that is empty or fully spent is refilled. That
  // makes the call harmless to repeat.
  if (std::any_of(pool.begin(), pool.end(), [](int32_t n) { return n > 0; })) return;
  pool.assign(kFullChouPool.begin(), kFullChouPool.end());
}

// Prices rise with the draws made: none made costs 100, three made costs 400, seven or more cost
// 1500. A negative stored count is treated as 0, which keeps the index in range.
int32_t TalentManager::chouLunHuiBiCost() const {
  const int32_t made = gameInfo ? std::max(gameInfo->totalChouTalentNum, 0) : 0;
  const auto last = static_cast<int32_t>(chouLunHuiBiCostList.size()) - 1;
  return chouLunHuiBiCostList[static_cast<std::size_t>(std::min(made, last))];
}

int32_t TalentManager::maxLockTuJianNum() const {
  if (!gameInfo) return 0;
  int64_t given = 0;
  // Each comparison adds 0 or 1, so this counts the starting talents. With 3 of them and 5 owned,
  // 2 slots result.
  if (Tables())
    for (const auto* row : Tables()->TbTalent().DataList()) given += row->InitHave && !row->Blocked;
  const int64_t slots = static_cast<int64_t>(gameInfo->candidateTalentList.size()) - given;
  return static_cast<int32_t>(std::max<int64_t>(slots, 0));
}

// Sorts the fitting talents into one bucket per rarity, then makes num picks, each choosing a
// bucket by weight and a talent evenly within it. The result can hold repeats when a bucket is
// down to its last talent.
std::vector<const cfg::TalentSetting*> TalentManager::Offer(
    int num, const std::function<bool(const cfg::TalentSetting&)>& fits) const {
  std::vector<const cfg::TalentSetting*> picks;
  if (!gameInfo) return picks;
  std::array<std::vector<const cfg::TalentSetting*>, kOfferedRarities> buckets;
  for (int32_t id : gameInfo->candidateTalentList) {
    const auto* row = TalentRowOf(id);
    if (!row || row->Blocked || CheckIfTuJianLocked(id) || !fits(*row)) continue;
    // Other rarities have neither a bucket nor a weight and would index outside both arrays.
    if (row->Rarity < 1 || row->Rarity > kOfferedRarities) continue;
    buckets[static_cast<std::size_t>(row->Rarity - 1)].push_back(row);
  }
  // An empty bucket weighs nothing: the draw among the others is the draw "again until the
  // rarity has a talent", without the endless loop when none has one.
  std::vector<int32_t> weights;
  // If only rarities 1 and 3 have candidates, the weights become 40, 0, 20, 0, and rarity 1 comes
  // up two times in three.
  for (std::size_t i = 0; i < buckets.size(); ++i) weights.push_back(buckets[i].empty() ? 0 : kRarityWeights[i]);
  if (std::all_of(weights.begin(), weights.end(), [](int32_t w) { return w == 0; })) return picks;
  for (int n = 0; n < num; ++n) {
    auto& bucket = buckets[static_cast<std::size_t>(core::CommonUtil::GetIndexByWeight(weights))];
    const int at = core::RandomManager::Next(0, static_cast<int>(bucket.size()));
    picks.push_back(bucket[static_cast<std::size_t>(at)]);
    // The weights are computed once, before the loop, so a bucket must never run empty: it could
    // still be drawn, with nothing to index. Its last talent therefore stays.
    if (bucket.size() > 1) bucket.erase(bucket.begin() + at);
  }
  return picks;
}

std::vector<const cfg::TalentSetting*> TalentManager::RdmChooseTalent(int num) const {
  return Offer(num, [](const cfg::TalentSetting&) { return true; });
}

// The filter reads the run's list at pick time, so a gift cannot repeat a talent the run already
// holds.
const cfg::TalentSetting* TalentManager::RdmBondTalent() const {
  const state::SingleGameData* run = Run();
  if (!run) return nullptr;
  auto pick = Offer(1, [run](const cfg::TalentSetting& row) {
    return !row.FunctionalOnlyStart && !Holds(run->choosedTalentList, row.Id);
  });
  return pick.empty() ? nullptr : pick.front();
}

std::vector<const cfg::TalentSetting*> TalentManager::UnownedTalents() const {
  std::vector<const cfg::TalentSetting*> out;
  if (!Tables()) return out;
  for (const auto* row : Tables()->TbTalent().DataList())
    if (!row->Blocked && !Owns(row->Id)) out.push_back(row);
  return out;
}

// Checks everything that can refuse the draw before taking coins, so a refusal leaves the account
// as it was.
void TalentManager::OnChou() {
  if (!gameInfo) return;
  auto unowned = UnownedTalents();
  if (unowned.empty()) {
    Float("已抽到全部天赋");
    return;
  }
  // Read before the draw is counted, since counting it moves the price to the next step.
  const int32_t price = chouLunHuiBiCost();
  auto& items = state::ItemManager::Instance();
  if (!items.CheckIfItemEnough(kTalentLunHuiBi, price)) {
    Float("轮回币不足");
    return;
  }
  items.LoseItem(kTalentLunHuiBi, price);
  // Stops at the type's maximum, because signed overflow is undefined.
  if (gameInfo->totalChouTalentNum < INT32_MAX) gameInfo->totalChouTalentNum += 1;
  // Makes sure some slot is above 0, so the weighted pick has something to choose.
  InitTalentChouPool();
  auto& pool = gameInfo->talentChouPool;
  // The remaining counts serve as weights: in a full bag, slot 1 (two talents) has 18 chances in
  // 40. Spent slots weigh nothing.
  const int slot = core::CommonUtil::GetIndexByWeight(std::vector<int32_t>(pool.begin(), pool.end()));
  pool[static_cast<std::size_t>(slot)] -= 1;
  // Refilled right after the last piece is taken, so the bag that gets saved is ready for the next
  // draw.
  InitTalentChouPool();
  // Slot 4 means five talents, but with only three unowned the size becomes 3, which keeps the
  // loop below inside the list.
  const int size = std::min(static_cast<int>(unowned.size()), slot + 1);
  // The card's numbers, distinct, from 1 to 100 (only their count is used): a partial shuffle,
  // so the draw ends whatever the random source gives.
  std::vector<int> numbers(100);
  for (int i = 0; i < 100; ++i) numbers[static_cast<std::size_t>(i)] = i + 1;
  for (int k = 0; k < size; ++k)
    std::swap(numbers[static_cast<std::size_t>(k)],
              numbers[static_cast<std::size_t>(core::RandomManager::Next(k, 100))]);
  // The talents are won here, before the save, so a card that is never finished loses nothing.
  core::CommonUtil::Shuffle(unowned);
  // Replaced on each paid draw; a refused draw returns earlier and leaves the previous result in
  // place.
  lastChou.clear();
  for (int i = 0; i < size; ++i) {
    gameInfo->candidateTalentList.push_back(unowned[static_cast<std::size_t>(i)]->Id);
    lastChou.push_back(unowned[static_cast<std::size_t>(i)]->Id);
  }
  core::EventCenter::Broadcast(core::TheEventType::ReceivedChouRes, {core::BoxedValue(size)});
  SaveArchive();
}

// Only presents; the talents were added to the account in OnChou. Ids without a row are skipped
// and do not count towards num.
void TalentManager::SuccessfulChou(int num) {
  std::vector<const cfg::TalentSetting*> shown;
  for (int32_t id : lastChou) {
    if (static_cast<int>(shown.size()) >= num) break;
    if (const auto* row = TalentRowOf(id)) shown.push_back(row);
  }
  ui::PanelManager& pm = ui::PanelManager::Instance();
  // When the panel kind is not registered, the result is only logged, and the event and the save
  // still follow.
  if (ui::UiKindRegistry::Find("TalentChouResPanel"))
    pm.OpenPanel("TalentChouResPanel", pm.trans_layer2, {core::BoxedValue(shown)});
  else
    engine::log::Debug("SuccessfulChou: TalentChouResPanel is not built; {} talents won", shown.size());
  core::EventCenter::Broadcast(core::TheEventType::OnChouTalent);
  SaveArchive();
}

bool TalentManager::CheckIfTuJianLocked(int32_t talentId) const {
  return gameInfo && Holds(gameInfo->lockedTalentList, talentId);
}

bool TalentManager::CheckIfHistoryTuJianLocked(int32_t talentId) const {
  return gameInfo && Holds(gameInfo->historyLockedTalentList, talentId);
}

void TalentManager::TryLockTuJian(int32_t talentId) {
  if (!gameInfo || CheckIfTuJianLocked(talentId)) return;
  if (!Owns(talentId)) {
    engine::log::Warn("TryLockTuJian: talent {} is not owned; nothing is sealed", talentId);
    return;
  }
  // Slots grow with drawn talents, so an account holding only its starting ones has 0 and is
  // refused here.
  if (static_cast<int64_t>(gameInfo->lockedTalentList.size()) >= maxLockTuJianNum()) {
    Float("抽取更多天赋解锁封印位");
    return;
  }
  // The history list decides the price: 1000 for a first seal, 0 afterwards. With cost 0 the coin
  // check and the payment are both skipped.
  const int32_t cost = CheckIfHistoryTuJianLocked(talentId) ? 0 : unlockTuJianNeedLunHuiBi;
  auto& items = state::ItemManager::Instance();
  if (cost > 0 && !items.CheckIfItemEnough(kTalentLunHuiBi, cost)) {
    Float("轮回币不够");
    return;
  }
  if (cost > 0) items.LoseItem(kTalentLunHuiBi, cost);
  // Written to both lists, because unsealing removes the id only from lockedTalentList.
  gameInfo->historyLockedTalentList.push_back(talentId);
  gameInfo->lockedTalentList.push_back(talentId);
  core::EventCenter::Broadcast(core::TheEventType::LockTuJian);
  SaveArchive();
}

void TalentManager::TryUnlockTuJian(int32_t talentId) {
  if (!gameInfo || !CheckIfTuJianLocked(talentId)) return;
  // The history entry stays, which is what makes sealing this talent again free.
  std::erase(gameInfo->lockedTalentList, talentId);
  core::EventCenter::Broadcast(core::TheEventType::UnlockTuJian);
  SaveArchive();
}

void TalentManager::OnGetDailyMoonCardAward() {
  state::SingleGameData* run = Run();
  constexpr auto kMoonCard = static_cast<int32_t>(cfg::TalentIDType::MoonCard);
  if (!run || !CheckIfHaveTalent(kMoonCard) || run->todayGetMoonCardAward) return;
  const auto* row = TalentRowOf(kMoonCard);
  std::vector<int32_t> params;
  if (row) params = state::cells::ReadList(cfg::readers::ReadIntList(row->Param1), "TbTalent", kMoonCard);
  int32_t daily = 0;
  // The daily count is the second number, so a shorter list is reported and leaves daily at 0.
  if (params.size() >= 2)
    daily = params[1];
  else
    state::cells::ReportBadRowOnce("TbTalent", kMoonCard, "param1 has no daily count (second number); it gives 0");
  // No award panel is opened for a count of 0 or less.
  if (daily > 0) {
    auto gift = state::Make<state::ItemData>();
    gift->settingId = static_cast<int32_t>(cfg::ItemIdType::ZuanShi);
    gift->num = daily;
    state::ItemManager::Instance().GetItemWithAwardPanel({gift});
  }
  // Set even when nothing was given, so a bad row is not tried again while the flag stands.
  run->todayGetMoonCardAward = true;
  core::EventCenter::Broadcast(core::TheEventType::OnGetDailyMoonCard);
}

void TalentManager::ShouChong() {
  state::SingleGameData* run = Run();
  if (!run) return;
  constexpr auto kShouChong = static_cast<int32_t>(cfg::TalentIDType::ShouChongFuLi);
  const auto* row = TalentRowOf(kShouChong);
  state::List<state::Ptr<state::ItemData>> gifts;
  // Each id and amount pair becomes one gift. Without a row the list stays empty, yet the flag is
  // still set and the event still posted.
  if (row)
    for (const auto& entry : state::cells::ReadList(cfg::readers::ReadIdAmounts(row->Param1), "TbTalent", kShouChong)) {
      auto gift = state::Make<state::ItemData>();
      gift->settingId = entry.id;
      gift->num = entry.amount;
      gifts.push_back(gift);
    }
  run->shouChonged = true;
  state::ItemManager::Instance().GetItemWithAwardPanel(gifts);
  core::EventCenter::Broadcast(core::TheEventType::ShouChong);
}

// Adds to the talents the run already has instead of replacing them, and skips null rows.
void TalentManager::OnSetTalent(const std::vector<const cfg::TalentSetting*>& talents) {
  state::SingleGameData* run = Run();
  if (!run) return;
  for (const auto* row : talents)
    if (row) run->choosedTalentList.push_back(row->Id);
}

}  // namespace run
