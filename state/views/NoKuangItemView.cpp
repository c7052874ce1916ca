/*
 * Prints an item with either a fixed amount text or its live count, and redraws on each gain or
 * loss event, whichever item it concerns.
 */
#include "state/views/NoKuangItemView.h"

#include "core/LanguageUtil.h"
#include "engine/LayoutBinder.h"
#include "ui/UiHooks.h"
#include "ui/UiKindRegistry.h"

namespace state {

void NoKuangItemView::Bind(engine::LayoutBinder& b) {
  ItemView::Bind(b);
  b.Required("txt_num", txt_num);
}

void NoKuangItemView::Init(const core::BoxedArray& args) {
  ItemView::Init(args);
  const std::string* s = core::ArgAt<std::string>(args, 1);
  numStr = s ? *s : std::string();
  RegisterEvent(core::TheEventType::GetItem, this, &NoKuangItemView::OnLoseOrGetItem);
  RegisterEvent(core::TheEventType::LoseItem, this, &NoKuangItemView::OnLoseOrGetItem);
}

void NoKuangItemView::OnLoseOrGetItem(const core::BoxedArray& /*args*/) { RefreshShow(); }

void NoKuangItemView::RefreshShow() {
  ItemView::RefreshShow();
  // A given text wins over the record: "3/5" prints "X3/5" however many are held.
  if (!numStr.empty()) {
    txt_num->SetText("X" + numStr);
    return;
  }
  const std::string name = setting ? core::LanguageUtil::GetLanguageStr(setting->Name) : std::string();
  // With a count of 3 the line is the translated name followed by "X3"; without a record the count
  // is 0.
  txt_num->SetText(name + "X" + std::to_string(data ? data->num : 0));
}

void NoKuangItemView::Clear() {
  ItemView::Clear();
  numStr.clear();
}

RUINCITY_VIEW(NoKuangItemView)

}  // namespace state
