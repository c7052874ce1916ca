/*
 * Turns pointer input into events: clicks pass the interactable check first, and hover updates the
 * Selectable base before listeners run.
 */
#include "engine/Button.h"

namespace engine {

bool Button::Click() {
  if (!IsInteractable()) return false;
  onClick.Invoke();
  return true;
}

void Button::OnPointerEnter(const PointerEventData& e) {
  Selectable::OnPointerEnter(e);
  onPointerEnter.Invoke();
}

void Button::OnPointerExit(const PointerEventData& e) {
  Selectable::OnPointerExit(e);
  onPointerExit.Invoke();
}

}  // namespace engine
