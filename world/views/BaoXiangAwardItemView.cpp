/*
 * Adds a chosen mark to the base award cell: Init reads the flag, opening shows or hides the mark,
 * Clear resets it.
 */
#include "world/views/BaoXiangAwardItemView.h"

#include "engine/GameObject.h"
#include "engine/LayoutBinder.h"
#include "engine/Transform.h"
#include "ui/UiKindRegistry.h"

namespace world {

void BaoXiangAwardItemView::Bind(engine::LayoutBinder& b) {
  state::AwardItemView::Bind(b);
  b.Required("img_choosed", img_choosed);
}

void BaoXiangAwardItemView::Init(const core::BoxedArray& args) {
  state::AwardItemView::Init(args);
  const bool* chosen = core::ArgAt<bool>(args, 2);
  choosed = chosen && *chosen;
}

void BaoXiangAwardItemView::OnOpenIng() {
  state::AwardItemView::OnOpenIng();
  // Only the alpha changes, so the mark's object stays active either way.
  img_choosed->SetAlpha(choosed ? 1.0f : 0.0f);
}

void BaoXiangAwardItemView::Clear() {
  state::AwardItemView::Clear();
  // Undoes any scaling, so a cell used again starts at full size.
  gameObject().transform().SetLocalScale({1, 1, 1});
  choosed = false;
}

RUINCITY_VIEW(BaoXiangAwardItemView)

}  // namespace world
