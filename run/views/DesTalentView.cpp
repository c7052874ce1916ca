/*
 * Shows one talent row as stars and two texts, taking the argument reading, the star rule and the
 * name line from TalentView's static helpers.
 */
#include "run/views/DesTalentView.h"

#include "engine/LayoutBinder.h"
#include "run/views/TalentView.h"
#include "ui/UiHooks.h"

namespace run {

void DesTalentView::Bind(engine::LayoutBinder& b) {
  SingleViewBase::Bind(b);
  b.List("starList", starList);
  b.Required("txt_name", txt_name);
  b.Required("txt_des", txt_des);
}

void DesTalentView::Init(const core::BoxedArray& args) {
  SingleViewBase::Init(args);
  talentSetting = TalentView::TalentArg(args, 0);
}

void DesTalentView::OnOpenIng() {
  // Without a row the star rule gets -1 and both texts are set empty, so the null row is not
  // dereferenced.
  const int rarity = talentSetting ? talentSetting->Rarity : -1;
  for (size_t i = 0; i < starList.size(); ++i)
    if (starList[i]) starList[i]->SetActive(TalentView::StarShown(static_cast<int>(i), rarity));
  txt_name->SetText(talentSetting ? TalentView::NameLine(*talentSetting) : std::string());
  txt_des->SetText(talentSetting ? ui::GetLanguageStr(talentSetting->FunctionDes) : std::string());
}

RUINCITY_VIEW(DesTalentView)

}  // namespace run
