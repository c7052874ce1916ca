// The knapsack, shop, selling and daily result screens over the real managers: what each shows,
// what its buttons change and when it rebuilds.
#include "EconomyFixture.h"

#include <algorithm>
#include <optional>

#include "core/ConstantVal.h"
#include "core/EventCenter.h"
#include "state/ShopManager.h"
#include "state/views/DailyChangeItemView.h"
#include "state/views/DailyResultPanel.h"
#include "state/views/DailyResultPropertyView.h"
#include "state/views/KnapsackPanel.h"
#include "state/views/NoKuangItemView.h"
#include "state/views/ReadyToBuyShopItemView.h"
#include "state/views/SellItemView.h"
#include "state/views/SellPanel.h"
#include "state/views/ShopItemView.h"
#include "state/views/ShopPanel.h"
#include "world/StartStoryManager.h"
#include "world/views/DialogPanel.h"

namespace state::testing {
namespace {

using cfg::test::Row;
using core::BoxedValue;

// Base of the screen tests. It adjusts the tables and loads them within SetUp, so a test that
// changes table text afterwards has to call ReloadTables for it to count.
class EconomyScreens : public EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    std::string& items = tables.files["item_tbitem"];
    // Cans sell at 5 here.
    const size_t can = items.find("\"id\":20002,");
    // Finds the bounds of the row around the id: back to its opening brace, forward to its closing
    // one. This holds as long as rows have no nested braces.
    const size_t begin = items.rfind('{', can), end = items.find('}', can);
    const size_t price = items.find("\"price\":0", begin);
    // The search for the price could run on into a later row, so the hit counts just when it lies
    // before this row's end. The 9 replaced characters are exactly "price":0 with its quotes.
    if (can != std::string::npos && price < end) items.replace(price, 9, "\"price\":5");
    // The array is opened here, and its bracket is added back after the new items.
    items.pop_back();
    items +=
        "," +
        Row("TbItem",
            {{"id", "20099"}, {"name", Q("暗格钥匙")}, {"type", "2"}, {"overLay", Q("1")}, {"hideInKnapsack", "true"}});
    for (int id : {22001, 22002, 22003})
      items += "," + Row("TbItem", {{"id", std::to_string(id)},
                                    {"name", Q("货物" + std::to_string(id))},
                                    {"type", "2"},
                                    {"overLay", Q("1")},
                                    {"price", "10"}});
    items += "]";
    // Replaces the whole NPC table. Both shops have level thresholds in param1, so the level bar
    // test can tell a bar hidden by choice from one hidden for lack of numbers.
    tables.files["tbnpc"] =
        cfg::test::Rows({Row("TbNPC", {{"id", "10002"},
                                       {"name", Q("杂货铺")},
                                       {"param1", Q("100|300")},
                                       {"param2", Q("7|9|11")},
                                       {"param3", Q("老板笑了")}}),
                         Row("TbNPC", {{"id", "10003"}, {"name", Q("黑市")}, {"param1", Q("1|3")}})});
    Load();
  }
  ui::PanelManager& panels() { return ui::PanelManager::Instance(); }
  // Looks at direct children and skips those without the component, so headings or decoration in a
  // group do not count as cells.
  template <class T>
  static std::vector<T*> Cells(engine::Transform* parent) {
    std::vector<T*> out;
    for (size_t i = 0; i < parent->gameObject().ChildCount(); ++i)
      if (T* v = parent->gameObject().Child(i)->GetComponent<T>()) out.push_back(v);
    return out;
  }
  // For groups that should hold one cell. Any other number comes back as text such as "<0 cells>",
  // so a failed comparison says how many were there.
  static std::string NoKuangText(engine::Transform* parent) {
    auto cells = Cells<NoKuangItemView>(parent);
    return cells.size() == 1 ? cells[0]->txt_num->GetText() : "<" + std::to_string(cells.size()) + " cells>";
  }
};

// ---- knapsack

TEST_F(EconomyScreens, AnEmptyKnapsackSaysSoAndItsButtonsDoNothing) {
  im().GetItem(20099, 1);  // hidden: it never shows
  auto* bag = panels().OpenPanel<KnapsackPanel>(panels().trans_layer2);
  ASSERT_NE(bag, nullptr);
  EXPECT_TRUE(bag->viewList.empty());
  EXPECT_EQ(bag->txt_choosedItemName->GetText(), "还没有任何物品");
  EXPECT_EQ(bag->txt_choosedItemDes->GetText(), "");
  // Invoke runs the handlers directly with no cell chosen, so they have to cope with an empty
  // selection. The hidden key must still be there afterwards.
  bag->btn_use->onClick.Invoke();
  bag->btn_killFish->onClick.Invoke();
  EXPECT_EQ(im().FindItemNum(20099), 1);
  EXPECT_FALSE(bag->choosedItemView);
}

// A fish can be cut, medicine and food can be used, and a bottle offers neither. Each click must
// also move the highlight, leaving exactly one cell marked.
TEST_F(EconomyScreens, KnapsackButtonsFollowTheSelectedKind) {
  im().GetItem(190010, 1);  // a fish
  im().GetItem(100001, 2);  // a medicine
  im().GetItem(30002, 1);   // a food
  im().GetItem(20001, 3);   // neither
  auto* bag = panels().OpenPanel<KnapsackPanel>(panels().trans_layer2);
  ASSERT_EQ(bag->viewList.size(), 4u);
  struct Case {
    size_t cell;
    bool use, cut;
  };
  // The cell numbers follow the order in which the items were received above, so the two lists
  // have to change together.
  for (Case c : {Case{0, false, true}, Case{1, true, false}, Case{2, true, false}, Case{3, false, false}}) {
    bag->viewList[c.cell]->btn->onClick.Invoke();
    EXPECT_EQ(bag->choosedItemView.Get(), bag->viewList[c.cell].Get());
    EXPECT_EQ(bag->btn_use->gameObject().ActiveSelf(), c.use) << c.cell;
    EXPECT_EQ(bag->btn_killFish->gameObject().ActiveSelf(), c.cut) << c.cell;
    for (size_t i = 0; i < bag->viewList.size(); ++i)
      EXPECT_EQ(bag->viewList[i]->obj_choose->ActiveSelf(), i == c.cell);
  }
  // The loop ended on cell 3, the bottles, so the detail area must now describe them.
  EXPECT_EQ(bag->txt_choosedItemName->GetText(), "塑料瓶");
  EXPECT_EQ(Cells<ItemView>(bag->grid_choosedItem).size(), 1u);
}

TEST_F(EconomyScreens, EatingTheLastUnitRebuildsAndSelectsTheFirst) {
  // Puts the property well under its limit, so the biscuit's +4 has room to take effect.
  SetPro(10002, 50, 100);
  im().GetItem(20001, 4);
  im().GetItem(30002, 1);
  auto* bag = panels().OpenPanel<KnapsackPanel>(panels().trans_layer2);
  ASSERT_EQ(bag->viewList.size(), 2u);
  // Chooses the second cell on purpose: after the rebuild the selection has to move to the first,
  // which would prove nothing had it been there all along.
  bag->viewList[1]->btn->onClick.Invoke();
  ASSERT_TRUE(bag->btn_use->gameObject().ActiveSelf());
  bag->btn_use->onClick.Invoke();
  EXPECT_EQ(im().FindItemNum(30002), 0);
  ASSERT_EQ(bag->viewList.size(), 1u);
  EXPECT_EQ(bag->choosedItemView.Get(), bag->viewList[0].Get());
  EXPECT_EQ(bag->txt_choosedItemName->GetText(), "塑料瓶");
  EXPECT_TRUE(bag->viewList[0]->obj_choose->ActiveSelf());
}

TEST_F(EconomyScreens, ACountChangeRefreshesItsCellAndANewItemRebuilds) {
  im().GetItem(20001, 4);
  im().GetItem(30002, 2);
  auto* bag = panels().OpenPanel<KnapsackPanel>(panels().trans_layer2);
  // The addresses of both cells are kept so that a refresh in place can be told from a rebuild,
  // which would show the same text in new cells.
  KnapsackItemView* bottles = bag->viewList[0].Get();
  KnapsackItemView* food = bag->viewList[1].Get();
  food->btn->onClick.Invoke();
  im().GetItem(20001, 3);
  // 4 held plus 3 gained. The food cell below goes from 2 to 1 in the same way, by one unit short
  // of emptying its slot.
  EXPECT_EQ(bottles->txt_num->GetText(), "7");
  im().LoseItem(30002, 1);
  EXPECT_EQ(food->txt_num->GetText(), "1");
  // No rebuild: the same cells, the selection kept.
  EXPECT_EQ(bag->viewList[0].Get(), bottles);
  EXPECT_EQ(bag->choosedItemView.Get(), food);
  // A rebuild brings new cells, so the two saved pointers are not used past this point. The
  // selection falls back from the food to the first cell.
  im().GetItem(190010, 1);  // a new slot
  ASSERT_EQ(bag->viewList.size(), 3u);
  EXPECT_EQ(bag->choosedItemView.Get(), bag->viewList[0].Get());
  EXPECT_EQ(bag->viewList[2]->txt_name->GetText(), "鲫鱼");
  // Cutting the fish rebuilds too (the fish goes, its meat comes).
  bag->viewList[2]->btn->onClick.Invoke();
  bag->btn_killFish->onClick.Invoke();
  EXPECT_EQ(im().FindItemNum(190010), 0);
  // The amount of meat is left open; what matters is that some arrived. The loop below then checks
  // that no cell still shows the fish.
  EXPECT_GT(im().FindItemNum(20024), 0);
  for (const auto& cell : bag->viewList) EXPECT_NE(cell->data->settingId, 190010);
}

// ---- shop

class ShopScreen : public EconomyScreens {
 protected:
  // Puts a line straight into the shop's stock, so open the screen after it or post a restock. The
  // entry is returned so that a test can check what remains after a purchase. A discount of 0
  // means none.
  Ptr<ShopItem> Stock(int32_t itemId, int32_t remain, int64_t price, float discount = 0) {
    auto entry = Make<ShopItem>();
    entry->itemId = itemId;
    entry->remainNum = remain;
    entry->price = price;
    entry->discount = discount;
    npc->shopItemList.push_back(entry);
    return entry;
  }
  ShopPanel* OpenShop() {
    auto* shop = panels().OpenPanel<ShopPanel>(panels().trans_layer2, {BoxedValue(npc)});
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value. The caller gets the null.
    EXPECT_NE(shop, nullptr);
    return shop;
  }
  // Looks the line up afresh on each call, since lines close when their last unit moves and reopen
  // as new ones. Null means the item has no line on this side.
  static ShopItemView* StockLine(ShopPanel* shop, int32_t itemId) {
    for (const auto& h : shop->candidateShopItemViewList)
      if (h->data->settingId == itemId) return h.Get();
    return nullptr;
  }
  static ReadyToBuyShopItemView* CartLine(ShopPanel* shop, int32_t itemId) {
    for (const auto& h : shop->readyToBuyShopItemViewList)
      if (h->data->settingId == itemId) return h.Get();
    return nullptr;
  }
  void SetUp() override {
    EconomyScreens::SetUp();
    // Made after the base SetUp, because the NPC row can be looked up just once the tables are
    // loaded and the run exists.
    npc = Make<NPCData>();
    npc->settingId = 10002;
    npc->setting.Set(cfg::DataTable::table->TbNPC().Get(10002));
    run->npcList.push_back(npc);
  }
  Ptr<NPCData> npc;
};

// Follows two goods through the cart and checks after each step that stock and cart together still
// hold the starting amounts, 7 and 12. A move larger than what is there must change nothing at
// all, not move part of it.
TEST_F(ShopScreen, PlusAndMinusMoveUnitsBetweenStockAndCart) {
  Stock(22001, 7, 40);
  Stock(22002, 12, 10);
  auto* shop = OpenShop();
  ShopItemView* seven = StockLine(shop, 22001);
  ShopItemView* twelve = StockLine(shop, 22002);
  ASSERT_TRUE(seven && twelve);

  seven->btn_add10->onClick.Invoke();  // 10 of 7
  EXPECT_EQ(Floats(), (std::vector<std::string>{"物品不够"}));
  EXPECT_TRUE(shop->readyToBuyShopItemViewList.empty());
  EXPECT_EQ(seven->txt_num->GetText(), "7");

  // Five of 12 go to the cart and 7 stay. Repeated clicks must grow one cart line and not add
  // five.
  for (int i = 0; i < 5; ++i) twelve->btn_add->onClick.Invoke();
  ReadyToBuyShopItemView* line = CartLine(shop, 22002);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->txt_num->GetText(), "5");
  EXPECT_EQ(twelve->txt_num->GetText(), "7");
  // Removes the earlier message, so the check for silence covers the next click alone.
  ClearSeen();
  line->btn_add10->onClick.Invoke();  // 5 + 10 > 12: silent, nothing moves
  EXPECT_TRUE(Floats().empty());
  EXPECT_EQ(line->data->num, 5);
  line->btn_add->onClick.Invoke();
  EXPECT_EQ(line->data->num, 6);
  EXPECT_EQ(twelve->txt_num->GetText(), "6");
  // The total follows each click: 6 units at 10.
  EXPECT_EQ(NoKuangText(shop->grid_totalPrice), "钱X60");

  // The last units leave the stock side; -1 brings the line back at the end.
  for (int i = 0; i < 7; ++i) seven->btn_add->onClick.Invoke();
  EXPECT_EQ(StockLine(shop, 22001), nullptr);
  ReadyToBuyShopItemView* all = CartLine(shop, 22001);
  ASSERT_NE(all, nullptr);
  all->btn_de10->onClick.Invoke();  // 10 of 7: nothing
  EXPECT_EQ(all->data->num, 7);
  all->btn_de->onClick.Invoke();
  ASSERT_EQ(shop->candidateShopItemViewList.size(), 2u);
  EXPECT_EQ(shop->candidateShopItemViewList.back()->data->settingId, 22001);
  EXPECT_EQ(shop->candidateShopItemViewList.back()->txt_num->GetText(), "1");
  EXPECT_EQ(all->data->num, 6);
  EXPECT_EQ(NoKuangText(shop->grid_totalPrice), "钱X300");  // 6 x 10 + 6 x 40
  // Emptying a cart line closes it; an empty cart shows no total.
  for (int i = 0; i < 6; ++i) all->btn_de->onClick.Invoke();
  for (int i = 0; i < 6; ++i) line->btn_de->onClick.Invoke();
  EXPECT_TRUE(shop->readyToBuyShopItemViewList.empty());
  EXPECT_EQ(shop->grid_totalPrice->gameObject().ChildCount(), 0u);
  // The 1 returned earlier plus these 6 make up the original 7, so nothing was lost on the way.
  EXPECT_EQ(StockLine(shop, 22001)->data->num, 7);
}

// The discount is given in tenths of the price: 6 means 60% is paid, shown as -40%. Both 0 and 10
// mean no discount and show no text. The cart total is 3 x 40 = 120 in every case, because the
// stored price is taken as it is and the percentage is just a label.
TEST_F(ShopScreen, LineTotalsAndDiscountTexts) {
  struct Case {
    float discount;
    const char* stock;  // the stock line's text
    const char* cart;   // a cart line of 3 at 40
  };
  const Case cases[] = {
      {0, "", "120"},
      {10, "", "120"},
      {6, "-40%", "120（-40%)"},
      {3.5f, "-65%", "120（-65%)"},
      {8.75f, "-13%", "120（-13%)"},  // 12.5: halves away from zero
  };
  for (const Case& c : cases) {
    // Leaves each case with a single line in stock. The screen is closed at the end of the case,
    // so the next one opens on the new entry.
    npc->shopItemList.clear();
    Stock(22001, 9, 40, c.discount);
    auto* shop = OpenShop();
    ShopItemView* stock = StockLine(shop, 22001);
    EXPECT_EQ(stock->txt_disCount->GetText(), c.stock) << c.discount;
    EXPECT_EQ(stock->txt_price->GetText(), "40");
    for (int i = 0; i < 3; ++i) stock->btn_add->onClick.Invoke();
    EXPECT_EQ(CartLine(shop, 22001)->txt_disCount->GetText(), c.cart) << c.discount;
    panels().ClosePanel(shop);
  }
}

// Buying is all or nothing at the check: the cart costs 2 x 20 + 3 x 10 = 70, so with 60 held even
// the lines that could be paid for stay unbought and remain in the cart.
TEST_F(ShopScreen, TheBuyButtonChecksTheWholeCartThenBuysEachLine) {
  auto a = Stock(22001, 5, 20);
  auto b = Stock(22002, 5, 10);
  im().GetItem(10001, 60);
  auto* shop = OpenShop();
  for (int i = 0; i < 2; ++i) StockLine(shop, 22001)->btn_add->onClick.Invoke();
  for (int i = 0; i < 3; ++i) StockLine(shop, 22002)->btn_add->onClick.Invoke();
  shop->btn_buyAll->onClick.Invoke();  // 70 with 60 held: nothing bought
  EXPECT_EQ(Floats(), (std::vector<std::string>{"钱不够"}));
  EXPECT_EQ(im().FindItemNum(10001), 60);
  EXPECT_EQ(im().FindItemNum(22001), 0);
  EXPECT_EQ(shop->readyToBuyShopItemViewList.size(), 2u);

  CartLine(shop, 22002)->btn_de->onClick.Invoke();  // 60: covered
  ClearSeen();
  shop->btn_buyAll->onClick.Invoke();
  // 2 x 20 + 2 x 10 uses up the 60 exactly, so holding just the price is enough.
  EXPECT_EQ(im().FindItemNum(10001), 0);
  EXPECT_EQ(im().FindItemNum(22001), 2);
  EXPECT_EQ(im().FindItemNum(22002), 2);
  EXPECT_EQ(a->remainNum, 3);
  EXPECT_EQ(b->remainNum, 3);
  // One message per cart line, not one per click. It also shows that the second line was still
  // bought after the first purchase rebuilt the screen.
  EXPECT_EQ(Floats(), (std::vector<std::string>{"购买成功", "购买成功"}));
  // Each purchase rebuilt the screen: the cart is empty, the stock shows what is left.
  EXPECT_TRUE(shop->readyToBuyShopItemViewList.empty());
  ASSERT_NE(StockLine(shop, 22001), nullptr);
  EXPECT_EQ(StockLine(shop, 22001)->txt_num->GetText(), "3");
  // The shop's experience grew by the money spent, 60.
  EXPECT_EQ(shop->txt_exp->GetText(), "经验值：60");
  // An empty cart buys nothing and shows nothing.
  ClearSeen();
  shop->btn_buyAll->onClick.Invoke();
  EXPECT_TRUE(Floats().empty());
}

// The bar divides experience by the threshold of the current level, from "100|300": 50 of 100 at
// level 0 and 150 of 300 at level 1 are both half. Level 2 has no threshold left and shows full,
// and 400 of 100 is held at 1.
TEST_F(ShopScreen, TheLevelBarShowsOnlyAtTheGeneralStore) {
  struct Case {
    int32_t level, exp;
    float fill;
  };
  for (Case c : {Case{0, 50, 0.5f}, Case{1, 150, 0.5f}, Case{2, 900, 1.f}, Case{0, 400, 1.f}}) {
    npc->curLevel = c.level;
    npc->curExp = c.exp;
    auto* shop = OpenShop();
    EXPECT_TRUE(shop->obj_shopLevel->ActiveSelf());
    EXPECT_FLOAT_EQ(shop->img_shopExpBar->FillAmount(), c.fill) << c.level << " " << c.exp;
    EXPECT_EQ(shop->txt_shopLevel->GetText(), "VIP等级：" + std::to_string(c.level));
    panels().ClosePanel(shop);
  }
  // A threshold of 0 is reached by any experience: the bar shows full.
  std::string& npcs = tables.files["tbnpc"];
  // Edits the loaded shop's row, so the reload after it is needed for the new threshold to reach
  // the screen.
  npcs.replace(npcs.find("100|300"), 7, "0|300");
  ReloadTables();
  npc->curLevel = 0;
  // Makes the fraction 0 of 0, which has no value as a division, so the full bar has to come from
  // a case of its own.
  npc->curExp = 0;
  auto* zero = OpenShop();
  EXPECT_FLOAT_EQ(zero->img_shopExpBar->FillAmount(), 1.f);
  panels().ClosePanel(zero);

  // This shop is passed to the screen without joining the run. Its row has thresholds too, so the
  // bar is hidden because of which shop it is.
  auto market = Make<NPCData>();
  market->settingId = 10003;
  market->setting.Set(cfg::DataTable::table->TbNPC().Get(10003));
  auto* shop = panels().OpenPanel<ShopPanel>(panels().trans_layer2, {BoxedValue(market)});
  EXPECT_FALSE(shop->obj_shopLevel->ActiveSelf());
  EXPECT_TRUE(shop->candidateShopItemViewList.empty());
}

TEST_F(ShopScreen, ARestockRebuildsBothSidesAndEmptiesTheCart) {
  Stock(22001, 5, 40);
  auto* shop = OpenShop();
  // One unit is in the cart when the stock changes, so the test can see that the restock drops it
  // along with the old line.
  StockLine(shop, 22001)->btn_add->onClick.Invoke();
  ASSERT_EQ(shop->readyToBuyShopItemViewList.size(), 1u);
  npc->shopItemList.clear();
  Stock(22003, 0, 10);  // a line of 0 still shows
  // Changing the list alone does not tell the open screen; this event is what makes it read the
  // stock again.
  core::EventCenter::Broadcast(core::TheEventType::BrushShop);
  EXPECT_TRUE(shop->readyToBuyShopItemViewList.empty());
  ASSERT_EQ(shop->candidateShopItemViewList.size(), 1u);
  EXPECT_EQ(shop->candidateShopItemViewList[0]->txt_num->GetText(), "0");
  EXPECT_EQ(shop->grid_totalPrice->gameObject().ChildCount(), 0u);
}

// ---- selling

class SellScreen : public EconomyScreens {
 protected:
  SellPanel* OpenSell() {
    auto* sell = panels().OpenPanel<SellPanel>(panels().trans_layer2);
    EXPECT_NE(sell, nullptr);
    return sell;
  }
  // Null means the item has no cell, either because it cannot be sold or because its last unit is
  // gone.
  static SellItemView* CellOf(SellPanel* sell, int32_t itemId) {
    for (const auto& h : sell->knapsackItemViewList)
      if (h->data->settingId == itemId) return h.Get();
    return nullptr;
  }
  void SetUp() override {
    EconomyScreens::SetUp();
    // The opening story is over: closing the screen offers nothing.
    prefs->SetInt(world::StartStoryManager::key_finishStartStory, 1);
  }
};

// Three kinds are held but two cells appear. Choosing goods picks a single unit, and after a sale
// the same slot stays chosen so the button can be pressed again. The price is read from the cell,
// which ties the total, the payment and the money shown to one figure.
TEST_F(SellScreen, BottlesGoAsAStackAnythingElseOneUnitAtATime) {
  im().GetItem(20001, 6);  // price 0 in these tables: not sellable
  im().GetItem(22001, 3);
  im().GetItem(22002, 4);
  auto* sell = OpenSell();
  EXPECT_EQ(CellOf(sell, 20001), nullptr);
  ASSERT_EQ(sell->knapsackItemViewList.size(), 2u);
  SellItemView* goods = CellOf(sell, 22002);
  goods->btn_bigBtn->onClick.Invoke();
  EXPECT_EQ(sell->choosedItemNumList, (List<int64_t>{1}));
  EXPECT_TRUE(goods->obj_choose->ActiveSelf());
  EXPECT_FALSE(CellOf(sell, 22001)->obj_choose->ActiveSelf());
  const std::string price = goods->txt_price->GetText();
  EXPECT_EQ(NoKuangText(sell->grid_totalPrice), "钱X" + price);

  sell->btn_sell->onClick.Invoke();
  EXPECT_EQ(im().FindItemNum(22002), 3);
  EXPECT_EQ(im().FindItemNum(10001), std::stoll(price));
  // The same slot stays chosen, one unit again.
  EXPECT_EQ(sell->choosedItemList.size(), 1u);
  // Compares the slot objects, not their ids: the chosen entry must be the very slot the cell
  // shows.
  EXPECT_EQ(sell->choosedItemList[0].get(), goods->data.get());
  EXPECT_EQ(sell->choosedItemNumList, (List<int64_t>{1}));
  EXPECT_EQ(goods->txt_num->GetText(), "拥有数量：3");
  EXPECT_EQ(NoKuangText(sell->grid_curMoney), "钱X" + price);

  // The last unit's sale rebuilds the list with nothing chosen.
  for (int i = 0; i < 3; ++i) sell->btn_sell->onClick.Invoke();
  EXPECT_EQ(CellOf(sell, 22002), nullptr);
  EXPECT_TRUE(sell->choosedItemList.empty());
  EXPECT_EQ(sell->grid_totalPrice->gameObject().ChildCount(), 0u);
  const int64_t money = im().FindItemNum(10001);
  sell->btn_sell->onClick.Invoke();  // nothing chosen: nothing sold
  EXPECT_EQ(im().FindItemNum(10001), money);
}

TEST_F(SellScreen, AStackOfBottlesIsChosenWhole) {
  // Guards the price edit made in SetUp. At price 0 the cans would have no cell, and the failure
  // below would be harder to understand.
  ASSERT_EQ(FindItemRow(20002)->Price, 5);
  im().GetItem(20002, 12);
  auto* sell = OpenSell();
  CellOf(sell, 20002)->btn_bigBtn->onClick.Invoke();
  EXPECT_EQ(sell->choosedItemNumList, (List<int64_t>{12}));
  // The expected sum is worked out before the sale, while the slot still exists. It is then
  // compared with both the label and the money received.
  const int64_t total = ShopManager::Instance().CalcSingleItemPrice(*im().FindItemBySettingId(20002), true);
  EXPECT_EQ(NoKuangText(sell->grid_totalPrice), "钱X" + std::to_string(total));
  sell->btn_sell->onClick.Invoke();
  EXPECT_EQ(im().FindItemNum(20002), 0);
  EXPECT_EQ(im().FindItemNum(10001), total);
  EXPECT_TRUE(sell->knapsackItemViewList.empty());
}

// 100 is the neutral percentage, so the text shows the difference from it: 120 reads +20% and 80
// reads -20%.
TEST_F(SellScreen, TodaysPercentageShowsSignedAndColoured) {
  im().GetItem(22001, 1);
  struct Case {
    std::optional<int32_t> q;
    const char* text;
    engine::Color colour;
  };
  const core::Color32 red32 = core::ConstantVal::color_red;
  // The constant holds bytes from 0 to 255 and the text's colour holds fractions, so each channel
  // is divided by 255 before comparing.
  const engine::Color red{red32.r / 255.f, red32.g / 255.f, red32.b / 255.f, red32.a / 255.f};
  const Case cases[] = {
      {120, "+20%", SellItemView::kDearer},
      {100, "", SellItemView::kPlain},
      {80, "-20%", red},
      {std::nullopt, "", SellItemView::kPlain},  // no percentage: sold at the base price, nothing shown
  };
  for (const Case& c : cases) {
    // Clearing first means the last case really has no entry, instead of finding the one left by
    // the case before.
    run->itemSellDiscountDic.clear();
    if (c.q) run->itemSellDiscountDic[22001] = *c.q;
    auto* sell = OpenSell();
    SellItemView* cell = CellOf(sell, 22001);
    EXPECT_EQ(cell->txt_discount->GetText(), c.text);
    EXPECT_EQ(cell->txt_discount->GetColor(), c.colour);
    // Price 10 sells at 7 a unit before the percentage.
    const int64_t expected = c.q == 120 ? 8 : c.q == 80 ? 6 : 7;
    EXPECT_EQ(cell->txt_price->GetText(), std::to_string(expected));
    panels().ClosePanel(sell);
  }
}

TEST_F(SellScreen, AFishShowsAndPaysItsWeightPrice) {
  // Scripted before the fish is received, because its weight is drawn at that moment. The range is
  // 50 to 150, the upper bound being left out; without a script the draw would give 50.
  random->Push(50, 151, {75});  // the fish weighs 0.75 of its price
  im().GetItem(190010, 1);
  auto* sell = OpenSell();
  SellItemView* fish = CellOf(sell, 190010);
  ASSERT_NE(fish, nullptr);
  fish->btn_bigBtn->onClick.Invoke();
  const std::string shown = NoKuangText(sell->grid_totalPrice);
  EXPECT_EQ(shown, "钱X" + fish->txt_price->GetText());
  sell->btn_sell->onClick.Invoke();
  // No money was held before, so the whole balance is the payment and must match what the label
  // promised.
  EXPECT_EQ("钱X" + std::to_string(im().FindItemNum(10001)), shown);
}

// The line is tied to closing the screen after a sale, not to the sales: none for a visit without
// one, and one for a visit with two. The two close buttons are both used, so either must lead to
// it.
TEST_F(SellScreen, ClosingAfterASaleLogsOneLine) {
  const std::string line = "口袋里总算有了点钱，安心不少";
  // Counts afresh on each call, so the same helper serves before and after a visit.
  auto count = [&] { return std::count(rm().recordList.begin(), rm().recordList.end(), line); };
  im().GetItem(22001, 2);
  auto* sell = OpenSell();
  sell->btn_close->onClick.Invoke();
  EXPECT_EQ(count(), 0);
  sell = OpenSell();
  CellOf(sell, 22001)->btn_bigBtn->onClick.Invoke();
  sell->btn_sell->onClick.Invoke();
  sell->btn_sell->onClick.Invoke();
  sell->btn_close2->onClick.Invoke();
  EXPECT_EQ(count(), 1);
  sell = OpenSell();  // a new opening starts without a sale
  sell->btn_close->onClick.Invoke();
  EXPECT_EQ(count(), 1);
}

TEST_F(SellScreen, DuringTheOpeningStoryWithoutAChildClosingOffersTheAdoption) {
  // Takes back what SetUp stored, so that the opening story counts as still running.
  prefs->DeleteKey(world::StartStoryManager::key_finishStartStory);
  run->curAdoptionP = nullptr;
  auto* sell = OpenSell();
  // Empties the captured log, so the checks below see lines written from the closing on.
  log.all.clear();
  sell->btn_close->onClick.Invoke();
  // The orphanage scene plays; its end offers the adoption.
  auto* dialog = panels().GetPanel<world::DialogPanel>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(log.Contains("CreateCandidateAdoptionP"));
  std::vector<std::string> lines;
  // The panel is fetched again each round and the loop ends once it is gone. The limit of 20 keeps
  // a dialog that does not end from hanging the test.
  for (int i = 0; i < 20 && (dialog = panels().GetPanel<world::DialogPanel>()); ++i) {
    // The first call completes the line being typed, so its full text can be read; the second
    // moves on.
    dialog->OnNext();  // the whole line
    lines.push_back(dialog->txt->GetText());
    dialog->OnNext();  // the next line, or the end
    world->Frames(1);
  }
  EXPECT_EQ(lines,
            (std::vector<std::string>{"……远处传来福利院小孩的哭声", "又多了一批孤儿吗……",
                                      "行行好，你看这些外星小孩没了爸妈，多可怜啊，领养一个吧。长大后会报答你的。",
                                      "反正平时也没其他事……"}));
  EXPECT_TRUE(log.Contains("CreateCandidateAdoptionP"));

  // The story is still unfinished here, so having a child is the one thing that changed and must
  // be what stops the offer.
  Adopt();
  sell = OpenSell();
  log.all.clear();
  sell->btn_close->onClick.Invoke();
  EXPECT_EQ(panels().GetPanel<world::DialogPanel>(), nullptr);
  EXPECT_FALSE(log.Contains("CreateCandidateAdoptionP"));
}

// ---- daily result

class DailyResult : public EconomyScreens {
 protected:
  // Gives each property the tests change a value of 50 out of 100, which leaves room to move both
  // ways, and adopts a child first.
  void SetUp() override {
    EconomyScreens::SetUp();
    prefs->SetInt(world::StartStoryManager::key_finishStartStory, 1);
    Adopt();
    for (int id : {10002, 10005, 10006, 10013, 10014, 10017}) SetPro(id, 50, 100);
  }
  DailyResultPanel* OpenResult() {
    auto* panel = panels().OpenPanel<DailyResultPanel>(panels().trans_layer3);
    EXPECT_NE(panel, nullptr);
    return panel;
  }
  // Joins each line's name and number, so one comparison covers order, wording and sign: "想象" and
  // "+5" become "想象+5".
  static std::vector<std::string> Texts(engine::Transform* group) {
    std::vector<std::string> out;
    for (auto* v : Cells<DailyResultPropertyView>(group)) out.push_back(v->txt->GetText() + v->txt_num->GetText());
    return out;
  }
  // Lets enough time pass for the closing mask to run through, since the panel closes behind it
  // and not on the click.
  void CloseThroughTheMask() { world->Step(0.5f, 20); }
};

// Each change goes to the group its property belongs to. A change of 0 is listed without a sign,
// and 10006, which is in none of the three groups, does not appear despite its +9.
TEST_F(DailyResult, GroupsSignedChangesMoneyAndVerdict) {
  rm().yesterdayRecordList = {"获得钱X5", "精力-5"};
  for (auto [id, change] : std::vector<std::pair<int32_t, int32_t>>{
           {10013, 5}, {10014, 0}, {10017, -5}, {10002, -5}, {10005, 3}, {10006, 9}})
    rm().OnDayliPropertyChange(id, change);
  rm().moneyChange = 0;
  run->day = 6;
  auto* panel = OpenResult();
  EXPECT_EQ(panel->txt_remainDay->GetText(), "第6周");
  EXPECT_EQ(Texts(panel->grid_siWeiProChange), (std::vector<std::string>{"想象+5", "头脑0"}));
  EXPECT_EQ(Texts(panel->grid_lessonProChange), (std::vector<std::string>{"文学-5"}));
  EXPECT_EQ(Texts(panel->grid_sanJingLiProChange), (std::vector<std::string>{"精力-5", "理智+3"}));
  EXPECT_EQ(panel->grid_record->gameObject().ChildCount(), 2u);
  // No money held: a line of 0 with the change.
  auto money = Cells<DailyChangeItemView>(panel->grid_moneyProChange);
  ASSERT_EQ(money.size(), 1u);
  EXPECT_EQ(money[0]->txt_addNum->GetText(), "0");
  EXPECT_EQ(money[0]->txt_count->GetText(), "0");
  EXPECT_EQ(panel->image_resultTxt->SpritePath(), "BaseUI/bg_pingjia_yiban");
  panels().ClosePanel(panel);
  // Every group closes with the screen.
  for (auto* g : {panel->grid_record, panel->grid_siWeiProChange, panel->grid_lessonProChange,
                  panel->grid_sanJingLiProChange, panel->grid_moneyProChange})
    EXPECT_EQ(g->gameObject().ChildCount(), 0u);

  im().GetItem(10001, 700);
  // Set after the 700 are received, so the day's figure is 600 whatever that gain added to it. The
  // day's change and the amount held can then be told apart on the screen.
  rm().moneyChange = 600;
  panel = OpenResult();
  EXPECT_EQ(panel->image_resultTxt->SpritePath(), "BaseUI/bg_pingjia_youxiu");
  money = Cells<DailyChangeItemView>(panel->grid_moneyProChange);
  ASSERT_EQ(money.size(), 1u);
  EXPECT_EQ(money[0]->txt_addNum->GetText(), "+600");
  EXPECT_EQ(money[0]->txt_count->GetText(), "700");
}

// Of the four changes just 10013 is paid again: the loss on 10017 is not doubled, and 10002 and
// 10005 are outside the study groups.
TEST_F(DailyResult, TheRewardDoublesTheListedStudyGainsOnce) {
  for (auto [id, change] : std::vector<std::pair<int32_t, int32_t>>{{10013, 10}, {10017, -3}, {10002, 8}, {10005, 4}})
    rm().OnDayliPropertyChange(id, change);
  auto* panel = OpenResult();
  rm().ClearDailyChange();  // the day end clears the figures right after the screen read them
  // Read after the screen opened and the figures were cleared, so any difference later comes from
  // the reward alone. The screen must have kept its own copy of the changes.
  const int64_t siWei = Cur(10013).num, lesson = Cur(10017).num, energy = Cur(10002).num, sanity = Cur(10005).num;
  for (int i = 0; i < 3; ++i) core::EventCenter::Broadcast(core::TheEventType::DoubleGetDailyProAdd);
  CloseThroughTheMask();
  // Sent once the screen has closed, when its listener must no longer pay out.
  for (int i = 0; i < 2; ++i) core::EventCenter::Broadcast(core::TheEventType::DoubleGetDailyProAdd);
  EXPECT_EQ(Cur(10013).num, siWei + 10);
  EXPECT_EQ(Cur(10017).num, lesson);
  EXPECT_EQ(Cur(10002).num, energy);
  EXPECT_EQ(Cur(10005).num, sanity);
  EXPECT_EQ(panels().GetPanel<DailyResultPanel>(), nullptr);
  EXPECT_TRUE(panel->closed);
}

TEST_F(DailyResult, TheCloseButtonClosesBehindTheMask) {
  auto* panel = OpenResult();
  panel->btn_close->onClick.Invoke();
  EXPECT_FALSE(panel->closed);  // the mask first
  CloseThroughTheMask();
  EXPECT_TRUE(panel->closed);
  // The story not finished: the morning story goes on.
  prefs->DeleteKey(world::StartStoryManager::key_finishStartStory);
  panel = OpenResult();
  log.all.clear();
  panel->btn_close->onClick.Invoke();
  CloseThroughTheMask();
  EXPECT_TRUE(log.Contains("ShowAwakeStory"));
}

}  // namespace
}  // namespace state::testing
