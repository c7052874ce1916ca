/*
 * Turns a talent card into a toggle whose presses go to the owning panel. The panel arrives as the
 * second argument, and OnChoosed receives the card itself. Choose records the state and shows it.
 */
#include "run/views/SingleChooseTalentView.h"

#include "engine/LayoutBinder.h"
#include "run/views/ChooseTalentPanel.h"

namespace run {

void SingleChooseTalentView::Bind(engine::LayoutBinder& b) {
  TalentView::Bind(b);
  b.Required("btn_choose", btn_choose);
  b.Required("obj_choose", obj_choose);
}

void SingleChooseTalentView::Init(const core::BoxedArray& args) {
  TalentView::Init(args);
  auto* const* panel = core::ArgAt<ChooseTalentPanel*>(args, 1);
  parentPanel = panel ? *panel : nullptr;
  addBtnListener(
      btn_choose,
      [this] {
        if (parentPanel) parentPanel->OnChoosed(this);
      },
      false);
}

// Sets the state outright and checks no limit on the number of chosen cards.
void SingleChooseTalentView::Choose(bool chosen) {
  chosen_ = chosen;
  if (obj_choose) obj_choose->SetActive(chosen);
  const float s = chosen ? 1.0f : 0.8f;
  transform().SetLocalScale({s, s, 1});
}

void SingleChooseTalentView::Clear() {
  // Resets the flag, the mark and the scale together, so they cannot disagree.
  Choose(false);
  TalentView::Clear();
  parentPanel = nullptr;
}

RUINCITY_VIEW(SingleChooseTalentView)

}  // namespace run
