#pragma once
// The run's fights: the enemies of the current place (the run's curEnemyList), the weapon
// choices, the hit, damage and cost formulas, the danger label, the actions (attack, approach,
// push, escape) and the enemy turn.
//
// An action does only its immediate part: it checks and pays its cost, changes the fight state
// and posts an event whose arguments end with the continuation (std::function<void()>); the fight
// presentation shows the event and then runs the continuation.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "config/enums/WeaponType.h"
#include "config/rows/EnemySetting.h"
#include "core/AudioClipType.h"
#include "core/CommonInstance.h"
#include "state/AccountHolder.h"
#include "state/records/EnemyData.h"
#include "state/records/PosData.h"
#include "world/DamageResData.h"
#include "world/WeaponData.h"

namespace world {

class BattleManager : public core::CommonInstance<BattleManager>, public state::AccountHolder {
  friend class core::CommonInstance<BattleManager>;
  BattleManager() = default;

 public:
  using Action = std::function<void()>;
  using EnemyPtr = state::Ptr<state::EnemyData>;
  using EnemyList = std::vector<EnemyPtr>;

  // Caches the account; a saved enemy whose TbEnemy row is gone leaves the list (logged).
  void Init() override;

  // Set to null when an escape completes.
  EnemyPtr curActiveEnemy;
  // Set to -1 at a run start; nothing reads it.
  int32_t lastChoosedRarityWeaponPage = 0;
  // Cheer stacks (no upper bound) and endurance stacks (at most 15) of the bond passives.
  int32_t zhuWeiLayer = 0;
  int32_t yiRouKeGangLayer = 0;
  // The unique item id of the weapon last chosen on the battle page (0: bare hands or none).
  uint64_t lastChoosedWeaponOnlyId = 0;

  // Run start: both stack counts back to 0.
  void StartNewGame();

  // ---- enemies
  // One enemy drawn from the place's EnemyGroup joins the list; posts BrushAEnemy [enemy,
  // callback]. A group without a known enemy spawns nothing and runs the callback.
  void BrushAEnemy(state::PosData& place, Action callback);
  // `count` enemies, each drawn on its own; posts BrushGroupEnemy [list, callback].
  void BrushGroupEnemy(state::PosData& place, int32_t count, Action callback);
  // Uniform in 10 x danger - 9 .. 10 x danger (endless run: day - 5 .. day + 5); below 2 is 1.
  int32_t EnemyLevelInWeiXianDu(int32_t danger) const;
  // Attack in melee range (distance <= 0), else Moving; posts ChangeMind.
  static void GenerateMind(state::EnemyData& enemy);
  // Removes a listed enemy (enemy 5 raises the place's danger of the day); others are ignored.
  void RemoveAEnemy(const EnemyPtr& enemy);
  // The enemy's TbEnemy row (null, logged once, when it is gone).
  static const cfg::EnemySetting* EnemyRow(const state::EnemyData& enemy);

  // ---- weapons
  // WHITE starts with bare hands; then the knapsack's weapon slots of that rarity, in order (a
  // slot without its TbWeapon row is left out, logged once).
  std::vector<WeaponData> FindWeaponList(int32_t rarity) const;
  WeaponData BareHands() const;
  // The weapon as the knapsack slot; bare hands without a slot.
  WeaponData WeaponOf(const state::Ptr<state::ItemData>& slot) const;
  // The weapon's class; None (logged once) when the row does not read.
  static cfg::WeaponType TypeOf(const WeaponData& weapon);
  // With ZhaoLei2 any weapon but the fist, a firearm, or any weapon in melee range.
  bool CheckIfDistanceValid(const WeaponData& weapon, const state::EnemyData& enemy) const;

  // ---- formulas (single precision)
  // Hit chance in percent, always 1..100.
  float CalcHitRate(state::HitPosType pos, const state::EnemyData& enemy, const WeaponData& weapon);
  float CalcDamageRes(float attack, const WeaponData& weapon, const state::EnemyData& enemy, state::HitPosType pos);
  // [least, most] from the weapon's Damage cell ([0, 0], logged once, when it does not read).
  std::vector<float> CalcDamageRange(const WeaponData& weapon, const state::EnemyData& enemy, state::HitPosType pos);
  // One strike applied to the enemy.
  DamageResData OnCauseEnemyDamage(const WeaponData& weapon, state::HitPosType pos, state::EnemyData& enemy,
                                   WeaponFunctionType fn);
  // Percent chance of a skill gain: 100 / sqrt(skill + 1) in double precision, truncated.
  float CalLevelChance(const WeaponData& weapon) const;
  float CalcEnemyHitRate(const state::EnemyData* enemy = nullptr);
  float CalcEnemyHitDamage(const state::EnemyData& enemy);
  // The health ratio of the run: current health / its limit; 1 without the entry or a limit.
  float HealthRatio() const;

  // ---- costs (0 on the endless boss day)
  int32_t HitEnemyCostXingDongLi(float hitRate) const;
  int32_t KaoJinCostXingDongLi() const;
  int32_t PushEnemyCostXingDongLi() const;
  int32_t EscapeCostXingDongLi() const;

  // The enemy card's danger label (translated).
  std::string EnemyDanger(const state::EnemyData& enemy);

  // ---- labels and sprite names
  static std::string MindIconName(state::EnemyMindType mind);
  static std::string HitPosIconName(state::HitPosType pos);
  static std::string HitPosSmallIconName(state::HitPosType pos);
  static std::string FindWeaponTypeName(cfg::WeaponType type);

  // ---- escape
  // The boss day refuses; with a smoke bomb the player chooses; else the paid escape's hint.
  void TryEscape();
  void TryEscape(bool yanWuDan);
  void OnReallyEscape(bool yanWuDan);
  // Flight without the action points of an escape: Health and San, then the escape cost anyway.
  void OnTaoWang();
  void OnReallyTaoWang();

  // ---- the turn
  // The attack: cost, skill gain, strength, the main strike, KeQing2's heal, OnHit [result,
  // after-strike], then the weapon's durability.
  void OnHit(const WeaponData& weapon, state::HitPosType pos, const EnemyPtr& enemy);
  void OnKaoJin(const EnemyPtr& enemy);
  void OnPush(const EnemyPtr& enemy);
  // Looting a defeated enemy (nothing offers it: there is no loot).
  void OnStartOpenBaoXiang(const EnemyPtr& enemy);
  // The enemies in list order: in melee range each strikes (EnemyHitP), others close in by the
  // push distance and take their new mind; then FinishAllEnemyAction. A death ends it.
  void OnNextEnemyAction(Action allFinishCallBack);
  // One enemy strike on the player; the miss or the hit is posted with finishAction.
  void EnemyHitP(const EnemyPtr& enemy, Action finishAction);
  static void FinishAllEnemyAction(const Action& action);
  // The other enemies in melee range, and the others at least as far as the main enemy.
  EnemyList FindDunQiFunctionEnemyList(const EnemyPtr& main) const;
  EnemyList FindQiangXieFunctionEnemyList(const EnemyPtr& main) const;
  // Health below 1 outside the tutorial run, with a Health entry: the run ends on the death
  // ending (once). True when the run is (now) over by death.
  bool CheckDeath();
  // The TbResult id of the death ending (a TbGlobal row names it).
  int32_t DeathResultId() const;

  // Back to a fresh manager's fields (tests).
  void ResetState();

 private:
  void AfterMainStrike(WeaponData weapon, state::HitPosType pos, EnemyPtr enemy);
  void FollowUp(WeaponData weapon, state::HitPosType pos, EnemyPtr enemy);
  // One enemy of the place's group joins the list (null when the group has no known enemy).
  EnemyPtr SpawnOne(state::PosData& place);
  void EndOfAttack(EnemyPtr enemy);
  void AfterMove(EnemyPtr enemy);
  // An approach's or a push's price: refused with "行动力不足" when short; else paid, its sound,
  // and the move's bond passives (WangWangWang3's layer, BaDeEr3's health).
  bool PayMove(int32_t cost, core::AudioClipType sound);
  void OnKill(const EnemyPtr& enemy, Action then);
  void EnemyStep(std::shared_ptr<EnemyList> order, std::size_t index, Action allFinishCallBack);
  bool BossDay() const;
  float SkillValue(cfg::WeaponType type) const;
  state::PosData* CurPos() const;
};

}  // namespace world
