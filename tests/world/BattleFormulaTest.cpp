// The fight formulas on table rows: hit chance, damage, strikes, costs, the enemy strike, the
// danger label, spawns and weapon lists.
#include <gtest/gtest.h>

#include "config/enums/PropertyIdType.h"
#include "core/EventCenter.h"
#include "core/LanguageUtil.h"
#include "core/TheEventType.h"
#include "state/BuffManager.h"
#include "tests/world/BattleFixture.h"
#include "ui/PanelManager.h"
#include "world/BattleText.h"
#include "world/CandidateWeaponView.h"
#include "world/SingleWeaponChooseView.h"
#include "world/WuJinManager.h"

namespace world::testing {
namespace {

using P = cfg::PropertyIdType;
using B = state::NPCHaoGanBeiDongType;
using core::TheEventType;

// Gives the formula tests their talent and buff rows. They are added before LoadFight because
// LoadFight loads the tables, and rows added later would not be in them.
class BattleFormulaTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    // The last argument is the talent's parameter, and the expected values below are built on it:
    // 10120 with "10" adds 10 to a hit chance, 10122 with "50" adds 0.5 to a damage factor, and
    // 10140 with "20" divides LiLiang by 20.
    AddRows("tbtalent", {Talent(10120, 1, "10"), Talent(10121, 1, "7"), Talent(10122, 1, "50"), Talent(10123, 1, "20"),
                         Talent(10124, 1, "30"), Talent(10130, 1, "4"), Talent(10131, 1, "3"), Talent(10140, 1, "20"),
                         Talent(10141, 1, "5"), Talent(10142, 1, "2"), Talent(10125, 1, ""), Talent(10126, 1, ""),
                         Talent(10133, 1, "40"), Talent(10135, 1, "")});
    // A second bad buff beside 10007, so that the plague case in EnemyStrikeChanceAndDamage can
    // count two of them.
    AddRows("tbbuff",
            {cfg::test::Row("TbBuff", {{"id", "10008"}, {"name", state::testing::Q("伤寒")}, {"bad", "true"}})});
    LoadFight();
  }
};

// Checks chance = H x W + bonuses, then the clamp to 1..100. H belongs to the enemy's body part
// and level, W to the weapon. Bonuses are added after the product: the firearm on a head of 20
// gives 20 x 1.8 = 36, and talent 10121 makes it 43, not 20 x 1.8 x 1.07.
TEST_F(BattleFormulaTest, HitChanceByWeaponClassTalentsAndBonds) {
  struct Case {
    const char* what;
    int32_t weapon;  // 0: bare hands
    HitPosType pos;
    int enemy;
    std::vector<int32_t> talents;
    std::vector<B> bonds;
    float expected;
  };
  // The two clamp rows start well outside the limits. The firearm on enemy 1's body would give 79
  // x 1.8 + 10 = 152.2 and is cut to 100, and enemy 6 is lifted to 1, so a chance of 0 never
  // reaches the cost formula, which divides by it.
  const std::vector<Case> cases = {
      // H = 80 - 0.5 x 2 = 79; bare hands W = 0.6 (no skill factor though BoJi is 50)
      {"bare hands, body", 0, HitPosType::Body, 1, {}, {}, 79.0f * 0.6f},
      // blade: W = 1.0 + 0.1 x 0 + 10 x 0.02
      {"blade with skill 10", 160002, HitPosType::Body, 1, {}, {}, 79.0f * 1.2f},
      // firearm on enemy 2 (head 20, no dodge): W = 1.2 + 0.15 x 2 + 10 x 0.03 (row 10, not 9)
      {"firearm reads skill row 10", 160010, HitPosType::Head, 2, {}, {}, 20.0f * 1.8f},
      {"talent 10121 only with firearms", 160002, HitPosType::Head, 2, {10121}, {}, 20.0f * 1.2f},
      {"talent 10121 with a firearm", 160010, HitPosType::Head, 2, {10121}, {}, 20.0f * 1.8f + 7},
      {"talent 10120", 0, HitPosType::Leg, 2, {10120}, {}, 40.0f * 0.6f + 10},
      {"DeMiTeLi3 with small type 1", 160002, HitPosType::Leg, 2, {}, {B::DeMiTeLi3}, 40.0f * 1.2f + 20},
      {"DeMiTeLi3 without small type 1", 160001, HitPosType::Leg, 2, {}, {B::DeMiTeLi3}, 40.0f * 1.1f},
      {"WangWangWang3 with 3 cheers", 0, HitPosType::Leg, 2, {}, {B::WangWangWang3}, 40.0f * 0.6f + 15},
      {"lowered to 100", 160010, HitPosType::Body, 1, {10120}, {}, 100.0f},
      {"raised to 1", 160010, HitPosType::Body, 6, {}, {}, 1.0f},
      {"no position", 0, HitPosType::None, 2, {}, {}, 1.0f},
  };
  // BoJi is set high on purpose: if bare hands took a skill factor, the first case would no longer
  // be 79 x 0.6 = 47.4.
  Set(P::BoJi, 50);
  Set(P::RuiQi, 10);
  Set(P::QiangXie, 10);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases share one run, so the talents and bonds of the previous case must go first or they
    // would add to this one.
    run->choosedTalentList.clear();
    run->npcBeiDongList.clear();
    for (int32_t t : c.talents) run->choosedTalentList.push_back(t);
    for (B b : c.bonds) run->npcBeiDongList.push_back(b);
    // The cheers are set in every case, yet only the WangWangWang3 case gains 15. Without that
    // bond they do not touch the chance.
    bm().zhuWeiLayer = 3;
    // Enemy 1 stands at level 2 because its expected H takes off 0.5 for each level; the other
    // enemies are used at level 1.
    auto enemy = AddEnemy(c.enemy, c.enemy == 1 ? 2 : 1);
    WeaponData w = c.weapon ? GiveWeapon(c.weapon) : bm().BareHands();
    EXPECT_FLOAT_EQ(bm().CalcHitRate(c.pos, *enemy, w), c.expected);
  }
}

// Checks damage = D / 100 x attack x W x (1 + r + L). Talent and bond bonuses are summed into r
// and share one bracket with the strength term L, they do not multiply each other. Bare hands with
// talent 10122 on the head: 148 / 100 x 10 x 0.6 x (1 + 0.5 + 0.05) = 13.764.
TEST_F(BattleFormulaTest, DamageFactorsInSinglePrecision) {
  struct Case {
    const char* what;
    int32_t weapon;
    HitPosType pos;
    std::vector<int32_t> talents;
    std::vector<B> bonds;
    float expected;  // attack 10 against enemy 1 at level 2: D = rate - 1 x 2
  };
  // L = base LiLiang 10 x 0.005 = 0.05 except for firearms
  const std::vector<Case> cases = {
      {"bare hands: r = 0", 0, HitPosType::Body, {}, {}, 98 * 0.01f * 10 * 0.6f * (1 + 0 + 0.05f)},
      {"fist weapon: item rarity 2", 160004, HitPosType::Body, {}, {}, 98 * 0.01f * 10 * (0.6f + 0.05f) * 1.05f},
      {"blunt: rarity 2, skill 0", 160001, HitPosType::Head, {}, {}, 148 * 0.01f * 10 * 1.1f * 1.05f},
      {"firearm: no strength term", 160010, HitPosType::Leg, {}, {}, 68 * 0.01f * 10 * 1.5f * 1.0f},
      {"talent 10122 on the head", 0, HitPosType::Head, {10122}, {}, 148 * 0.01f * 10 * 0.6f * (1 + 0.5f + 0.05f)},
      {"talent 10122 not on the body", 0, HitPosType::Body, {10122}, {}, 98 * 0.01f * 10 * 0.6f * 1.05f},
      {"talent 10124 on the leg", 0, HitPosType::Leg, {10124}, {}, 68 * 0.01f * 10 * 0.6f * (1 + 0.3f + 0.05f)},
      {"talent 10141: fist + TiNeng / 5", 0, HitPosType::Body, {10141}, {}, 98 * 0.01f * 10 * 0.6f * (1 + 2 + 0.05f)},
      {"talent 10142: blade + MinJie / 2",
       160002,
       HitPosType::Body,
       {10142},
       {},
       98 * 0.01f * 10 * 1.0f * (1 + 5 + 0.05f)},
      {"talent 10140: blunt + LiLiang / 20",
       160001,
       HitPosType::Body,
       {10140},
       {},
       98 * 0.01f * 10 * 1.1f * (1 + 0.5f + 0.05f)},
      {"KeQing3: 0.2 per endurance stack",
       0,
       HitPosType::Body,
       {},
       {B::KeQing3},
       98 * 0.01f * 10 * 0.6f * (1 + 0.4f + 0.05f)},
      {"BaDeEr4 at health 20 %",
       0,
       HitPosType::Body,
       {},
       {B::BaDeEr4},
       98 * 0.01f * 10 * 0.6f * (1 + (2 * (0.3f - 0.2f) + 0.4f) + 0.05f)},
      {"DeMiTeLi4 with a firearm of small type 3",
       160010,
       HitPosType::Leg,
       {},
       {B::DeMiTeLi4},
       68 * 0.01f * 10 * 1.5f * (1 + 2.0f)},
  };
  Set(P::Health, 20);
  // Replaces the limit of 1000 that Set has just given with 100, so the health ratio is 0.2 and
  // not 0.02. BaDeEr4 then gives 2 x (0.3 - 0.2) + 0.4 = 0.6; the cases without that bond show
  // that low health alone adds nothing.
  SetPro(10004, 20, 100);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    run->choosedTalentList.clear();
    run->npcBeiDongList.clear();
    for (int32_t t : c.talents) run->choosedTalentList.push_back(t);
    for (B b : c.bonds) run->npcBeiDongList.push_back(b);
    // Two stacks make KeQing3's 0.4. They are present in every case and count only with the bond.
    bm().yiRouKeGangLayer = 2;
    auto enemy = AddEnemy(1, 2);
    WeaponData w = c.weapon ? GiveWeapon(c.weapon) : bm().BareHands();
    // A tolerance is used because the expected product is written in a different shape from the
    // formula, and single precision may differ in the last digits.
    EXPECT_NEAR(bm().CalcDamageRes(10, w, *enemy, c.pos), c.expected, 1e-4f);
  }
}

// The ratio falls back to 1, that is full health, when there is nothing to divide by: first a
// limit of 0, then a run with no health entry in its property list.
TEST_F(BattleFormulaTest, HealthRatioReadsOneWithoutEntryOrLimit) {
  SetPro(10004, 20, 100);
  EXPECT_FLOAT_EQ(bm().HealthRatio(), 0.2f);
  SetPro(10004, 20, 0);
  EXPECT_FLOAT_EQ(bm().HealthRatio(), 1.0f);
  run->realProList.erase(
      std::remove_if(run->realProList.begin(), run->realProList.end(), [](const auto& e) { return e->id == 10004; }),
      run->realProList.end());
  EXPECT_FLOAT_EQ(bm().HealthRatio(), 1.0f);
}

// Covers the whole strike: the draw between the range's bounds, the crit test, the cheers, and the
// factors of the follow-up kinds. The steps build on each other, since the same enemy keeps losing
// health.
TEST_F(BattleFormulaTest, StrikeDrawsHundredthsAndCritsAboveEightyPercent) {
  // A blade (factor 1.0, skill 0) on enemy 2's body without strength: the range is [4, 8] and the
  // strike is drawn in [400, 800) hundredths.
  SetPro(10006, 0, 1000);
  auto enemy = AddEnemy(2);
  // 20 health outlasts the first four strikes: 20 - 6.4 - 6.41 - 2 - 2.8 leaves 2.39, so that the
  // final 999 is what shows the floor at 0.
  enemy->curHP = enemy->maxHP = 20;
  const WeaponData blade = GiveWeapon(160002);
  auto range = bm().CalcDamageRange(blade, *enemy, HitPosType::Body);
  EXPECT_FLOAT_EQ(range[0], 4);
  EXPECT_FLOAT_EQ(range[1], 8);
  bm().zhuWeiLayer = 4;
  // Crits begin above 0.8 x 8 = 6.4. 640 hundredths sits exactly on that limit and 641 just past
  // it. The bounds given here must equal the strike's own bounds for the scripted values to be
  // used.
  random->Push(400, 800, {640, 641});
  auto exact = bm().OnCauseEnemyDamage(blade, HitPosType::Body, *enemy, WeaponFunctionType::None);
  EXPECT_FLOAT_EQ(exact.damage, 6.4f);
  EXPECT_FALSE(exact.crit) << "exactly 80 % is not a crit";
  EXPECT_EQ(bm().zhuWeiLayer, 4);
  auto above = bm().OnCauseEnemyDamage(blade, HitPosType::Body, *enemy, WeaponFunctionType::None);
  EXPECT_TRUE(above.crit);
  EXPECT_EQ(bm().zhuWeiLayer, 0) << "a crit resets the cheers";
  EXPECT_FLOAT_EQ(enemy->curHP, 20 - 6.4f - 6.41f);

  // Follow-up kinds: splash half, pierce 0.7, execute 999 (a crit below a most of 1248.75).
  auto splash = bm().OnCauseEnemyDamage(blade, HitPosType::Body, *enemy, WeaponFunctionType::DunQi);
  // No draw is scripted from here on. The expected values follow from the least damage of 4: half
  // of it is 2.0 for the splash, and 0.7 of it is 2.8 for the pierce.
  EXPECT_FLOAT_EQ(splash.damage, 2.0f);
  EXPECT_EQ(splash.weaponFunctionType, WeaponFunctionType::DunQi);
  auto pierce = bm().OnCauseEnemyDamage(blade, HitPosType::Body, *enemy, WeaponFunctionType::QiangXie);
  EXPECT_FLOAT_EQ(pierce.damage, 4 * 0.7f);
  auto execute = bm().OnCauseEnemyDamage(blade, HitPosType::Body, *enemy, WeaponFunctionType::RuiQi);
  EXPECT_FLOAT_EQ(execute.damage, 999);
  EXPECT_TRUE(execute.crit);
  EXPECT_FLOAT_EQ(enemy->curHP, 0) << "health never below 0";
}

// A defence above the damage rate turns both ends of the range negative, and the larger attack
// gives the more negative value. With D = -100, bare hands go from about -1.2 to about -3.0, which
// puts the "least" end on top.
TEST_F(BattleFormulaTest, CrossedDamageBoundsDrawInOrderAndNeverHeal) {
  // Enemy 6 at level 1: D = 100 - 200 < 0, so the least damage lies above the most.
  SetPro(10006, 0, 1000);
  auto enemy = AddEnemy(6);
  auto range = bm().CalcDamageRange(bm().BareHands(), *enemy, HitPosType::Body);
  EXPECT_GT(range[0], range[1]);
  auto r = bm().OnCauseEnemyDamage(bm().BareHands(), HitPosType::Body, *enemy, WeaponFunctionType::None);
  // The draw is expected once with the bounds swapped into rising order, here from about -300 to
  // about -120 hundredths.
  EXPECT_EQ(random->Asked(static_cast<int>(range[1] * 100), static_cast<int>(range[0] * 100)), 1);
  EXPECT_FLOAT_EQ(r.damage, 0);
  EXPECT_FALSE(r.crit) << "no crit without a positive most damage";
  // The negative draw is raised to 0 before it is taken off; subtracting it as drawn would have
  // added health.
  EXPECT_FLOAT_EQ(enemy->curHP, 40);
}

// Checks the action point costs, their lower limit of 0, the halved escape and the free boss day.
TEST_F(BattleFormulaTest, CostsAndTheirClamps) {
  struct Case {
    float hit;
    int64_t minJie;
    int32_t expected;
  };
  // ceil(4 / (h / 100)^1.65 x (100 - MinJie^0.7) / 100)
  for (const Case& c : std::vector<Case>{{50, 10, 12}, {100, 10, 4}, {1, 10, 7582}, {50, 1000, 0}}) {
    SCOPED_TRACE(c.hit);
    SetPro(10008, c.minJie, 1000);
    EXPECT_EQ(bm().HitEnemyCostXingDongLi(c.hit), c.expected);
  }
  // MinJie is still 1000 from the last case, where a strike costs nothing. Approach, push and
  // escape keep their 2, 3 and 7, so agility does not enter them.
  EXPECT_EQ(bm().KaoJinCostXingDongLi(), 2);
  EXPECT_EQ(bm().PushEnemyCostXingDongLi(), 3);
  EXPECT_EQ(bm().EscapeCostXingDongLi(), 7);
  GiveBeiDong({B::ZhaoXiaoHua2});
  EXPECT_EQ(bm().EscapeCostXingDongLi(), 3) << "halved in integer division";

  // The costs vanish when the run is endless and the night's choice was Boss. The choice lives in
  // the WuJinManager singleton, not in the run.
  run->wuJin = true;
  WuJinManager::Instance().wuJinNextDayChooseType = WuJinNextDayChooseType::Boss;
  EXPECT_EQ(bm().HitEnemyCostXingDongLi(1), 0);
  EXPECT_EQ(bm().KaoJinCostXingDongLi() + bm().PushEnemyCostXingDongLi() + bm().EscapeCostXingDongLi(), 0);
  // The run is still endless here. The approach costs 2 again because of the choice alone, so the
  // endless flag by itself does not make fights free.
  WuJinManager::Instance().wuJinNextDayChooseType = WuJinNextDayChooseType::Home;
  EXPECT_EQ(bm().KaoJinCostXingDongLi(), 2);
}

// The five pairs fit 100 / sqrt(skill + 1) with the fraction cut off: skill 1 gives 70.7 and reads
// 70, skill 8 gives 33.3 and reads 33. Property 10010 is the skill of blades such as 160002.
TEST_F(BattleFormulaTest, SkillGainChanceTruncatesInDouble) {
  for (auto [skill, chance] : std::vector<std::pair<int, float>>{{0, 100}, {3, 50}, {8, 33}, {99, 10}, {1, 70}}) {
    SetPro(10010, skill, 1000);
    EXPECT_FLOAT_EQ(bm().CalLevelChance(GiveWeapon(160002)), chance) << skill;
  }
}

TEST_F(BattleFormulaTest, EnemyStrikeChanceAndDamage) {
  auto madman = AddEnemy(1, 2);
  EXPECT_FLOAT_EQ(bm().CalcEnemyHitRate(), 92.03785705566406f);
  // Talents 10130 and 10131 take off 4 and 3 by their parameters, which leaves 5 of the 12 points
  // to the bond.
  GiveTalents({10130, 10131});
  GiveBeiDong({B::WangWangWang2});
  EXPECT_FLOAT_EQ(bm().CalcEnemyHitRate(), 92.03785705566406f - 12);
  // Agility this high drives the chance far below 0 and so reaches the clamp. It stays set for the
  // rest of the test and leaves the madman's damage as it is.
  SetPro(10008, 100000, 1000000);
  EXPECT_FLOAT_EQ(bm().CalcEnemyHitRate(), 0) << "never below 0";

  EXPECT_FLOAT_EQ(bm().CalcEnemyHitDamage(*madman), 3.4940357208251953f);
  // The damage is taken once before the buffs exist, so the check below compares the plague's
  // strike with itself and not with a fixed number.
  auto plague = AddEnemy(4, 0);
  const float plain = bm().CalcEnemyHitDamage(*plague);
  for (int id : {10007, 10008}) {
    auto buff = Make<state::BuffData>();
    buff->id = id;
    buff->setting.Set(*cfg::DataTable::table->TbBuff().GetOrDefault(id));
    run->buffDic[id] = buff;
  }
  // Both buffs must count as bad before the factor of 1.3 for two of them means anything.
  ASSERT_EQ(state::BuffManager::Instance().FindBadBuffList().size(), 2u);
  EXPECT_FLOAT_EQ(bm().CalcEnemyHitDamage(*plague), plain * 1.3f);
  EXPECT_FLOAT_EQ(bm().CalcEnemyHitDamage(*madman), 3.4940357208251953f) << "only enemy 4 is fiercer";
  GiveBeiDong({B::BaiXue1});
  auto weak = AddEnemy(5, 0);
  SetPro(10007, 625, 1000);  // 100 - 4 x 25 = 0
  EXPECT_FLOAT_EQ(bm().CalcEnemyHitDamage(*weak), 0) << "never below 0";
}

}  // namespace
}  // namespace world::testing

namespace world::testing {
namespace {

TEST(BattleTextTest, NumbersAsText) {
  struct Case {
    float value;
    const char* text;
  };
  // One decimal, half to even on the value's tenths; at least one integer digit; no "-0.0".
  for (const Case& c : std::vector<Case>{{0, "0.0"},
                                         {5, "5.0"},
                                         {0.25f, "0.2"},
                                         {0.75f, "0.8"},
                                         {-1.25f, "-1.2"},
                                         {-0.04f, "0.0"},
                                         {12.349f, "12.3"},
                                         {1234.56f, "1234.6"}})
    EXPECT_EQ(BattleText::Decimal1(c.value), c.text) << c.value;
  EXPECT_EQ(BattleText::HitRate(47.4f), "命中：47.4%");
  EXPECT_EQ(BattleText::HitHeading("头部"), "攻击头部");
  // The language is global, so it is saved here and put back below; otherwise later tests would
  // run in English.
  const auto language = core::LanguageUtil::CurLanguage();
  core::LanguageUtil::SetCurLanguage(core::LanguageType::English);
  EXPECT_EQ(BattleText::HitHeading("Head"), core::LanguageUtil::GetLanguageStr("攻击") + " Head") << "words apart";
  core::LanguageUtil::SetCurLanguage(language);
  EXPECT_EQ(BattleText::DamageRange(1.2f, 3.0f), "1.2-3.0");
  // Current health is rounded up, 9.2 to 10, so an enemy with a fraction of a point left does not
  // read as 0.
  EXPECT_EQ(BattleText::Health(9.2f, 24), "10/24");
  EXPECT_FLOAT_EQ(BattleText::HealthFill(5, 0), 0) << "a zero maximum is an empty bar";
  EXPECT_FLOAT_EQ(BattleText::HealthFill(5, 20), 0.25f);
}

// The average is cut to a whole number, not rounded: 3|6 gives 4.5 and reads 4, 2|5 gives 3.5 and
// reads 3.
TEST_F(BattleFormulaTest, AverageDamageOfAWeaponCell) {
  // Works on a copy, so the changed Damage text stays out of the loaded table. The copy keeps its
  // id, which the log line names.
  cfg::WeaponSetting row = *cfg::DataTable::table->TbWeapon().GetOrDefault(160042);
  for (auto [damage, text] : std::vector<std::pair<const char*, const char*>>{
           {"3|6", "4"}, {"2|5", "3"}, {"4|4", "4"}, {"0|1", "0"}, {"0|0", "0"}}) {
    row.Damage = damage;
    EXPECT_EQ(BattleText::AverageDamage(row), text) << damage;
  }
  // A value without the separator has no two bounds to average. The cell shows a dash, and asking
  // twice must leave one log line, because cells are drawn again and again.
  row.Damage = "9";
  EXPECT_EQ(BattleText::AverageDamage(row), "-");
  EXPECT_EQ(BattleText::AverageDamage(row), "-");
  EXPECT_EQ(log.Count("TbWeapon row 160042"), 1) << "logged once";
}

// Checks two weapon cells: the chosen weapon's cost, which needs a hit position, and the
// candidate's durability bar and mark.
TEST_F(BattleFormulaTest, ChosenWeaponCellCostFollowsThePosition) {
  auto enemy = AddEnemy(2);
  auto& pm = ui::PanelManager::Instance();
  const WeaponData bare = bm().BareHands();
  auto* view = pm.OpenSingle<SingleWeaponChooseView>(pm.trans_layer3, {bare, enemy, HitPosType::None});
  ASSERT_TRUE(view);
  EXPECT_EQ(view->txt_cost->GetText(), "-");
  EXPECT_EQ(view->txt_damage->GetText(), "3");
  EXPECT_EQ(view->txt_name->GetText(), "武器160042");
  EXPECT_FALSE(view->trans_naiJiu->ActiveSelf()) << "bare hands have no durability";
  // The open cell listens for the position event and works its cost out anew. Enemy 2's body at 50
  // with bare hands gives a chance of 30 %, which costs 28 action points.
  core::EventCenter::Broadcast(core::TheEventType::OnChoosedHitPos, {core::BoxedValue(HitPosType::Body)});
  const int32_t cost = bm().HitEnemyCostXingDongLi(bm().CalcHitRate(HitPosType::Body, *enemy, bare));
  EXPECT_EQ(view->txt_cost->GetText(), std::to_string(cost));
  pm.CloseSingle(view);

  const WeaponData pipe = GiveWeapon(160001, 50);
  pipe.itemData->naiJiu = 0;
  auto* cell = pm.OpenSingle<CandidateWeaponView>(pm.trans_layer3, {pipe});
  ASSERT_TRUE(cell);
  EXPECT_TRUE(cell->trans_naiJiu->ActiveSelf());
  EXPECT_FLOAT_EQ(cell->img_naiJiuBar->FillAmount(), 0) << "a slot stored at 0 shows an empty bar";
  EXPECT_EQ(cell->txt_naiJiu->GetText(), "0/50");
  // The mark is set just before closing, so a reopened cell that did not clear it would still show
  // it.
  cell->OnChoose(true);
  pm.CloseSingle(cell);
  auto* again = pm.OpenSingle<CandidateWeaponView>(pm.trans_layer3, {pipe});
  EXPECT_FALSE(again->obj_choose->ActiveSelf()) << "a pooled cell keeps no stale mark";
}

}  // namespace
}  // namespace world::testing
