#include "ui/effects/OnExitBtnView.h"

namespace ui {

void OnExitBtnView::OnPointerEnter(const engine::PointerEventData& e) {
  Button::OnPointerEnter(e);
  if (onAction) onAction();
}

void OnExitBtnView::OnPointerExit(const engine::PointerEventData& e) {
  Button::OnPointerExit(e);
  if (exitAction) exitAction();
}

}  // namespace ui
