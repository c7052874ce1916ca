#pragma once
// The title screen (scene Main, layer 1): continue or start a run, the tutorial, the growth
// screen, the endings, the settings, the two outside links and quit. While a run is live, every
// way into a new run first asks to continue it or give it up (CheckIfContinueGame). The big
// buttons grow under the pointer (1.0, the others 0.8) and show their underline mark.
//
// The rebirth-coin display is rebuilt whenever the coin slot appears or goes, so spending every
// coin and winning new ones never leaves a removed slot on screen.
#include <vector>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "state/records/ItemData.h"
#include "ui/PanelBase.h"
#include "ui/effects/OnExitBtnView.h"

namespace run {

class StartPanel : public ui::PanelBase {
 public:
  // Stored once the first launch has shown the settings.
  static constexpr const char* kSetLanguageKey = "setLanguage";
  // The game's one version.
  static const char* Version();

  std::vector<ui::OnExitBtnView*> btnViewList;
  std::vector<engine::GameObject*> btnLineList;
  ui::OnExitBtnView* btn_continue = nullptr;
  ui::OnExitBtnView* btn_start = nullptr;
  ui::OnExitBtnView* btn_xinShou = nullptr;
  ui::OnExitBtnView* btn_yangCheng = nullptr;
  ui::OnExitBtnView* btn_res = nullptr;
  ui::OnExitBtnView* btn_quit = nullptr;
  engine::Button* btn_wuJin = nullptr;
  engine::Button* btn_jiaQun = nullptr;
  engine::Button* btn_setting = nullptr;
  engine::Button* btn_goToSteam = nullptr;
  engine::Button* btn_adTest = nullptr;
  engine::Transform* grid_lunHuiBi = nullptr;
  engine::Text* txt_edition = nullptr;
  engine::GameObject* obj_jiaQunAwardObj = nullptr;
  engine::GameObject* obj_resRedPoint = nullptr;

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
  void OnOpenIng() override;
  void Clear() override;

  void RefreshLunHuiBiShow();
  void RefreshJiaQunShow();
  void OnEnterBtn(ui::OnExitBtnView* btn);
  void OnExitBtn();

 private:
  void OnStart();
  void OnItemChanged();
  // A run is being entered (the fade is on): the entry buttons do nothing.
  static bool Entering();
  // The slot the coin display shows (null when there is none).
  state::Ptr<state::ItemData> shownCoins;
};

}  // namespace run
