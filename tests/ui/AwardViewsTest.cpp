// The award panel and the item and property cells, with records and rows given through the hooks.
#include "tests/ui/UiWorld.h"

#include "core/EventCenter.h"
#include "ui/AddPropertyView.h"
#include "ui/AwardItemView.h"
#include "ui/AwardPanel.h"
#include "ui/AwardTipsPanel.h"
#include "ui/ConsumeMoneyItemView.h"
#include "ui/FloatTipsPanel.h"
#include "ui/WithCountItemView.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using core::BoxedArray;
using core::BoxedValue;
using core::TheEventType;
using ui::ItemRef;

// Stands in for the item and property tables through the look-up hooks: two items and one property
// are known, and other ids give nullopt. The lambdas capture nothing, so they hold no reference to
// the fixture.
class AwardViews : public ::testing::Test {
 protected:
  AwardViews() {
    auto& h = ui::UiHooks::Get();
    h.findItem = [](int32_t id) -> std::optional<ui::ItemLook> {
      if (id == 10001) return ui::ItemLook{"10001", "钱", "买东西用的钱"};
      if (id == 20001) return ui::ItemLook{"20001", "面包", "能填饱肚子"};
      return std::nullopt;
    };
    h.findProperty = [](int32_t id) -> std::optional<ui::PropertyLook> {
      if (id == 10001) return ui::PropertyLook{"xingdongli", "行动力", "每天能做的事", true};
      return std::nullopt;
    };
  }
  // Boxes each item by itself, because the award views take a list of boxed values rather than a
  // list of ItemRef.
  std::vector<BoxedValue> Awards(std::initializer_list<ItemRef> items) {
    std::vector<BoxedValue> out;
    for (auto& i : items) out.emplace_back(i);
    return out;
  }
  uitest::UiWorld w;
};

// Negative counts show as 0, and 99999 is still written in full. 123456 is 12.3456 units of ten
// thousand and shows as 12.34万: the digits are cut off, as rounding would give 12.35.
TEST_F(AwardViews, CountTextShowsZeroForNothingAndShortensBigCounts) {
  struct Row {
    int64_t num;
    const char* shown;
  };
  for (Row r : {Row{0, "0"}, Row{-4, "0"}, Row{123, "123"}, Row{99999, "99999"}, Row{123456, "12.34万"}}) {
    auto* cell = w.pm().OpenSingle<ui::WithCountItemView>(w.pm().trans_layer4, {ItemRef{20001, r.num}});
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->txt_count->GetText(), r.shown) << r.num;
    EXPECT_EQ(cell->txt_name->GetText(), "面包");
    EXPECT_EQ(cell->icon->SpritePath(), "icon/item/20001");
    w.pm().CloseSingle(cell);
  }
}

// The award cell gets an ItemRef by value and the bag cell a shared pointer to the slot, so a
// change to slot->num can reach only the bag cell. Both cells are open during the broadcasts,
// which shows that the award cell keeps its 5.
TEST_F(AwardViews, AwardRecordKeepsItsAmountAndAKnapsackSlotFollowsTheKnapsack) {
  auto slot = std::make_shared<ItemRef>(ItemRef{20001, 2});
  auto* award = w.pm().OpenSingle<ui::AwardItemView>(w.pm().trans_layer4, {ItemRef{20001, 5}});
  auto* bag = w.pm().OpenSingle<ui::ConsumeMoneyItemView>(w.pm().trans_layer4, {BoxedValue(slot)});
  EXPECT_TRUE(award->startAnim);
  slot->num = 7;
  core::EventCenter::Broadcast(TheEventType::GetItem, BoxedArray{BoxedValue(slot)});
  EXPECT_EQ(award->txt_count->GetText(), "5");
  EXPECT_EQ(bag->txt_count->GetText(), "7");
  slot->num = 1;
  // The event carries no item this time, so the bag cell has to take the amount from the slot it
  // holds and not from the event.
  core::EventCenter::Broadcast(TheEventType::LoseItem, BoxedArray{});
  EXPECT_EQ(bag->txt_count->GetText(), "1");
  // Closed cells hear nothing any more.
  w.pm().CloseSingle(bag);
  w.pm().CloseSingle(award);
  // Reads the cell after it was closed, so closing must leave the object alive.
  EXPECT_FALSE(award->startAnim);
  EXPECT_EQ(core::EventCenter::ListenerCount(TheEventType::GetItem), 0u);
  EXPECT_EQ(core::EventCenter::ListenerCount(TheEventType::LoseItem), 0u);
}

// The last two values of the first item are what is left and the maximum: 3 of 4 fills the bar to
// 0.75. An item given without them hides the whole durability part.
TEST_F(AwardViews, DurabilityShowsOnlyForItemsThatHaveOne) {
  auto* tool = w.pm().OpenSingle<ui::WithCountItemView>(w.pm().trans_layer4, {ItemRef{20001, 1, 3, 4}});
  EXPECT_TRUE(tool->trans_naiJiu->gameObject().ActiveSelf());
  EXPECT_FLOAT_EQ(tool->bar_naiJiu->FillAmount(), 0.75f);
  auto* plain = w.pm().OpenSingle<ui::WithCountItemView>(w.pm().trans_layer4, {ItemRef{20001, 1}});
  EXPECT_FALSE(plain->trans_naiJiu->gameObject().ActiveSelf());
}

// Unlike an item count, a change keeps its minus sign, gets a plus when positive, and is written
// out in full even at 1234567. Zero has no sign.
TEST_F(AwardViews, AddPropertyShowsSignedUnshortenedChanges) {
  struct Row {
    int64_t num;
    const char* shown;
  };
  for (Row r : {Row{3, "+3"}, Row{-2, "-2"}, Row{0, "0"}, Row{1234567, "+1234567"}}) {
    auto* cell = w.pm().OpenSingle<ui::AddPropertyView>(w.pm().trans_layer4, {ui::PropertyRef{10001, r.num, 100}});
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->txt_num->GetText(), r.shown) << r.num;
    EXPECT_EQ(cell->txt->GetText(), "行动力");
    w.pm().CloseSingle(cell);
  }
  // The base cell shows the value with its limit.
  auto* base = w.pm().OpenSingle<ui::SinglePropertyView>(w.pm().trans_layer4, {ui::PropertyRef{10001, 12, 100}});
  EXPECT_EQ(base->txt_num->GetText(), "12/100");
}

TEST_F(AwardViews, AwardPanelShowsOneCellPerItemInOrderAndClosesOnTheEmptyArea) {
  // A list passed as one argument is boxed as one value.
  w.pm().OpenPanel<ui::AwardPanel>(w.pm().trans_layer4, {BoxedValue(Awards({{10001, 300}, {20001, 2}, {20001, 1}}))});
  auto* panel = w.pm().GetPanel<ui::AwardPanel>();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->trans_grid->gameObject().ChildCount(), 3u);
  // Finds a cell by its child position, which must follow the order of the list. The two entries
  // for 20001 stay separate cells and are not added up to 3.
  auto cell = [&](size_t i) { return panel->trans_grid->gameObject().Child(i)->GetComponent<ui::AwardItemView>(); };
  EXPECT_EQ(cell(0)->txt_name->GetText(), "钱");
  EXPECT_EQ(cell(0)->txt_count->GetText(), "300");
  EXPECT_EQ(cell(2)->txt_count->GetText(), "1");
  w.backend.ClickAt({20, 20});  // the dimmed area around the box
  EXPECT_EQ(w.pm().GetPanel<ui::AwardPanel>(), nullptr);
  // The panel can still be read after closing, and its cells are gone by then.
  EXPECT_EQ(panel->trans_grid->gameObject().ChildCount(), 0u);

  // An empty list still opens the panel, just without cells.
  w.pm().OpenPanel<ui::AwardPanel>(w.pm().trans_layer4, {BoxedValue(std::vector<BoxedValue>{})});
  EXPECT_EQ(w.pm().GetPanel<ui::AwardPanel>()->trans_grid->gameObject().ChildCount(), 0u);
}

// The first opening leaves two cells behind it, so a panel that kept them would show three after
// the second. One cell with the count 9 proves that they were cleared.
TEST_F(AwardViews, AwardTipShowsOnlyTheItemsOfItsLatestOpening) {
  auto* tip = w.pm().OpenPanel<ui::AwardTipsPanel>(w.pm().trans_layer3,
                                                    {Awards({{10001, 1}, {20001, 2}}), engine::Vec2{900, 700}});
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->grid->gameObject().ChildCount(), 2u);
  w.pm().ClosePanel(tip);
  // Takes the pointer anew, so the test does not depend on the panel being reused.
  tip = w.pm().OpenPanel<ui::AwardTipsPanel>(w.pm().trans_layer3, {Awards({{20001, 9}}), engine::Vec2{900, 700}});
  ASSERT_EQ(tip->grid->gameObject().ChildCount(), 1u);
  EXPECT_EQ(tip->grid->gameObject().Child(0)->GetComponent<ui::AwardItemView>()->txt_count->GetText(), "9");
  // The content box must be as high as its grid; the tolerance absorbs float rounding.
  EXPECT_NEAR(tip->trans_content->Height(), tip->grid->Height(), 0.01f);
}

// The second opening must replace the first without a close in between: one panel stays open, and
// its texts belong to item 10001.
TEST_F(AwardViews, OneFloatTipAtATime) {
  ASSERT_NE(w.pm().OpenFloatTipsPanel(BoxedValue(ItemRef{20001, 1}), {500, 600, 0}), nullptr);
  ui::PanelBase* second = w.pm().OpenFloatTipsPanel(BoxedValue(ItemRef{10001, 1}), {700, 600, 0});
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(w.pm().OpenPanels().size(), 1u);
  // The manager returns the base class, so the cast is needed to reach the tip's own fields.
  auto* tip = dynamic_cast<ui::FloatTipsPanel*>(second);
  EXPECT_EQ(tip->txt_label->GetText(), "钱");
  EXPECT_EQ(tip->txt_content->GetText(), "买东西用的钱");
  EXPECT_EQ(tip->trans_itemGrid->gameObject().ChildCount(), 1u);
  w.pm().CloseFloatTipsPanel();
  EXPECT_TRUE(w.pm().OpenPanels().empty());
}

}  // namespace
