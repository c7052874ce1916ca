#pragma once
// A run at a place with enemies and weapons in the tables, the fight's events recorded with their
// arguments, and helpers that run a recorded event's continuation.
#include <string>
#include <utility>
#include <vector>

#include "core/BoxedValue.h"
#include "core/TheEventType.h"
#include "tests/run/RunFixture.h"
#include "world/BattleManager.h"

namespace world::testing {

using state::EnemyData;
using state::HitPosType;
using state::Make;
using state::Ptr;

class BattleTest : public run::testing::RunTest {
 protected:
  using Action = std::function<void()>;

  void SetUp() override;
  // The fight rows, the tables loaded, a run at place 3 (CeShiDaJie) with its PosData, the
  // properties set and the fight events recorded.
  void LoadFight();

  // An enemy of a row at a distance, listed in the run (health from the row and level).
  Ptr<EnemyData> AddEnemy(int32_t id, int32_t level = 1, float distance = 0);
  // A knapsack weapon slot with this durability.
  WeaponData GiveWeapon(int32_t itemId, int32_t naiJiu = 50);
  // Sets the current and base value of a property (limit 1000).
  void Set(cfg::PropertyIdType id, int64_t value);
  int64_t Cur(cfg::PropertyIdType id) const;

  // Recorded fight events in order, with their arguments.
  std::vector<std::pair<core::TheEventType, core::BoxedArray>> posted;
  std::vector<core::TheEventType> Kinds() const;
  int Posted(core::TheEventType type) const;
  // Runs the continuation (the last Action argument) of the first recorded event of the kind not
  // run yet; false when there is none.
  bool Continue(core::TheEventType type);
  // Runs continuations of every kind until none is left (at most `limit`).
  int RunAll(int limit = 50);
  void ClearPosted() {
    posted.clear();
    ran_.clear();
  }
  // The draw bounds of a strike (its damage range x 100, truncated) and a scripted draw there.
  std::pair<int, int> StrikeBounds(const WeaponData& w, const EnemyData& e, HitPosType pos);
  void ScriptStrike(const WeaponData& w, const EnemyData& e, HitPosType pos, std::vector<int64_t> values);

  BattleManager& bm() { return BattleManager::Instance(); }
  state::PosData* place = nullptr;

 private:
  std::vector<bool> ran_;
};

}  // namespace world::testing
