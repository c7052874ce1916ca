/*
 * Pointer enter and exit each let the base Button handle the event first, then start a scale tween
 * that ignores the time scale, so hovering still animates while game time is slowed.
 */
#include "ui/effects/AnimBtnView.h"

#include "engine/GameObject.h"
#include "engine/TweenHelpers.h"

namespace ui {

void AnimBtnView::OnPointerEnter(const engine::PointerEventData& e) {
  Button::OnPointerEnter(e);
  engine::tween::Scale(gameObject(), kHoverScale, kDuration).SetUnscaled();
}

void AnimBtnView::OnPointerExit(const engine::PointerEventData& e) {
  Button::OnPointerExit(e);
  engine::tween::Scale(gameObject(), 1.f, kDuration).SetUnscaled();
}

}  // namespace ui
