// Properties: gains and costs with their modifiers and rounding, the refresh of current entries,
// limits with upgrades, eating, battle-stat improvement and the thinking-ability grades.
#include "EconomyFixture.h"

namespace state::testing {
namespace {

using core::TheEventType;

// Property ids as used in the tables, named here to keep the cases readable.
constexpr int32_t kXingDongLi = 10001, kJingLi = 10002, kDark = 10003, kHealth = 10004, kSan = 10005;
constexpr int32_t kLiLiang = 10006, kTiNeng = 10007, kWenXue = 10017, kHaoGanDu = 10025;

// Properties exist twice: a base entry in the run's list, read through Base, and a current entry
// with talents and other factors applied, read through Cur. A refresh carries values between the
// two.
class PropertyTest : public EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    Load();
  }
};

// Only the stored value is capped, 90 + 30 becoming 100. The toast, the log line and the day's
// change keep the whole 30.
TEST_F(PropertyTest, AddCapsAtTheLimitButShowsTheWholeAmount) {
  SetPro(kJingLi, 90, 100);
  pm().AddRealProperty(kJingLi, 30);
  EXPECT_EQ(Cur(kJingLi).num, 100);
  EXPECT_EQ(Toasts(), std::vector<std::string>{"精力+30"});
  EXPECT_EQ(rm().recordList, std::vector<std::string>{"精力+30"});
  EXPECT_EQ(*rm().DailyPropertyChangeDic.get(kJingLi), 30);
  EXPECT_EQ(Count(TheEventType::AddProperty), 1);
}

// A gain of zero still goes through the cap, which is what brings 120 down to 100, and it still
// posts its event. The toast, the log line and the daily entry are left out.
TEST_F(PropertyTest, AddingZeroPostsWithoutToastAndPullsAnOverfullValueToItsLimit) {
  SetPro(kJingLi, 120, 100);
  pm().AddRealProperty(kJingLi, 0);
  EXPECT_EQ(Cur(kJingLi).num, 100);
  EXPECT_EQ(Count(TheEventType::AddProperty), 1);
  EXPECT_TRUE(Toasts().empty());
  EXPECT_TRUE(rm().recordList.empty());
  EXPECT_FALSE(rm().DailyPropertyChangeDic.contains(kJingLi));
}

TEST_F(PropertyTest, TakingHasNoLowerBound) {
  SetPro(kHealth, 5, 100);
  pm().DeRealProperty(kHealth, 20);
  // 5 - 20 is stored as -15, so code that reads a property must be ready for negative values.
  EXPECT_EQ(Cur(kHealth).num, -15);
  EXPECT_EQ(Toasts(), std::vector<std::string>{"健康-20"});
  EXPECT_EQ(*rm().DailyPropertyChangeDic.get(kHealth), -20);
  EXPECT_EQ(Count(TheEventType::DeProperty), 1);
}

TEST_F(PropertyTest, ToastUsesTheTranslatedName) {
  Translate("精力", "Energy");
  SetPro(kJingLi, 10, 100);
  pm().AddRealProperty(kJingLi, 5);
  EXPECT_EQ(Toasts(), std::vector<std::string>{"Energy+5"});
}

TEST_F(PropertyTest, ANegativeGainShowsItsSignAfterThePlus) {
  SetPro(kJingLi, 10, 100);
  pm().AddRealProperty(kJingLi, -4);
  EXPECT_EQ(Cur(kJingLi).num, 6);
  // The plus is fixed text in front of the number, so a gain of -4 reads +-4. The value and the
  // day's change are lowered correctly by 4.
  EXPECT_EQ(Toasts(), std::vector<std::string>{"精力+-4"});
  EXPECT_EQ(*rm().DailyPropertyChangeDic.get(kJingLi), -4);
}

TEST_F(PropertyTest, ActionPointCostsAddUpInTheRun) {
  SetPro(kXingDongLi, 30, 60);
  pm().DeRealProperty(kXingDongLi, 7);
  pm().DeRealProperty(kXingDongLi, 3);
  // The run's total adds up the costs, 7 + 3, apart from the current value.
  EXPECT_EQ(run->totalConsumeXingDongLi, 10);
  EXPECT_EQ(Cur(kXingDongLi).num, 20);
}

// The applied amount is given without a sign; the gain flag decides whether it is added to or
// taken from the starting 50.
struct ModifierCase {
  const char* name;
  int32_t id;
  bool gain;
  std::vector<std::pair<int32_t, std::string>> childTalents;
  std::set<int32_t> playerTalents;
  int64_t amount;
  int64_t applied;  // the change actually made (and shown)
};

class ModifierTest : public PropertyTest, public ::testing::WithParamInterface<ModifierCase> {};

TEST_P(ModifierTest, AppliesTheTermAndRounds) {
  const auto& c = GetParam();
  for (const auto& [id, param] : c.childTalents) GiveSonTalent(id, param);
  run->choosedTalentList.assign(c.playerTalents.begin(), c.playerTalents.end());
  // A limit of 0 means no cap, so only the modifiers and the rounding can change the result.
  SetPro(c.id, 50, 0);
  if (c.gain)
    pm().AddRealProperty(c.id, c.amount);
  else
    pm().DeRealProperty(c.id, c.amount);
  EXPECT_EQ(Cur(c.id).num, c.gain ? 50 + c.applied : 50 - c.applied);
  // A change that ends up as zero shows no toast.
  if (c.applied == 0)
    EXPECT_TRUE(Toasts().empty());
  else
    EXPECT_EQ(Toasts().size(), 1u);
}

// Percentages are summed before multiplying: 70 up and 20 down turn 3 into 3 x 1.5 = 4.5. Gains
// round halves to the even number, so 4.5 gives 4 while 7.5 gives 8. Where a parameter has two
// parts, the percentage is the one after the bar: 10 x (1 - 0.1 + 0.3) = 12. Reductions beyond 100
// stop at zero, so a loss never turns into a gain.
INSTANTIATE_TEST_SUITE_P(
    Terms, ModifierTest,
    ::testing::Values(ModifierCase{"DarkHalfDown", kDark, true, {{19, "70"}, {20, "20"}}, {}, 3, 4},  // 4.5 -> 4
                      ModifierCase{"DarkHalfUp", kDark, true, {{19, "50"}}, {}, 5, 8},                // 7.5 -> 8
                      ModifierCase{"DarkLowered", kDark, true, {{20, "50"}}, {}, 3, 2},               // 1.5 -> 2
                      ModifierCase{"SanGainMinGan", kSan, true, {{37, "3|50"}}, {}, 3, 4},            // 4.5 -> 4
                      ModifierCase{"EnergyLossLower", kJingLi, false, {{16, "20"}}, {}, 10, 8},
                      ModifierCase{"EnergyLossHigher", kJingLi, false, {{26, "25"}}, {}, 10, 12},  // 12.5 -> 12
                      ModifierCase{"EnergyLossNeverAGain", kJingLi, false, {{16, "150"}}, {}, 10, 0},
                      ModifierCase{"SanLossTruncated", kSan, false, {{17, "50"}}, {}, 5, 2},  // 2.5 -> 2
                      ModifierCase{"SanLossPlayerTalents", kSan, false, {}, {10013, 10138}, 5, 2},
                      ModifierCase{"SanLossMinGanRaises", kSan, false, {{29, "10"}, {37, "0|30"}}, {}, 10, 12},
                      ModifierCase{"SanLossAboveFull", kSan, false, {{17, "80"}, {29, "40"}}, {}, 5, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PropertyTest, PlayerTalentsReportTheirEffect) {
  GiveTalents({10013});
  SetPro(kSan, 50, 0);
  pm().DeRealProperty(kSan, 10);
  EXPECT_EQ(Cur(kSan).num, 42);  // 10 x 0.8
  // A player talent that changed the result is noted in the account's list.
  EXPECT_EQ(account->functiondedTalentList, std::vector<int32_t>{10013});
}

// With no entry, both calls end before any event or toast. The check treats the missing property
// as 0, so needing 0 passes and needing 1 fails.
TEST_F(PropertyTest, MissingPropertyChangesNothing) {
  pm().AddRealProperty(kJingLi, 5);
  pm().DeRealProperty(kJingLi, 5);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(Toasts().empty());
  EXPECT_FALSE(pm().CheckIfPropertyEnough(kJingLi, 1));
  EXPECT_TRUE(pm().CheckIfPropertyEnough(kJingLi, 0));
}

TEST_F(PropertyTest, AffectionGoesToTheChildFirstAndUnlocksStudy) {
  Adopt();
  pm().AddRealProperty(kHaoGanDu, 6);
  // Affection is added to the adopted child's own counter even when no property entry exists,
  // which is why there is a gain but no event.
  EXPECT_EQ(run->curAdoptionP->childHaoGanExp, 6);
  EXPECT_TRUE(Toasts().empty());  // the child's gain is silent here
  EXPECT_TRUE(events.empty());    // no entry yet
  SetPro(kWenXue, 0, 0);
  pm().AddRealProperty(kWenXue, 2);
  // After both gains the study check has run once in total.
  EXPECT_EQ(log.Count("StudyManager.CheckIfUnlockStudy"), 1);
}

TEST_F(PropertyTest, RefreshKeepsTheFillRatioOfLimitedEntries) {
  GiveSonTalent(27, "20");  // XinDa
  // Only the base entry is added, so the first refresh has to create the current one.
  run->proList.push_back([&] {
    auto b = Make<PropertyData>();
    b->id = kSan;
    b->num = 50;
    b->limit = 100;
    return b;
  }());
  pm().RefreshProLimit();
  // The talent raises the limit to 100 x 1.2 = 120, and the fill of 50 / 100 is kept, giving 60.
  EXPECT_EQ(Cur(kSan).num, 60);
  EXPECT_EQ(Cur(kSan).limit, 120);
  EXPECT_EQ(Count(TheEventType::RefreshProperty), 1);
  Cur(kSan).num = 30;
  pm().RefreshProLimit();
  // The refresh first writes the current value back: 30 / 120 is a quarter, so the base becomes 25
  // of 100. It then applies the factor again and arrives at the same 30.
  EXPECT_EQ(Base(kSan).num, 25);
  EXPECT_EQ(Cur(kSan).num, 30);
  EXPECT_EQ(Cur(kSan).limit, 120);
}

TEST_F(PropertyTest, RefreshKeepsTheValueOfUnlimitedEntries) {
  SetPro(kWenXue, 0, 0);
  SetPro(kSan, 50, 100);
  pm().AddRealProperty(kWenXue, 5);
  // The sanity loss sets off a refresh of all entries. Without writing the gain back to the base
  // first, this would return the unlimited entry to 0.
  pm().DeRealProperty(kSan, 1);  // a sanity change refreshes every entry
  EXPECT_EQ(Cur(kWenXue).num, 5);
  EXPECT_EQ(Base(kWenXue).num, 5);
}

TEST_F(PropertyTest, RefreshKeepsGainsOfAnUnlimitedEntryWithAFactor) {
  GiveSonTalent(27, "20");  // XinDa
  auto base = Make<PropertyData>();
  base->id = kSan;
  base->num = 50;
  run->proList.push_back(base);
  pm().RefreshProLimit();
  EXPECT_EQ(Cur(kSan).num, 60);  // a new entry gets (1 + a) x base
  pm().RefreshProLimit();
  // A second refresh must not apply the factor again, which would give 60 x 1.2 = 72.
  EXPECT_EQ(Cur(kSan).num, 60);
  pm().AddRealProperty(kSan, 12);  // refreshes: the gain stays
  EXPECT_EQ(Cur(kSan).num, 72);
  // The current 72 is divided by the factor on the way back: 72 / 1.2 = 60.
  EXPECT_EQ(Base(kSan).num, 60);
}

// The base of 1 times 1.5 would round to 2, so recomputing the current value would make it creep
// up with each refresh. An existing unlimited entry therefore keeps its current value, and only
// the base is derived from it.
TEST_F(PropertyTest, RefreshKeepsAnUnlimitedValueThatRoundingCouldNotGiveBack) {
  GiveSonTalent(27, "50");
  SetPro(kSan, 1, 0);
  pm().RefreshProLimit();
  pm().RefreshProLimit();
  EXPECT_EQ(Cur(kSan).num, 1);
  EXPECT_EQ(Base(kSan).num, 1);  // 1 / 1.5 rounds to 1
}

TEST_F(PropertyTest, ActionPointFactorFollowsStaminaAndTheBondPassive) {
  SetPro(kTiNeng, 100, 100);
  SetPro(kXingDongLi, 30, 60);
  pm().RefreshProLimit();
  // Full stamina gives a factor of 1.3: the limit is 78 and the half-filled value 30 x 1.3 = 39.
  EXPECT_EQ(Cur(kXingDongLi).limit, 78);  // 1.3 x 60
  EXPECT_EQ(Cur(kXingDongLi).num, 39);

  // The factor reads the current stamina entry, so setting it to 0 removes that bonus. The passive
  // alone then gives 1.2, and the half-filled value becomes 36 of 72.
  Cur(kTiNeng).num = 0;
  GiveBeiDong({NPCHaoGanBeiDongType::WangWangWang4});
  pm().RefreshProLimit();
  EXPECT_EQ(Cur(kXingDongLi).limit, 72);
  EXPECT_EQ(Cur(kXingDongLi).num, 36);
}

struct UpgradeCase {
  const char* name;
  std::vector<std::pair<int32_t, int32_t>> owned;  // upgrade id, level
  int64_t limit;                                   // PropertyLimit(10001), InitLimit 60
  int32_t ultra;                                   // XingDongLiUpgradeUltraAddPerDay
};

class UpgradeBonusTest : public PropertyTest, public ::testing::WithParamInterface<UpgradeCase> {};

TEST_P(UpgradeBonusTest, ReadsTheLevelledValue) {
  for (auto [id, level] : GetParam().owned) {
    auto upgrade = Make<SingleUpgradeData>();
    upgrade->id = id;
    upgrade->curLevel = level;
    // The upgrade's link to its table row has to be set by hand here, since the levelled values
    // are read through it.
    upgrade->setting.Set(cfg::DataTable::table->TbUpgrade().Get(id));
    account->upgradeDataList.push_back(upgrade);
  }
  EXPECT_EQ(pm().PropertyLimit(kXingDongLi), GetParam().limit);
  EXPECT_EQ(pm().XingDongLiUpgradeUltraAddPerDay(), GetParam().ultra);
  bool jingLiUpgrade = false;
  // Only upgrade 3, at a level above 0, raises the energy limit, and by 7. Upgrades for other
  // properties must leave it at 100.
  for (auto [id, level] : GetParam().owned) jingLiUpgrade |= id == 3 && level > 0;
  EXPECT_EQ(pm().PropertyLimit(kJingLi), 100 + (jingLiUpgrade ? 7 : 0));
}

// Values are looked up by level and not added up level by level: level 1 gives 70 and level 2
// gives 80. Level 9 lies past the ladder and gives nothing instead of the top value. An upgrade
// with an unreadable ladder is skipped without stopping the valid one after it.
INSTANTIATE_TEST_SUITE_P(Levels, UpgradeBonusTest,
                         ::testing::Values(UpgradeCase{"None", {}, 60, 0},
                                           UpgradeCase{"NotOwned", {{1, 0}, {2, 0}}, 60, 0},
                                           UpgradeCase{"LevelTwo", {{1, 2}, {2, 2}}, 80, 8},
                                           UpgradeCase{"PastTheTopGivesNothing", {{1, 9}, {2, 1}}, 60, 5},
                                           UpgradeCase{"OtherProperty", {{2, 1}, {3, 1}, {1, 1}}, 70, 5},
                                           UpgradeCase{"BadLadderSkipped", {{4, 1}, {1, 1}}, 70, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PropertyTest, DailyActionPointsAndAptitudeGains) {
  EXPECT_EQ(pm().XingDongLiAddPerDay(), 30);
  GivePerk("limitAD_xingDongLi");
  EXPECT_EQ(pm().XingDongLiAddPerDay(), 40);
  // Property 10026 holds the added amount that is looked up for 10013. The one for 10014 has no
  // entry and counts as 0.
  SetPro(10026, 7, 0);
  EXPECT_EQ(pm().FindTalentAddNum(10013), 7);
  EXPECT_EQ(pm().FindTalentAddNum(10014), 0);
}

TEST_F(PropertyTest, EatingAMealScalesGainsAddsItsBuffAndCounts) {
  SetPro(kJingLi, 10, 100);
  SetPro(kSan, 50, 100);
  // The three talent percentages are summed, 50 - 10 - 20 = 20, which gives the factor 1.2. The
  // flat bonus of 1 joins the meal's 5 before scaling.
  GiveSonTalent(14, "50");  // DaiXieHao
  GiveSonTalent(22, "10");  // YanShi
  GiveSonTalent(30, "20");  // XiaoHuaBuLiang (the meal's Param2 is not "1")
  GiveEatBonus(kJingLi, 1);
  auto meal = im().GetItem(30001, 2);
  ClearSeen();
  pm().OnEat(meal);
  EXPECT_EQ(Cur(kJingLi).num, 17);  // (5 + 1) x 1.2 = 7.2 -> 7
  EXPECT_EQ(Cur(kSan).num, 47);     // a loss is not scaled
  EXPECT_EQ(meal->num, 1);
  EXPECT_EQ(run->todayAteNum, 1);
  EXPECT_EQ(TaskCounter(cfg::TaskType::EatItemNum), 1);
  EXPECT_NE(bm().FindIdBuff(10001), nullptr);
}

TEST_F(PropertyTest, MealMarkedOneIgnoresTheDigestionTalentAndZeroTakesNothing) {
  SetPro(kJingLi, 10, 100);
  SetPro(kDark, 4, 0);
  // The talent would halve the gain of 10, but this meal is exempt, so energy goes from 10 to 20.
  // Its loss of zero still posts an event although the value stays at 4.
  GiveSonTalent(30, "50");
  auto meal = im().GetItem(30004, 1);
  ClearSeen();
  pm().OnEat(meal);
  EXPECT_EQ(Cur(kJingLi).num, 20);
  EXPECT_EQ(Cur(kDark).num, 4);
  EXPECT_EQ(Count(TheEventType::DeProperty), 1);
  EXPECT_EQ(im().FindItemNum(30004), 0);
}

TEST_F(PropertyTest, EatingWhatIsNotHeldDoesNothing) {
  SetPro(kJingLi, 10, 100);
  // The food is never put in the knapsack. Being held is checked before its effects apply, so the
  // energy stays at 10.
  auto food = Make<ItemData>();
  food->settingId = 30002;
  pm().OnEat(food);
  EXPECT_EQ(Cur(kJingLi).num, 10);
  EXPECT_TRUE(events.empty());
}

TEST_F(PropertyTest, BattleStatImprovesByChanceAtMostEightTimesADay) {
  SetPro(kLiLiang, 10, 100);
  // A draw from 0 to 99 wins when it is below the chance. A lost draw changes nothing and does not
  // use up one of the day's eight improvements.
  random->Push(0, 100, {29, 30});  // chance 30: 29 wins, 30 loses
  pm().TryImproveBattlePro(kLiLiang);
  pm().TryImproveBattlePro(kLiLiang);
  EXPECT_EQ(Cur(kLiLiang).num, 11);
  EXPECT_EQ(*run->todayImprovedBattleProNumDic.get(PropertyIdType::LiLiang), 1);
  for (int i = 0; i < 10; ++i) pm().TryImproveBattlePro(kLiLiang);
  EXPECT_EQ(Cur(kLiLiang).num, 18);
  // Two draws were made above and seven more wins bring the day to eight, so 2 + 7 = 9. The last
  // three tries stop before drawing.
  EXPECT_EQ(random->Asked(0, 100), 9);  // no draw once the day's count is full

  // Clearing the counts stands for a new day; otherwise strength's full count would remain in the
  // same map.
  run->todayImprovedBattleProNumDic.clear();
  SetPro(kTiNeng, 99, 200);
  // 24 is below 25 and wins, taking the stat from 99 to 100. From 100 on it no longer improves,
  // even though a draw of 0 would win and the limit is 200.
  random->Push(0, 100, {24, 0});  // chance 25
  pm().TryImproveBattlePro(kTiNeng);
  pm().TryImproveBattlePro(kTiNeng);
  EXPECT_EQ(Cur(kTiNeng).num, 100);
}

// Other properties are turned away before a draw is made or a daily count is created.
TEST_F(PropertyTest, OnlyBattleStatsImprove) {
  SetPro(kJingLi, 10, 100);
  pm().TryImproveBattlePro(kJingLi);
  EXPECT_TRUE(random->asked.empty());
  EXPECT_TRUE(run->todayImprovedBattleProNumDic.empty());
}

TEST_F(PropertyTest, GradesAtTheirBoundaries) {
  struct Case {
    int32_t value;
    const char* grade;
    int32_t missing;
  };
  // Each grade spans 100 points, so 550 needs 50 more to reach 600. From 1200 on the top grade
  // stays and the missing amount is -1, meaning there is no next grade; callers must not treat it
  // as a distance.
  for (auto c : {Case{0, "F", 100}, Case{99, "F", 1}, Case{100, "F+", 100}, Case{550, "D+", 50}, Case{1199, "A+", 1},
                 Case{1200, "A+", -1}, Case{5000, "A+", -1}}) {
    EXPECT_EQ(pm().SiWeiLevel(c.value), c.grade) << c.value;
    EXPECT_EQ(pm().NextSiWeiLvNeedProNum(c.value), c.missing) << c.value;
  }
}

TEST_F(PropertyTest, StrongestThinkingAbilityTiesGoToTheLaterEntry) {
  SetPro(10013, 30, 0);
  SetPro(10014, 50, 0);
  SetPro(10015, 50, 0);
  SetPro(10016, 20, 0);
  SetPro(kWenXue, 90, 0);
  // 10014 and 10015 tie at 50, and the later entry wins. The sum covers the four thinking
  // abilities, 30 + 50 + 50 + 20 = 150. The 90 is left out although it is the highest value, and
  // that property appears in the lesson list instead.
  EXPECT_EQ(pm().FindBestSiWeiData(), 10015);
  EXPECT_EQ(pm().SiWeiNum(), 150);
  auto lessons = pm().FindLeesonProList();
  ASSERT_EQ(lessons.size(), 1u);
  EXPECT_EQ(lessons[0]->id, kWenXue);
}

TEST_F(PropertyTest, LowEnergyAndSanity) {
  // Without entries, energy counts as low but sanity does not, so the two checks treat a missing
  // property differently.
  EXPECT_TRUE(pm().JingLiLow());
  EXPECT_FALSE(pm().SanLow());
  SetPro(kJingLi, 9, 100);
  SetPro(kSan, 10, 100);
  EXPECT_TRUE(pm().JingLiLow());
  EXPECT_FALSE(pm().SanLow());  // 10 is not below 10
  Cur(kSan).num = 9;
  EXPECT_TRUE(pm().SanLow());
}

TEST_F(PropertyTest, SetCapsLikeAnAddition) {
  SetPro(kJingLi, 10, 100);
  // Setting 150 stores 100, the limit, and posts its own event. For a property without an entry
  // nothing is created and no event is posted.
  pm().SetRealProperty(kJingLi, 150);
  EXPECT_EQ(Cur(kJingLi).num, 100);
  EXPECT_EQ(Count(TheEventType::OnSetRealProperty), 1);
  pm().SetRealProperty(kDark, 5);  // no entry: refused
  EXPECT_EQ(Count(TheEventType::OnSetRealProperty), 1);
}

TEST_F(PropertyTest, WeaponSkills) {
  EXPECT_EQ(pm().FindWeaponProId(0), 10012);
  EXPECT_EQ(pm().FindWeaponProId(1), 10010);
  EXPECT_EQ(pm().FindWeaponProId(2), 10009);
  EXPECT_EQ(pm().FindWeaponProId(3), 10011);
  // A kind outside 0 to 3 has no skill and returns 0, which callers have to check before using it
  // as a property id.
  EXPECT_EQ(pm().FindWeaponProId(4), 0);
}

}  // namespace
}  // namespace state::testing
