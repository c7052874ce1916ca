/*
 * Offers random talents, lets the player toggle up to maxChooseNum of them and passes the chosen
 * ids to EnterGameMaskPanel. viewList holds the offered views and choosedViewList the chosen ones
 * among them, in the order of choosing. Both only point at views made through AddSingle, so Clear
 * empties them together with the grid.
 */
#include "run/views/ChooseTalentPanel.h"

#include <algorithm>
#include <string>

#include "engine/LayoutBinder.h"
#include "run/TalentManager.h"
#include "run/views/EnterGameMaskPanel.h"
#include "ui/PanelManager.h"
#include "ui/UiHooks.h"
#include "world/GameSceneManager.h"

namespace run {

void ChooseTalentPanel::Bind(engine::LayoutBinder& b) {
  PanelBase::Bind(b);
  b.Required("grid", grid);
  b.Setting("maxChooseNum", maxChooseNum);
  b.Required("btn_enterGame", btn_enterGame);
  b.Required("btn_back", btn_back);
  b.Optional("btn_regenerate", btn_regenerate);
  b.Optional("btn_chooseAll", btn_chooseAll);
  b.Optional("txt_choosedNum", txt_choosedNum);
}

void ChooseTalentPanel::Init(const core::BoxedArray& args) {
  PanelBase::Init(args);
  addBtnListener(btn_enterGame, [this] { OnEnterGame(); });
  addBtnListener(btn_back, [] {
    // Once the fade is open the run is being entered, and going back to the main scene would cut
    // across it.
    if (ui::PanelManager::Instance().GetPanel<EnterGameMaskPanel>()) return;
    world::GameSceneManager::Instance().GoToScene(world::GameSceneManager::SceneType::Main);
  });
  RegisterEvent(core::TheEventType::GM_InsertTalent, this, &ChooseTalentPanel::OnGMInsertTalent);
}

void ChooseTalentPanel::OnOpenIng() {
  PanelBase::OnOpenIng();
  // Regenerating and choosing all are not offered.
  if (btn_regenerate) btn_regenerate->gameObject().SetActive(false);
  if (btn_chooseAll) btn_chooseAll->gameObject().SetActive(false);
  ShowCandidate();
}

void ChooseTalentPanel::ShowCandidate() {
  // A view that could not be made is left out, so viewList holds no null pointers.
  for (const cfg::TalentSetting* row : TalentManager::Instance().RdmChooseTalent(kOfferSize))
    if (auto* view = AddSingle<SingleChooseTalentView>(grid, {core::BoxedValue(row), core::BoxedValue(this)}))
      viewList.push_back(view);
  RefreshChoosedNum();
}

void ChooseTalentPanel::OnChoosed(SingleChooseTalentView* view) {
  if (!view) return;
  // Tested before the limit, so that a chosen talent can still be put back when the choice is
  // full. With a limit of 3 and three chosen, pressing a fourth only shows the message.
  if (view->Chosen()) {
    view->Choose(false);
    std::erase(choosedViewList, view);
  } else if (static_cast<int>(choosedViewList.size()) >= maxChooseNum) {
    ui::PanelManager::Instance().OpenFloatWindow(ui::GetLanguageStr("最多只能选择") + std::to_string(maxChooseNum) +
                                                 ui::GetLanguageStr("个天赋"));
    return;
  } else {
    view->Choose(true);
    choosedViewList.push_back(view);
  }
  RefreshChoosedNum();
}

void ChooseTalentPanel::OnEnterGame() {
  auto& pm = ui::PanelManager::Instance();
  // The fade is on: the run is being entered already.
  if (pm.GetPanel<EnterGameMaskPanel>()) return;
  // Ids follow the order of choosing. A view without a row adds none, so the count below is taken
  // from the ids and not from the views.
  std::vector<int32_t> ids;
  for (const SingleChooseTalentView* view : choosedViewList)
    if (view->talentSetting) ids.push_back(view->talentSetting->Id);
  // Nothing offered: the run starts with no talents.
  const bool nothingOffered = viewList.empty();
  // OnChoosed stops at maxChooseNum and this refuses less, so a run with an offer starts with
  // exactly that many talents.
  if (!nothingOffered && static_cast<int>(ids.size()) < maxChooseNum) {
    pm.OpenFloatWindow("您至少选择3个天赋");
    return;
  }
  // Over the choice screen (layer 2), so the fade is seen.
  pm.OpenPanel<EnterGameMaskPanel>(pm.trans_layer3, {core::BoxedValue(ids)});
}

// A missing argument, unloaded tables or an unknown id leave the offer as it is. An added view
// joins viewList, so even a formerly empty offer then asks for the full number of choices.
void ChooseTalentPanel::OnGMInsertTalent(const core::BoxedArray& args) {
  const int* id = core::ArgAt<int>(args, 0);
  const auto* tables = state::AccountHolder::Tables();
  const cfg::TalentSetting* row = id && tables ? tables->TbTalent().GetOrDefault(*id) : nullptr;
  if (!row) return;
  if (auto* view = AddSingle<SingleChooseTalentView>(grid, {core::BoxedValue(row), core::BoxedValue(this)}))
    viewList.push_back(view);
}

void ChooseTalentPanel::RefreshChoosedNum() {
  if (txt_choosedNum)
    txt_choosedNum->SetText(std::to_string(choosedViewList.size()) + " / " + std::to_string(maxChooseNum));
}

void ChooseTalentPanel::Clear() {
  PanelBase::Clear();
  // The views are closed first and the lists emptied after, so no pointer to a closed view stays
  // behind for the next opening.
  ClearCertainParentAllSingle<SingleChooseTalentView>(grid);
  viewList.clear();
  choosedViewList.clear();
}

RUINCITY_PANEL(ChooseTalentPanel)

}  // namespace run
