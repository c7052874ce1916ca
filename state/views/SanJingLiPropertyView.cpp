/*
 * Adds a warning text to the base property cell and shows or hides it by asking PropertyManager
 * whether the value is low.
 */
#include "state/views/SanJingLiPropertyView.h"

#include "config/enums/PropertyIdType.h"
#include "engine/LayoutBinder.h"
#include "state/PropertyManager.h"
#include "ui/UiHooks.h"
#include "ui/UiKindRegistry.h"

namespace state {

void SanJingLiPropertyView::Bind(engine::LayoutBinder& b) {
  SinglePropertyView::Bind(b);
  b.Required("txt_low", txt_low);
}

void SanJingLiPropertyView::RefreshShow() {
  SinglePropertyView::RefreshShow();
  const std::string name = setting ? ui::GetLanguageStr(setting->Name) : std::string();
  ui::SetText(txt_low,
              name + ui::GetLanguageStr("过低，属性表现-") + std::to_string(PropertyManager::lowProEffectParam) + "%");
  // Without a property record the warning keeps its present visibility.
  if (!pro) return;
  auto& pm = PropertyManager::Instance();
  // The id picks which check applies; a property with neither id leaves the warning's visibility
  // as it was.
  if (pro->id == int32_t(cfg::PropertyIdType::JingLi)) txt_low->gameObject().SetActive(pm.JingLiLow());
  if (pro->id == int32_t(cfg::PropertyIdType::San)) txt_low->gameObject().SetActive(pm.SanLow());
}

RUINCITY_VIEW(SanJingLiPropertyView)

}  // namespace state
