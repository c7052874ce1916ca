/*
 * Extends the base talent card with a one-time growing entrance and an optional frame coloured by
 * rarity.
 */
#include "run/views/ChouResTalentView.h"

#include <algorithm>

#include "core/ConstantVal.h"
#include "engine/LayoutBinder.h"
#include "engine/TweenHelpers.h"

namespace run {

void ChouResTalentView::Bind(engine::LayoutBinder& b) {
  TalentView::Bind(b);
  b.Optional("img_rarity", img_rarity);
}

void ChouResTalentView::OnOpenIng() {
  TalentView::OnOpenIng();
  // The appearance: the card grows into place once.
  transform().SetLocalScale({0.6f, 0.6f, 1});
  engine::tween::Scale(gameObject(), 1.0f, 0.35f).SetUnscaled();
  // Rarity is held to 1 through 5 before the frame is picked, so a row with 7 is drawn as 5.
  if (img_rarity && talentSetting) core::ConstantVal::SetItemBg(*img_rarity, std::clamp(talentSetting->Rarity, 1, 5));
}

RUINCITY_VIEW(ChouResTalentView)

}  // namespace run
