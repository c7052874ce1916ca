/*
 * Shows one knapsack slot with what a unit sells for today, and passes a click on to the selling
 * panel. The panel keeps the choice and calls back through OnChoose and RefreshChoosedNumShow, so
 * the cell just displays it.
 */
#include "state/views/SellItemView.h"

#include "core/ConstantVal.h"
#include "engine/LayoutBinder.h"
#include "state/ShopManager.h"
#include "state/views/SellPanel.h"
#include "ui/UiHooks.h"
#include "ui/UiKindRegistry.h"

namespace state {

std::string SellItemView::DiscountText(const int32_t* q) {
  if (!q || *q == 100) return std::string();
  // 120 gives "+20%"; for 80 the minus comes from the number itself, -20, so no sign is added.
  return (*q > 100 ? "+" : "") + std::to_string(*q - 100) + "%";
}

engine::Color SellItemView::DiscountColour(const int32_t* q) {
  if (!q || *q == 100) return kPlain;
  if (*q > 100) return kDearer;
  const core::Color32 red = core::ConstantVal::color_red;
  // The constant's channels run from 0 to 255 and the engine colour's from 0 to 1, hence the
  // division.
  return {red.r / 255.f, red.g / 255.f, red.b / 255.f, red.a / 255.f};
}

void SellItemView::Bind(engine::LayoutBinder& b) {
  ItemView::Bind(b);
  b.Required("btn_bigBtn", btn_bigBtn);
  b.Required("txt_num", txt_num);
  b.Required("txt_price", txt_price);
  b.Required("txt_discount", txt_discount);
  b.Required("txt_choosedNum", txt_choosedNum);
  b.Required("obj_choose", obj_choose);
}

void SellItemView::Init(const core::BoxedArray& args) {
  ItemView::Init(args);
  SellPanel* const* panel = core::ArgAt<SellPanel*>(args, 1);
  parentPanel = panel ? *panel : nullptr;
  addBtnListener(btn_bigBtn, [this] {
    if (SellPanel* p = parentPanel.Get()) p->OnChoosedItem(this);
  });
}

void SellItemView::RefreshShow() {
  ItemView::RefreshShow();
  ui::SetText(txt_num, ui::GetLanguageStr("拥有数量") + "：" + std::to_string(data ? data->num : 0));
  ui::SetText(txt_price, data ? std::to_string(ShopManager::Instance().CalcSingleItemPrice(*data, false)) : "");
  const SingleGameData* run = ShopManager::Instance().Run();
  // Null without a run or a slot; both helpers accept null and give an empty text and the plain
  // colour.
  const int32_t* q = run && data ? run->itemSellDiscountDic.get(data->settingId) : nullptr;
  ui::SetText(txt_discount, DiscountText(q));
  txt_discount->SetColor(DiscountColour(q));
}

void SellItemView::OnChoose(bool choose) {
  choosed = choose;
  obj_choose->SetActive(choose);
}

void SellItemView::RefreshChoosedNumShow(int64_t num) { ui::SetText(txt_choosedNum, std::to_string(num)); }

void SellItemView::Clear() {
  ItemView::Clear();
  // Goes through OnChoose so that the flag and the marker object are reset together.
  OnChoose(false);
  ui::SetText(txt_choosedNum, "0");
}

RUINCITY_VIEW(SellItemView)

}  // namespace state
