// The award panel and the item and property cells, reading the records and the table rows.
#include "EconomyFixture.h"

#include "core/EventCenter.h"
#include "state/views/AddPropertyView.h"
#include "state/views/AwardItemView.h"
#include "state/views/AwardPanel.h"
#include "state/views/AwardTipsPanel.h"
#include "state/views/ConsumeItemView.h"
#include "state/views/ConsumeMoneyItemView.h"
#include "state/views/FloatTipsPanel.h"
#include "state/views/ItemTipsPanel.h"
#include "state/views/NoKuangItemView.h"
#include "state/views/RecordTxtView.h"
#include "state/views/SingleBuffView.h"
#include "state/views/WithCountItemView.h"
#include "tests/ui/LayoutChecks.h"
#include "ui/TipsPanel.h"

namespace state::testing {
namespace {

using core::BoxedArray;
using core::BoxedValue;
using core::TheEventType;

// Cells are opened through the panel manager with boxed arguments and then read through their text
// fields. The tables must be loaded first, because cells take names and kinds from the item rows.
class ItemViews : public EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    Load();
  }
  // Builds a record that is not in the knapsack. Cells given such a record show its own numbers,
  // while cells given a real slot follow the knapsack.
  static Ptr<ItemData> Item(int32_t id, int64_t num, int32_t naiJiu = 0, int32_t maxNaiJiu = 0) {
    auto item = Make<ItemData>();
    item->settingId = id;
    item->num = num;
    item->naiJiu = naiJiu;
    item->maxNaiJiu = maxNaiJiu;
    return item;
  }
  static Ptr<PropertyData> Pro(int32_t id, int64_t num, int64_t limit) {
    auto p = Make<PropertyData>();
    p->id = id;
    p->num = num;
    p->limit = limit;
    return p;
  }
  // This hides the property manager that the same name gives in the base fixture, so property
  // calls cannot be made through it here.
  ui::PanelManager& pm() { return ui::PanelManager::Instance(); }
};

TEST_F(ItemViews, CountTextShowsZeroForNothingAndShortensBigCounts) {
  struct Row {
    int64_t num;
    const char* shown;
  };
  // Negative counts show as 0, and 99999 is still written in full. 123456 is 12.3456 ten-thousands
  // and is cut to 12.34, not rounded up to 12.35.
  for (Row r : {Row{0, "0"}, Row{-4, "0"}, Row{123, "123"}, Row{99999, "99999"}, Row{123456, "12.34万"}}) {
    auto* cell = pm().OpenSingle<WithCountItemView>(pm().trans_layer4, {BoxedValue(Item(20001, r.num))});
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->txt_count->GetText(), r.shown) << r.num;
    EXPECT_EQ(cell->txt_name->GetText(), "塑料瓶");
    EXPECT_EQ(cell->setting, cfg::DataTable::table->TbItem().GetOrDefault(20001));
    pm().CloseSingle(cell);
  }
}

// The award cell holds its own record of 5 and ignores later gains. The other cell holds the real
// slot, so it goes from 2 to 7 and then to 1 as the knapsack changes.
TEST_F(ItemViews, AwardRecordKeepsItsAmountAndAKnapsackSlotFollowsTheKnapsack) {
  auto slot = im().GetItem(20001, 2);
  auto* award = pm().OpenSingle<AwardItemView>(pm().trans_layer4, {BoxedValue(Item(20001, 5))});
  auto* bag = pm().OpenSingle<ConsumeMoneyItemView>(pm().trans_layer4, {BoxedValue(slot)});
  EXPECT_TRUE(award->startAnim);
  im().GetItem(20001, 5);
  EXPECT_EQ(award->txt_count->GetText(), "5");
  EXPECT_EQ(bag->txt_count->GetText(), "7");
  im().LoseItem(20001, 6);
  EXPECT_EQ(bag->txt_count->GetText(), "1");
  // Closed cells hear nothing any more.
  pm().CloseSingle(bag);
  pm().CloseSingle(award);
  // Closing must also reset the animation flag, or a pooled cell would come back with it still
  // set.
  EXPECT_FALSE(award->startAnim);
  const size_t fixtureListeners = 1;  // the fixture's own event log
  EXPECT_EQ(core::EventCenter::ListenerCount(TheEventType::GetItem), fixtureListeners * 2);
  EXPECT_EQ(core::EventCenter::ListenerCount(TheEventType::LoseItem), fixtureListeners * 2);
}

TEST_F(ItemViews, NoKuangLineShowsNameAndCountOrOnlyTheGivenCount) {
  auto slot = im().GetItem(20001, 3);
  // A second argument replaces both the name and the live count, so this cell shows only the given
  // text after the X.
  auto* given = pm().OpenSingle<NoKuangItemView>(pm().trans_layer4, {BoxedValue(slot), BoxedValue(std::string("5"))});
  ASSERT_NE(given, nullptr);
  EXPECT_EQ(given->txt_num->GetText(), "X5");
  auto* held = pm().OpenSingle<NoKuangItemView>(pm().trans_layer4, {BoxedValue(slot)});
  EXPECT_EQ(held->txt_num->GetText(), "塑料瓶X3");
  EXPECT_EQ(held->type, int32_t(cfg::DataTable::table->TbItem().GetOrDefault(20001)->Type));
  im().GetItem(20001, 4);
  EXPECT_EQ(held->txt_num->GetText(), "塑料瓶X7");
  EXPECT_EQ(given->txt_num->GetText(), "X5") << "the given text stays whatever is held";
  // A pooled cell opened again without a text shows the count.
  pm().CloseSingle(given);
  // If the text survived closing, the reused cell below would still show X5 instead of the name
  // and count of its new item.
  EXPECT_EQ(given->numStr, "");
  auto* again = pm().OpenSingle<NoKuangItemView>(pm().trans_layer4, {BoxedValue(Item(10001, 300))});
  EXPECT_EQ(again->txt_num->GetText(), "钱X300");
}

TEST_F(ItemViews, ACellsClickOpensTheItemTipWithTheTotalHeldOverEverySlot) {
  // Cans do not stack: three slots of one id.
  im().GetItem(20002, 2);
  auto second = im().GetItem(20002, 3);
  im().GetItem(20002, 4);
  // The cell shows the second slot of 3, but the tip must give 2 + 3 + 4 = 9, the total over the
  // slots of that id. The description still comes from the slot itself.
  auto* cell = pm().OpenSingle<ItemView>(pm().trans_layer3, {BoxedValue(second)});
  ASSERT_NE(cell, nullptr);
  cell->btn->onClick.Invoke();
  auto* tip = pm().GetPanel<ItemTipsPanel>();
  ASSERT_NE(tip, nullptr);
  // The tip opens on layer 4 even though the cell sits on layer 3, so it does not simply join the
  // cell's own layer.
  EXPECT_EQ(&tip->gameObject().Parent()->transform(), pm().trans_layer4);
  EXPECT_EQ(tip->txt_label->GetText(), "易拉罐");
  EXPECT_EQ(tip->txt_content->GetText(), im().ItemDesStr(*second));
  EXPECT_EQ(tip->txt_myNum->GetText(), "拥有：9");
  world->backend.ClickAt({20, 20});  // anywhere closes it
  EXPECT_EQ(pm().GetPanel<ItemTipsPanel>(), nullptr);
}

TEST_F(ItemViews, DurabilityShowsOnlyForItemsThatHaveOne) {
  auto* tool = pm().OpenSingle<WithCountItemView>(pm().trans_layer4, {BoxedValue(Item(120001, 1, 3, 4))});
  EXPECT_TRUE(tool->trans_naiJiu->gameObject().ActiveSelf());
  // The bar is filled by what is left over the maximum, 3 / 4 = 0.75. The plain item below has 0
  // for both, and its bar is hidden.
  EXPECT_FLOAT_EQ(tool->bar_naiJiu->FillAmount(), 0.75f);
  auto* plain = pm().OpenSingle<WithCountItemView>(pm().trans_layer4, {BoxedValue(Item(20001, 1))});
  EXPECT_FALSE(plain->trans_naiJiu->gameObject().ActiveSelf());
}

TEST_F(ItemViews, AddPropertyShowsSignedUnshortenedChanges) {
  struct Row {
    int64_t num;
    const char* shown;
  };
  // Unlike item counts, a change keeps all its digits however large it is. Gains get a plus,
  // losses keep their minus and zero has no sign.
  for (Row r : {Row{3, "+3"}, Row{-2, "-2"}, Row{0, "0"}, Row{1234567, "+1234567"}}) {
    auto* cell = pm().OpenSingle<AddPropertyView>(pm().trans_layer4, {BoxedValue(Pro(10001, r.num, 100))});
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->txt_num->GetText(), r.shown) << r.num;
    EXPECT_EQ(cell->txt->GetText(), "行动力");
    pm().CloseSingle(cell);
  }
}

TEST_F(ItemViews, AwardPanelShowsOneCellPerItemInOrderAndClosesOnTheEmptyArea) {
  // Two records share an id on purpose: they must stay separate cells in the given order and not
  // be merged into one count of 3.
  List<Ptr<ItemData>> items{Item(10001, 300), Item(20001, 2), Item(20001, 1)};
  pm().OpenPanel<AwardPanel>(pm().trans_layer4, {BoxedValue(items)});
  auto* panel = pm().GetPanel<AwardPanel>();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->trans_grid->gameObject().ChildCount(), 3u);
  auto cell = [&](size_t i) { return panel->trans_grid->gameObject().Child(i)->GetComponent<AwardItemView>(); };
  EXPECT_EQ(cell(0)->txt_name->GetText(), "钱");
  EXPECT_EQ(cell(0)->txt_count->GetText(), "300");
  EXPECT_EQ(cell(2)->txt_count->GetText(), "1");
  world->backend.ClickAt({20, 20});  // the dimmed area around the box
  EXPECT_EQ(pm().GetPanel<AwardPanel>(), nullptr);
  // The closed panel is still read through its old pointer, so closing has to empty the grid at
  // once while the panel object stays alive.
  EXPECT_EQ(panel->trans_grid->gameObject().ChildCount(), 0u);

  // An empty list is accepted: the panel opens with no cells, and none are left over from the last
  // opening.
  pm().OpenPanel<AwardPanel>(pm().trans_layer4, {BoxedValue(List<Ptr<ItemData>>{})});
  EXPECT_EQ(pm().GetPanel<AwardPanel>()->trans_grid->gameObject().ChildCount(), 0u);
}

// The award box grows with its rows: every cell keeps the box's margin (40) from its edges.
TEST_F(ItemViews, AwardPanelGrowsWithItsRows) {
  // Five cells fit in a row and each further row adds 204. One row would need only 260 and is held
  // at the minimum of 460, two rows need 464, and twelve items make three rows, 464 + 204 = 668.
  for (auto [count, height] : std::vector<std::pair<int, float>>{{3, 460}, {5, 460}, {6, 464}, {12, 668}}) {
    SCOPED_TRACE(count);
    List<Ptr<ItemData>> items;
    for (int i = 0; i < count; ++i) items.push_back(Item(20001, i + 1));
    auto* panel = pm().OpenPanel<AwardPanel>(pm().trans_layer4, {BoxedValue(items)});
    ASSERT_NE(panel, nullptr);
    // The layout needs frames to settle before sizes and bounds are measured.
    world->Frames(2);
    engine::Transform* box = panel->trans_grid->Parent();
    EXPECT_NEAR(box->Height(), height, 0.5f);
    engine::Rect edge = box->WorldBounds();
    // The bounds are in world units, so the margin of 40 is scaled by the box's world height over
    // its own height. The half unit taken off allows for rounding.
    const float margin = 40 * edge.height / box->Height() - 0.5f;
    for (size_t i = 0; i < panel->trans_grid->gameObject().ChildCount(); ++i) {
      engine::Rect cell = panel->trans_grid->gameObject().Child(i)->transform().WorldBounds();
      EXPECT_GE(cell.yMin() - edge.yMin(), margin) << "cell " << i;
      EXPECT_GE(edge.yMax() - cell.yMax(), margin) << "cell " << i;
      EXPECT_GE(cell.xMin() - edge.xMin(), margin) << "cell " << i;
      EXPECT_GE(edge.xMax() - cell.xMax(), margin) << "cell " << i;
    }
    uitest::CheckNoOverlap("AwardPanel", panel->gameObject());
    uitest::CheckTextsInTheirBoxes("AwardPanel", panel->gameObject());
    // Each size closes its panel so that the next one starts with an empty grid.
    pm().ClosePanel(panel);
  }
}

TEST_F(ItemViews, AwardTipShowsOnlyTheItemsOfItsLatestOpening) {
  auto* tip = pm().OpenPanel<AwardTipsPanel>(
      pm().trans_layer3, {BoxedValue(List<Ptr<ItemData>>{Item(10001, 1), Item(20001, 2)}), engine::Vec2{900, 700}});
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->grid->gameObject().ChildCount(), 2u);
  pm().ClosePanel(tip);
  // Opening again with a shorter list must not keep cells from the first opening; a leftover would
  // show here as a second or third child.
  tip = pm().OpenPanel<AwardTipsPanel>(pm().trans_layer3,
                                       {BoxedValue(List<Ptr<ItemData>>{Item(20001, 9)}), engine::Vec2{900, 700}});
  ASSERT_EQ(tip->grid->gameObject().ChildCount(), 1u);
  EXPECT_EQ(tip->grid->gameObject().Child(0)->GetComponent<AwardItemView>()->txt_count->GetText(), "9");
  // The content box takes its height from the grid, so it shrinks again when fewer items are
  // shown.
  EXPECT_NEAR(tip->trans_content->Height(), tip->grid->Height(), 0.01f);
}

TEST_F(ItemViews, OneFloatTipAtATime) {
  ASSERT_NE(pm().OpenFloatTipsPanel(BoxedValue(Item(20001, 1)), {500, 600, 0}), nullptr);
  // The second opening takes the place of the first: the tip now describes the money item and has
  // a single cell in its grid.
  ui::PanelBase* second = pm().OpenFloatTipsPanel(BoxedValue(Item(10001, 1)), {700, 600, 0});
  ASSERT_NE(second, nullptr);
  auto* tip = dynamic_cast<FloatTipsPanel*>(second);
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->txt_label->GetText(), "钱");
  EXPECT_EQ(tip->txt_content->GetText(), "钱的描述");
  EXPECT_EQ(tip->trans_itemGrid->gameObject().ChildCount(), 1u);
  int floatTips = 0;
  // Looking up one panel would not reveal a second, so the open panels are walked and the float
  // tips among them counted.
  for (auto* p : pm().OpenPanels()) floatTips += dynamic_cast<FloatTipsPanel*>(p) != nullptr;
  EXPECT_EQ(floatTips, 1);
  pm().CloseFloatTipsPanel();
  EXPECT_EQ(pm().GetPanel<FloatTipsPanel>(), nullptr);
}

TEST_F(ItemViews, AnItemCostShowsNeededOverHeldGreenWhileCovered) {
  im().GetItem(20001, 5);
  struct Row {
    int64_t needed;
    const char* shown;
    engine::Color colour;
  };
  // Holding exactly the needed number counts as covered, so 5/5 has the enough colour and 6/5 the
  // short one. A need of 0 is covered too and is still written out as 0/5.
  for (Row r : {Row{5, "5/5", ConsumeItemView::kEnough}, Row{6, "6/5", ConsumeItemView::kShort},
                Row{0, "0/5", ConsumeItemView::kEnough}}) {
    auto* cost = pm().OpenSingle<ConsumeItemView>(pm().trans_layer4, {BoxedValue(Item(20001, r.needed))});
    ASSERT_NE(cost, nullptr);
    EXPECT_EQ(cost->txt_count->GetText(), r.shown);
    EXPECT_EQ(cost->txt_count->GetColor(), r.colour) << r.needed;
    pm().CloseSingle(cost);
  }
}

TEST_F(ItemViews, ALogLineAndABuffCellSizeThemselvesToTheirText) {
  auto* line = pm().OpenSingle<RecordTxtView>(pm().trans_layer4, {BoxedValue(std::string("获得钱X5"))});
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->txt->GetText(), "获得钱X5");
  // The line's height is the text's preferred height plus 20 of padding; the buff cell below does
  // the same with its width and 30.
  EXPECT_NEAR(line->txt->transform().Height(), line->txt->PreferredHeight() + 20, 0.01f);

  bm().AddBuff(10001, "");
  // The buff is added first, since the cell is given the live buff entry. It shows the buff's
  // name, and a click opens a tip with the description.
  auto* buff = pm().OpenSingle<SingleBuffView>(pm().trans_layer4, {BoxedValue(bm().FindIdBuff(10001))});
  ASSERT_NE(buff, nullptr);
  EXPECT_EQ(buff->txt->GetText(), "专注");
  EXPECT_NEAR(buff->transform().Width(), buff->txt->PreferredWidth() + 30, 0.01f);
  buff->btn->onClick.Invoke();
  auto* tip = pm().GetPanel<ui::TipsPanel>();
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->str, "专注描述");
}

}  // namespace
}  // namespace state::testing
