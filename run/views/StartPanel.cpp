/*
 * Runs the title screen and routes its buttons to the run manager, other panels and outside links.
 * Init wires the handlers and the item events; OnOpenIng then decides which buttons and marks are
 * visible, so it relies on Init having run. The handlers ask HasRun when pressed rather than
 * remembering the answer, and those that could begin something new give way while the entering
 * fade is open. The coin display follows item events through shownCoins, while the group mark
 * follows a flag in the account.
 */
#include "run/views/StartPanel.h"

#include <string>

#include "child/AchievementManager.h"
#include "config/ids/ItemIdType.h"
#include "engine/Engine.h"
#include "engine/LayoutBinder.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "run/SingleGameManager.h"
#include "run/views/EnterGameMaskPanel.h"
#include "run/views/SetNamePanel.h"
#include "services/ADManager.h"
#include "state/ItemManager.h"
#include "state/RoleManager.h"
#include "state/save/ArchiveManager.h"
#include "state/views/NoKuangItemView.h"
#include "ui/PanelManager.h"
#include "ui/SettingPanel.h"
#include "ui/URLManager.h"
#include "ui/UiHooks.h"

#ifndef RUINCITY_GAME_VERSION
// Fallback for builds that do not define the version themselves.
#define RUINCITY_GAME_VERSION "0.0.0"
#endif

namespace run {

namespace {

constexpr auto kStartLunHuiBi = static_cast<int32_t>(cfg::ItemIdType::LunHuiBi);

bool Blank(const std::string& s) { return s.find_first_not_of(" \t\r\n\v\f") == std::string::npos; }

// May be null when no game info is loaded, so callers test it before use.
state::GameInfo* Account() { return state::RoleManager::Instance().CurGameInfo.get(); }

}  // namespace

const char* StartPanel::Version() { return RUINCITY_GAME_VERSION; }

void StartPanel::Bind(engine::LayoutBinder& b) {
  PanelBase::Bind(b);
  b.List("btnViewList", btnViewList);
  b.List("btnLineList", btnLineList);
  b.Required("btn_continue", btn_continue);
  b.Required("btn_start", btn_start);
  b.Required("btn_xinShou", btn_xinShou);
  b.Required("btn_yangCheng", btn_yangCheng);
  b.Required("btn_res", btn_res);
  b.Required("btn_quit", btn_quit);
  b.Optional("btn_wuJin", btn_wuJin);
  b.Required("btn_jiaQun", btn_jiaQun);
  b.Required("btn_setting", btn_setting);
  b.Required("btn_goToSteam", btn_goToSteam);
  b.Required("btn_adTest", btn_adTest);
  b.Required("grid_lunHuiBi", grid_lunHuiBi);
  b.Required("txt_edition", txt_edition);
  b.Required("obj_jiaQunAwardObj", obj_jiaQunAwardObj);
  b.Required("obj_resRedPoint", obj_resRedPoint);
}

// The open fade panel is itself the flag; no separate state has to be set or reset.
bool StartPanel::Entering() { return ui::PanelManager::Instance().GetPanel<EnterGameMaskPanel>() != nullptr; }

void StartPanel::Init(const core::BoxedArray& args) {
  PanelBase::Init(args);
  for (ui::OnExitBtnView* btn : btnViewList) {
    if (!btn) continue;
    // Each handler captures its own button, which OnEnterBtn needs to tell the pointed one from
    // the rest.
    btn->onAction = [this, btn] { OnEnterBtn(btn); };
    btn->exitAction = [this] { OnExitBtn(); };
  }
  // The handlers run long after Init returns; the captured references refer to the manager
  // objects, not to Init's local names.
  auto& games = SingleGameManager::Instance();
  auto& pm = ui::PanelManager::Instance();
  addBtnListener(btn_continue, [&games] {
    if (games.HasRun()) games.ContinueGame();
  });
  addBtnListener(btn_start, [this] { OnStart(); });
  addBtnListener(btn_xinShou, [&games, &pm] {
    if (Entering()) return;
    pm.OpenCommonHint("进入新手关卡？", [&games] {
      // Asked inside the confirmation, so the answer is the one that holds when the player agrees,
      // not when the hint was opened.
      if (games.HasRun())
        games.CheckIfContinueGame();
      else
        games.GoToXinShou();
    });
  });
  addBtnListener(btn_yangCheng, [&games, &pm] {
    if (Entering()) return;
    if (games.HasRun())
      games.CheckIfContinueGame();
    else
      pm.OpenPanel("YangChengPanel", pm.trans_layer2);
  });
  addBtnListener(btn_res, [&games, &pm] {
    if (Entering()) return;
    if (games.HasRun()) {
      // As with the growth screen, a live run must be settled before this panel opens.
      games.CheckIfContinueGame();
    } else if (ui::UiKindRegistry::Find("AllResPanel")) {
      pm.OpenPanel("AllResPanel", pm.trans_layer2);
    } else {
      engine::log::Info("title: the endings gallery is not built yet");
    }
  });
  addBtnListener(btn_goToSteam, [] { ui::URLManager::Instance().GoToSteam(); });
  RefreshLunHuiBiShow();
  txt_edition->SetText(Version());
  addBtnListener(btn_jiaQun, [this] {
    ui::URLManager::Instance().AddQQGroup();
    // The flag is set before the refresh, which hides the mark by it, and before the save, which
    // would otherwise miss it.
    if (Account()) Account()->jiaQunClicked = true;
    RefreshJiaQunShow();
    state::ArchiveManager::Instance().Save();
  });
  addBtnListener(btn_setting, [&pm] { pm.OpenPanel<ui::SettingPanel>(pm.trans_layer3); });
  addBtnListener(btn_adTest, [] { services::ADManager::Instance().WatchAD(services::ADType::None); });
  addBtnListener(btn_quit, [&pm] {
    pm.OpenCommonHint("退出游戏", [] {
      if (engine::Engine* e = engine::Engine::Current()) e->RequestQuit();
    });
  });
  RefreshJiaQunShow();
  // Both gaining and losing items can change which coin slot exists, so one handler serves both.
  RegisterEvent(core::TheEventType::GetItem, this, &StartPanel::OnItemChanged);
  RegisterEvent(core::TheEventType::LoseItem, this, &StartPanel::OnItemChanged);
}

void StartPanel::OnOpenIng() {
  PanelBase::OnOpenIng();
  engine::Prefs* prefs = engine::Prefs::Current();
  auto& pm = ui::PanelManager::Instance();
  if (prefs && !prefs->HasKey(kSetLanguageKey)) {
    // The first launch: the player's name (under the settings, so it follows them) while the
    // account has none, then the settings.
    state::GameInfo* info = Account();
    if (info && Blank(info->nickName.value_or(std::string()))) pm.OpenPanel<SetNamePanel>(pm.trans_layer3);
    // Goes through the button's own listener from Init, so the first launch and a press open the
    // settings the same way.
    btn_setting->onClick.Invoke();
    // Once the key exists, later openings skip both panels, even if the name was left blank.
    prefs->SetInt(kSetLanguageKey, 1);
  }
  const bool live = SingleGameManager::Instance().HasRun();
  // Continue and start exclude each other: a live run shows the first, no run the second.
  btn_continue->gameObject().SetActive(live);
  btn_start->gameObject().SetActive(!live);
  // Nothing starts the endless mode.
  if (btn_wuJin) btn_wuJin->gameObject().SetActive(false);
  const services::ADManager* ads = services::ADManager::Registered();
  // Without a registered ad manager the test button stays hidden.
  btn_adTest->gameObject().SetActive(ads && ads->testAdButton);
  obj_resRedPoint->SetActive(child::AchievementManager::Instance().CheckIfHaveUnGetAwardResult());
  // Puts the big buttons in their resting look, 0.8 with no underline, before the pointer reaches
  // one.
  OnExitBtn();
}

void StartPanel::Clear() {
  PanelBase::Clear();
  // Lets go of the coin slot, so a closed panel does not hold on to it.
  shownCoins = nullptr;
}

void StartPanel::OnStart() {
  if (Entering()) return;
  auto& games = SingleGameManager::Instance();
  // Checked again here, since the button's visibility was only settled when the panel opened.
  if (games.HasRun()) {
    games.CheckIfContinueGame();
    return;
  }
  // The tutorial or the story, each through the talent choice.
  auto& pm = ui::PanelManager::Instance();
  pm.OpenPanel("GuideToXinShouPanel", pm.trans_layer3);
}

void StartPanel::RefreshLunHuiBiShow() {
  // The old view goes first; otherwise each rebuild would add another beside it.
  ClearCertainParentAllSingle<state::NoKuangItemView>(grid_lunHuiBi);
  shownCoins = state::ItemManager::Instance().FindItemBySettingId(kStartLunHuiBi);
  if (shownCoins) AddSingle<state::NoKuangItemView>(grid_lunHuiBi, {core::BoxedValue(shownCoins)});
  grid_lunHuiBi->gameObject().SetActive(shownCoins != nullptr);
}

void StartPanel::OnItemChanged() {
  // Compares slots, not amounts: going from 5 coins to 3 in the same slot rebuilds nothing here,
  // while losing the slot gives null and hides the display.
  if (state::ItemManager::Instance().FindItemBySettingId(kStartLunHuiBi) != shownCoins) RefreshLunHuiBiShow();
}

void StartPanel::RefreshJiaQunShow() {
  state::GameInfo* info = Account();
  // The mark shows only while an account exists and has not yet used the group link.
  obj_jiaQunAwardObj->SetActive(info && !info->jiaQunClicked);
}

void StartPanel::OnEnterBtn(ui::OnExitBtnView* btn) {
  for (std::size_t i = 0; i < btnViewList.size(); ++i) {
    ui::OnExitBtnView* each = btnViewList[i];
    if (!each) continue;
    // Every button is set, not just the pointed one, so moving straight from one to another
    // shrinks the first even without an exit event.
    const float s = each == btn ? 1.0f : 0.8f;
    each->transform().SetLocalScale({s, s, 1});
    // Lines pair with buttons by index; the list may be shorter or have gaps.
    if (i < btnLineList.size() && btnLineList[i]) btnLineList[i]->SetActive(each == btn);
  }
}

void StartPanel::OnExitBtn() {
  for (std::size_t i = 0; i < btnViewList.size(); ++i) {
    if (ui::OnExitBtnView* each = btnViewList[i]) each->transform().SetLocalScale({0.8f, 0.8f, 1});
    if (i < btnLineList.size() && btnLineList[i]) btnLineList[i]->SetActive(false);
  }
}

RUINCITY_PANEL(StartPanel)

}  // namespace run
