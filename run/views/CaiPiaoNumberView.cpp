/*
 * Shows one number under a mask and hands a press to its card, which answers with OnReveal and,
 * for a winner, Shining. Init supplies the number and the card; Clear restores the mask and drops
 * the card.
 */
#include "run/views/CaiPiaoNumberView.h"

#include <string>

#include "engine/LayoutBinder.h"
#include "run/views/CaiPiaoView.h"

namespace run {

void CaiPiaoNumberView::Bind(engine::LayoutBinder& b) {
  SingleViewBase::Bind(b);
  b.Required("btn", btn);
  b.Required("txt", txt);
  b.Required("mask", mask);
  b.Required("obj_award", obj_award);
}

void CaiPiaoNumberView::Init(const core::BoxedArray& args) {
  SingleViewBase::Init(args);
  const int* n = core::ArgAt<int>(args, 0);
  num = n ? *n : 0;
  auto* const* card = core::ArgAt<CaiPiaoView*>(args, 1);
  parentView = card ? *card : nullptr;
  txt->SetText(std::to_string(num));
  addBtnListener(
      btn,
      [this] {
        // The view does not uncover itself: the card first checks whether scratching is allowed.
        if (parentView) parentView->OnRevealDownNum(this);
      },
      false);
}

void CaiPiaoNumberView::OnReveal() {
  mask->SetActive(false);
  revealed = true;
}

void CaiPiaoNumberView::Shining() { obj_award->SetActive(true); }

void CaiPiaoNumberView::Clear() {
  SingleViewBase::Clear();
  if (obj_award) obj_award->SetActive(false);
  if (mask) mask->SetActive(true);
  revealed = false;
  parentView = nullptr;
}

RUINCITY_VIEW(CaiPiaoNumberView)

}  // namespace run
