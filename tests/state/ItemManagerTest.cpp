// The knapsack: gains and losses with stacking and limits, the rejected counts, money
// bookkeeping, item kinds on receipt, using items, cutting fish, tooltips and the start-up clean-up.
#include <limits>

#include "EconomyFixture.h"

namespace state::testing {
namespace {

using core::TheEventType;
using ItemEvent = std::pair<TheEventType, int64_t>;

// The tables are loaded once the base fixture is ready, so each test starts with item rows
// available and adds slots itself.
class ItemTest : public EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    Load();
  }
  // Adds the item and then clears what the fixture has seen, so later event checks cover only the
  // action under test. Tests that compare the log lines or the day's money total still take their
  // own baseline after calling this.
  Ptr<ItemData> Slot(int32_t id, int64_t num) {
    auto slot = im().GetItem(id, num);
    ClearSeen();
    return slot;
  }
};

// Asking for 95 and then 10 would make 105, but the slot stops at 99. The events carry the count
// held afterwards, 95 and then 99, while the log line and the day's total use the asked amounts,
// so 95 + 10 = 105.
TEST_F(ItemTest, StackingRowFillsOneSlotUpToItsLimit) {
  im().GetItem(20001, 95);
  auto slot = im().GetItem(20001, 10);
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->num, 99);
  EXPECT_EQ(account->itemList.size(), 1u);
  EXPECT_EQ(im().settingList, std::vector<int32_t>{20001});
  EXPECT_EQ(im().onlyIdList, std::vector<uint64_t>{slot->onlyId});
  EXPECT_EQ(rm().recordList.back(), "获得塑料瓶X10");  // the asked amount, not what fitted
  EXPECT_EQ(itemEvents, (std::vector<ItemEvent>{{TheEventType::GetItem, 95}, {TheEventType::GetItem, 99}}));
  EXPECT_EQ(rm().todayShouZhi, 105);
}

TEST_F(ItemTest, NonStackingRowMakesASlotPerGain) {
  im().GetItem(20002, 1);
  im().GetItem(20002, 1);
  EXPECT_EQ(account->itemList.size(), 2u);
  EXPECT_NE(account->itemList[0]->onlyId, account->itemList[1]->onlyId);
  // The count adds up both slots, but the check for enough does not: no single slot holds 2, so 2
  // fails and 1 passes. An unknown id counts as 0 held, which covers -1 but not 1.
  EXPECT_EQ(im().FindItemNum(20002), 2);
  EXPECT_FALSE(im().CheckIfItemEnough(20002, 2));
  EXPECT_TRUE(im().CheckIfItemEnough(20002, 1));
  EXPECT_TRUE(im().CheckIfItemEnough(20002, 0));
  EXPECT_TRUE(im().CheckIfItemEnough(55555, -1));
  EXPECT_FALSE(im().CheckIfItemEnough(55555, 1));
}

// The first slot holds 3, so losing 5 takes it to -2 and removes it, and the event carries that
// -2. The missing 2 are not taken from the second slot, yet the log still names the full 5.
TEST_F(ItemTest, LosingTakesOnlyFromTheFirstSlot) {
  im().GetItem(20002, 3);
  auto second = im().GetItem(20002, 2);
  ClearSeen();
  im().LoseItem(20002, 5);
  ASSERT_EQ(account->itemList.size(), 1u);
  EXPECT_EQ(account->itemList[0], second);
  EXPECT_EQ(second->num, 2);
  EXPECT_EQ(im().settingList.size(), 1u);
  EXPECT_EQ(itemEvents, (std::vector<ItemEvent>{{TheEventType::LoseItem, -2}}));
  EXPECT_EQ(rm().recordList.back(), "失去易拉罐X5");
}

TEST_F(ItemTest, CountsOfZeroOrLessAreRefused) {
  Slot(10001, 100);
  int64_t moneyChange = rm().moneyChange;
  EXPECT_EQ(im().GetItem(20001, 0), nullptr);
  EXPECT_EQ(im().GetItem(20001, -3), nullptr);
  // Without the refusal, losing -50 would raise the 100 held to 150. The money total is compared
  // with a value taken after the first gain, because that gain has already counted.
  im().LoseItem(10001, -50);
  im().LoseItem(10001, 0);
  EXPECT_EQ(im().FindItemNum(10001), 100);
  EXPECT_EQ(im().FindItemNum(20001), 0);
  EXPECT_EQ(account->itemList.size(), 1u);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(rm().moneyChange, moneyChange);
}

TEST_F(ItemTest, UnknownIdsAndOverflowGiveNothing) {
  EXPECT_EQ(im().GetItem(55555, 1), nullptr);
  auto slot = Slot(20024, 1);
  // One below the largest value leaves room for a single item, so adding 5 would overflow. The
  // gain is refused whole instead of being cut to fit, and the slot keeps its count.
  slot->num = std::numeric_limits<int64_t>::max() - 1;
  EXPECT_EQ(im().GetItem(20024, 5), nullptr);
  EXPECT_EQ(slot->num, std::numeric_limits<int64_t>::max() - 1);
  im().LoseItem(55555, 1);
  // With one argument the call takes a slot id, not an item id; the explicit unsigned type makes
  // that plain.
  im().LoseItem(uint64_t{12345});
  EXPECT_TRUE(events.empty());
}

TEST_F(ItemTest, MoneyCountsForTwoTasksAndTheDaysMoneyChange) {
  im().GetItem(10001, 100);
  im().LoseItem(10001, 30);
  // Both task counters add up gains only and stay at 100, while the two daily totals are net: 100
  // - 30 = 70.
  EXPECT_EQ(TaskCounter(cfg::TaskType::ZhuanQianGaoShou), 100);
  EXPECT_EQ(TaskCounter(cfg::TaskType::CaiYuanGunGun), 100);
  EXPECT_EQ(rm().moneyChange, 70);
  EXPECT_EQ(rm().todayShouZhi, 70);
  EXPECT_EQ(im().FindItemNum(10001), 70);
}

TEST_F(ItemTest, ReceivingAnItemKindAppliesItsEffectOncePerCall) {
  // The entries must exist first, since a gain to a missing property is dropped. A limit of 0
  // leaves the last two uncapped.
  SetPro(10001, 10, 60);
  SetPro(10013, 0, 0);
  SetPro(10014, 0, 0);
  im().GetItem(110001, 3);  // action points +5, once
  im().GetItem(110101, 4);  // reputation
  im().GetItem(90001, 1);   // souvenir
  EXPECT_EQ(Cur(10001).num, 15);
  // Reputation follows the count, 4 for four items, whereas three action-point items still give a
  // single +5.
  EXPECT_EQ(run->reputation, 4);
  EXPECT_EQ(Cur(10013).num, 2);
  EXPECT_EQ(Cur(10014).num, 3);
  EXPECT_EQ(Toasts(), (std::vector<std::string>{"行动力+5", "名声+4", "想象+2", "头脑+3"}));
  EXPECT_EQ(Count(TheEventType::AddReputation), 1);
}

TEST_F(ItemTest, FishWeightIsDrawnFromItsPrice) {
  // The draw is a percentage from 50 to 150, its upper bound being exclusive. With a price of 40
  // the two ends give 20 and 60.
  random->Push(50, 151, {50, 150});
  EXPECT_FLOAT_EQ(im().GetItem(190010, 1)->fishWeight, 20.0f);
  EXPECT_FLOAT_EQ(im().GetItem(190010, 1)->fishWeight, 60.0f);
}

TEST_F(ItemTest, WithNoticeShowsTheItemOnlyWhenGiven) {
  im().GetItemWithTongZhiPanel(20001, 3);
  im().GetItemWithTongZhiPanel(20001, 0);
  EXPECT_EQ(ItemToasts(), (std::vector<std::pair<std::string, int64_t>>{{"塑料瓶", 3}}));
}

TEST_F(ItemTest, LosingBySlotIdRemovesTheWholeSlotQuietly) {
  auto slot = Slot(20001, 7);
  auto lines = rm().recordList.size();
  auto shouZhi = rm().todayShouZhi;
  im().LoseItem(slot->onlyId);
  EXPECT_TRUE(account->itemList.empty());
  EXPECT_TRUE(im().onlyIdList.empty());
  // The event carries what is left, here 0. Removal by slot id writes no log line and leaves the
  // day's total alone, unlike a loss by item id.
  EXPECT_EQ(itemEvents, (std::vector<ItemEvent>{{TheEventType::LoseItem, 0}}));
  EXPECT_EQ(rm().recordList.size(), lines);
  EXPECT_EQ(rm().todayShouZhi, shouZhi);
}

TEST_F(ItemTest, LosingACountBySlotIdTakesFromThatSlotOnly) {
  auto first = Slot(20002, 2);
  auto second = Slot(20002, 3);
  auto lines = rm().recordList.size();
  im().LoseItem(second->onlyId, 2);
  EXPECT_EQ(second->num, 1);
  EXPECT_EQ(first->num, 2);
  // Zero and negative counts are ignored here too, so only the two real losses post events, with 1
  // and then 0 left.
  im().LoseItem(second->onlyId, 0);
  im().LoseItem(second->onlyId, -1);
  EXPECT_EQ(second->num, 1);
  im().LoseItem(second->onlyId, 1);
  EXPECT_EQ(im().FindItemByOnlyId(second->onlyId), nullptr);
  EXPECT_EQ(im().onlyIdList, std::vector<uint64_t>{first->onlyId});
  EXPECT_EQ(itemEvents, (std::vector<ItemEvent>{{TheEventType::LoseItem, 1}, {TheEventType::LoseItem, 0}}));
  EXPECT_EQ(rm().recordList.size(), lines);
}

struct FishCase {
  float weight;
  int64_t pieces;
};

class FishCutTest : public ItemTest, public ::testing::WithParamInterface<FishCase> {};

// The cut replaces the fish with meat and shows the pieces as an award. Property 10003 rises by 2
// whatever the weight.
TEST_P(FishCutTest, PiecesAreTheWeightOverTheMeatPrice) {
  Adopt();
  SetPro(10003, 0, 0);
  auto fish = Slot(190010, 1);
  fish->fishWeight = GetParam().weight;
  im().KillFish(fish);
  EXPECT_FALSE(im().CheckIfHaveIdItem(190010));
  EXPECT_EQ(im().FindItemNum(20024), GetParam().pieces);
  EXPECT_EQ(Awards(), (std::vector<std::vector<std::pair<int32_t, int64_t>>>{{{20024, GetParam().pieces}}}));
  EXPECT_EQ(Cur(10003).num, 2);
}

// With meat at 20 the quotients are 1.5, 2.5, 0.25 and 3.5. Halves go to the even number, giving
// 2, 2 and 4, and 0.25 would round to 0 but is raised to one piece.
INSTANTIATE_TEST_SUITE_P(Weights, FishCutTest,
                         ::testing::Values(FishCase{30, 2}, FishCase{50, 2}, FishCase{5, 1}, FishCase{70, 4}));

// This fish was never put in the knapsack, so its slot id is not found and no meat is given.
TEST_F(ItemTest, FishNotHeldIsNotCut) {
  auto fish = Make<ItemData>();
  fish->settingId = 190010;
  fish->onlyId = 42;
  fish->fishWeight = 60;
  im().KillFish(fish);
  EXPECT_EQ(im().FindItemNum(20024), 0);
}

TEST_F(ItemTest, FishMeatWithoutAPriceGivesOnePiece) {
  // The loaded tables are dropped before the file is replaced, so that the second load reads the
  // new rows. The meat row has no price, which leaves nothing to divide the weight by.
  cfg::DataTable::Reset();
  tables.files["item_tbitem"] =
      cfg::test::Rows({cfg::test::Row("TbItem", {{"id", "20024"}, {"type", "3"}, {"overLay", "\"1\""}}),
                       cfg::test::Row("TbItem", {{"id", "190010"}, {"type", "10"}, {"price", "40"}})});
  Load();
  auto fish = Slot(190010, 1);
  fish->fishWeight = 60;
  im().KillFish(fish);
  EXPECT_EQ(im().FindItemNum(20024), 1);
}

TEST_F(ItemTest, MealsStopAtTheDailyLimitOtherFoodDoesNot) {
  SetPro(10002, 10, 100);
  Slot(30001, 1);
  auto snack = Slot(30002, 1);
  // One meal a day is the normal limit, so the next meal is refused with a message, stays in the
  // knapsack and posts no use event.
  run->todayAteNum = 1;
  im().UseItem(im().FindItemBySettingId(30001));
  EXPECT_EQ(Floats(), std::vector<std::string>{"今天已经吃饱东西了"});
  EXPECT_EQ(im().FindItemNum(30001), 1);
  EXPECT_EQ(Count(TheEventType::UseItem), 0);

  im().UseItem(snack);
  EXPECT_EQ(Cur(10002).num, 14);
  EXPECT_EQ(Count(TheEventType::UseItem), 1);
  EXPECT_EQ(Sounds(), 1);
  EXPECT_EQ(ItemUses(30002), 1);

  GiveSonTalent(13, "");  // DaWeiWang: two meals a day
  im().UseItem(im().FindItemBySettingId(30001));
  // The count goes from 1 to 2 with this meal, which also shows that the snack eaten in between
  // was not counted.
  EXPECT_EQ(run->todayAteNum, 2);
}

TEST_F(ItemTest, LunchBoxesGiveOneFoodADay) {
  auto box = Slot(70002, 1);
  random->Push(0, 2, {1});  // the second of the two lunch-box foods
  im().UseItem(box);
  EXPECT_EQ(Awards(), (std::vector<std::vector<std::pair<int32_t, int64_t>>>{{{30003, 1}}}));
  EXPECT_EQ(im().FindItemNum(30003), 1);
  // Box 70002 is kept after use and refuses a second use on the same day. Box 70001 below is used
  // up instead, and is not held back by the other box's use.
  im().UseItem(box);
  EXPECT_EQ(Floats(), std::vector<std::string>{"今天已经使用过了"});
  EXPECT_TRUE(im().CheckIfHaveIdItem(70002));
  EXPECT_EQ(Count(TheEventType::UseItem), 1);

  auto used = Slot(70001, 1);
  im().UseItem(used);
  EXPECT_FALSE(im().CheckIfHaveIdItem(70001));
  EXPECT_EQ(im().FindItemNum(30002), 1);
}

TEST_F(ItemTest, RecipesNeedTheCookingLevelAndAreLearnedOnce) {
  auto recipe = Slot(80001, 2);
  im().UseItem(recipe);
  EXPECT_EQ(Floats(), std::vector<std::string>{"需要烹饪等级Lv.2"});
  // The level index starts at zero, so index 1 satisfies Lv.2. A refused use, whether for the
  // level or for a known recipe, takes nothing: the count goes from 2 to 1 only when the recipe is
  // learned.
  run->curCookLevelIndex = 1;
  im().UseItem(recipe);
  ASSERT_EQ(run->unlockedCaiPuList.size(), 1u);
  EXPECT_EQ(run->unlockedCaiPuList[0]->id, 1);
  EXPECT_EQ(Toasts(), std::vector<std::string>{"解锁了菜谱："});
  EXPECT_EQ(recipe->num, 1);
  im().UseItem(recipe);
  EXPECT_EQ(Floats().back(), "你已经学会这道菜，无需再学");
  EXPECT_EQ(recipe->num, 1);
  EXPECT_EQ(Count(TheEventType::UseItem), 1);
}

TEST_F(ItemTest, UsingAnItemInAFightCostsSanityWithTheBondPassive) {
  SetPro(10005, 50, 100);
  auto junk = Slot(20001, 1);
  // With neither the passive nor an enemy present the use costs no sanity; once both are there it
  // costs 2.
  im().UseItem(junk);
  EXPECT_EQ(Cur(10005).num, 50);
  GiveBeiDong({NPCHaoGanBeiDongType::ZhaoLei4});
  run->curEnemyList.push_back(Make<EnemyData>());
  im().UseItem(junk);
  EXPECT_EQ(Cur(10005).num, 48);
  EXPECT_EQ(Count(TheEventType::UseItem), 2);
}

TEST_F(ItemTest, TooltipOfEachKind) {
  struct Case {
    int32_t id;
    std::string text;
  };
  std::vector<Case> cases = {
      {10001, "钱的描述"},
      {30001, "盒饭的描述\n精力+5,理智-3获得状态：专注"},
      {30002, "饼干的描述\n精力+4"},
      {120001, "撬棍的描述\n可以撬开箱子\n耐久：67"},
      {90001, "纪念品的描述\n想象+2,头脑+3"},
      {190010, "鲫鱼的描述\n0.6斤"},
      {60001, "白菜种子的描述\n生长度：18"},  // 3 x (1 + 2 + 3)
      {80001, "菜谱的描述\n需要烹饪等级Lv.2"},
  };
  for (const auto& c : cases) {
    auto slot = im().GetItem(c.id, 1);
    ASSERT_NE(slot, nullptr) << c.id;
    // Durability is shown as a rounded percentage: 20 of 30 reads 67. The fish weight below is
    // divided by 50, so 30 reads 0.6.
    if (c.id == 120001) slot->naiJiu = 20;
    if (c.id == 190010) slot->fishWeight = 30;
    EXPECT_EQ(im().ItemDesStr(*slot), c.text) << c.id;
  }
  // Each part of the tooltip is translated on its own, so the middle line, which has no
  // translation, stays as it was.
  Translate("撬棍的描述", "A crowbar");
  Translate("耐久", "Durability");
  EXPECT_EQ(im().ItemDesStr(*im().FindItemBySettingId(120001)), "A crowbar\n可以撬开箱子\nDurability：67");
}

TEST_F(ItemTest, InitDropsUnknownSlotsAndRebuildsTheLists) {
  // The slots are built by hand to get past the checks of a normal gain, which would refuse the
  // unknown id 99999.
  for (int32_t id : {20001, 99999, 20002}) {
    auto slot = Make<ItemData>();
    slot->settingId = id;
    slot->num = 1;
    slot->onlyId = static_cast<uint64_t>(id) * 10;
    account->itemList.push_back(slot);
  }
  // A null entry must be dropped as well. Once both bad entries are gone, 20002 moves up to index
  // 1, and both lists follow the slot order.
  account->itemList.insert(account->itemList.begin() + 1, nullptr);
  im().Init();
  EXPECT_EQ(im().settingList, (std::vector<int32_t>{20001, 20002}));
  EXPECT_EQ(im().onlyIdList, (std::vector<uint64_t>{200010, 200020}));
  EXPECT_EQ(im().FindItemByOnlyId(200020), account->itemList[1]);
}

TEST_F(ItemTest, FindsSlotsByKindAndRarity) {
  im().GetItem(20001, 1);
  im().GetItem(30002, 1);
  im().GetItem(20002, 1);
  // The arguments are the kind and the rarity. The snack between the two junk items is skipped and
  // the slot order is kept.
  auto junk = im().FindTypeItemList(2, 0);
  ASSERT_EQ(junk.size(), 2u);
  EXPECT_EQ(junk[1]->settingId, 20002);
  EXPECT_TRUE(im().FindTypeItemList(2, 3).empty());
}

}  // namespace
}  // namespace state::testing
