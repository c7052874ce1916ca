/*
 * Extends the item view with a count and a chosen mark, and passes clicks on to the chest result
 * panel. The view does not change its own choice on a click: choosed only selects which panel
 * method is called.
 */
#include "world/views/MaDaiView.h"

#include "engine/LayoutBinder.h"
#include "ui/UiHooks.h"
#include "world/views/BaoXiangResPanel.h"

namespace world {

void MaDaiView::Bind(engine::LayoutBinder& b) {
  state::ItemView::Bind(b);
  b.Required("obj_choosed", obj_choosed);
  b.Required("txt_num", txt_num);
}

void MaDaiView::Init(const core::BoxedArray& args) {
  state::ItemView::Init(args);
  BaoXiangResPanel* const* panel = core::ArgAt<BaoXiangResPanel*>(args, 1);
  parentPanel = panel ? *panel : nullptr;
  const bool* chosen = core::ArgAt<bool>(args, 2);
  OnChoosed(chosen && *chosen);
}

void MaDaiView::OnOpenIng() {
  state::ItemView::OnOpenIng();
  // Applies the stored flag again after the base opening, so the mark on screen agrees with
  // choosed.
  OnChoosed(choosed);
}

void MaDaiView::Clear() {
  state::ItemView::Clear();
  isHide = false;
  OnChoosed(false);
}

void MaDaiView::RegisterBtnFunction() {
  if (!btn) return;
  addBtnListener(btn, [this] {
    if (!parentPanel) return;
    if (choosed)
      parentPanel->OnClickedChoosedMaDai(this);
    else
      parentPanel->OnFan(this);
  });
}

void MaDaiView::RefreshShow() {
  state::ItemView::RefreshShow();
  // Without data the count is blanked, so no earlier number stays visible.
  if (txt_num) txt_num->SetText(data ? std::to_string(data->num) : std::string());
}

void MaDaiView::OnChoosed(bool value) {
  choosed = value;
  if (obj_choosed) obj_choosed->SetActive(value);
}

RUINCITY_VIEW(MaDaiView)

}  // namespace world
