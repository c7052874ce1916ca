/*
 * Turns one talent row into a card. Init keeps the row passed as the first view argument, and the
 * opening step writes the name line, stars and frame from it. The description button reads the
 * same kept row on a press.
 */
#include "run/views/TalentView.h"

#include <string>

#include "core/ConstantVal.h"
#include "engine/LayoutBinder.h"
#include "run/TalentManager.h"
#include "ui/PanelManager.h"
#include "ui/UiHooks.h"

namespace run {

std::string TalentView::NameLine(const cfg::TalentSetting& row) {
  return ui::GetLanguageStr(row.Name) + "(" + ui::GetLanguageStr(row.Des) + ")";
}

// ArgAt yields a pointer to the stored pointer, so a missing argument and a stored null both come
// out as null.
const cfg::TalentSetting* TalentView::TalentArg(const core::BoxedArray& args, size_t index) {
  const auto* const* row = core::ArgAt<const cfg::TalentSetting*>(args, index);
  return row ? *row : nullptr;
}

void TalentView::Bind(engine::LayoutBinder& b) {
  SingleViewBase::Bind(b);
  b.List("starList", starList);
  b.Optional("bg", bg);
  b.Required("txt_talentName", txt_talentName);
  b.Optional("btn_functionDes", btn_functionDes);
}

void TalentView::Init(const core::BoxedArray& args) {
  SingleViewBase::Init(args);
  talentSetting = TalentArg(args, 0);
  // The button is optional in the layout; a card without it needs no listener.
  if (!btn_functionDes) return;
  addBtnListener(btn_functionDes, [this] {
    if (!talentSetting) return;
    auto& pm = ui::PanelManager::Instance();
    if (TalentManager::Instance().CheckIfFunctioned(talentSetting->Id)) {
      const engine::Vec2 at = btn_functionDes->transform().ScreenPosition();
      pm.OpenPanel("TipsPanel", pm.trans_layer4,
                   {core::BoxedValue(ui::GetLanguageStr(talentSetting->FunctionDes)), core::BoxedValue(at)});
    } else {
      pm.OpenFloatWindow("成功触发该天赋后可查看描述");
    }
  });
}

void TalentView::OnOpenIng() {
  SingleViewBase::OnOpenIng();
  if (!talentSetting) {
    if (txt_talentName) txt_talentName->SetText("");
    // Rarity -1 hides every star, since even star 0 fails 0 <= -1.
    ShowStars(starList, -1);
    return;
  }
  txt_talentName->SetText(NameLine(*talentSetting));
  SetTalentBg(talentSetting->Rarity);
}

void TalentView::SetTalentBg(int rarity) {
  ShowStars(starList, rarity);
  // The frame is held to 1 to 5 while the stars take the raw number: rarity 7 uses frame 5, and
  // rarity 0 uses frame 1 with one star.
  if (bg) core::ConstantVal::SetItemBg(*bg, std::clamp(rarity, 1, 5));
}

void TalentView::ShowStars(const std::vector<engine::GameObject*>& stars, int rarity) {
  for (size_t i = 0; i < stars.size(); ++i)
    if (stars[i]) stars[i]->SetActive(StarShown(static_cast<int>(i), rarity));
}

}  // namespace run
