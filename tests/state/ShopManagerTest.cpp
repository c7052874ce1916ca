// The shops: buy and selling prices (single precision, half to even), the three restocks, the
// purchase with its shop levels, the sale, and the restocks' handling of bad rows.
#include <limits>
#include <ostream>

#include "EconomyFixture.h"
#include "config/enums/TalentIDType.h"
#include "run/TaskManager.h"
#include "services/LimitADManager.h"
#include "state/ShopManager.h"
#include "world/DialogManager.h"
#include "world/NPCManager.h"
#include "world/views/DialogPanel.h"

namespace state::testing {
namespace {

using cfg::test::Row;
using cfg::test::Rows;
using core::TheEventType;

// Upper bound of the range from which the shuffle draws its sort keys. Scripted draws are queued
// per range, so a test has to push with exactly this pair of bounds.
constexpr int kMaxKey = std::numeric_limits<int>::max();

// An overLay of "1" lets units share a slot; with an empty one, each unit bought arrives as its
// own receipt in its own slot.
std::string Goods(int id, int price, const std::string& overLay = "1", int type = 2) {
  return Row("TbItem", {{"id", std::to_string(id)},
                        {"name", Q("货物" + std::to_string(id))},
                        {"type", std::to_string(type)},
                        {"overLay", Q(overLay)},
                        {"price", std::to_string(price)}});
}

// The map is taken by value, so the defaults filled in here stay local. The id argument replaces
// any "id" in the map, while num and weight are set only if the caller left them out.
std::string ShopRow(int id, std::map<std::string, std::string> more = {}) {
  more["id"] = std::to_string(id);
  if (!more.count("num")) more["num"] = Q("1");
  if (!more.count("weight")) more["weight"] = "10";
  return Row("TbShop", more);
}

// The params are lists split by "|". For the shops, param1 holds the experience thresholds of the
// levels (and the black market's price factors), param2 the slot count per level and param3 the
// lines told on a level rise.
std::string NpcRow(int id, int type, const std::string& param1, const std::string& param2, const std::string& param3) {
  return Row("TbNPC", {{"id", std::to_string(id)},
                       {"name", Q("店" + std::to_string(id))},
                       {"type", std::to_string(type)},
                       {"param1", Q(param1)},
                       {"param2", Q(param2)},
                       {"param3", Q(param3)}});
}

std::string TalentRow(int id, const std::string& param1) {
  return Row("TbTalent", {{"id", std::to_string(id)}, {"name", Q("天赋" + std::to_string(id))}, {"param1", Q(param1)}});
}

// Works on the text of a JSON array: it drops the closing bracket, adds the rows and closes it
// again. The text must therefore end in "]". If only "[" is left the array was empty, and the
// first row gets no comma.
void Append(std::string& rows, const std::vector<std::string>& more) {
  rows.pop_back();
  for (const auto& row : more) rows += (rows.size() > 1 ? "," : "") + row;
  rows += "]";
}

// Fixture for all the shop tests. SetUp prepares the table texts, a test may still change them,
// and Open then loads them, so later edits to the texts have no effect. Talents, perks, upgrades
// and activities are granted after Open, and before the restock or trade that should feel them.
class ShopTest : public EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    std::vector<std::string> goods = {Goods(21001, 1),  Goods(21004, 4),      Goods(21008, 8),
                                      Goods(21010, 10), Goods(21020, 10, ""), Goods(21029, 29),
                                      Goods(21037, 37), Goods(20012, 5),      Goods(190020, 20, "", 10)};
    // Filler goods for the stock tests. Price 10 gives a base buy price of 12, the number behind
    // most expected prices below.
    for (int id = 22001; id <= 22012; ++id) goods.push_back(Goods(id, 10));
    Append(tables.files["item_tbitem"], goods);
    // The NPC table is replaced as a whole, while items and talents are added to the rows already
    // there. The store reaches level 1 at 100 experience and level 2 at 300, and has 7, 9 or 11
    // slots at levels 0 to 2.
    tables.files["tbnpc"] = Rows({NpcRow(10002, 0, "100|300", "7|9|11", "老板笑着说|货架上多了新东西"),
                                  NpcRow(10003, 0, "1|3", "", "黑市商人点点头"), NpcRow(10059, 2, "", "", "")});
    // The params are percentages: the chance of an extra black market entry (10008), the chance of
    // a free entry (10034) and the rise in sale value (10046).
    Append(tables.files["tbtalent"],
           {TalentRow(10007, ""), TalentRow(10008, "50"), TalentRow(10034, "30"), TalentRow(10041, ""),
            TalentRow(10042, ""), TalentRow(10043, ""), TalentRow(10046, "10")});
  }

  // Loads the tables with these shop rows; the run gets the three shop NPCs.
  void Open(const std::vector<std::string>& shopRows) {
    tables.files["tbshop"] = Rows(shopRows);
    Load();  // the NPC manager's Init gives each NPC row its record
    for (int id : {10002, 10003, 10059}) {
      // Skipping an NPC that already has a record keeps the run from holding two for one id, of
      // which Npc would find just the first.
      if (world::NPCManager::Instance().FindNPCData(id)) continue;
      auto npc = Make<NPCData>();
      npc->settingId = id;
      npc->setting.Set(cfg::DataTable::table->TbNPC().Get(id));
      run->npcList.push_back(npc);
    }
    // These land in the same list as the inventory events, so a test can assert the order across
    // both kinds.
    for (TheEventType type : {TheEventType::BrushShop, TheEventType::OnBuyItem, TheEventType::SellItem})
      core::EventCenter::Register(type, core::EventListener(this, [this, type] { events.push_back(type); }));
  }

  ShopManager& sm() { return ShopManager::Instance(); }
  // Gives null if the run has no record of the id. Most tests dereference the result at once, so
  // they depend on Open having run.
  Ptr<NPCData> Npc(int id) const {
    for (const auto& npc : run->npcList)
      if (npc->settingId == id) return npc;
    return nullptr;
  }
  Ptr<NPCData> Store() const { return Npc(10002); }
  Ptr<NPCData> Market() const { return Npc(10003); }
  Ptr<NPCData> Karl() const { return Npc(10059); }

  // Keeps the stock's order, so comparing the result checks the sequence as well as the content.
  static std::vector<int32_t> Ids(const NPCData& npc) {
    std::vector<int32_t> ids;
    for (const auto& entry : npc.shopItemList) ids.push_back(entry->itemId);
    return ids;
  }
  // The entry belongs to no shop yet. OnBuyItem accepts it like that; a test that needs it on the
  // shelf puts it into shopItemList itself.
  static Ptr<ShopItem> Entry(int32_t itemId, int32_t remain, int64_t price) {
    auto entry = Make<ShopItem>();
    entry->itemId = itemId;
    entry->remainNum = remain;
    entry->price = price;
    return entry;
  }
  // A sale entry naming the slot.
  static Ptr<ItemData> Sale(const Ptr<ItemData>& slot, int64_t num) {
    // A separate object with its own count, so a test can ask for more than the slot holds without
    // changing the slot. The weight is copied at this moment, so it must be set on the slot first.
    auto entry = Make<ItemData>();
    entry->settingId = slot->settingId;
    entry->onlyId = slot->onlyId;
    entry->fishWeight = slot->fishWeight;
    entry->num = num;
    return entry;
  }
  Ptr<ItemData> Give(int32_t id, int64_t num) {
    auto slot = im().GetItem(id, num);
    // Forgets the events and messages of the gift itself, so that the test sees just what it
    // triggers afterwards.
    ClearSeen();
    return slot;
  }
  // Money is an ordinary item, 10001, so the balance is its count in the inventory.
  int64_t Money() const { return ItemManager::Instance().FindItemNum(10001); }
  // Tells whether the account has recorded the talent as having come into play.
  bool Functioned(int32_t talent) const {
    const auto& list = account->functiondedTalentList;
    return std::find(list.begin(), list.end(), talent) != list.end();
  }
  // The narrations on screen (each stays until the player goes on) and the newest one's line.
  int Narrations() const { return static_cast<int>(world::DialogManager::Instance().OpenDialogPanels().size()); }
  std::string Narration() const {
    auto* panel = world::DialogManager::Instance().curDialogPanel.Get();
    return panel && !panel->dialogList.empty() ? panel->dialogList.back().content : std::string();
  }
};

// ---- prices

TEST_F(ShopTest, BaseBuyAndSellPricesRoundTheFloatResultHalfToEven) {
  Open({});
  struct Case {
    int32_t price, buy, buyWithPerk, sell, sellWithPerk;
  };
  // The sale prices fit two roundings in a row: for 34, 34 * 0.8 = 27.2 gives 27, and 27 / 1.2 =
  // 22.5 gives 22. The buy prices fit one: 34 * 1.2 = 40.8 gives 41.
  const Case cases[] = {
      {10, 12, 10, 7, 8},   {4, 5, 4, 2, 2},     // 3 / 1.2 is 2.5: even 2, half away from zero would give 3
      {1, 1, 1, 1, 1},      {11, 13, 11, 7, 8},  // 9 / 1.2 is 7.4999998 in float; 7.5 (rounded to 8) in double
      {34, 41, 34, 22, 26},                      // 27 / 1.2 is 22.5: even 22 and 26; half away gives 23 and 28
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ShopManager::BaseBuyPrice(c.price), c.buy) << c.price;
    EXPECT_EQ(ShopManager::ItemBasePrice(c.price), c.sell) << c.price;
  }
  // The perks come after the first pass because both prices look them up at the time of the call.
  // The sale perk multiplies the already rounded price: 22 * 1.2 = 26.4 gives 26.
  GivePerk(services::LimitADManager::limitAD_buyItemPrice);
  GivePerk(services::LimitADManager::limitAD_sellItemPrice);
  for (const auto& c : cases) {
    EXPECT_EQ(ShopManager::BaseBuyPrice(c.price), c.buyWithPerk) << c.price;
    EXPECT_EQ(ShopManager::ItemBasePrice(c.price), c.sellWithPerk) << c.price;
  }
}

// One slot to be priced under a given daily percentage. With total set the whole entry is priced,
// otherwise one unit of it.
struct SellCase {
  int32_t item;
  int64_t num;
  int32_t percent;  // 0: the item has no percentage today
  float fishWeight;
  bool total;
  int64_t value;
};
// GoogleTest uses this to print the parameter of a failing case in readable form.
std::ostream& operator<<(std::ostream& os, const SellCase& c) {
  return os << c.num << " of item " << c.item << " at " << c.percent << "% (total " << c.total << ")";
}

class SellValueTest : public ShopTest, public ::testing::WithParamInterface<SellCase> {};

TEST_P(SellValueTest, SlotValue) {
  const auto& c = GetParam();
  Open({});
  auto slot = Give(c.item, c.num);
  slot->fishWeight = c.fishWeight;
  // With 0 the dictionary gets no entry at all, and the price must then equal the one at 100
  // percent.
  if (c.percent > 0) run->itemSellDiscountDic[c.item] = c.percent;
  EXPECT_EQ(sm().CalcSingleItemPrice(*Sale(slot, c.num), c.total), c.value);
}

// The last two cases show that a whole slot is rounded once, at the end: 0.8 * 35 = 28, whereas
// five units at the rounded single price of 6 would make 30.
INSTANTIATE_TEST_SUITE_P(Prices, SellValueTest,
                         ::testing::Values(SellCase{21010, 1, 100, 0, true, 7}, SellCase{21010, 1, 0, 0, true, 7},
                                           SellCase{21010, 1, 80, 0, true, 6},   // R(0.8 * 7) = R(5.6)
                                           SellCase{21010, 1, 120, 0, true, 8},  // R(1.2 * 7) = R(8.4)
                                           SellCase{21008, 1, 90, 0, true, 4},   // 0.9 * 5 = 4.5: even 4, away 5
                                           SellCase{21037, 1, 118, 0, true,
                                                    29},  // 1.18 * 25 is 29.499998 in float, 29.5 in double
                                           SellCase{190020, 1, 100, 30, true, 20},  // R(30 / 20 * 13) = R(19.5)
                                           SellCase{21010, 5, 80, 0, true, 28},     // R(0.8 * 35)
                                           SellCase{21010, 5, 80, 0, false, 6}));   // one unit of the slot

// The upgrade adds 2 to the price of each unit before the talent's 10 percent: 5 + 2 = 7 per unit,
// so 35 for five, times 1.1.
TEST_F(ShopTest, WholeSlotWithUpgradeBonusAndTalent10046) {
  Open({});
  GiveUpgrade(cfg::UpgradeType::SellItemUltraAdd, 2);
  GiveTalents({10046});
  auto slot = Give(21008, 5);
  EXPECT_EQ(sm().SellPriceUltraAdd(), 2);
  EXPECT_EQ(sm().CalcSingleItemPrice(*Sale(slot, 5), true), 38);  // R(1.1 * 5 * (5 + 2)) = R(38.5)
  EXPECT_EQ(sm().CalcSingleItemPrice(*Sale(slot, 5), false), 8);  // R(1.1 * 7)
  EXPECT_EQ(sm().CalcSingleItemPrice(*Sale(slot, 6), true), 0);   // more than the slot holds
  // Each entry is rounded by itself before the sum: 1.1 * 14 = 15.4 gives 15 and 1.1 * 21 = 23.1
  // gives 23.
  EXPECT_EQ(sm().CalcItemPrice({Sale(slot, 2), Sale(slot, 3)}), 15 + 23);
  EXPECT_FALSE(Functioned(10046));  // the sale reports the talent, the price does not
}

// The modifiers in force at a restock, and the price that the item must then be stocked at.
struct StockedCase {
  const char* activity;  // Param1 of activity 1, null: not running
  int64_t upgrade;       // BuyItemUltraDe value
  bool perk;
  int32_t item;
  int64_t price;
};
std::ostream& operator<<(std::ostream& os, const StockedCase& c) {
  return os << "item " << c.item << ", activity " << (c.activity ? c.activity : "none") << ", upgrade " << c.upgrade
            << ", perk " << c.perk;
}

class StockedPriceTest : public ShopTest, public ::testing::WithParamInterface<StockedCase> {};

TEST_P(StockedPriceTest, GeneralStoreAndKarlPrices) {
  const auto& c = GetParam();
  // The second row names an item id that the item table lacks. It is a must row too, so the only
  // reason for its absence from the stock is the unknown item.
  Open({ShopRow(c.item, {{"mustAppear", "true"}}), ShopRow(c.item + 1000000, {{"mustAppear", "true"}})});
  if (c.activity) GiveActivity(cfg::ActivityIdType::ShopDiscount, c.activity);
  if (c.upgrade) GiveUpgrade(cfg::UpgradeType::BuyItemUltraDe, c.upgrade);
  if (c.perk) GivePerk(services::LimitADManager::limitAD_buyItemPrice);
  sm().BrushShop();
  ASSERT_EQ(Ids(*Store()), std::vector<int32_t>{c.item});  // the row of an unknown item is not stocked
  EXPECT_EQ(Store()->shopItemList[0]->price, c.price);
  // The store works its reductions into the price and leaves the discount field at 0; the black
  // market is the shop that fills it.
  EXPECT_EQ(Store()->shopItemList[0]->discount, 0.0f);
}

// All cases start from the base buy price. For item 21010 that is 12: 20 percent off gives 9.6, so
// 10, and the upgrade of 3 brings it to 7. An upgrade of 20 would lead to -8, and the lower limit
// of 1 applies.
INSTANTIATE_TEST_SUITE_P(
    Prices, StockedPriceTest,
    ::testing::Values(StockedCase{nullptr, 0, false, 21010, 12}, StockedCase{"20", 0, false, 21010, 10},
                      StockedCase{"20", 3, false, 21010, 7},        // activity and upgrade together
                      StockedCase{"20", 0, true, 21010, 8},         // R(0.8 * 10)
                      StockedCase{"30", 0, false, 21029, 25},       // 0.7 * 35 is 24.500002 in float, 24.4999 in double
                      StockedCase{"50", 0, false, 21004, 2},        // 0.5 * 5 = 2.5: even 2, away 3
                      StockedCase{nullptr, 20, false, 21010, 1}));  // never below 1

TEST_F(ShopTest, StockedPricesStayUntilTheNextRestock) {
  Open({ShopRow(21010, {{"mustAppear", "true"}, {"npcid", Q("10059")}})});
  sm().BrushDuYaShop();
  EXPECT_EQ(Karl()->shopItemList[0]->price, 12);
  GiveActivity(cfg::ActivityIdType::ShopDiscount, "20");
  GivePerk(services::LimitADManager::limitAD_buyItemPrice);
  // The price is stored in the entry when it is stocked, so the new activity and perk leave it
  // alone. The restock below computes it anew: the perk brings the base to 10, and 0.8 * 10 = 8.
  EXPECT_EQ(Karl()->shopItemList[0]->price, 12);
  sm().BrushDuYaShop();
  EXPECT_EQ(Karl()->shopItemList[0]->price, 8);
}

// ---- restocks

TEST_F(ShopTest, EveryPricedItemGetsADrawnPercentageInTableOrder) {
  Open({});
  std::vector<int32_t> priced;
  for (const auto* row : cfg::DataTable::table->TbItem().DataList())
    if (row->Price > 0) priced.push_back(row->Id);
  // Guards against a nearly empty item table, with which the order check below would prove little.
  ASSERT_GT(priced.size(), 10u);
  std::vector<int64_t> draws;
  // Runs through 80 to 120 and then starts again, so neighbouring items get different values and a
  // draw given to the wrong item shows up.
  for (std::size_t i = 0; i < priced.size(); ++i) draws.push_back(80 + static_cast<int64_t>(i) % 41);
  random->Push(80, 121, draws);
  sm().BrushShop();
  std::vector<std::pair<int32_t, int32_t>> expected;
  for (std::size_t i = 0; i < priced.size(); ++i) expected.emplace_back(priced[i], static_cast<int32_t>(draws[i]));
  // Copied into a vector so that the comparison also covers the dictionary's own order.
  const std::vector<std::pair<int32_t, int32_t>> drawn(run->itemSellDiscountDic.begin(),
                                                       run->itemSellDiscountDic.end());
  EXPECT_EQ(drawn, expected);
  EXPECT_FALSE(run->itemSellDiscountDic.contains(20001));  // no price
  EXPECT_EQ(Count(TheEventType::BrushShop), 1);

  // The bond draws a second time and keeps it; activity 2 adds its points.
  GiveBeiDong({NPCHaoGanBeiDongType::ZhaoXiaoHua1});
  GiveActivity(cfg::ActivityIdType::SellDiscount, "5");
  // Forgets the first restock's requests, so the counts below belong to the second one alone.
  random->asked.clear();
  // The first item draws 120 and then 40. Keeping the first draw would give 125 with the
  // activity's 5 points; the expected 45 is 40 + 5.
  random->Push(80, 121, {120});
  random->Push(40, 161, {40});
  sm().BrushShop();
  EXPECT_EQ(random->Asked(80, 121), static_cast<int>(priced.size()));
  EXPECT_EQ(random->Asked(40, 161), static_cast<int>(priced.size()));
  EXPECT_EQ(run->itemSellDiscountDic.size(), priced.size());
  EXPECT_EQ(*run->itemSellDiscountDic.get(priced[0]), 45);
  // Nothing is scripted for the second item, so its draws return the low end of their ranges, 80
  // and then 40.
  EXPECT_EQ(*run->itemSellDiscountDic.get(priced[1]), 45);
}

TEST_F(ShopTest, FreeSlotsAreSpreadOverTheGroupsInOrderOfFirstAppearance) {
  // Groups in order of first appearance: 2 (22011..), 1 (22001..), 3 (22021..).
  auto g = [](int id, int group) { return ShopRow(id, {{"typeGroup", std::to_string(group)}, {"num", Q("2|5")}}); };
  // The groups are interleaved on purpose. Sorting by group number would put group 1 first, while
  // the expected stock starts with the rows of group 2.
  Open({g(22011, 2), g(22001, 1), g(22002, 1), g(22007, 3), g(22012, 2), g(22003, 1), g(22008, 3), g(21010, 2),
        g(22004, 1), g(22009, 3)});
  sm().BrushShop();  // 7 slots, 3 groups: 3, 2 and 2
  // The extra slot of 7 / 3 goes to the first group. Unscripted sort keys are all equal, and equal
  // keys keep the rows in table order.
  EXPECT_EQ(Ids(*Store()), (std::vector<int32_t>{22011, 22012, 21010, 22001, 22002, 22007, 22008}));

  // Rows are shuffled inside their group by drawn sort keys; stock counts are drawn.
  random->Push(0, kMaxKey, {30, 10, 20, 9, 3, 7, 1});
  // A num of "2|5" means 2 to 5 units; the upper bound of a draw is exclusive, hence 6. The third
  // entry has no scripted value left and gets the low end, 2.
  random->Push(2, 6, {5, 4});
  sm().BrushShop();
  EXPECT_EQ(Ids(*Store()), (std::vector<int32_t>{22012, 21010, 22011, 22004, 22002, 22007, 22008}));
  EXPECT_EQ(Store()->shopItemList[0]->remainNum, 5);
  EXPECT_EQ(Store()->shopItemList[1]->remainNum, 4);
  EXPECT_EQ(Store()->shopItemList[2]->remainNum, 2);
}

TEST_F(ShopTest, AShortGroupDoesNotPassItsSlotsOn) {
  Open({ShopRow(22011, {{"typeGroup", "2"}}), ShopRow(22001, {{"typeGroup", "1"}}),
        ShopRow(22002, {{"typeGroup", "1"}}), ShopRow(22003, {{"typeGroup", "1"}}),
        ShopRow(22007, {{"typeGroup", "3"}}), ShopRow(22008, {{"typeGroup", "3"}}),
        ShopRow(22009, {{"typeGroup", "3"}})});
  sm().BrushShop();  // group 2 has one row for its 3 slots
  // Five entries for seven slots: 22003 and 22009 could have been stocked, but the two slots that
  // group 2 cannot fill are lost.
  EXPECT_EQ(Ids(*Store()), (std::vector<int32_t>{22011, 22001, 22002, 22007, 22008}));
}

TEST_F(ShopTest, MustRowsComeFirstAndNeedTheirLevel) {
  tables.files["tbnpc"] =
      Rows({NpcRow(10002, 0, "100|300", "2|3|4", ""), NpcRow(10003, 0, "1|3", "", ""), NpcRow(10059, 2, "", "", "")});
  // 22004 and 22006 need shop level 1, and 22007 belongs to another shop, so at level 0 the must
  // rows are 22002, 22003 and 22005.
  Open({ShopRow(22001), ShopRow(22002, {{"mustAppear", "true"}}), ShopRow(22003, {{"mustAppear", "true"}}),
        ShopRow(22004, {{"mustAppear", "true"}, {"levelUnlock", "1"}}), ShopRow(22005, {{"mustAppear", "true"}}),
        ShopRow(22006, {{"levelUnlock", "1"}}), ShopRow(22007, {{"npcid", Q("10059")}, {"mustAppear", "true"}})});
  sm().BrushShop();  // 3 must rows for 2 slots: all of them, no group row
  EXPECT_EQ(Ids(*Store()), (std::vector<int32_t>{22002, 22003, 22005}));
  // The level is set by hand and takes effect at the next restock. 22004 is unlocked by then, and
  // the four must rows use up all four slots, which leaves none for 22001 and 22006.
  Store()->curLevel = 2;  // 4 slots
  sm().BrushShop();
  EXPECT_EQ(Ids(*Store()), (std::vector<int32_t>{22002, 22003, 22004, 22005}));
}

TEST_F(ShopTest, HeldOnlyOnceRowsAreOfferedOnlyAsMustRows) {
  Open({ShopRow(22001, {{"onlyOnce", "true"}}), ShopRow(22002, {{"onlyOnce", "true"}, {"mustAppear", "true"}}),
        ShopRow(22003, {{"onlyOnce", "true"}})});
  Give(22001, 1);
  Give(22002, 1);
  sm().BrushShop();
  // 22001 is held and drops out, 22002 is held too but stays as a must row, and 22003 is not held
  // yet.
  EXPECT_EQ(Ids(*Store()), (std::vector<int32_t>{22002, 22003}));
}

TEST_F(ShopTest, Talent10034MakesOneDrawnEntryFree) {
  Open({ShopRow(22001), ShopRow(22002), ShopRow(22003)});
  GiveTalents({10034});
  random->Push(0, 100, {30, 29});  // Param1 30: 30 misses, 29 hits
  // The index of the free entry is drawn only after a hit, so this value waits through the first
  // restock and picks the third entry in the second.
  random->Push(0, 3, {2});
  sm().BrushShop();
  for (const auto& entry : Store()->shopItemList) EXPECT_EQ(entry->price, 12);
  // The talent counts as having come into play even though this roll missed and no price changed.
  EXPECT_TRUE(Functioned(10034));
  sm().BrushShop();
  EXPECT_EQ(Store()->shopItemList[2]->price, 0);
  EXPECT_EQ(Store()->shopItemList[1]->price, 12);
}

TEST_F(ShopTest, KarlStocksMustRowsThenDrawsByWeightUpToFive) {
  Open({ShopRow(22001, {{"npcid", Q("10059")}, {"weight", "10"}}),
        ShopRow(22002, {{"npcid", Q("10059")}, {"weight", "0"}}),
        ShopRow(22003, {{"npcid", Q("10059")}, {"weight", "5"}}),
        ShopRow(22004, {{"npcid", Q("10059")}, {"weight", "5"}}),
        ShopRow(22005, {{"npcid", Q("10059")}, {"weight", "5"}}),
        ShopRow(22006, {{"npcid", Q("10059")}, {"weight", "5"}}),
        ShopRow(22007, {{"npcid", Q("10059")}, {"mustAppear", "true"}, {"weight", "0"}}),
        ShopRow(22008, {{"weight", "50"}}), ShopRow(22009, {{"npcid", Q("10003")}, {"weight", "50"}})});
  // A chosen row leaves the pool and the total shrinks. After 22003 the remaining draws are
  // unscripted and return 1, which falls on the first row left each time: 22001, then 22004, then
  // 22005. With the must row 22007 that makes five.
  random->Push(1, 31, {12});  // total 30: 12 falls in 22003's 11..15
  sm().BrushDuYaShop();
  EXPECT_EQ(Ids(*Karl()), (std::vector<int32_t>{22007, 22003, 22001, 22004, 22005}));
  EXPECT_EQ(Karl()->shopItemList[0]->price, 12);
  EXPECT_EQ(Count(TheEventType::BrushShop), 1);
  // This restock leaves the general store's stock alone.
  EXPECT_TRUE(Store()->shopItemList.empty());
}

TEST_F(ShopTest, KarlWithTooFewRowsStocksWhatThereIsAndNeverDrawsWeightZero) {
  Open({ShopRow(22001, {{"npcid", Q("10059")}}), ShopRow(22002, {{"npcid", Q("10059")}, {"weight", "0"}}),
        ShopRow(22003, {{"npcid", Q("10059")}, {"mustAppear", "true"}})});
  sm().BrushDuYaShop();
  sm().BrushDuYaShop();
  // 22002 has weight 0 and is left out although places are free, so the stock ends at two entries.
  EXPECT_EQ(Ids(*Karl()), (std::vector<int32_t>{22003, 22001}));
  // The shortage occurs in both restocks but is logged once, while the event below is posted each
  // time.
  EXPECT_EQ(log.Count("TbNPC row 10059: TbShop has too few rows"), 1);
  EXPECT_EQ(Count(TheEventType::BrushShop), 2);
}

TEST_F(ShopTest, BlackMarketDiscountsTheFirstHalfOfItsShuffledList) {
  std::vector<std::string> rows;
  // Spreads the rows over the black market, the store and the third shop, to show that the npcid
  // plays no part in this restock.
  for (int id = 22001; id <= 22007; ++id)
    rows.push_back(ShopRow(id, {{"npcid", Q(id % 2 ? "10003" : id == 22002 ? "" : "10059")}}));
  Open(rows);
  run->day = 15;  // factor 1 + (3 - 1) * 0.5 = 2
  // A draw is a discount in tenths: 50 becomes 5.0, and 10.0 stands for the full price. Three of
  // the six entries get one.
  random->Push(30, 99, {50, 35, 98});
  sm().BrushHeiShiShop();
  const auto& list = Market()->shopItemList;
  ASSERT_EQ(list.size(), 6u);  // drawn from every row, whatever its npcid
  EXPECT_FLOAT_EQ(list[0]->discount, 5.0f);
  EXPECT_FLOAT_EQ(list[1]->discount, 3.5f);
  EXPECT_FLOAT_EQ(list[2]->discount, 9.8f);
  EXPECT_EQ(list[0]->price, 12);  // truncate(5 * 12 * 0.1 * 2)
  EXPECT_EQ(list[1]->price, 8);   // truncate(8.4)
  for (std::size_t i = 3; i < 6; ++i) {
    EXPECT_FLOAT_EQ(list[i]->discount, 10.0f);
    EXPECT_EQ(list[i]->price, 24);  // truncate(10 * 12 * 0.1 * 2)
  }
  // Unlike the other two restocks, this one posts no event.
  EXPECT_EQ(Count(TheEventType::BrushShop), 0);
}

TEST_F(ShopTest, BlackMarketWithSevenMustRowsListsAllAndDiscountsThree) {
  std::vector<std::string> rows;
  // Seven must rows exceed the usual six entries and are still all listed. Half of seven, rounded
  // down, gives the three discounted ones.
  for (int id = 22001; id <= 22007; ++id) rows.push_back(ShopRow(id, {{"mustAppear", "true"}, {"weight", "0"}}));
  Open(rows);
  random->Push(30, 99, {50, 50, 50});
  sm().BrushHeiShiShop();
  int discounted = 0;
  for (const auto& entry : Market()->shopItemList) discounted += entry->discount < 10.0f;
  EXPECT_EQ(Market()->shopItemList.size(), 7u);
  EXPECT_EQ(discounted, 3);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_LT(Market()->shopItemList[i]->discount, 10.0f);
}

TEST_F(ShopTest, BlackMarketPricesStopRisingAtDay30) {
  Open({ShopRow(21010, {{"mustAppear", "true"}}), ShopRow(22001, {{"mustAppear", "true"}})});
  // Day 45 without the limit would give 1 + 2 * 1.5 = 4 and prices of 24 and 48. With two entries,
  // half is one, so a single draw is scripted.
  run->day = 45;  // factor 3
  random->Push(30, 99, {50});
  sm().BrushHeiShiShop();
  const auto& list = Market()->shopItemList;
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]->price, 18);  // truncate(5 * 12 * 0.1 * 3)
  EXPECT_EQ(list[1]->price, 36);
}

TEST_F(ShopTest, BlackMarketTalents) {
  std::vector<std::string> rows;
  for (int id = 22001; id <= 22012; ++id) rows.push_back(ShopRow(id));
  Open(rows);
  GiveTalents({10043, 10007, 10008});
  random->Push(30, 99, {35, 35});
  // A roll below Param1 hits, so with a chance of 50 the value 49 adds the extra entry and 50,
  // used further down, does not.
  random->Push(0, 100, {49});
  sm().BrushHeiShiShop();
  const auto& list = Market()->shopItemList;
  ASSERT_EQ(list.size(), 11u);                // ten, and talent 10008's entry
  EXPECT_FLOAT_EQ(list[0]->discount, 1.75f);  // 0.5 * 35 * 0.1, on the first discounted row only
  EXPECT_EQ(list[0]->price, 2);               // truncate(1.75 * 12 * 0.1)
  EXPECT_FLOAT_EQ(list[1]->discount, 3.5f);
  EXPECT_EQ(list[1]->price, 4);  // truncate(4.2)
  // The extra entry stands behind the regular ones and has its own fixed values instead of a drawn
  // discount.
  EXPECT_EQ(list[10]->itemId, 20012);
  EXPECT_EQ(list[10]->remainNum, 1);
  EXPECT_EQ(list[10]->price, 1);
  EXPECT_FLOAT_EQ(list[10]->discount, 1.0f);
  for (int32_t t : {10043, 10007, 10008}) EXPECT_TRUE(Functioned(t)) << t;

  random->Push(0, 100, {50});  // Param1 50: no extra entry
  sm().BrushHeiShiShop();
  const auto ids = Ids(*Market());
  EXPECT_EQ(ids.size(), 10u);
  // The new stock replaces the old one, so the extra entry of the last restock is gone as well.
  EXPECT_EQ(std::count(ids.begin(), ids.end(), 20012), 0);
}

// ---- purchases

TEST_F(ShopTest, SoldOutAndTooLittleMoneyChangeNothing) {
  Open({});
  Give(10001, 20);
  auto entry = Entry(21010, 3, 12);
  Store()->shopItemList = {entry};
  // Four units are neither in stock (3) nor affordable (48 of 20). The sold out message shows that
  // the stock is checked first. Two units are in stock but cost 24.
  sm().OnBuyItem(Store(), entry, 4);
  sm().OnBuyItem(Store(), entry, 2);
  EXPECT_EQ(Floats(), (std::vector<std::string>{"已售罄", "钱不够"}));
  // Counts of zero or less are refused with a log line and no message on screen, which is why the
  // number of messages stays at two.
  sm().OnBuyItem(Store(), entry, 0);
  sm().OnBuyItem(Store(), entry, -1);
  EXPECT_EQ(log.Count("OnBuyItem: refused count"), 2);
  EXPECT_EQ(Floats().size(), 2u);
  EXPECT_EQ(Money(), 20);
  EXPECT_EQ(entry->remainNum, 3);
  EXPECT_EQ(Store()->curExp, 0);
  EXPECT_FALSE(im().CheckIfHaveIdItem(21010));
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(Played("Audio/BuyItem"), 0);
}

TEST_F(ShopTest, APurchasePaysGivesCountsAndPostsInOrder) {
  Open({});
  Give(10001, 1000);
  auto stack = Entry(21010, 8, 12);
  auto single = Entry(21020, 5, 1);
  Store()->shopItemList = {stack, single};

  sm().OnBuyItem(Store(), stack, 5);  // OverLay "1": one receipt of 5
  // The payment event carries the new balance, 1000 - 5 * 12 = 940, while the receipt carries the
  // number of units received.
  EXPECT_EQ(itemEvents,
            (std::vector<std::pair<TheEventType, int64_t>>{{TheEventType::LoseItem, 940}, {TheEventType::GetItem, 5}}));
  // The payment comes before the goods, and OnBuyItem is posted last, when listeners can already
  // see both.
  EXPECT_EQ(events,
            (std::vector<TheEventType>{TheEventType::LoseItem, TheEventType::AddARecord, TheEventType::AddARecord,
                                       TheEventType::GetItem, TheEventType::OnBuyItem}));
  EXPECT_EQ(Floats(), std::vector<std::string>{"购买成功"});
  EXPECT_EQ(Played("Audio/BuyItem"), 1);
  EXPECT_EQ(stack->remainNum, 3);
  // Experience grows by the money spent, not by the number of units.
  EXPECT_EQ(Store()->curExp, 60);
  EXPECT_EQ(Store()->totalXiaoFeiMoneyNum, 60);
  // The task counts purchases: five units bought at once are one.
  EXPECT_EQ(::run::TaskManager::Instance().IdCounter(cfg::TaskType::BuyCertainItemNum, 21010), 1);

  ClearSeen();
  sm().OnBuyItem(Store(), single, 5);  // no OverLay: five receipts of 1, five slots
  EXPECT_EQ(Count(TheEventType::GetItem), 5);
  // One slot for the money, one for the stack of five and five for the single units.
  EXPECT_EQ(account->itemList.size(), 7u);
  // Skips the first event, which is the payment.
  EXPECT_TRUE(std::all_of(itemEvents.begin() + 1, itemEvents.end(), [](const auto& e) { return e.second == 1; }));
  EXPECT_EQ(Ids(*Store()), std::vector<int32_t>{21010});  // the entry leaves at 0
  EXPECT_EQ(Money(), 935);
  // 60 + 5 = 65 experience is still below the first threshold of 100.
  EXPECT_EQ(Store()->curLevel, 0);
}

TEST_F(ShopTest, ALevelRiseNarratesOnceRestocksTheStoreAndCountsTheTop) {
  Open({ShopRow(22001), ShopRow(22002)});
  Give(10001, 1000);
  auto entry = Entry(21010, 50, 12);
  Store()->shopItemList = {entry};
  sm().OnBuyItem(Store(), entry, 9);  // 108 >= 100
  EXPECT_EQ(Store()->curLevel, 1);
  EXPECT_EQ(Narrations(), 1);
  EXPECT_EQ(Count(TheEventType::BrushShop), 1);
  // The restock has replaced the list, so the hand-made entry is no longer on the shelf. The
  // purchases below still go through the test's own pointer.
  EXPECT_EQ(Ids(*Store()), (std::vector<int32_t>{22001, 22002}));
  // This task counts reaching the top level, so the rise to level 1 leaves it at 0.
  EXPECT_EQ(TaskCounter(cfg::TaskType::CaiGouKuang), 0);
  // The purchase is posted before the rise restocks.
  auto bought = std::find(events.begin(), events.end(), TheEventType::OnBuyItem);
  EXPECT_LT(bought - events.begin(), std::find(events.begin(), events.end(), TheEventType::BrushShop) - events.begin());

  sm().OnBuyItem(Store(), entry, 1);  // 120: still level 1
  EXPECT_EQ(Narrations(), 1);
  EXPECT_EQ(Count(TheEventType::BrushShop), 1);

  Store()->curExp = 0;
  Store()->curLevel = 0;
  // Passing both thresholds in one purchase is one rise: one more narration and one more restock,
  // not two.
  sm().OnBuyItem(Store(), entry, 30);  // 360 at once: straight to the top
  EXPECT_EQ(Store()->curLevel, 2);
  EXPECT_EQ(Narrations(), 2);
  EXPECT_EQ(Count(TheEventType::BrushShop), 2);
  EXPECT_EQ(TaskCounter(cfg::TaskType::CaiGouKuang), 1);
}

TEST_F(ShopTest, Talent10041DoublesExperienceOnlyAnd10042GoesToTheTop) {
  Open({});
  Give(10001, 1000);
  GiveTalents({10041});
  auto entry = Entry(21010, 50, 12);
  sm().OnBuyItem(Store(), entry, 5);
  EXPECT_EQ(Store()->curExp, 120);
  EXPECT_EQ(Store()->totalXiaoFeiMoneyNum, 60);
  EXPECT_EQ(Money(), 940);
  // The doubled 120 passes the threshold of 100, which the 60 actually spent would not.
  EXPECT_EQ(Store()->curLevel, 1);
  EXPECT_TRUE(Functioned(10041));

  GiveTalents({10042});
  // Even doubled, this purchase brings the experience to 144 at most, well below 300, so level 2
  // can only come from the talent.
  sm().OnBuyItem(Store(), entry, 1);
  EXPECT_EQ(Store()->curLevel, 2);
  EXPECT_TRUE(Functioned(10042));
}

TEST_F(ShopTest, ACopiedCartIsBoughtWholeAcrossALevelRiseRestock) {
  Open({ShopRow(22001, {{"num", Q("9")}}), ShopRow(22002, {{"num", Q("9")}}), ShopRow(22003, {{"num", Q("9")}})});
  Give(10001, 1000);
  sm().BrushShop();
  // Copies the list but shares the entries, so they stay alive when the restock empties the shop's
  // own list.
  const List<Ptr<ShopItem>> cart = Store()->shopItemList;
  List<Ptr<ShopItem>> posted;
  // A second listener that keeps the entry posted with the event, to check below that each
  // purchase names the cart's own object.
  core::EventCenter::Register(TheEventType::OnBuyItem,
                              core::EventListenerWithParam(this, [&posted](const core::BoxedArray& args) {
                                if (const auto* entry = core::ArgAt<Ptr<ShopItem>>(args, 0)) posted.push_back(*entry);
                              }));
  // The stock's own entry is passed while the rise clears that list.
  sm().OnBuyItem(Store(), Store()->shopItemList[0], 9);  // 108: level 1, the store restocks
  ASSERT_EQ(Store()->curLevel, 1);
  const List<Ptr<ShopItem>> restocked = Store()->shopItemList;
  ASSERT_EQ(restocked.size(), 3u);
  // These entries are no longer in the shop's stock, and each purchase must still count down its
  // own remainNum, from 9 to 7.
  for (std::size_t i = 1; i < cart.size(); ++i) sm().OnBuyItem(Store(), cart[i], 2);
  EXPECT_EQ(Floats(), (std::vector<std::string>(3, "购买成功")));
  EXPECT_EQ(cart[0]->remainNum, 0);
  EXPECT_EQ(cart[1]->remainNum, 7);
  EXPECT_EQ(cart[2]->remainNum, 7);
  EXPECT_EQ(im().FindItemNum(22002), 2);
  EXPECT_EQ(im().FindItemNum(22003), 2);
  EXPECT_EQ(Money(), 1000 - 108 - 24 - 24);
  // Compares pointers: purchases from the old cart must neither remove nor replace an entry of the
  // new stock, even though the item ids are the same.
  EXPECT_EQ(Store()->shopItemList, restocked);
  for (const auto& entry : restocked) EXPECT_EQ(entry->remainNum, 9);
  EXPECT_EQ(posted, cart);
  for (int32_t id : {22001, 22002, 22003})
    EXPECT_EQ(::run::TaskManager::Instance().IdCounter(cfg::TaskType::BuyCertainItemNum, id), 1) << id;
}

TEST_F(ShopTest, AFreeEntryIsBoughtWithoutAPayment) {
  Open({});
  auto entry = Entry(21010, 2, 0);
  // The player has no money here. A price of 0 must skip the payment altogether, since the log
  // check below rules out a refused payment of 0.
  sm().OnBuyItem(Store(), entry, 2);
  EXPECT_EQ(im().FindItemNum(21010), 2);
  EXPECT_EQ(Count(TheEventType::LoseItem), 0);
  EXPECT_EQ(Floats(), std::vector<std::string>{"购买成功"});
  EXPECT_FALSE(log.Contains("LoseItem: refused"));
}

TEST_F(ShopTest, ALevelRiseAtTheBlackMarketRestocksTheGeneralStore) {
  Open({ShopRow(22001)});
  Give(10001, 100);
  auto entry = Entry(21010, 5, 2);
  // Spending 2 reaches the first threshold, 1, but not the second, 3.
  sm().OnBuyItem(Market(), entry, 1);  // its price factors "1|3" are its thresholds too
  EXPECT_EQ(Market()->curLevel, 1);
  EXPECT_EQ(Store()->curLevel, 0);
  EXPECT_EQ(Count(TheEventType::BrushShop), 1);
  // The rise belongs to the black market, yet the stock that is renewed is the general store's, at
  // its unchanged level 0. The narration is the one of the shop that rose.
  EXPECT_EQ(Ids(*Store()), std::vector<int32_t>{22001});
  EXPECT_EQ(Narration(), "黑市商人点点头");
}

// ---- sales

TEST_F(ShopTest, SellingAStackPaysWithAToastAndCounts) {
  Open({});
  auto slot = Give(21010, 5);
  // A percentage of 100 keeps the sum plain: 5 * 7 = 35.
  run->itemSellDiscountDic[21010] = 100;
  sm().OnSellItem({Sale(slot, 5)});
  EXPECT_EQ(Money(), 35);
  EXPECT_FALSE(im().CheckIfHaveIdItem(21010));
  EXPECT_EQ(ItemToasts(), (std::vector<std::pair<std::string, int64_t>>{{"钱", 35}}));
  EXPECT_EQ(Played("Audio/GetMoney"), 1);
  // The sale task counts units, unlike the purchase task, which counts purchases.
  EXPECT_EQ(TaskCounter(cfg::TaskType::SellItemNum), 5);
  EXPECT_EQ(events.back(), TheEventType::SellItem);
}

TEST_F(ShopTest, SellingAFishPaysByItsWeight) {
  Open({});
  auto fish = Give(190020, 1);
  fish->fishWeight = 30;
  GiveTalents({10046});
  sm().OnSellItem({Sale(fish, 1)});
  // The weight price is rounded before the talent is applied: 30 / 20 * 13 = 19.5 gives 20.
  // Applying 1.1 to the unrounded 19.5 would give 21.45 and so 21.
  EXPECT_EQ(Money(), 22);  // R(1.1 * 20)
  EXPECT_FALSE(im().CheckIfHaveIdItem(190020));
  EXPECT_TRUE(Functioned(10046));
}

TEST_F(ShopTest, ANonStackingSaleTakesItsCountFromThatSlotOnly) {
  Open({});
  auto first = Give(21020, 1);
  auto second = Give(21020, 3);  // a non-stacking slot can hold several units
  // Both slots hold the same item, so taking units by item id could empty the wrong one. The
  // entry's onlyId decides.
  sm().OnSellItem({Sale(second, 1)});
  EXPECT_EQ(Money(), 7);
  EXPECT_EQ(second->num, 2);
  // The slot stays as long as units are left in it, and goes with the last one, as the second sale
  // shows.
  EXPECT_EQ(im().FindItemByOnlyId(second->onlyId), second);
  EXPECT_EQ(first->num, 1);
  sm().OnSellItem({Sale(second, 2)});
  EXPECT_EQ(Money(), 21);
  EXPECT_EQ(im().FindItemByOnlyId(second->onlyId), nullptr);
  EXPECT_EQ(TaskCounter(cfg::TaskType::SellItemNum), 3);
}

TEST_F(ShopTest, AnEntryItsSlotDoesNotHoldIsNeitherPaidNorRemoved) {
  Open({});
  auto stack = Give(21010, 2);
  auto single = Give(21020, 1);
  // Carries the onlyId of the single slot but the item id of the stack, so looking up the slot
  // alone would not reveal the mismatch.
  auto other = std::make_shared<ItemData>(*Sale(single, 1));
  other->settingId = 21010;  // names a slot of another item
  sm().OnSellItem({Sale(stack, 3), other});
  EXPECT_EQ(log.Count("OnSellItem: slot"), 2);
  EXPECT_EQ(stack->num, 2);
  EXPECT_TRUE(im().CheckIfHaveIdItem(21020));
  EXPECT_EQ(Money(), 0);
  // If no entry is good, the sale has no effect at all: no event, no sound and no payment.
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(Played("Audio/GetMoney"), 0);

  // With a good entry only that one is sold; two entries may not take one slot twice.
  sm().OnSellItem({Sale(stack, 3), Sale(single, 1), Sale(single, 1)});
  EXPECT_EQ(Money(), 7);
  EXPECT_EQ(stack->num, 2);
  EXPECT_FALSE(im().CheckIfHaveIdItem(21020));
  EXPECT_EQ(TaskCounter(cfg::TaskType::SellItemNum), 1);
}

TEST_F(ShopTest, ASaleWorthNothingStillTakesTheGoods) {
  Open({});
  auto slot = Give(21001, 1);
  run->itemSellDiscountDic[21001] = 40;  // R(0.4 * 1) = 0
  sm().OnSellItem({Sale(slot, 1)});
  EXPECT_FALSE(im().CheckIfHaveIdItem(21001));
  EXPECT_EQ(Money(), 0);
  // No payment is attempted for a value of 0, so there is neither a toast nor a refused receipt in
  // the log, while the sale event is still posted.
  EXPECT_TRUE(ItemToasts().empty());
  EXPECT_FALSE(log.Contains("GetItem: refused"));
  EXPECT_EQ(Count(TheEventType::SellItem), 1);
}

// ---- bad data: each bad row is logged once and the restock completes

TEST_F(ShopTest, BadRowsAreLoggedOnceAndRestocksComplete) {
  tables.files["tbnpc"] =
      Rows({NpcRow(10002, 0, "100|300", "7|9|11", ""), NpcRow(10003, 0, "x|y", "", ""), NpcRow(10059, 2, "", "", "")});
  // One good must row, then one row each with an unreadable num, an unknown item id and an
  // unreadable npcid.
  Open({ShopRow(21010, {{"mustAppear", "true"}}), ShopRow(22001, {{"num", Q("4|x")}}), ShopRow(99999),
        ShopRow(22002, {{"npcid", Q("Karl")}})});
  Store()->curLevel = 5;  // past the end of Param2
  // Removes the run's record while the table row stays, so this shop has settings but nowhere to
  // put its stock.
  std::erase(run->npcList, Karl());
  // The second round meets the same bad rows again, so a count of 1 below shows that each was
  // logged once and not once per restock.
  for (int i = 0; i < 2; ++i) {
    sm().BrushShop();
    sm().BrushDuYaShop();
    sm().BrushHeiShiShop();
  }
  EXPECT_EQ(log.Count("TbNPC row 10002: param2: no slot count for shop level 5"), 1);
  EXPECT_EQ(log.Count("TbNPC row 10003: param1"), 1);
  EXPECT_EQ(log.Count("TbNPC row 10059: the run has no record"), 1);
  EXPECT_EQ(log.Count("TbShop row 22001: num"), 1);
  EXPECT_EQ(log.Count("TbShop row 99999:"), 1);
  EXPECT_EQ(log.Count("TbShop row 22002: npcid"), 1);
  // Without a slot count for its level, the store still stocks its must rows.
  EXPECT_EQ(Ids(*Store()), std::vector<int32_t>{21010});
  // The black market lists every row whatever its npcid; the full-price one is at factors 1 and 1.
  ASSERT_EQ(Market()->shopItemList.size(), 2u);
  for (const auto& entry : Market()->shopItemList) {
    if (entry->discount == 10.0f) {
      EXPECT_EQ(entry->price, 12);
    }
  }
  // Two rounds with one event each from the store and from the shop without a record; the black
  // market adds none.
  EXPECT_EQ(Count(TheEventType::BrushShop), 4);
}

TEST_F(ShopTest, Talent10034OnAnEmptyStockPicksNothing) {
  Open({});
  GiveTalents({10034});
  // Both rolls hit, but with no entries there is no index to draw. The talent is still recorded,
  // and the missing stock is logged once for both restocks.
  random->Push(0, 100, {0, 0});
  sm().BrushShop();
  sm().BrushShop();
  EXPECT_TRUE(Store()->shopItemList.empty());
  EXPECT_EQ(log.Count("talent 10034 found no stock"), 1);
  EXPECT_TRUE(Functioned(10034));
  EXPECT_EQ(Count(TheEventType::BrushShop), 2);
}

TEST_F(ShopTest, InitGivesTheAccountItsDailyFreeShopOnce) {
  Open({});
  account->AllDailyFuLiShopData = nullptr;
  sm().Init();
  auto created = account->AllDailyFuLiShopData;
  ASSERT_NE(created, nullptr);
  EXPECT_TRUE(created->dataList.empty());
  sm().Init();
  // The same object must come back: a second Init that created a new one would throw away what the
  // account had stored in it.
  EXPECT_EQ(account->AllDailyFuLiShopData, created);
}

}  // namespace
}  // namespace state::testing
