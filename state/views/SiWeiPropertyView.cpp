/*
 * Adds a grade and the distance to the next one to the base cell. The base refresh runs first and
 * ends in the bar override here, then PropertyManager turns the value into both texts.
 */
#include "state/views/SiWeiPropertyView.h"

#include "engine/LayoutBinder.h"
#include "state/PropertyManager.h"
#include "ui/UiHooks.h"
#include "ui/UiKindRegistry.h"

namespace state {
namespace {

// The value the grades read: the low 32 bits of the count.
int32_t Value(const PropertyData* pro) { return pro ? static_cast<int32_t>(pro->num) : 0; }

}  // namespace

void SiWeiPropertyView::Bind(engine::LayoutBinder& b) {
  SinglePropertyView::Bind(b);
  b.Required("txt_levelStr", txt_levelStr);
  b.Required("txt_nextLvNeed", txt_nextLvNeed);
}

void SiWeiPropertyView::RefreshShow() {
  SinglePropertyView::RefreshShow();
  auto& pm = PropertyManager::Instance();
  const int32_t v = Value(pro.get());
  ui::SetText(txt_levelStr, pm.SiWeiLevel(v));
  const int32_t need = pm.NextSiWeiLvNeedProNum(v);
  ui::SetText(txt_nextLvNeed, need > 0 ? ui::GetLanguageStr("还差") + std::to_string(need) : std::string());
}

void SiWeiPropertyView::RefreshBarShow() {
  if (!obj_bar || !bar) return;
  const int32_t need = PropertyManager::Instance().NextSiWeiLvNeedProNum(Value(pro.get()));
  // A value of 30 with 50 still needed fills 30 / 100 = 0.3, while 75 with 25 needed is 75 / 50,
  // which Fill clamps to 1.
  bar->SetFillAmount(need > 0 && pro ? Fill(double(pro->num), 2.0 * need) : 1.f);
}

RUINCITY_VIEW(SiWeiPropertyView)

}  // namespace state
