/*
 * Adds pointer selection and a seal mark to the talent card. Entering or leaving the card tells
 * the owning panel, which keeps the selection, and changes the highlight. The seal mark is read
 * from TalentManager on opening and again at each seal event.
 */
#include "run/views/TuJianTalentView.h"

#include "engine/LayoutBinder.h"
#include "run/TalentManager.h"
#include "run/views/YangChengPanel.h"

namespace run {

void TuJianTalentView::Bind(engine::LayoutBinder& b) {
  TalentView::Bind(b);
  b.Required("obj_lock", obj_lock);
  b.Optional("obj_notLock", obj_notLock);
  b.Optional("uiEffect", uiEffect);
}

void TuJianTalentView::Init(const core::BoxedArray& args) {
  TalentView::Init(args);
  auto* const* panel = core::ArgAt<YangChengPanel*>(args, 1);
  parentPanel = panel ? *panel : nullptr;
  // Both events share one handler because RefreshShow asks for the current state instead of
  // flipping the mark, so an event about another talent does no harm.
  RegisterEvent(core::TheEventType::LockTuJian, this, &TuJianTalentView::RefreshShow);
  RegisterEvent(core::TheEventType::UnlockTuJian, this, &TuJianTalentView::RefreshShow);
}

void TuJianTalentView::OnOpenIng() {
  TalentView::OnOpenIng();
  RefreshShow();
}

void TuJianTalentView::RefreshShow() {
  const bool sealed = talentSetting && TalentManager::Instance().CheckIfTuJianLocked(talentSetting->Id);
  obj_lock->SetActive(sealed);
}

void TuJianTalentView::OnPointerEnter(const engine::PointerEventData&) {
  if (parentPanel) parentPanel->ChoosedTuJian(this, true);
  SetFactor(0.1f);
}

void TuJianTalentView::OnPointerExit(const engine::PointerEventData&) {
  if (parentPanel) parentPanel->ChoosedTuJian(this, false);
  SetFactor(0);
}

// Factor 0.1 gives alpha 0.1 * 2.5 = 0.25, and factor 0 makes the highlight fully transparent.
void TuJianTalentView::SetFactor(float factor) {
  if (!uiEffect) return;
  // The factor lightens the card: a white veil of that strength (scaled to be seen).
  uiEffect->SetColor(uiEffect->GetColor().WithAlpha(factor * 2.5f));
}

void TuJianTalentView::Clear() {
  TalentView::Clear();
  SetFactor(0);
  // Once this is null, a late pointer event no longer reaches the panel.
  parentPanel = nullptr;
}

RUINCITY_VIEW(TuJianTalentView)

}  // namespace run
