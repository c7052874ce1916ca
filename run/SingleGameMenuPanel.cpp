/*
 * Drives the in-run bar: it reads the current run and the state managers and turns them into
 * texts, an icon and child views. Bind and Init wire nodes, clicks and events; OnOpenIng then
 * fills each area once, after which events either rebuild a grid or patch the log, and Clear hands
 * the children back. Child views opened here are entered in mySingleList with this panel as owner,
 * and recordTxtViewList additionally keeps the log lines in display order.
 */
#include "run/SingleGameMenuPanel.h"

#include "core/EventCenter.h"
#include "core/LanguageUtil.h"
#include "engine/LayoutBinder.h"
#include "engine/Scene.h"
#include "run/SingleGameBGMenuPanel.h"
#include "run/SingleTaskView.h"
#include "run/TaskManager.h"
#include "state/EndDayType.h"
#include "state/GameTimeManager.h"
#include "state/ItemManager.h"
#include "state/PropertyManager.h"
#include "state/RecordManager.h"
#include "state/WeatherManager.h"
#include "ui/PanelManager.h"
#include "ui/UiHooks.h"
#include "world/BattleHandlePage.h"
#include "world/BattleManager.h"
#include "world/GameSceneManager.h"

namespace run {
namespace {

using core::TheEventType;

// Drops z, because the tip panel is given a two-dimensional position.
engine::Vec2 At(const engine::Component* c) {
  engine::Vec3 p = c->transform().Position();
  return {p.x, p.y};
}

}  // namespace

void SingleGameMenuPanel::Bind(engine::LayoutBinder& b) {
  ui::PanelBase::Bind(b);
  b.Required("grid_property", grid_property);
  b.Required("mingShengBtnView", mingShengBtnView);
  b.Required("btn_nextDay", btn_nextDay);
  b.Required("txt_day", txt_day);
  b.Required("txt_mingSheng", txt_mingSheng);
  b.Required("trans_buffGrid", trans_buffGrid);
  b.Required("img_weather", img_weather);
  b.Required("txt_temperature", txt_temperature);
  b.Required("txt_weather", txt_weather);
  b.Required("trans_recordGrid", trans_recordGrid);
  b.Required("grid_taskView", grid_taskView);
}

void SingleGameMenuPanel::Init(const core::BoxedArray& args) {
  ui::PanelBase::Init(args);
  addBtnListener(btn_nextDay, [this] { OnNextDayClick(); });
  // A repeated action while the tip is open returns early. Opening a second one would overwrite
  // the handle, and nothing here could then close the first.
  mingShengBtnView->onAction = [this] {
    if (mingShengTips.Get()) return;
    auto& pm = ui::PanelManager::Instance();
    mingShengTips =
        pm.OpenPanel("NoMaskTipsPanel", pm.trans_layer3, {ui::GetLanguageStr(kMingShengTip), At(mingShengBtnView)});
  };
  // Resetting the handle is what lets the next action open a fresh tip.
  mingShengBtnView->exitAction = [this] {
    if (ui::PanelBase* tip = mingShengTips.Get()) ui::PanelManager::Instance().ClosePanel(tip);
    mingShengTips.Reset();
  };
  // Both buff events rebuild the whole grid, so their arguments are not needed; the two record
  // events below patch single lines instead.
  RegisterEvent(TheEventType::OnAddBuff, this, &SingleGameMenuPanel::RefreshBuffShow);
  RegisterEvent(TheEventType::OnRemoveBuff, this, &SingleGameMenuPanel::RefreshBuffShow);
  RegisterEvent(TheEventType::AddARecord, this, &SingleGameMenuPanel::AddRecord);
  RegisterEvent(TheEventType::RemoveARecord, this, &SingleGameMenuPanel::RemoveARecord);
  RegisterEvent(TheEventType::GenerateTask, this, &SingleGameMenuPanel::RefreshTaskViewShow);
}

void SingleGameMenuPanel::OnOpenIng() {
  ui::PanelBase::OnOpenIng();
  // Property 10001 and item 10001 come from two different managers; the equal numbers do not link
  // them.
  AddSingleKind(core::ObjectPoolSingle::TopPropertyView, grid_property,
                {state::PropertyManager::Instance().FindRealProperty(10001)});
  // Without such an item the money view is left out and the rest of the bar still opens.
  if (auto money = state::ItemManager::Instance().FindItemBySettingId(10001))
    AddSingleKind(core::ObjectPoolSingle::game_Top_moneyItemView, grid_property, {money});
  RefreshBuffShow();
  RefreshDayShow();
  RefreshMingShengShow();
  RefreshRecordShow();
  RefreshWeatherShow();
  RefreshTaskViewShow();
  // The GenerateTask handler has been registered since Init, so a task announced during this call
  // replaces the view drawn just above.
  TaskManager::Instance().GenerateNextTask();
  const auto* screen = ui::PanelManager::Instance().GetPanel<SingleGameBGMenuPanel>();
  // The column is hidden only when the main screen, its battle page and the page's shown state are
  // all there; if one is missing, the column stays visible.
  ShowSideColumn(!(screen && screen->trans_battleHandlePage && screen->trans_battleHandlePage->Shown()));
  RegisterEvent(TheEventType::AddReputation, this, &SingleGameMenuPanel::RefreshMingShengShow);
}

void SingleGameMenuPanel::Clear() {
  ui::PanelBase::Clear();
  for (engine::Transform* t : {grid_property, trans_buffGrid, trans_recordGrid, grid_taskView})
    ClearCertainParentAllSingle<ui::SingleViewBase>(t);
  // These handles point at the line views just closed with their grid, so they must go too, or
  // RemoveARecord would act on a stale front entry.
  recordTxtViewList.clear();
  if (ui::PanelBase* tip = mingShengTips.Get()) ui::PanelManager::Instance().ClosePanel(tip);
  mingShengTips.Reset();
  // Undoes a hide made for the battle page, so the nodes are not left inactive after the panel is
  // cleared.
  ShowSideColumn(true);
}

// Hides the log through the parent of its grid, so whatever surrounds the lines goes with them.
// Unbound nodes are skipped.
void SingleGameMenuPanel::ShowSideColumn(bool shown) {
  if (grid_taskView) grid_taskView->gameObject().SetActive(shown);
  if (engine::Transform* log = trans_recordGrid ? trans_recordGrid->Parent() : nullptr)
    log->gameObject().SetActive(shown);
}

// Rebuilds from buffDic instead of tracking single buffs. Without a run the grid just ends up
// empty.
void SingleGameMenuPanel::RefreshBuffShow() {
  ClearCertainParentAllSingle<ui::SingleViewBase>(trans_buffGrid);
  if (const state::SingleGameData* run = world::GameSceneManager::Instance().Run())
    for (const auto& [id, buff] : run->buffDic)
      AddSingleKind(core::ObjectPoolSingle::SingleBuffView, trans_buffGrid, {buff});
}

void SingleGameMenuPanel::RefreshDayShow() {
  const state::SingleGameData* run = world::GameSceneManager::Instance().Run();
  // The day replaces {0}, so day 3 reads "第3周" in the source text; without a run it shows 0.
  txt_day->SetText(core::LanguageUtil::GetLanguageStrWith("第{0}周", std::to_string(run ? run->day : 0)));
}

void SingleGameMenuPanel::RefreshMingShengShow() {
  const state::SingleGameData* run = world::GameSceneManager::Instance().Run();
  txt_mingSheng->SetText(std::to_string(run ? run->reputation : 0));
}

// Restores the rule the patching methods rely on: entry i of recordTxtViewList shows line i of
// recordList. The layout runs once after the loop, not once per line.
void SingleGameMenuPanel::RefreshRecordShow() {
  ClearCertainParentAllSingle<ui::SingleViewBase>(trans_recordGrid);
  recordTxtViewList.clear();
  for (const std::string& line : state::RecordManager::Instance().recordList)
    recordTxtViewList.emplace_back(AddSingleKind(core::ObjectPoolSingle::RecordTxtView, trans_recordGrid, {line}));
  RebuildRecordLayout();
}

void SingleGameMenuPanel::AddRecord(const core::BoxedArray& args) {
  const std::string* line = core::ArgAt<std::string>(args, 0);
  // A missing argument still adds an empty line, which keeps the number of views equal to the
  // number of log entries.
  recordTxtViewList.emplace_back(
      AddSingleKind(core::ObjectPoolSingle::RecordTxtView, trans_recordGrid, {line ? *line : std::string()}));
  RebuildRecordLayout();
}

// Drops the oldest line, which is the front because AddRecord appends at the back. The empty check
// is needed since front() on an empty vector is undefined.
void SingleGameMenuPanel::RemoveARecord() {
  if (recordTxtViewList.empty()) return;
  CloseView(recordTxtViewList.front().Get());
  recordTxtViewList.erase(recordTxtViewList.begin());
}

void SingleGameMenuPanel::RefreshWeatherShow() {
  auto& weather = state::WeatherManager::Instance();
  ui::SetText(txt_weather, weather.WeatherName());
  // Without a weather row the temperature is blanked, so an old number does not remain.
  if (const cfg::WeatherSetting* row = weather.curWeatherSetting) {
    img_weather->SetSpritePath("BaseUI/" + row->Icon);
    txt_temperature->SetText(std::to_string(row->Temperature) + "℃");
  } else {
    txt_temperature->SetText("");
  }
}

void SingleGameMenuPanel::RefreshTaskViewShow() {
  ClearCertainParentAllSingle<ui::SingleViewBase>(grid_taskView);
  if (const cfg::TaskSetting* task = TaskManager::Instance().curTaskSetting) {
    // Opened by type and not by pool key, so this repeats the owner and list bookkeeping that
    // AddSingleKind does elsewhere.
    auto* view = ui::PanelManager::Instance().OpenSingle<SingleTaskView>(grid_taskView, {task});
    if (view) {
      view->ownerPanel = this;
      mySingleList.emplace_back(view);
    }
  }
}

void SingleGameMenuPanel::OnNextDayClick() {
  const state::SingleGameData* run = world::GameSceneManager::Instance().Run();
  if (!run) return;
  // With enemies present the button attempts an escape, and the day is not ended.
  if (!run->curEnemyList.empty()) {
    world::BattleManager::Instance().TryEscape();
    return;
  }
  // The callback runs on a later confirmation, so it fetches the run again instead of capturing a
  // pointer that may have gone stale.
  ui::PanelManager::Instance().OpenCommonHint(ui::GetLanguageStr(kNextDayHint), [] {
    const state::SingleGameData* now = world::GameSceneManager::Instance().Run();
    if (!now) return;
    auto& pm = ui::PanelManager::Instance();
    // A run with wuJin set gets a choice panel here, and NextDay is not called from this branch.
    if (now->wuJin)
      pm.OpenPanel("WuJinChoosePanel", pm.trans_layer3);
    else
      state::GameTimeManager::Instance().NextDay(state::EndDayType::Sleep);  // ignored while a day end runs
  });
}

ui::SingleViewBase* SingleGameMenuPanel::AddSingleKind(core::ObjectPoolSingle key, engine::Transform* parent,
                                                       const core::BoxedArray& args) {
  ui::SingleViewBase* view = ui::PanelManager::Instance().OpenSingle(key, parent, args);
  // A view that could not be opened is not listed, and the null goes back to the caller.
  if (view) {
    view->ownerPanel = this;
    mySingleList.emplace_back(view);
  }
  return view;
}

void SingleGameMenuPanel::CloseView(ui::SingleViewBase* view) {
  if (!view) return;
  // Unlisted before closing, while the handle can still be matched against the pointer.
  std::erase_if(mySingleList, [view](const auto& h) { return h.Get() == view; });
  ui::PanelManager::Instance().CloseSingle(view);
}

// Runs the layout at once, so the new line sizes are settled when the caller returns.
void SingleGameMenuPanel::RebuildRecordLayout() {
  engine::Scene& scene = GetScene();
  scene.MarkLayoutDirty();
  scene.RunLayout();
}

RUINCITY_PANEL(SingleGameMenuPanel)

}  // namespace run
