/*
 * Adds a selection mark and a click handler to the weapon cell; a click passes the cell itself to
 * the callback given at Init.
 */
#include "world/CandidateWeaponView.h"

#include "engine/LayoutBinder.h"
#include "ui/UiKindRegistry.h"

namespace world {

void CandidateWeaponView::Bind(engine::LayoutBinder& b) {
  WeaponView::Bind(b);
  b.Required("obj_choose", obj_choose);
  b.Required("btn", btn);
}

void CandidateWeaponView::Init(const core::BoxedArray& args) {
  WeaponView::Init(args);
  const Chooser* chooser = core::ArgAt<Chooser>(args, 1);
  // Without a chooser argument the callback is emptied, so a reused cell cannot call its previous
  // owner.
  parentPanel = chooser ? *chooser : Chooser{};
  addBtnListener(btn, [this] {
    if (parentPanel) parentPanel(*this);
  });
}

void CandidateWeaponView::OnChoose(bool choose) { obj_choose->SetActive(choose); }

void CandidateWeaponView::Clear() {
  WeaponView::Clear();
  if (obj_choose) obj_choose->SetActive(false);
}

RUINCITY_VIEW(CandidateWeaponView)

}  // namespace world
