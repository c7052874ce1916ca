/*
 * Closes a panel when a click ends outside its block area. A press arms `state`; the release
 * raycasts at the pointer and either keeps the panel or passes the click to a button behind and
 * closes.
 */
#include "ui/EmptyClosePanel.h"

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/LayoutBinder.h"
#include "ui/PanelManager.h"

namespace ui {

void EmptyClosePanel::Bind(engine::LayoutBinder& b) {
  PanelBase::Bind(b);
  b.Optional("blockParent", blockParent);
  if (!blockParent) blockParent = trans_content;
}

void EmptyClosePanel::OnOpenIng() {
  PanelBase::OnOpenIng();
  eventSystem = &GetEngine().GetEventSystem();
}

void EmptyClosePanel::CheckEmptyClose(float /*dt*/) {
  if (closed) return;
  const engine::Input& in = GetEngine().GetInput();
  if (in.PointerDown()) state = true;
  // A release whose press was not seen here is ignored. Where the press began does not matter,
  // just where it ends.
  if (in.PointerUp() && state) CheckGuiRaycastObjects();
}

bool EmptyClosePanel::CheckGuiRaycastObjects() {
  state = false;
  if (!eventSystem) eventSystem = &GetEngine().GetEventSystem();
  std::vector<engine::RaycastHit> hits;
  eventSystem->RaycastAll(GetEngine().GetInput().PointerPosition(), hits);
  if (SearchIfBelowTheBlockRange(hits)) return false;
  // The button's action runs before the panel closes.
  SearchOutRangeBtn(hits);
  PanelManager::Instance().ClosePanel(this);
  return true;
}

// Looks for blockParent itself among the hits, not its children. With no blockParent the result is
// false, so a click anywhere closes the panel.
bool EmptyClosePanel::SearchIfBelowTheBlockRange(const std::vector<engine::RaycastHit>& hits) const {
  for (auto& h : hits)
    if (h.object && h.object->ActiveSelf() && blockParent && &h.object->transform() == blockParent) return true;
  return false;
}

void EmptyClosePanel::SearchOutRangeBtn(const std::vector<engine::RaycastHit>& hits) {
  if (hits.size() < 2 || !hits[1].object) return;
  if (auto* btn = hits[1].object->GetComponent<engine::Button>()) btn->onClick.Invoke();
}

}  // namespace ui
