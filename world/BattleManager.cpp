/*
 * Runs a fight from spawning to death or escape: it fills the run's curEnemyList, works out hit
 * chances, damage, action costs and danger labels, and plays the turn. State is changed first,
 * then an event carries an Action to its listener, and the turn goes on when that Action is
 * called. An attack passes through OnHit, AfterMainStrike, FollowUp and EndOfAttack before
 * OnNextEnemyAction lets the enemies act in list order; closing in and pushing join that last
 * stage through AfterMove. The counters zhuWeiLayer and yiRouKeGangLayer live across turns, feed
 * the formulas and are zeroed on a new game, a reset or an escape.
 */
#include "world/BattleManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "config/enums/PropertyIdType.h"
#include "config/enums/Rarity.h"
#include "config/enums/TalentIDType.h"
#include "config/ids/FightIds.h"
#include "config/ids/GlobalId.h"
#include "config/readers/FightReaders.h"
#include "config/readers/GlobalParam.h"
#include "config/readers/SceneCells.h"
#include "core/AudioClipType.h"
#include "core/AuditionManager.h"
#include "core/EventCenter.h"
#include "core/LanguageUtil.h"
#include "core/RandomManager.h"
#include "core/Rounding.h"
#include "engine/Log.h"
#include "run/SingleGameManager.h"
#include "run/TalentManager.h"
#include "run/UpgradeManager.h"
#include "state/BuffManager.h"
#include "state/EconomyCells.h"
#include "state/ItemManager.h"
#include "state/PropertyManager.h"
#include "ui/PanelManager.h"
#include "world/GameSceneManager.h"
#include "world/MapActionType.h"
#include "world/NPCManager.h"
#include "world/WuJinManager.h"

namespace world {

namespace {

using state::EnemyData;
using state::EnemyMindType;
using state::HitPosType;
using state::NPCHaoGanBeiDongType;
using P = cfg::PropertyIdType;
using T = cfg::TalentIDType;
using Event = core::TheEventType;

constexpr int32_t kSmokeBomb = 20023;
constexpr int32_t kEnemyLeader = 5;  // raises the place's danger of the day when removed

int32_t Id(P p) { return static_cast<int32_t>(p); }

std::string Lang(std::string_view text) { return core::LanguageUtil::GetLanguageStr(text); }

state::PropertyManager& Props() { return state::PropertyManager::Instance(); }
// Real reads through FindRealProNum and Base through FindProNum. The formulas below use both, so
// exchanging one for the other can change balance.
float Real(P p) { return static_cast<float>(Props().FindRealProNum(Id(p))); }
float Base(P p) { return static_cast<float>(Props().FindProNum(Id(p))); }

bool BeiDong(NPCHaoGanBeiDongType type) { return NPCManager::Instance().CheckIfHaveBeiDong(type); }

// Param1 of a held talent (its effect reported); nothing without the talent or its row.
const cfg::TalentSetting* HeldTalent(T talent) {
  const auto id = static_cast<int32_t>(talent);
  auto& talents = run::TalentManager::Instance();
  // This check comes before the report, so asking for the number of a talent that is not held has
  // no side effect. Formulas that are also used for previews report a held talent on each call.
  if (!talents.CheckIfHaveTalent(id)) return nullptr;
  talents.OnTalentFunction(id);
  const auto* row =
      state::AccountHolder::Tables() ? state::AccountHolder::Tables()->TbTalent().GetOrDefault(id) : nullptr;
  if (!row) state::cells::ReportBadRowOnce("TbTalent", id, "talent row missing");
  return row;
}
// Tests without reporting the talent. Branches that use it report separately, through
// OnTalentFunction or TalentNumber.
bool HasTalent(T talent) { return run::TalentManager::Instance().CheckIfHaveTalent(static_cast<int32_t>(talent)); }
// A missing talent or row gives 0, so the value drops out of a sum; where it is a divisor the
// caller has to allow for 0.
float TalentNumber(T talent) {
  const auto* row = HeldTalent(talent);
  return row ? state::cells::Number(row->Param1) : 0.0f;
}
float TalentInteger(T talent) {
  const auto* row = HeldTalent(talent);
  return row ? static_cast<float>(state::cells::Integer(row->Param1)) : 0.0f;
}

// A TbGlobal Param: a number x 0.01 (factors) or an integer; 0 when the row does not read.
float GlobalFactor(int32_t rowId) {
  // Row id 0 means that no row applies and gives 0 without a report. A cell holding 150 comes back
  // as 1.5.
  if (rowId == 0 || !state::AccountHolder::Tables()) return 0.0f;
  auto read = cfg::readers::GlobalNumber(*state::AccountHolder::Tables(), static_cast<cfg::GlobalId>(rowId));
  if (!read) {
    state::cells::ReportBadRowOnce("TbGlobal", rowId, read.error());
    return 0.0f;
  }
  return *read * 0.01f;
}
int32_t GlobalInt(cfg::GlobalId id) {
  if (!state::AccountHolder::Tables()) return 0;
  // A failed read and a thrown exception both end as 0 after a report, so a bad cost row makes the
  // action free and does not break the turn.
  try {
    auto read = cfg::readers::GlobalInt(*state::AccountHolder::Tables(), id);
    if (read) return *read;
    state::cells::ReportBadRowOnce("TbGlobal", static_cast<int32_t>(id), read.error());
  } catch (const std::exception& e) {
    state::cells::ReportBadRowOnce("TbGlobal", static_cast<int32_t>(id), e.what());
  }
  return 0;
}

// With no position chosen the rate is 0; CalcHitRate still lifts its final chance to at least 1.
float HitRateOf(const cfg::EnemySetting& row, HitPosType pos) {
  switch (pos) {
    case HitPosType::Head: return row.HitRateHead;
    case HitPosType::Body: return row.HitRateBody;
    case HitPosType::Leg: return row.HitRateLeg;
    default: return 0.0f;
  }
}
float DamageRateOf(const cfg::EnemySetting& row, HitPosType pos) {
  switch (pos) {
    case HitPosType::Head: return row.DamageHead;
    case HitPosType::Body: return row.DamageBody;
    case HitPosType::Leg: return row.DamageLeg;
    default: return 0.0f;
  }
}

void Play(core::AudioClipType clip) {
  if (auto* audio = core::AuditionManager::Instance()) audio->PlayVoice(clip);
}

void Post(Event type, core::BoxedArray args) { core::EventCenter::Broadcast(type, args); }

// Prefers the row linked to the slot and falls back to a lookup by settingId. The result can be
// null, which callers treat as not being a weapon or as having no rarity bonus.
const cfg::item::ItemSetting* ItemRow(const state::ItemData& slot) {
  if (slot.itemSetting.HasRow()) return slot.itemSetting.Row();
  return state::AccountHolder::Tables() ? state::AccountHolder::Tables()->TbItem().GetOrDefault(slot.settingId)
                                        : nullptr;
}

}  // namespace

void BattleManager::Init() {
  CommonInstance::Init();
  CacheAccount();
  auto* run = Run();
  if (!run) return;
  // The iterator moves on only for a kept record; erase already returns the next one. A null
  // record is dropped too, and so is one whose link is marked present but has no row, even if the
  // table knows its id.
  auto& list = run->curEnemyList;
  for (auto it = list.begin(); it != list.end();) {
    // A record without its link falls back to the table; one whose id the table lacks goes.
    const bool known = *it && ((*it)->enemySetting.HasRow() || (!(*it)->enemySetting.present && Tables() &&
                                                                Tables()->TbEnemy().GetOrDefault((*it)->enemyId)));
    if (!known) {
      engine::log::Warn("the saved enemy {} has no TbEnemy row; it leaves the fight", *it ? (*it)->enemyId : 0);
      it = list.erase(it);
    } else {
      ++it;
    }
  }
}

// Clears just the two layers; the remembered weapon page, weapon id and active enemy stay until
// ResetState.
void BattleManager::StartNewGame() { zhuWeiLayer = yiRouKeGangLayer = 0; }

void BattleManager::ResetState() {
  curActiveEnemy.reset();
  lastChoosedRarityWeaponPage = 0;
  zhuWeiLayer = yiRouKeGangLayer = 0;
  lastChoosedWeaponOnlyId = 0;
}

// On such a day the action costs below are all 0 and TryEscape stops at a hint.
bool BattleManager::BossDay() const { return WuJinManager::Instance().IsBossDay(Run()); }

// Can be null when the current scene has no PosData, so callers test it before use.
state::PosData* BattleManager::CurPos() const {
  auto& scenes = GameSceneManager::Instance();
  return scenes.FindPosData(scenes.curSceneType);
}

// Null when neither the link nor the table has the row. The formulas then use 0 for the enemy's
// part.
const cfg::EnemySetting* BattleManager::EnemyRow(const state::EnemyData& enemy) {
  if (enemy.enemySetting.HasRow()) return enemy.enemySetting.Row();
  const auto* row = Tables() ? Tables()->TbEnemy().GetOrDefault(enemy.enemyId) : nullptr;
  if (!row) state::cells::ReportBadRowOnce("TbEnemy", enemy.enemyId, "the enemy's row is gone");
  return row;
}

// ---- enemies

int32_t BattleManager::EnemyLevelInWeiXianDu(int32_t danger) const {
  const auto* run = Run();
  // The upper bound is exclusive, as the index draw in SpawnOne relies on. Danger 3 calls Next(21,
  // 31) and gives levels 21 to 30; with wuJin set, day 20 calls Next(15, 26) and gives 15 to 25.
  int32_t level = run && run->wuJin ? core::RandomManager::Next(run->day - 5, run->day + 6)
                                    : core::RandomManager::Next(10 * danger - 9, 10 * danger + 1);
  // Early days and danger 0 can draw zero or negative numbers, for example Next(-4, 7) on day 1.
  // These become level 1.
  return level < 2 ? 1 : level;
}

// Mind depends on distance alone, so a caller has to set the distance first and call this again
// after changing it. ChangeMind is broadcast even if the mind stays the same.
void BattleManager::GenerateMind(state::EnemyData& enemy) {
  enemy.mind = enemy.distance <= 0 ? EnemyMindType::Attack : EnemyMindType::Moving;
  core::EventCenter::Broadcast(Event::ChangeMind);
}

namespace {

// The known enemy rows of the place's group; unknown ids and a bad cell are logged once.
std::vector<const cfg::EnemySetting*> GroupOf(const state::PosData& place) {
  std::vector<const cfg::EnemySetting*> rows;
  const auto* scene = place.setting.Row();
  const auto* tables = state::AccountHolder::Tables();
  if (!scene || !tables) return rows;
  // An id that ReadList yields twice enters the group twice and so doubles its odds in SpawnOne's
  // even draw.
  for (int32_t id : state::cells::ReadList(cfg::readers::ReadEnemyGroup(*scene), "TbScene", scene->Id)) {
    if (const auto* row = tables->TbEnemy().GetOrDefault(id)) {
      rows.push_back(row);
    } else {
      state::cells::ReportBadRowOnce("TbScene", scene->Id, "enemyGroup names unknown enemy " + std::to_string(id));
    }
  }
  return rows;
}

}  // namespace

BattleManager::EnemyPtr BattleManager::SpawnOne(state::PosData& place) {
  auto* run = Run();
  const auto group = GroupOf(place);
  // Null means that nothing was spawned and nothing was changed; both callers below depend on
  // that.
  if (!run || group.empty()) return nullptr;
  const auto* row = group[core::RandomManager::Next(0, static_cast<int>(group.size()))];
  auto enemy = state::Make<EnemyData>();
  enemy->enemyId = row->Id;
  enemy->enemySetting.Set(*row);
  enemy->level = EnemyLevelInWeiXianDu(place.WeiXianDu(run->day));
  // Level must be set before this line. With Hp 20, LvHp 3 and level 4 the enemy starts at 32 of
  // 32.
  enemy->curHP = enemy->maxHP = row->Hp + row->LvHp * static_cast<float>(enemy->level);
  // The start is 5, or 5 to 15 with wuJin set. It is above 0 either way, so a new enemy begins as
  // Moving.
  enemy->distance = run->wuJin ? static_cast<float>(core::RandomManager::Next(5, 16)) : 5.0f;
  GenerateMind(*enemy);
  run->curEnemyList.push_back(enemy);
  ++place.todayAppearedEnemyNum;
  return enemy;
}

void BattleManager::BrushAEnemy(state::PosData& place, Action callback) {
  EnemyPtr enemy = SpawnOne(place);
  if (!enemy) {
    // With nothing spawned there is no event to carry the callback, so it is called here;
    // otherwise the caller's flow would stop.
    if (callback) callback();
    return;
  }
  Post(Event::BrushAEnemy, {enemy, callback});
}

void BattleManager::BrushGroupEnemy(state::PosData& place, int32_t count, Action callback) {
  EnemyList spawned;
  for (int32_t i = 0; i < count; ++i) {
    EnemyPtr enemy = SpawnOne(place);
    // The draws share one place and one run, so after one failure the rest are not tried. Enemies
    // already spawned still go out in a single event.
    if (!enemy) break;
    spawned.push_back(enemy);
  }
  if (spawned.empty()) {
    if (callback) callback();
    return;
  }
  Post(Event::BrushGroupEnemy, {spawned, callback});
}

void BattleManager::RemoveAEnemy(const EnemyPtr& enemy) {
  auto* run = Run();
  if (!run || !enemy) return;
  auto& list = run->curEnemyList;
  // Matches by pointer, not by enemyId, since several enemies may share an id. Removing one that
  // is already gone returns early, so the leader's danger increase below is applied once per
  // enemy.
  auto it = std::find(list.begin(), list.end(), enemy);
  if (it == list.end()) return;
  list.erase(it);
  if (enemy->enemyId == kEnemyLeader) {
    if (auto* pos = CurPos()) ++pos->todayWeiXianDuAdd;
  }
}

// ---- weapons

WeaponData BattleManager::BareHands() const {
  // itemData stays empty, which is how OnHit knows that there is no durability to wear down.
  // weaponSetting may be null, so callers check it before offering the weapon.
  WeaponData w;
  w.weaponId = cfg::ids::kBareHandsWeapon;
  w.weaponSetting = Tables() ? Tables()->TbWeapon().GetOrDefault(w.weaponId) : nullptr;
  if (!w.weaponSetting) state::cells::ReportBadRowOnce("TbWeapon", w.weaponId, "bare hands have no row");
  return w;
}

WeaponData BattleManager::WeaponOf(const state::Ptr<state::ItemData>& slot) const {
  WeaponData w;
  // An empty slot means fighting unarmed, not an error.
  if (!slot) return BareHands();
  w.itemData = slot;
  w.weaponId = slot->settingId;
  w.weaponSetting = Tables() ? Tables()->TbWeapon().GetOrDefault(w.weaponId) : nullptr;
  if (!w.weaponSetting) state::cells::ReportBadRowOnce("TbWeapon", w.weaponId, "weapon item without its TbWeapon row");
  return w;
}

std::vector<WeaponData> BattleManager::FindWeaponList(int32_t rarity) const {
  std::vector<WeaponData> list;
  // Bare hands lead the white page and appear on no other. Items without a TbWeapon row are left
  // out, so each entry returned has a weaponSetting.
  if (rarity == static_cast<int32_t>(cfg::Rarity::WHITE)) {
    WeaponData bare = BareHands();
    if (bare.weaponSetting) list.push_back(bare);
  }
  if (!gameInfo) return list;
  for (const auto& slot : gameInfo->itemList) {
    if (!slot) continue;
    const auto* row = ItemRow(*slot);
    if (!row || !row->IsWeapon || static_cast<int32_t>(row->Rarity) != rarity) continue;
    WeaponData w = WeaponOf(slot);
    if (w.weaponSetting) list.push_back(w);
  }
  return list;
}

// None stands both for bare hands and for a type that cannot be read, so a weapon with a bad cell
// fights by the unarmed rules.
cfg::WeaponType BattleManager::TypeOf(const WeaponData& weapon) {
  if (!weapon.weaponSetting) return cfg::WeaponType::None;
  auto read = cfg::readers::ReadWeaponType(*weapon.weaponSetting);
  if (read) return *read;
  state::cells::ReportBadRowOnce("TbWeapon", weapon.weaponSetting->Id, read.error());
  return cfg::WeaponType::None;
}

bool BattleManager::CheckIfDistanceValid(const WeaponData& weapon, const state::EnemyData& enemy) const {
  const auto type = TypeOf(weapon);
  // A Qiang reaches any distance. Other weapons need the enemy at 0 or nearer, unless ZhaoLei2 is
  // held, which lifts the limit for everything but type None.
  return (BeiDong(NPCHaoGanBeiDongType::ZhaoLei2) && type != cfg::WeaponType::None) || type == cfg::WeaponType::Qiang ||
         enemy.distance <= 0;
}

// ---- formulas

float BattleManager::SkillValue(cfg::WeaponType type) const {
  return Real(static_cast<P>(cfg::ids::WeaponClassOf(type).skillProperty));
}

float BattleManager::CalcHitRate(HitPosType pos, const state::EnemyData& enemy, const WeaponData& weapon) {
  // The chance is (position rate minus dodge) times a weapon factor, plus flat bonuses. With rate
  // 60, LvDodge 0.5 and level 10, h is 55; factors 0.8 + 0.1 * (3 - 1) + 20 * 0.01 give w = 1.2; a
  // bonus of 5 ends at 71.
  const auto* row = EnemyRow(enemy);
  const auto type = TypeOf(weapon);
  const auto rows = cfg::ids::WeaponClassOf(type);
  const float h = row ? HitRateOf(*row, pos) - row->LvDodge * static_cast<float>(enemy.level) : 0.0f;
  const float rarity = weapon.weaponSetting ? static_cast<float>(weapon.weaponSetting->Rarity) : 1.0f;
  const float w = GlobalFactor(rows.baseFactorRow) + GlobalFactor(rows.qualityFactorRow) * (rarity - 1.0f) +
                  SkillValue(type) * GlobalFactor(rows.skillFactorRow);
  // Bonuses in e are percentage points added after the multiplication, so weapon quality and skill
  // do not scale them.
  float e = TalentInteger(T::YanJiShouKuai);
  if (type == cfg::WeaponType::Qiang) e += TalentInteger(T::MiaoZhun);
  // PayMove adds a layer for each paid move and a critical hit clears them: three moves in a row
  // are worth 15 points.
  if (BeiDong(NPCHaoGanBeiDongType::WangWangWang3)) e += 5.0f * static_cast<float>(zhuWeiLayer);
  if (BeiDong(NPCHaoGanBeiDongType::DeMiTeLi3) && weapon.weaponSetting && weapon.weaponSetting->SmallType == 1)
    e += 20.0f;
  float chance = h * w + e;
  if (!(chance <= 100.0f)) chance = 100.0f;  // NaN too
  // High level dodge can push h below 0; the floor keeps the chance positive.
  return std::max(chance, 1.0f);
}

float BattleManager::HealthRatio() const {
  auto entry = Props().FindRealProperty(Id(P::Health));
  // Without an entry or a usable limit this counts as full health, so there is no division by zero
  // and the bonuses for low health stay off.
  if (!entry || entry->limit <= 0) return 1.0f;
  return static_cast<float>(entry->num) / static_cast<float>(entry->limit);
}

// Result = position rate after defence, as a fraction, times attack, weapon factor and the sum of
// bonuses. With rate 100, LvDef 1, level 20, attack 10, factor 1.2, f 0.2 and l 0.1 this is 0.8 *
// 10 * 1.2 * 1.3 = 12.48.
float BattleManager::CalcDamageRes(float attack, const WeaponData& weapon, const state::EnemyData& enemy,
                                   HitPosType pos) {
  const auto* row = EnemyRow(enemy);
  const auto type = TypeOf(weapon);
  const auto rows = cfg::ids::WeaponClassOf(type);
  const float d = row ? DamageRateOf(*row, pos) - row->LvDef * static_cast<float>(enemy.level) : 0.0f;
  // Quality steps above rarity 1, taken from the item's row. Bare hands have no item and stay at
  // 0.
  float r = 0.0f;
  if (weapon.itemData) {
    if (const auto* item = ItemRow(*weapon.itemData)) r = static_cast<float>(item->Rarity) - 1.0f;
  }
  const float s = SkillValue(type);
  // LiLiang adds half a percent per point, so 40 gives 0.2. A Qiang gains nothing from it.
  const float l = type == cfg::WeaponType::Qiang ? 0.0f : Base(P::LiLiang) * 0.005f;
  // Bonuses gathered in f add up and do not multiply each other: 0.2 and 0.3 make 1.5 times the
  // damage, not 1.56.
  float f = 0.0f;
  switch (pos) {
    case HitPosType::Head: f += TalentInteger(T::TouLuSiLieZhe) * 0.01f; break;
    case HitPosType::Body: f += TalentInteger(T::WaiKeShouShu) * 0.01f; break;
    case HitPosType::Leg: f += TalentInteger(T::XiaDuanGongJi) * 0.01f; break;
    default: break;
  }
  // EnemyHitP stops counting at 15 layers, so this term reaches 3.0 at most.
  if (BeiDong(NPCHaoGanBeiDongType::KeQing3)) f += 0.2f * static_cast<float>(yiRouKeGangLayer);
  if (BeiDong(NPCHaoGanBeiDongType::BaDeEr4)) {
    const float ratio = HealthRatio();
    // Grows from 0 at 30% health as health falls; at 10% it adds 2 * 0.2 = 0.4.
    if (ratio < 0.3f) f += 2.0f * (0.3f - ratio);
    f += 0.2f * static_cast<float>(yiRouKeGangLayer);
  }
  if (BeiDong(NPCHaoGanBeiDongType::DeMiTeLi4) && type == cfg::WeaponType::Qiang && weapon.weaponSetting &&
      weapon.weaponSetting->SmallType == 3)
    f += 2.0f;
  f += static_cast<float>(run::UpgradeManager::Instance().UltraWeaponDamageAdd(static_cast<int32_t>(type))) * 0.01f;
  // Each mastery divides a property by the talent's number: 40 over 200 adds 0.2. TalentNumber
  // gives 0 when the row is missing, hence DivOrZero and not a plain division.
  switch (type) {
    case cfg::WeaponType::None:
      if (HasTalent(T::BoDouJingTong)) f += core::Rounding::DivOrZero(Base(P::TiNeng), TalentNumber(T::BoDouJingTong));
      break;
    case cfg::WeaponType::RuiQi:
      if (HasTalent(T::RuiQiJingTong)) f += core::Rounding::DivOrZero(Base(P::MinJie), TalentNumber(T::RuiQiJingTong));
      break;
    case cfg::WeaponType::DunQi:
      if (HasTalent(T::DunQiJingTong)) f += core::Rounding::DivOrZero(Base(P::LiLiang), TalentNumber(T::DunQiJingTong));
      break;
    case cfg::WeaponType::Qiang: break;
  }
  const float factor = GlobalFactor(rows.baseFactorRow) + GlobalFactor(rows.qualityFactorRow) * r +
                       s * GlobalFactor(rows.skillFactorRow);
  // Defence above the position rate makes d, and with it the result, negative. OnCauseEnemyDamage
  // turns that into 0 damage.
  return d * 0.01f * attack * factor * (1.0f + f + l);
}

std::vector<float> BattleManager::CalcDamageRange(const WeaponData& weapon, const state::EnemyData& enemy,
                                                  HitPosType pos) {
  // Exactly two values come back on each path, since callers index them directly. They belong to
  // the weapon's min and max and are not sorted.
  if (!weapon.weaponSetting) return {0.0f, 0.0f};
  auto read = cfg::readers::ReadWeaponDamage(*weapon.weaponSetting);
  if (!read) {
    state::cells::ReportBadRowOnce("TbWeapon", weapon.weaponSetting->Id, read.error());
    return {0.0f, 0.0f};
  }
  return {CalcDamageRes(static_cast<float>(read->min), weapon, enemy, pos),
          CalcDamageRes(static_cast<float>(read->max), weapon, enemy, pos)};
}

DamageResData BattleManager::OnCauseEnemyDamage(const WeaponData& weapon, HitPosType pos, state::EnemyData& enemy,
                                                WeaponFunctionType fn) {
  auto range = CalcDamageRange(weapon, enemy, pos);
  // A negative damage rate crosses the bounds: draw between them in order.
  const float lo = std::min(range[0], range[1]);
  const float most = std::max(range[0], range[1]);
  // Equal bounds skip the draw, so Next is not asked for a number from an empty interval.
  float d = lo == most ? lo : core::RandomManager::Next(lo, most);
  // The follow-up kinds alter the drawn value: RuiQi replaces it, while DunQi and QiangXie strike
  // with 50% and 70% of it.
  switch (fn) {
    case WeaponFunctionType::RuiQi: d = 999.0f; break;
    case WeaponFunctionType::DunQi: d *= 0.5f; break;
    case WeaponFunctionType::QiangXie: d *= 0.7f; break;
    case WeaponFunctionType::None: break;
  }
  // Written as a negation so that NaN becomes 0 along with negative values.
  if (!(d >= 0.0f)) d = 0.0f;
  DamageResData res;
  // Compares the altered damage with the unaltered maximum. On a range of 10 to 20, a roll of 17
  // is 0.85 and critical, 15 is not; DunQi and QiangXie follow-ups stay at or below 0.5 and 0.7
  // and cannot be critical.
  res.crit = most > 0.0f && d / most > 0.8f;
  if (res.crit) zhuWeiLayer = 0;
  // The floor at 0 lets the turn code test curHP > 0 for being alive. The enemy stays in
  // curEnemyList here; removing it is left to the caller, after the hit has been shown.
  enemy.curHP = std::max(0.0f, enemy.curHP - d);
  const auto type = TypeOf(weapon);
  if (type == cfg::WeaponType::RuiQi) Play(core::AudioClipType::Hit_RuiQi);
  if (type == cfg::WeaponType::DunQi) Play(core::AudioClipType::Hit_DunQi);
  res.damage = d;
  res.weaponFunctionType = fn;
  return res;
}

float BattleManager::CalLevelChance(const WeaponData& weapon) const {
  const double skill =
      static_cast<double>(Props().FindRealProNum(cfg::ids::WeaponClassOf(TypeOf(weapon)).skillProperty));
  // Guards the root and the division. Otherwise the chance falls as skill grows: 100 at skill 0,
  // 50 at 3, 10 at 99.
  if (skill + 1.0 <= 0.0) return 100.0f;
  return static_cast<float>(core::Rounding::TruncToInt32(100.0 / std::sqrt(skill + 1.0)));
}

float BattleManager::CalcEnemyHitRate(const state::EnemyData* /*enemy*/) {
  float minus = TalentNumber(T::ShenQingRuYan) + TalentNumber(T::TuiWuJunRen);
  if (BeiDong(NPCHaoGanBeiDongType::WangWangWang2)) minus += 5.0f;
  // MinJie of 32 gives 32^0.6 = 8, so the rate is 100 - 16 = 84 before the deductions. The inner
  // max matters because a negative base with a fractional power gives NaN.
  const float rate = 100.0f - 2.0f * std::pow(std::max(0.0f, Real(P::MinJie)), 0.6f) - minus;
  return std::max(0.0f, rate);
}

float BattleManager::CalcEnemyHitDamage(const state::EnemyData& enemy) {
  const auto* row = EnemyRow(enemy);
  if (!row) return 0.0f;
  // TiNeng takes 4 points of percentage per unit of its root: at 25 the enemy deals 80%, so Atk 8
  // with LvAtk 0.5 at level 4 gives 10 * 0.8 = 8. From 625 on the result is 0 after the clamp
  // below.
  float d = (row->Atk + row->LvAtk * static_cast<float>(enemy.level)) *
            (100.0f - 4.0f * std::sqrt(std::max(0.0f, Real(P::TiNeng)))) / 100.0f;
  if (enemy.enemyId == cfg::ids::kEnemyPlagueCarrier && state::BuffManager::Instance().FindBadBuffList().size() >= 2)
    d *= 1.3f;
  // The flat reduction follows the multiplier, so 10 becomes 10 * 1.3 - 1 = 12.
  if (BeiDong(NPCHaoGanBeiDongType::BaiXue1)) d -= 1.0f;
  return std::max(0.0f, d);
}

// ---- costs

int32_t BattleManager::HitEnemyCostXingDongLi(float hitRate) const {
  if (BossDay()) return 0;
  const float g26 = static_cast<float>(GlobalInt(cfg::GlobalId::AttackBaseCost));
  // The lower bound keeps the power below from being a division by zero.
  const float h = std::max(hitRate, 1.0f);
  const float agility = std::max(0.0f, 100.0f - std::pow(std::max(0.0f, Base(P::MinJie)), 0.7f));
  // A poor chance raises the price steeply: with a base cost of 5 and MinJie 0, chance 100 costs 5
  // and chance 50 costs 5 / 0.319, rounded up to 16. MinJie of 100 takes about a quarter off.
  // Rounding up keeps a positive fraction from becoming free.
  return core::Rounding::TruncToInt32(std::ceil(g26 / std::pow(h / 100.0f, 1.65f) * agility / 100.0f));
}

int32_t BattleManager::KaoJinCostXingDongLi() const { return BossDay() ? 0 : GlobalInt(cfg::GlobalId::CloseInCost); }

int32_t BattleManager::PushEnemyCostXingDongLi() const {
  return BossDay() ? 0 : GlobalInt(cfg::GlobalId::PushBackCost);
}

int32_t BattleManager::EscapeCostXingDongLi() const {
  if (BossDay()) return 0;
  const int32_t cost = GlobalInt(cfg::GlobalId::EscapeCost);
  // Integer halving rounds down for a positive cost, so 5 becomes 2.
  return BeiDong(NPCHaoGanBeiDongType::ZhaoXiaoHua2) ? cost / 2 : cost;
}

// ---- danger label

std::string BattleManager::EnemyDanger(const state::EnemyData& enemy) {
  // The label compares two estimates: how many body strikes the best weapon needs, and how many
  // enemy attacks the player can take. Distance is ignored, so a weapon that could not reach the
  // enemy now still counts.
  std::vector<WeaponData> candidates;
  if (gameInfo) {
    for (const auto& slot : gameInfo->itemList) {
      const auto* row = slot ? ItemRow(*slot) : nullptr;
      if (!row || !row->IsWeapon) continue;
      WeaponData w = WeaponOf(slot);
      if (w.weaponSetting) candidates.push_back(w);
    }
  }
  if (auto bare = BareHands(); bare.weaponSetting) candidates.push_back(bare);
  float best = 0.0f;
  float hb = 0.0f;
  for (const auto& w : candidates) {
    auto m = CalcDamageRange(w, enemy, HitPosType::Body);
    const float h = CalcHitRate(HitPosType::Body, enemy, w);
    // Expected damage weighs the middle of the range by the hit chance: 10 to 20 at 60% gives 9.
    const float value = (m[0] + m[1]) * 0.5f * (h / 100.0f);
    // On a tie the later candidate wins, and bare hands come last. hb has to follow best, because
    // the cost below is worked out for the same weapon.
    if (value >= best) {
      best = value;
      hb = h;
    }
  }
  if (!(best > 0.0f)) return Lang("无法战胜");
  // With 45 HP and best 9, n is 5 strikes. It is not rounded, and neither is c below.
  const float n = enemy.curHP / best;
  const int32_t cost = HitEnemyCostXingDongLi(hb);
  // If the action points pay for fewer strikes than needed, the fight counts as lost: 40 points at
  // 10 each allow 4, not 5. A cost of 0 skips the test and avoids the division.
  if (cost > 0 && n > Real(P::XingDongLi) / static_cast<float>(cost)) return Lang("无法战胜");
  const float hurt = CalcEnemyHitDamage(enemy) * (CalcEnemyHitRate(&enemy) / 100.0f);
  // An enemy that deals no expected damage gives infinity, which passes the later comparisons and
  // ends at the easiest label.
  const float c = hurt > 0.0f ? Real(P::Health) / hurt : std::numeric_limits<float>::infinity();
  if (n >= c) return Lang("无法战胜");
  // The thresholds must be tested in rising order. With c = 20 they lie at 4, about 6.7 and 10, so
  // n = 5 falls into the second label, and 10 up to 20 into the last.
  if (n < c / 5.0f) return Lang("轻松");
  if (n < c / 3.0f) return Lang("费力");
  if (n < c * 0.5f) return Lang("困难");
  return Lang("拼死一搏");
}

// ---- labels

std::string BattleManager::MindIconName(EnemyMindType mind) {
  switch (mind) {
    case EnemyMindType::Moving: return Lang("移动");
    case EnemyMindType::Attack: return Lang("攻击");
    default: return std::string();
  }
}

std::string BattleManager::HitPosIconName(HitPosType pos) {
  switch (pos) {
    case HitPosType::Head: return "img_wuqi_tou";
    case HitPosType::Body: return "img_wuqi_shenti";
    case HitPosType::Leg: return "img_wuqi_tui";
    default: return "img_wuqi_kong";
  }
}

// Without a chosen position the name is empty, while HitPosIconName has an icon name for that
// case.
std::string BattleManager::HitPosSmallIconName(HitPosType pos) {
  switch (pos) {
    case HitPosType::Head: return "ui_gongjiweizhi_tou";
    case HitPosType::Body: return "ui_gongjiweizhi_shenti";
    case HitPosType::Leg: return "ui_gongjiweizhi_tuibu";
    default: return std::string();
  }
}

// The names come back untranslated; OnHit passes them through Lang before showing them.
std::string BattleManager::FindWeaponTypeName(cfg::WeaponType type) {
  switch (type) {
    case cfg::WeaponType::None: return "搏击";
    case cfg::WeaponType::RuiQi: return "锐器";
    case cfg::WeaponType::DunQi: return "钝器";
    case cfg::WeaponType::Qiang: return "枪械";
  }
  return std::string();
}

// ---- escape

void BattleManager::TryEscape() {
  auto& pm = ui::PanelManager::Instance();
  if (BossDay()) {
    pm.OpenCommonHint(Lang("敌潮来袭，无法逃跑，是否放弃生存") + "？");
    return;
  }
  // Without the item there is no choice to offer, so the paid escape is asked about at once. With
  // it, the two lambdas choose between the variants; they capture this and run after the method
  // has returned.
  if (!state::ItemManager::Instance().CheckIfHaveIdItem(kSmokeBomb)) {
    TryEscape(false);
    return;
  }
  pm.OpenCommonHint(
      Lang("是否使用烟雾弹逃跑(无逃跑惩罚）") + "？", [this] { TryEscape(true); }, [this] { TryEscape(false); },
      Lang("使用"), Lang("不用"));
}

void BattleManager::TryEscape(bool yanWuDan) {
  if (yanWuDan) {
    OnReallyEscape(true);
    return;
  }
  const std::string text = Lang("你已惊动敌人，花费") + std::to_string(EscapeCostXingDongLi()) +
                           Lang("行动力可以逃走，但会受伤且今日无法进入该区域，确定逃走吗？");
  ui::PanelManager::Instance().OpenCommonHint(text, [this] {
    // The cost is worked out again on confirmation, because the points may have changed while the
    // hint was open. Too few points lead to OnTaoWang, where health and San are lost.
    if (Props().CheckIfPropertyEnough(Id(P::XingDongLi), EscapeCostXingDongLi()))
      OnReallyEscape(false);
    else
      OnTaoWang();
  });
}

void BattleManager::OnTaoWang() {
  ui::PanelManager::Instance().OpenOnlyOkHint(Lang("行动力不足以逃走，需要损失饱腹X10；健康X10；精神X10进行逃亡"),
                                              [this] { OnReallyTaoWang(); });
}

void BattleManager::OnReallyTaoWang() {
  zhuWeiLayer = yiRouKeGangLayer = 0;
  for (P p : {P::Health, P::San}) {
    // The loss is limited to what is left, so 6 health loses 6 and a property at 0 is not touched.
    const int64_t loss = std::min<int64_t>(10, std::max<int64_t>(0, Props().FindRealProNum(Id(p))));
    if (loss > 0) Props().DeRealProperty(Id(p), loss);
  }
  OnReallyEscape(false);
}

void BattleManager::OnReallyEscape(bool yanWuDan) {
  zhuWeiLayer = yiRouKeGangLayer = 0;
  state::PosData* pos = CurPos();
  if (yanWuDan) {
    state::ItemManager::Instance().LoseItem(kSmokeBomb, int64_t{1});
  } else {
    Props().DeRealProperty(Id(P::XingDongLi), EscapeCostXingDongLi());
    if (pos) {
      int32_t add = GlobalInt(cfg::GlobalId::EscapeExposure);
      if (HasTalent(T::ZouWeiShangJi)) {
        run::TalentManager::Instance().OnTalentFunction(static_cast<int32_t>(T::ZouWeiShangJi));
        add = 0;
      }
      // Exposure is capped at 100, so 95 plus 10 gives 100. The talent above sets the increase to
      // 0 and does not merely lower it.
      pos->baoLuZhi = std::min(100, pos->baoLuZhi + add);
    }
  }
  // Copied now, because done may run after curSceneType has changed, and todayEscaped has to mark
  // the place that was left.
  const auto scene = GameSceneManager::Instance().curSceneType;
  Action done = [this, scene] {
    auto& scenes = GameSceneManager::Instance();
    if (auto* p = scenes.FindPosData(scene)) p->todayEscaped = true;
    curActiveEnemy.reset();
    // The list and the active enemy are cleared before OnEscape goes out, so its listeners find
    // the fight already over.
    if (auto* run = Run()) run->curEnemyList.clear();
    core::EventCenter::Broadcast(Event::OnEscape);
    scenes.openMap = true;
    auto& pm = ui::PanelManager::Instance();
    pm.OpenPanel("MapPanel", pm.trans_layer3);
  };
  // Sent on the smoke bomb path too, although exposure does not change there: leaving the fight
  // depends on a listener calling done.
  Post(Event::AddBaoLuZhi, {done});
}

// ---- the turn

void BattleManager::OnHit(const WeaponData& weapon, HitPosType pos, const EnemyPtr& enemy) {
  if (!enemy) return;
  // No roll is made against this chance. It sets the price of the attack, and a paid attack goes
  // on to the damage draw.
  const float h = CalcHitRate(pos, *enemy, weapon);
  const int32_t cost = HitEnemyCostXingDongLi(h);
  // Tested before anything is changed, so a refused attack costs nothing.
  if (!Props().CheckIfPropertyEnough(Id(P::XingDongLi), cost)) {
    ui::PanelManager::Instance().OpenFloatWindow(Lang("行动力不足"));
    return;
  }
  if (cost > 0) Props().DeRealProperty(Id(P::XingDongLi), cost);
  const auto type = TypeOf(weapon);
  // A chance of 50 succeeds for draws 0 to 49, and 100 succeeds on each draw. The gains here and
  // in TryImproveBattlePro come before the damage is worked out, so they can already count for
  // this strike.
  if (CalLevelChance(weapon) > static_cast<float>(core::RandomManager::Next(0, 100))) {
    Props().AddRealProperty(Props().FindWeaponProId(static_cast<int32_t>(type)), 1);
    ui::PanelManager::Instance().OpenFloatWindow(Lang("使用") + Lang(FindWeaponTypeName(type)) + Lang("的技能提升了") +
                                                 "！");
  }
  Props().TryImproveBattlePro(Id(P::LiLiang));
  DamageResData r = OnCauseEnemyDamage(weapon, pos, *enemy, WeaponFunctionType::None);
  if (BeiDong(NPCHaoGanBeiDongType::KeQing2)) {
    // Heals a tenth of the damage dealt, including any beyond the enemy's remaining HP.
    const int64_t heal = core::Rounding::ToInt64(r.damage * 0.1f);
    if (heal > 0) Props().AddRealProperty(Id(P::Health), heal);
  }
  // Captured by value, because the item may leave the inventory below before the listener calls
  // this.
  Action after = [this, weapon, pos, enemy] { AfterMainStrike(weapon, pos, enemy); };
  Post(Event::OnHit, {r, after});

  if (!weapon.itemData) return;
  auto& slot = *weapon.itemData;
  float loss = weapon.weaponSetting ? weapon.weaponSetting->NaiJiuPerHit : 0.0f;
  if (HasTalent(T::WeiHuZhe)) {
    // The talent's number is a percentage: 30 spares the weapon on draws 0 to 29.
    if (static_cast<float>(core::RandomManager::Next(0, 100)) < TalentNumber(T::WeiHuZhe)) loss = 0.0f;
  }
  slot.naiJiu -= core::Rounding::ToInt32(loss);
  const std::string name = weapon.weaponSetting ? Lang(weapon.weaponSetting->Name) : std::string();
  // Breaking is tested first and throwing sits in the else branch, so the item is lost at most
  // once per attack and one message appears.
  if (slot.naiJiu <= 0) {
    state::ItemManager::Instance().LoseItem(slot.onlyId);
    ui::PanelManager::Instance().OpenFloatWindow(name + Lang("已损坏") + "！");
  } else if (enemy->distance > 0 && cfg::ids::IsThrownAtDistance(type)) {
    // A type thrown at a distance leaves the inventory even with durability left; used at distance
    // 0 it is kept.
    state::ItemManager::Instance().LoseItem(slot.onlyId);
    ui::PanelManager::Instance().OpenFloatWindow(name + Lang("已丢失") + "！");
  }
}

void BattleManager::OnKill(const EnemyPtr& enemy, Action then) {
  // Removed before the event, so listeners no longer find it in curEnemyList and it gets no action
  // in the enemy round. The turn continues when the KillEnemy listener calls then.
  RemoveAEnemy(enemy);
  Play(core::AudioClipType::BeKilled);
  Post(Event::KillEnemy, {then});
  if (BeiDong(NPCHaoGanBeiDongType::KeQing4) && HealthRatio() < 0.3f) Props().AddRealProperty(Id(P::XingDongLi), 10);
}

void BattleManager::AfterMainStrike(WeaponData weapon, HitPosType pos, EnemyPtr enemy) {
  if (HasTalent(T::YueZhanYueYong)) {
    run::TalentManager::Instance().OnTalentFunction(static_cast<int32_t>(T::YueZhanYueYong));
    Props().AddRealProperty(Id(P::XingDongLi), 1);
  }
  // Living or dead, the enemy leads to FollowUp; a kill is shown first. That is why splash and
  // pierce can still strike others after the main target has died.
  if (enemy->curHP > 0) {
    FollowUp(weapon, pos, enemy);
    return;
  }
  OnKill(enemy, [this, weapon, pos, enemy] { FollowUp(weapon, pos, enemy); });
}

void BattleManager::FollowUp(WeaponData weapon, HitPosType pos, EnemyPtr enemy) {
  const auto type = TypeOf(weapon);
  // The && chain draws the random number only for an unarmed attack with BaiXue3; then 0 to 49
  // succeeds.
  const bool twice =
      type == cfg::WeaponType::None && BeiDong(NPCHaoGanBeiDongType::BaiXue3) && core::RandomManager::Next(0, 100) < 50;
  // Finishes a survivor at 10% health or less, such as 5 of 60. The test on maxHP comes before the
  // division that needs it.
  const bool execute = type == cfg::WeaponType::RuiQi && Real(P::RuiQi) >= 25 && enemy->curHP > 0 && enemy->maxHP > 0 &&
                       enemy->curHP / enemy->maxHP <= 0.1f;
  const bool splash =
      type == cfg::WeaponType::DunQi && Real(P::DunQi) >= 15 && !FindDunQiFunctionEnemyList(enemy).empty();
  // Under DeMiTeLi4 a weapon of SmallType 3 does not pierce; CalcDamageRes gives it a bonus of 2.0
  // instead.
  const bool pierce =
      type == cfg::WeaponType::Qiang && Real(P::QiangXie) >= 35 && !FindQiangXieFunctionEnemyList(enemy).empty() &&
      !(BeiDong(NPCHaoGanBeiDongType::DeMiTeLi4) && weapon.weaponSetting && weapon.weaponSetting->SmallType == 3);
  // The common exit of the branches below. A new branch has to reach it through its callbacks, or
  // the enemies do not act and the turn stops.
  Action end = [this, enemy] { EndOfAttack(enemy); };
  if (execute) {
    DamageResData r = OnCauseEnemyDamage(weapon, pos, *enemy, WeaponFunctionType::RuiQi);
    Post(Event::OnHit, {r, Action([this, enemy, end] { OnKill(enemy, end); })});
  } else if (splash || pierce) {
    // Chosen once and then captured by value, so the strikes, the event and the later cleanup all
    // work on the same enemies.
    EnemyList targets = splash ? FindDunQiFunctionEnemyList(enemy) : FindQiangXieFunctionEnemyList(enemy);
    // Runs parallel to targets: results[i] is the damage dealt to targets[i].
    std::vector<DamageResData> results;
    for (const auto& target : targets)
      results.push_back(
          OnCauseEnemyDamage(weapon, pos, *target, splash ? WeaponFunctionType::DunQi : WeaponFunctionType::QiangXie));
    // The dead stay in the list until the strike has been shown. They then leave together with one
    // KillGroupEnemy event and do not pass through OnKill, so its KeQing4 bonus does not apply to
    // them.
    Action after = [this, targets, end] {
      EnemyList killed;
      for (const auto& target : targets) {
        if (target->curHP > 0) continue;
        RemoveAEnemy(target);
        Play(core::AudioClipType::BeKilled);
        killed.push_back(target);
      }
      if (killed.empty())
        end();
      else
        Post(Event::KillGroupEnemy, {killed, end});
    };
    Post(Event::JianSheEnemy, {targets, results, after});
  } else if (twice) {
    DamageResData r = OnCauseEnemyDamage(weapon, pos, *enemy, WeaponFunctionType::None);
    Post(Event::OnHit, {r, Action([this, enemy, end] {
                          if (enemy->curHP > 0)
                            end();
                          else
                            OnKill(enemy, end);
                        })});
  } else {
    end();
  }
}

void BattleManager::EndOfAttack(EnemyPtr enemy) {
  // An attack runs CheckIfMeetEnemy before the enemies act, which AfterMove does not. The attacked
  // enemy goes into TryClickTheEnemy even if it has died, so a listener has to cope with one that
  // is no longer in the list.
  auto& scenes = GameSceneManager::Instance();
  scenes.CheckIfMeetEnemy(
      scenes.curSceneType, [this, enemy] { OnNextEnemyAction([enemy] { Post(Event::TryClickTheEnemy, {enemy}); }); },
      MapActionType::HitEnemy);
}

void BattleManager::AfterMove(EnemyPtr enemy) {
  OnNextEnemyAction([enemy] { Post(Event::TryClickTheEnemy, {enemy}); });
}

bool BattleManager::PayMove(int32_t cost, core::AudioClipType sound) {
  // Returning false means that nothing was paid or changed. Callers must stop then and leave the
  // distance as it is.
  if (!Props().CheckIfPropertyEnough(Id(P::XingDongLi), cost)) {
    ui::PanelManager::Instance().OpenFloatWindow(Lang("行动力不足"));
    return false;
  }
  if (cost > 0) Props().DeRealProperty(Id(P::XingDongLi), cost);
  Play(sound);
  if (BeiDong(NPCHaoGanBeiDongType::WangWangWang3)) ++zhuWeiLayer;
  if (BeiDong(NPCHaoGanBeiDongType::BaDeEr3)) Props().AddRealProperty(Id(P::Health), 1);
  return true;
}

void BattleManager::OnKaoJin(const EnemyPtr& enemy) {
  if (!enemy) return;
  if (!PayMove(KaoJinCostXingDongLi(), core::AudioClipType::JiaoBuSheng)) return;
  // Set before the event so its listeners see the new distance. In the enemy round that follows,
  // GenerateMind finds 0 and this enemy attacks straight away.
  enemy->distance = 0;
  Post(Event::OnKaoJin, {enemy, Action([this, enemy] { AfterMove(enemy); })});
}

void BattleManager::OnPush(const EnemyPtr& enemy) {
  if (!enemy) return;
  if (!PayMove(PushEnemyCostXingDongLi(), core::AudioClipType::Push)) return;
  // The talent below replaces this table value and does not add to it.
  float push = static_cast<float>(GlobalInt(cfg::GlobalId::PushBackDistance));
  if (HasTalent(T::JingChangJiDiTie)) {
    run::TalentManager::Instance().OnTalentFunction(static_cast<int32_t>(T::JingChangJiDiTie));
    push = 5.0f;
  }
  float next = enemy->distance + push;
  if (next >= 15.0f) next = 5.0f;
  enemy->distance = next;
  Post(Event::OnPush, {enemy, Action([this, enemy] { AfterMove(enemy); })});
}

void BattleManager::OnStartOpenBaoXiang(const EnemyPtr& enemy) {
  if (!enemy) return;
  const int32_t cost = KaoJinCostXingDongLi();
  if (!Props().CheckIfPropertyEnough(Id(P::XingDongLi), cost)) {
    ui::PanelManager::Instance().OpenFloatWindow(Lang("行动力不足"));
    return;
  }
  if (cost > 0) Props().DeRealProperty(Id(P::XingDongLi), cost);
  // Shares KaoJin's price, but the Action here starts no enemy round. The box is granted when the
  // listener calls it, and then the place is checked for a new encounter.
  Post(Event::OnOpenEnemyBaoXiang, {enemy, Action([enemy] {
                                      Post(Event::OnGetEnemyBaoXiang, {enemy});
                                      auto& scenes = GameSceneManager::Instance();
                                      scenes.CheckIfMeetEnemy(scenes.curSceneType, {}, MapActionType::SouGua);
                                    })});
}

void BattleManager::OnNextEnemyAction(Action allFinishCallBack) {
  auto* run = Run();
  // A shared snapshot: killing or adding enemies while callbacks are pending can neither
  // invalidate the index nor extend this round.
  auto order = std::make_shared<EnemyList>(run ? run->curEnemyList : EnemyList{});
  EnemyStep(order, 0, std::move(allFinishCallBack));
}

void BattleManager::EnemyStep(std::shared_ptr<EnemyList> order, std::size_t index, Action allFinishCallBack) {
  auto* run = Run();
  // Moving enemies are handled within the loop. An attack leaves it, and its callback resumes at
  // index + 1 once the hit or miss has been shown.
  for (; index < order->size(); ++index) {
    const EnemyPtr& enemy = (*order)[index];
    // Skips snapshot entries that have since left the fight.
    if (!run || std::find(run->curEnemyList.begin(), run->curEnemyList.end(), enemy) == run->curEnemyList.end())
      continue;
    GenerateMind(*enemy);
    if (enemy->mind == EnemyMindType::Attack) {
      EnemyHitP(enemy, [this, order, index, allFinishCallBack] {
        // If the player has died the chain ends here: later enemies do not act and
        // allFinishCallBack is not called.
        if (CheckDeath()) return;
        EnemyStep(order, index + 1, allFinishCallBack);
      });
      return;
    }
    // Uses the same table row as OnPush. An enemy pushed from 0 by the plain table value walks
    // back to 0 this round and attacks in the next; with the talent's 5 and a row value of 3 it
    // stops at 2.
    enemy->distance = std::max(0.0f, enemy->distance - static_cast<float>(GlobalInt(cfg::GlobalId::PushBackDistance)));
    // Repeated because the step may have brought the enemy to 0, and the shown intent should
    // match.
    GenerateMind(*enemy);
  }
  FinishAllEnemyAction(allFinishCallBack);
}

void BattleManager::EnemyHitP(const EnemyPtr& enemy, Action finishAction) {
  if (!enemy) return;
  // The strict comparison means that rate 84 hits on draws 0 to 83 and rate 0 cannot hit. NaN
  // counts as a miss.
  if (!(CalcEnemyHitRate(enemy.get()) > static_cast<float>(core::RandomManager::Next(0, 100)))) {
    Post(Event::EnemyMiss, {enemy, finishAction});
    return;
  }
  const float d = CalcEnemyHitDamage(*enemy);
  if (enemy->enemyId == cfg::ids::kEnemySanityDrain) Props().DeRealProperty(Id(P::San), 1);
  const int64_t health = std::max<int64_t>(0, Props().FindRealProNum(Id(P::Health)));
  // Limited to the health left, so 12 damage on 7 health takes 7. The event below still carries
  // the full d.
  const int64_t loss = std::min(core::Rounding::ToInt64(d), health);
  if (loss > 0) Props().DeRealProperty(Id(P::Health), loss);
  Post(Event::OnEnemyHitP, {enemy, d, finishAction});
  if (BeiDong(NPCHaoGanBeiDongType::KeQing3) && yiRouKeGangLayer <= 14) ++yiRouKeGangLayer;
}

void BattleManager::FinishAllEnemyAction(const Action& action) {
  if (action) action();
}

BattleManager::EnemyList BattleManager::FindDunQiFunctionEnemyList(const EnemyPtr& main) const {
  EnemyList list;
  // Splash reaches the others that are in close contact. The main target is excluded, since the
  // main strike has already hit it.
  if (const auto* run = Run())
    for (const auto& e : run->curEnemyList)
      if (e && e != main && e->distance <= 0) list.push_back(e);
  return list;
}

BattleManager::EnemyList BattleManager::FindQiangXieFunctionEnemyList(const EnemyPtr& main) const {
  EnemyList list;
  // Hits the others at the main target's distance or beyond: with the target at 5, those at 5 and
  // 8 are struck and one at 3 is not. A null main gives an empty list.
  if (const auto* run = Run())
    for (const auto& e : run->curEnemyList)
      if (e && e != main && main && e->distance >= main->distance) list.push_back(e);
  return list;
}

int32_t BattleManager::DeathResultId() const { return GlobalInt(cfg::GlobalId::DeathEnding); }

bool BattleManager::CheckDeath() {
  auto* run = Run();
  if (!run) return false;
  // True tells the caller to stop the turn. A run already marked dead returns early, so OnResult
  // is not called again.
  if (run->dead) return true;
  if (run->xinShou) return false;
  auto health = Props().FindRealProperty(Id(P::Health));
  // A missing Health entry does not count as death. Otherwise anything below 1 does.
  if (!health || health->num >= 1) return false;
  run::SingleGameManager::Instance().OnResult(false, static_cast<state::ResultType>(DeathResultId()));
  return true;
}

}  // namespace world
