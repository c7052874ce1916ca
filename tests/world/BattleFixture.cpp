/*
 * Prepares a battle with known tables, enemies and weapons, and records the events it broadcasts
 * so that a test can replay their follow-up steps one at a time. SetUp registers the listeners,
 * and LoadFight then fills the tables, loads them and builds the place and the properties, so it
 * has to run before enemies or weapons are added. Each recorded event keeps its arguments in
 * posted, with a flag at the same index in ran_ telling whether it has been continued. The
 * listeners never run the action an event carries, so the fight waits until Continue or RunAll
 * calls it.
 */
#include "tests/world/BattleFixture.h"

#include <algorithm>

#include "core/EventCenter.h"
#include "core/Rounding.h"
#include "state/ItemManager.h"
#include "state/PropertyManager.h"
#include "world/GameSceneManager.h"
#include "world/WuJinManager.h"

namespace world::testing {

using cfg::test::GlobalRow;
using cfg::test::Row;
using cfg::test::Rows;
using core::TheEventType;
using state::testing::Q;

namespace {

// A broadcast with arguments reaches both kinds of listener; one without only the plain kind.
const TheEventType kPlainEvents[] = {TheEventType::ChangeMind, TheEventType::OnEscape};
// Only types in these two lists are recorded; for others Posted gives 0 and Continue gives false.
// A type belongs in one list only, because a broadcast with arguments reaches both kinds of
// listener and would be recorded twice.
const TheEventType kFightEvents[] = {
    TheEventType::BrushAEnemy,
    TheEventType::BrushGroupEnemy,
    TheEventType::AddBaoLuZhi,
    TheEventType::OnHit,
    TheEventType::KillEnemy,
    TheEventType::JianSheEnemy,
    TheEventType::KillGroupEnemy,
    TheEventType::OnKaoJin,
    TheEventType::OnPush,
    TheEventType::TryClickTheEnemy,
    TheEventType::EnemyMiss,
    TheEventType::OnEnemyHitP,
    TheEventType::OnOpenEnemyBaoXiang,
    TheEventType::OnGetEnemyBaoXiang,
};

// The id and name are written last and replace whatever the caller put under those keys.
std::string Enemy(int id, std::map<std::string, std::string> v) {
  v["id"] = std::to_string(id);
  v["name"] = Q("敌人" + std::to_string(id));
  return Row("TbEnemy", v);
}

// Damage is text holding the low and high ends, such as "4|8". It is quoted, while the numeric
// columns go in bare.
std::string Weapon(int id, int rarity, int type, int smallType, const std::string& damage, float perHit) {
  return Row("TbWeapon", {{"id", std::to_string(id)},
                          {"name", Q("武器" + std::to_string(id))},
                          {"icon", Q("icon_" + std::to_string(id))},
                          {"rarity", std::to_string(rarity)},
                          {"weaponType", std::to_string(type)},
                          {"smallType", std::to_string(smallType)},
                          {"damage", Q(damage)},
                          {"naiJiuPerHit", std::to_string(perHit)}});
}

std::string WeaponItem(int id, int rarity) {
  return Row("TbItem", {{"id", std::to_string(id)},
                        {"name", Q("武器" + std::to_string(id))},
                        {"type", "4"},
                        {"rarity", std::to_string(rarity)},
                        {"isWeapon", "true"},
                        {"naiJiu", "50"}});
}

}  // namespace

void BattleTest::SetUp() {
  RunTest::SetUp();
  // Both listeners add to posted and ran_ together, which keeps index i of the two on the same
  // broadcast. Plain events get an empty argument list, so continuing one only marks it.
  for (TheEventType type : kPlainEvents) {
    core::EventCenter::Register(type, core::EventListener(this, [this, type] {
                                  posted.emplace_back(type, core::BoxedArray{});
                                  ran_.push_back(false);
                                }));
  }
  for (TheEventType type : kFightEvents) {
    core::EventCenter::Register(type, core::EventListenerWithParam(this, [this, type](const core::BoxedArray& args) {
                                  posted.emplace_back(type, args);
                                  ran_.push_back(false);
                                }));
  }
}

// AddRows extends a table that may already have rows, while an assignment to tables.files replaces
// the whole table. Enemies, weapons and the wujin rows are therefore exactly the ones listed here.
void BattleTest::LoadFight() {
  AddRows("tbglobal",
          {
              GlobalRow(1, "锐器基础", "100"), GlobalRow(2, "锐器品质", "10"),  GlobalRow(3, "锐器熟练", "2"),
              GlobalRow(4, "钝器基础", "100"), GlobalRow(5, "钝器品质", "10"),  GlobalRow(6, "钝器熟练", "2"),
              GlobalRow(7, "枪械基础", "120"), GlobalRow(8, "枪械品质", "15"),  GlobalRow(9, "保留", "50"),
              GlobalRow(10, "枪械熟练", "3"),  GlobalRow(13, "徒手基础", "60"), GlobalRow(24, "徒手品质", "5"),
              GlobalRow(16, "降低暴露", "10"), GlobalRow(17, "逃跑", "7"),      GlobalRow(18, "逃跑暴露", "15"),
              GlobalRow(19, "击退", "3"),      GlobalRow(20, "击退距离", "3"),  GlobalRow(23, "靠近", "2"),
              GlobalRow(26, "攻击", "4"),      GlobalRow(39, "死亡结局", "56"),
          });
  AddRows("tbproperty", {Row("TbProperty", {{"id", "10009"}, {"name", Q("钝器")}}),
                         Row("TbProperty", {{"id", "10010"}, {"name", Q("锐器")}}),
                         Row("TbProperty", {{"id", "10011"}, {"name", Q("枪械")}}),
                         Row("TbProperty", {{"id", "10012"}, {"name", Q("搏击")}})});
  tables.files["tbenemy"] = Rows({
      // Enemy 1 drains sanity; enemy 2 is the plain one of the damage cases.
      Enemy(1, {{"atk", "3"},
                {"lvAtk", "0.5"},
                {"hp", "20"},
                {"lvHp", "2"},
                {"lvDodge", "0.5"},
                {"lvDef", "1"},
                {"hitRate_head", "50"},
                {"damage_head", "150"},
                {"hitRate_body", "80"},
                {"damage_body", "100"},
                {"hitRate_leg", "60"},
                {"damage_leg", "70"}}),
      Enemy(2, {{"atk", "2"},
                {"hp", "10"},
                {"hitRate_head", "20"},
                {"damage_head", "100"},
                {"hitRate_body", "50"},
                {"damage_body", "100"},
                {"hitRate_leg", "40"},
                {"damage_leg", "100"}}),
      Enemy(4, {{"atk", "4"}, {"hp", "30"}, {"hitRate_body", "50"}, {"damage_body", "100"}}),
      Enemy(5, {{"atk", "1"}, {"hp", "8"}, {"hitRate_body", "50"}, {"damage_body", "100"}}),
      // Armour above the damage rate: the damage bounds cross.
      Enemy(6, {{"atk", "0"},
                {"hp", "40"},
                {"lvDef", "200"},
                {"lvDodge", "100"},
                {"hitRate_body", "50"},
                {"damage_body", "100"}}),
  });
  // One weapon for each weaponType from 1 to 3 and two of type 0: 160042 and the fist weapon
  // 160004, which differ in smallType, damage and wear per hit.
  tables.files["tbweapon"] = Rows({
      Weapon(160042, 1, 0, 0, "2|5", 0), Weapon(160002, 1, 1, 1, "4|8", 0.5f),  // blade
      Weapon(160001, 2, 2, 2, "5|9", 1.5f),                                     // blunt
      Weapon(160010, 3, 3, 3, "10|20", 1),                                      // firearm
      Weapon(160004, 2, 0, 1, "5|8", 2),                                        // fist weapon
  });
  // 160099 is a weapon item without a row in the weapon table above, which gives tests an item
  // whose weapon look-up finds nothing.
  AddRows("item_tbitem", {WeaponItem(160002, 1), WeaponItem(160001, 2), WeaponItem(160010, 3), WeaponItem(160004, 2),
                          WeaponItem(160099, 1),
                          Row("TbItem", {{"id", "20023"}, {"name", Q("烟雾弹")}, {"type", "2"}, {"overLay", Q("1")}})});
  // Scene 8 ties the set-up together: its enemy group uses ids 1 and 2 from the enemy table, both
  // wujin rows point at it, and it becomes the current scene below.
  AddRows("tbscene", {Row("TbScene", {{"id", "8"},
                                      {"name", Q("灾民区")},
                                      {"isPos", "true"},
                                      {"prefabName", Q("ZaiMinQuPanel")},
                                      {"enemyGroup", Q("1|2")},
                                      {"maxEnemyNum", "2"},
                                      {"weiXianDu", "3"}})});
  // Id 56 is the value of global row 39, the death ending, so the two have to change together.
  AddRows("tbresult",
          {Row("TbResult", {{"id", "56"}, {"name", Q("死在废墟里")}, {"resLevel", "3"}, {"finishGame", "true"}})});
  tables.files["tbwujin"] = Rows({Row("TbWuJin", {{"id", "1"}, {"scene", "8"}, {"enemyNum", "3"}}),
                                  Row("TbWuJin", {{"id", "2"}, {"scene", "8"}, {"enemyNum", "5"}})});
  Load();
  auto pos = Make<state::PosData>();
  pos->sceneType = core::SceneType(8);
  // The row is used without a null check, so scene 8 must be in the tables before Load.
  pos->setting.Set(*cfg::DataTable::table->TbScene().GetOrDefault(8));
  pos->unlocked = true;
  run->posList.push_back(pos);
  // A plain pointer: the run's posList keeps the place alive, so place is valid only while that
  // entry stays in the list.
  place = pos.get();
  GameSceneManager::Instance().curSceneType = core::SceneType(8);
  run->day = 3;
  SetPro(10001, 100, 1000);
  SetPro(10004, 50, 100);
  SetPro(10005, 50, 100);
  for (int id : {10006, 10007, 10008}) SetPro(id, 10, 1000);
  // The four weapon skills start at 0. A test that needs one raises it with Set.
  for (int id : {10009, 10010, 10011, 10012}) SetPro(id, 0, 1000);
  // Comes last, once the tables, the current scene and the properties are all in place.
  bm().Init();
}

// HP grows with level: enemy 1 at level 4 gets 20 + 2 x 4 = 28. An id without a row, such as 3,
// still gives an enemy, with 10 HP and no setting. A distance of 0 or less starts it attacking,
// anything above starts it moving. The run's list shares the returned object, so changes made
// through it show in the fight.
Ptr<EnemyData> BattleTest::AddEnemy(int32_t id, int32_t level, float distance) {
  auto e = Make<EnemyData>();
  const auto* row = cfg::DataTable::table->TbEnemy().GetOrDefault(id);
  e->enemyId = id;
  if (row) e->enemySetting.Set(*row);
  e->level = level;
  e->curHP = e->maxHP = row ? row->Hp + row->LvHp * static_cast<float>(level) : 10.0f;
  e->distance = distance;
  e->mind = distance <= 0 ? state::EnemyMindType::Attack : state::EnemyMindType::Moving;
  run->curEnemyList.push_back(e);
  return e;
}

// Current and maximum durability get the same value, so the weapon starts unworn whatever its item
// row says. Both are set before the battle manager is asked for the weapon.
WeaponData BattleTest::GiveWeapon(int32_t itemId, int32_t naiJiu) {
  auto slot = state::ItemManager::Instance().GetItem(itemId, 1);
  slot->naiJiu = slot->maxNaiJiu = naiJiu;
  return bm().WeaponOf(slot);
}

// Passes 1000 as the third argument for every property, also for 10004 and 10005, which LoadFight
// sets with 100.
void BattleTest::Set(cfg::PropertyIdType id, int64_t value) { SetPro(static_cast<int32_t>(id), value, 1000); }

int64_t BattleTest::Cur(cfg::PropertyIdType id) const {
  return state::PropertyManager::Instance().FindRealProNum(static_cast<int32_t>(id));
}

// Gives the damage bounds in whole hundredths, cut toward zero, with the smaller first. Bounds of
// 4 and 2.5, crossed by high armour, come out as 250 and 400.
std::pair<int, int> BattleTest::StrikeBounds(const WeaponData& w, const EnemyData& e, HitPosType pos) {
  auto r = bm().CalcDamageRange(w, e, pos);
  return {core::Rounding::TruncToInt32(std::min(r[0], r[1]) * 100.0f),
          core::Rounding::TruncToInt32(std::max(r[0], r[1]) * 100.0f)};
}

// The values are in hundredths, so 325 means 3.25 damage. The bounds are worked out at this call,
// so set skills, level and weapon first; a later change can move the range away from the one
// queued here.
void BattleTest::ScriptStrike(const WeaponData& w, const EnemyData& e, HitPosType pos, std::vector<int64_t> values) {
  auto [low, high] = StrikeBounds(w, e, pos);
  random->Push(low, high, std::move(values));
}

// Leaves ChangeMind out so that a test can compare the order of the other events. Repeats stay in.
std::vector<core::TheEventType> BattleTest::Kinds() const {
  std::vector<core::TheEventType> kinds;
  for (const auto& p : posted)
    if (p.first != TheEventType::ChangeMind) kinds.push_back(p.first);
  return kinds;
}

// Counts continued and waiting events alike, ChangeMind included.
int BattleTest::Posted(core::TheEventType type) const {
  int n = 0;
  for (const auto& p : posted) n += p.first == type;
  return n;
}

// Continues the oldest waiting event of the type. True means one was found, even if it carried no
// action or an empty one; false means none was waiting.
bool BattleTest::Continue(core::TheEventType type) {
  for (std::size_t i = 0; i < posted.size(); ++i) {
    if (posted[i].first != type || ran_[i]) continue;
    // Marked before the action runs, because the action may broadcast again or call back into
    // Continue, and must not pick this event a second time.
    ran_[i] = true;
    // A copy, since a broadcast from the action appends to posted and may move its elements while
    // the arguments are still in use.
    const auto args = posted[i].second;
    // Searched from the end, so when several arguments are actions the last one is run.
    for (auto it = args.rbegin(); it != args.rend(); ++it) {
      if (const auto* action = it->Get<Action>()) {
        if (*action) (*action)();
        return true;
      }
    }
    return true;
  }
  return false;
}

// Continues waiting events oldest first until none is left or the limit is reached. If A and B
// wait and A's action posts C, the order is A, B, C and the result 3. A result equal to the limit
// can mean that events are still waiting, as in a fight that keeps posting new ones.
int BattleTest::RunAll(int limit) {
  int n = 0;
  for (bool progress = true; progress && n < limit;) {
    progress = false;
    for (std::size_t i = 0; i < posted.size() && n < limit; ++i) {
      if (ran_[i]) continue;
      ran_[i] = true;
      const auto args = posted[i].second;
      for (auto it = args.rbegin(); it != args.rend(); ++it) {
        if (const auto* action = it->Get<Action>()) {
          if (*action) (*action)();
          // Leaves only the argument search, so the event is still counted below.
          break;
        }
      }
      // Events without an action count toward the limit too.
      ++n;
      progress = true;
      // Starts the scan again from the front after each event, because the action may have added
      // events or continued some itself.
      break;
    }
  }
  return n;
}

}  // namespace world::testing
