/*
 * Runs the main screen of a run: it opens other panels, shows or hides its buttons by scene, map
 * and run state, and hosts small views for the child, ads, nearby NPCs and flying items. Init ties
 * buttons and events to handlers, and the Refresh methods then rebuild what is shown from
 * GameSceneManager's run data instead of keeping a copy. Two pieces of state live here: a timed
 * wait, begun by an event and ended by Update, and a pair of lists that match NPC views to their
 * buttons. Clear undoes both, so a closed screen leaves no click block or stale button behind.
 */
#include "run/SingleGameBGMenuPanel.h"

#include "activities/ActivityManager.h"
#include "child/AchievementManager.h"
#include "child/AdoptionManager.h"
#include "child/SonMailManager.h"
#include "child/TalkToChildManager.h"
#include "config/enums/TalentIDType.h"
#include "config/rows/PropertySetting.h"
#include "core/AudioClipType.h"
#include "core/AuditionManager.h"
#include "core/EventCenter.h"
#include "core/InstanceRegistry.h"
#include "core/LanguageUtil.h"
#include "engine/LayoutBinder.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/TweenHelpers.h"
#include "run/NewGuideManager.h"
#include "run/TalentManager.h"
#include "services/LimitADManager.h"
#include "state/PropertyManager.h"
#include "ui/PanelManager.h"
#include "ui/UiHooks.h"
#include "world/BattleHandlePage.h"
#include "world/BattleManager.h"
#include "world/GameSceneManager.h"
#include "world/MapManager.h"
#include "world/NPCManager.h"
#include "world/SingleNPCView.h"
#include "world/StartStoryManager.h"

#include <algorithm>

namespace run {
namespace {

using core::TheEventType;
using Scene = core::SceneType;

constexpr int32_t kShouChongTalent = 10040;
// Only the presence of these keys matters: RefreshHuoDongRedPoint takes a key as done whatever
// value is stored under it.
constexpr const char* kHuoDongKeys[] = {"addedGroupAward", "anLyAwarded", "zhengJiAwarded", "jianYiAward"};

// The three overloads ignore null, so a refresh can pass its widgets without testing each one.
void Show(engine::Component* c, bool on) {
  if (c) c->gameObject().SetActive(on);
}
void Show(engine::GameObject* o, bool on) {
  if (o) o->SetActive(on);
}
void Show(engine::Transform* t, bool on) {
  if (t) t->gameObject().SetActive(on);
}

// Without a preference store every key reads as absent.
bool PrefKey(const char* key) {
  engine::Prefs* prefs = engine::Prefs::Current();
  return prefs && prefs->HasKey(key);
}

engine::Vec2 BgMenuAt(const engine::Component* c) {
  engine::Vec3 p = c->transform().Position();
  return {p.x, p.y};
}

}  // namespace

// Returns a reference, so a caller switches the flag by assigning to the result. The registered
// reset calls DevTools() itself and therefore must not run during this first call, because
// re-entering the initialisation of a local static is undefined behaviour.
bool& SingleGameBGMenuPanel::DevTools() {
  static bool on = [] {
    core::InstanceRegistry::Add("SingleGameBGMenuPanel.DevTools", [] { DevTools() = false; });
    return false;
  }();
  return on;
}

// Several of these, such as haoGanBtnView, trans_battleHandlePage and txt_haoGanLv, are used later
// without a null test, so they belong among the required widgets.
void SingleGameBGMenuPanel::Bind(engine::LayoutBinder& b) {
  ui::PanelBase::Bind(b);
  b.Required("trans_downBtns", trans_downBtns);
  b.Required("btn_knapsack", btn_knapsack);
  b.Required("btn_kitchen", btn_kitchen);
  b.Required("btn_farm", btn_farm);
  b.Required("btn_giveUp", btn_giveUp);
  b.Required("btn_jinShouZhi", btn_jinShouZhi);
  b.Required("btn_cellPhone", btn_cellPhone);
  b.Required("btn_achievement", btn_achievement);
  b.Required("btn_out", btn_out);
  b.Required("btn_huoDong", btn_huoDong);
  b.Required("btn_gaoShi", btn_gaoShi);
  b.Required("btn_zhanLing", btn_zhanLing);
  b.Required("btn_shouChong", btn_shouChong);
  b.Required("obj_cellPhoneRedPoint", obj_cellPhoneRedPoint);
  b.Required("obj_achievementRedPoint", obj_achievementRedPoint);
  b.Required("obj_huoDongRedPoint", obj_huoDongRedPoint);
  b.Required("obj_gaoShiRedPoint", obj_gaoShiRedPoint);
  b.Required("trans_child", trans_child);
  b.Required("txt_name", txt_name);
  b.Required("grid_san", grid_san);
  b.Required("grid_siWei", grid_siWei);
  b.Required("btn_childDetailedPro", btn_childDetailedPro);
  b.Required("btn_accompany", btn_accompany);
  b.Required("btn_talkToChild", btn_talkToChild);
  b.Required("btn_giveMoney", btn_giveMoney);
  b.Required("txt_haoGanLv", txt_haoGanLv);
  b.Required("img_haoGanBar", img_haoGanBar);
  b.Required("txt_haoGanExp", txt_haoGanExp);
  b.Required("haoGanBtnView", haoGanBtnView);
  b.Required("grid_triggerNPCBtn", grid_triggerNPCBtn);
  b.Required("grid_limitAD", grid_limitAD);
  b.Required("trans_effectParent", trans_effectParent);
  b.Required("trans_battleHandlePage", trans_battleHandlePage);
  b.Required("btn_testData", btn_testData);
}

void SingleGameBGMenuPanel::Init(const core::BoxedArray& args) {
  ui::PanelBase::Init(args);
  auto& pm = ui::PanelManager::Instance();
  // The page is set up before the events are registered, because OnChoosedEnemy and OnEscape pass
  // straight through to it.
  trans_battleHandlePage->SetUp(*this);
  addBtnListener(btn_knapsack, [this] { OnKnapsackClick(); });
  addBtnListener(btn_out, [this] { OnOutClick(); });
  addBtnListener(btn_kitchen, [&pm] { pm.OpenPanel("KitchenPanel", pm.trans_layer3); });
  addBtnListener(btn_farm, [] { world::GameSceneManager::Instance().GoToScene(Scene::Farm); });
  addBtnListener(btn_shouChong, [&pm] { pm.OpenPanel("ShouChongPanel", pm.trans_layer2); });
  addBtnListener(btn_giveUp, [&pm] { pm.OpenQuitMenuPanel(); });
  addBtnListener(btn_jinShouZhi, [] {});
  addBtnListener(btn_cellPhone, [&pm] { pm.OpenPanel("CellPhonePanel", pm.trans_layer3); });
  addBtnListener(btn_achievement, [&pm] { pm.OpenPanel("AchievementPanel", pm.trans_layer3); });
  addBtnListener(btn_gaoShi, [&pm] { pm.OpenPanel("ActivityPanel", pm.trans_layer3); });
  addBtnListener(btn_huoDong, [&pm] { pm.OpenPanel("HuoDongPanel", pm.trans_layer3); });
  addBtnListener(btn_childDetailedPro, [&pm] { pm.OpenPanel("ChildDetailPropertyPanel", pm.trans_layer3); });
  addBtnListener(btn_accompany, [&pm] { pm.OpenPanel("AccompanyPanel", pm.trans_layer3); });
  addBtnListener(btn_talkToChild, [] { child::TalkToChildManager::Instance().TalkToChild(); });
  addBtnListener(btn_giveMoney, [] { child::TalkToChildManager::Instance().GiveMoney(); });
  addBtnListener(btn_testData, [this] { OnTestDataClick(); });
  addBtnListener(btn_zhanLing, [] {});

  haoGanBtnView->onAction = [this] {
    // One tip at a time: while the handle still finds an open tip, another trigger does nothing.
    if (curHaoGanTips.Get()) return;
    const state::SingleGameData* run = world::GameSceneManager::Instance().Run();
    if (!run || !run->curAdoptionP) return;
    std::string name =
        run->curAdoptionP->dialogP && run->curAdoptionP->dialogP->name ? *run->curAdoptionP->dialogP->name : "";
    // The level index counts from 0 and the text from 1, so index 2 reads as Lv.3.
    std::string text = name + ui::GetLanguageStr("与你的好感度，好感度超过Lv.") +
                       std::to_string(child::AdoptionManager::Instance().HaveSonMailHaoGanLvIndex() + 1) +
                       ui::GetLanguageStr("后，孩子毕业后会不定期给你发消息");
    auto& panels = ui::PanelManager::Instance();
    // The handle is kept so that exitAction or Clear can close this very tip later.
    curHaoGanTips = panels.OpenPanel("NoMaskTipsPanel", panels.trans_layer3, {text, BgMenuAt(haoGanBtnView)});
  };
  haoGanBtnView->exitAction = [this] { CloseHaoGanTips(); };

  // RefreshBtnShow also redoes the red points and the child block, so it serves events that may
  // change several things. Events that touch one part are tied to the narrower refresh instead.
  RegisterEvent(TheEventType::OnGetDailyMoonCard, this, &SingleGameBGMenuPanel::RefreshBtnShow);
  RegisterEvent(TheEventType::OnJinShouZhi, this, &SingleGameBGMenuPanel::RefreshBtnShow);
  RegisterEvent(TheEventType::FlyItemFly, this, &SingleGameBGMenuPanel::OnItemFly);
  RegisterEvent(TheEventType::ShouChong, this, &SingleGameBGMenuPanel::RefreshBtnShow);
  RegisterEvent(TheEventType::OnOpenMap, this, &SingleGameBGMenuPanel::RefreshBtnShow);
  RegisterEvent(TheEventType::AddBaoLuZhi, this, &SingleGameBGMenuPanel::OnAddBaoLuZhi);
  RegisterEvent(TheEventType::OnSearchRes, this, &SingleGameBGMenuPanel::OnSearchRes);
  RegisterEvent(TheEventType::OnChoosedEnemy, this, &SingleGameBGMenuPanel::OnChoosedEnemy);
  RegisterEvent(TheEventType::OnEscape, this, &SingleGameBGMenuPanel::OnEscape);
  RegisterEvent(TheEventType::EnterInsideScene, this, &SingleGameBGMenuPanel::OnEnterInside);
  RegisterEvent(TheEventType::OnAdoption, this, &SingleGameBGMenuPanel::RefreshChildShow);
  RegisterEvent(TheEventType::RefreshActivityShow, this, &SingleGameBGMenuPanel::RefreshBtnShow);
  RegisterEvent(TheEventType::OnTriggerNPC, this, &SingleGameBGMenuPanel::OnTriggerNPC);
  RegisterEvent(TheEventType::OnLeaveNPC, this, &SingleGameBGMenuPanel::OnLeaveNPC);
  RegisterEvent(TheEventType::OnLeaveNPCByData, this, &SingleGameBGMenuPanel::OnLeaveNPCByData);
  RegisterEvent(TheEventType::AddChildHaoGan, this, &SingleGameBGMenuPanel::RefreshChildHaoGanShow);
  RegisterEvent(TheEventType::OnGraduated, this, &SingleGameBGMenuPanel::RefreshChildShow);
  RegisterEvent(TheEventType::CheckedActivity, this, &SingleGameBGMenuPanel::RefreshActivityRedPointShow);
  RegisterEvent(TheEventType::ReadSonMail, this, &SingleGameBGMenuPanel::RefreshCellPhoneRedPointShow);
  RegisterEvent(TheEventType::GetAchievementAward, this, &SingleGameBGMenuPanel::RefreshAchievementResPointShow);
  RegisterEvent(TheEventType::NewSonResult, this, &SingleGameBGMenuPanel::RefreshAchievementResPointShow);
  RegisterEvent(TheEventType::TalkToChild, this, &SingleGameBGMenuPanel::RefreshChildShow);
  RegisterEvent(TheEventType::GiveMoney, this, &SingleGameBGMenuPanel::RefreshChildShow);
  RegisterEvent(TheEventType::OnFinishExam, this, &SingleGameBGMenuPanel::OnFinishExam);
  RegisterEvent(TheEventType::RefreshLimitADShow, this, &SingleGameBGMenuPanel::OnRefreshADShow);
  RegisterEvent(TheEventType::GetDailyADFuli, this, &SingleGameBGMenuPanel::RefreshHuoDongRedPoint);
  RegisterEvent(TheEventType::OnGetAddGroupAward, this, &SingleGameBGMenuPanel::RefreshHuoDongRedPoint);
}

void SingleGameBGMenuPanel::OnOpenIng() {
  ui::PanelBase::OnOpenIng();
  RefreshBtnShow();
  RefreshChildShow();
  OnRefreshADShow();
  auto& scenes = world::GameSceneManager::Instance();
  const state::SingleGameData* run = scenes.Run();
  // The daily card offers itself once a day, in Home.
  constexpr auto kMoonCard = static_cast<int32_t>(cfg::TalentIDType::MoonCard);
  // todayGetMoonCardAward stops the offer once the card has been claimed, and the GetPanel test
  // stops a second copy when this screen opens again while the card is still up.
  if (run && scenes.curSceneType == Scene::Home && !run->todayGetMoonCardAward &&
      TalentManager::Instance().CheckIfHaveTalent(kMoonCard)) {
    auto& pm = ui::PanelManager::Instance();
    if (!pm.GetPanel(core::ObjectPoolSingle::MoonCardAwardPanel)) pm.OpenPanel("MoonCardAwardPanel", pm.trans_layer3);
  }
  if (run && run->xinShou) NewGuideManager::Instance().ShowNextGuide();
}

void SingleGameBGMenuPanel::Clear() {
  ui::PanelBase::Clear();
  // The flag lives on GameSceneManager and would outlast this panel, so it is lowered here.
  world::GameSceneManager::Instance().openMap = false;
  CloseSinglesUnder(trans_effectParent);
  trans_battleHandlePage->Clear();
  CloseSinglesUnder(grid_limitAD);
  CloseSinglesUnder(grid_triggerNPCBtn);
  // These lists hold handles to the views just closed; both are emptied together because their
  // indexes correspond.
  curTriggerNPCViewList.clear();
  curTriggerNPCBtnViewList.clear();
  // A wait cut short by a scene switch still lowers its click block: the callback never runs.
  if (startEnemyAppear) ui::PanelManager::Instance().StopWaitAnim();
  startEnemyAppear = false;
  enemyAppearTimer = 0;
  finishInfluenceCallBack = nullptr;
  CloseHaoGanTips();
}

// Does nothing unless StartTimedWait has armed it. Once the time reaches enemyAppearTime it lifts
// the click block first and then runs the stored callback.
void SingleGameBGMenuPanel::Update(float dt) {
  if (!startEnemyAppear) return;
  enemyAppearTimer += dt;
  if (enemyAppearTimer < enemyAppearTime) return;
  ui::PanelManager::Instance().StopWaitAnim();
  startEnemyAppear = false;
  // The callback is moved out and the state reset before the call, so a callback that starts
  // another wait does not have its new timer and callback wiped here.
  Callback cb = std::move(finishInfluenceCallBack);
  finishInfluenceCallBack = nullptr;
  if (cb) cb();
}

// ---- visibility

void SingleGameBGMenuPanel::RefreshBtnShow() {
  // Full refresh, split into red points, buttons and the child block. It reads the current state
  // afresh and can be called at any time while the panel is open.
  RefreshActivityRedPointShow();
  RefreshCellPhoneRedPointShow();
  RefreshAchievementResPointShow();
  RefreshHuoDongRedPoint();

  auto& scenes = world::GameSceneManager::Instance();
  auto& talents = TalentManager::Instance();
  const state::SingleGameData* run = scenes.Run();
  const bool mapOpen = scenes.openMap;
  // Offered while the talent is held, the gift is not yet taken in this run and the map is closed;
  // without a run the button stays hidden.
  if (talents.CheckIfHaveTalent(kShouChongTalent) && run && !run->shouChonged && !mapOpen) {
    Show(btn_shouChong, true);
    talents.OnTalentFunction(kShouChongTalent);
  } else {
    Show(btn_shouChong, false);
  }
  Show(btn_zhanLing, false);  // no screen behind it
  Show(btn_jinShouZhi, false);
  Show(btn_knapsack, !mapOpen);
  Show(btn_giveUp, !mapOpen);
  // The lower button row goes away as a whole in the farm and fishing scenes, whatever the single
  // buttons in it are set to below.
  Show(trans_downBtns, scenes.curSceneType != Scene::Farm && scenes.curSceneType != Scene::Fishing);

  if (scenes.curSceneType == Scene::Home) {
    // Until the opening story has left its key in the preferences, Home hides these four buttons,
    // while the kitchen and the knapsack stay available.
    const bool storyDone = PrefKey(world::StartStoryManager::key_finishStartStory);
    for (engine::Button* b : {btn_cellPhone, btn_farm, btn_achievement, btn_huoDong}) Show(b, storyDone);
    // Only ever switched on here: before the story is done this button keeps the state it had,
    // unlike the four above.
    if (storyDone) Show(btn_gaoShi, true);
    Show(btn_kitchen, true);
    Show(btn_knapsack, true);
    Show(grid_limitAD, true);
  } else {
    // Outside Home the whole group is hidden, so a scene change needs no separate cleanup of these
    // buttons.
    for (engine::Button* b :
         {btn_cellPhone, btn_farm, btn_achievement, btn_huoDong, btn_gaoShi, btn_kitchen, btn_knapsack})
      Show(b, false);
    Show(grid_limitAD, false);
  }
  Show(btn_testData, DevTools());
  RefreshChildShow();
}

void SingleGameBGMenuPanel::RefreshActivityRedPointShow() {
  Show(obj_gaoShiRedPoint, !activities::ActivityManager::Instance().IfActivityChecked());
}

void SingleGameBGMenuPanel::RefreshCellPhoneRedPointShow() {
  Show(obj_cellPhoneRedPoint, child::SonMailManager::Instance().CheckIfHaveUnreadSonMail());
}

void SingleGameBGMenuPanel::RefreshAchievementResPointShow() {
  Show(obj_achievementRedPoint, child::AchievementManager::Instance().CheckIfHaveUnGetAwardResult());
}

void SingleGameBGMenuPanel::RefreshHuoDongRedPoint() {
  // The dot goes out only when all four keys exist and no daily award task is open. With three of
  // the four keys stored it stays lit.
  bool allTaken = std::all_of(std::begin(kHuoDongKeys), std::end(kHuoDongKeys), PrefKey);
  bool hide = !services::LimitADManager::Instance().CheckIfHaveCanGetDailyAwardTask() && allTaken;
  Show(obj_huoDongRedPoint, !hide);
}

void SingleGameBGMenuPanel::RefreshChildShow() {
  auto& scenes = world::GameSceneManager::Instance();
  const state::SingleGameData* run = scenes.Run();
  // The child block needs a run, an adopted child and the Home scene; if one is lacking the block
  // is hidden and its old contents are left untouched.
  if (!run || !run->curAdoptionP || scenes.curSceneType != Scene::Home) {
    Show(trans_child, false);
    return;
  }
  Show(trans_child, true);
  const auto& kid = *run->curAdoptionP;
  ui::SetText(txt_name, kid.dialogP && kid.dialogP->name ? *kid.dialogP->name : "");
  // Both grids are emptied before they are filled, as this refresh runs on many events and would
  // otherwise stack up duplicate cells.
  CloseSinglesUnder(grid_san);
  CloseSinglesUnder(grid_siWei);
  auto& props = state::PropertyManager::Instance();
  // The order of these two calls is the order in which the cells are added.
  AddSingleKind(core::ObjectPoolSingle::SanJingLiPropertyView, grid_san, {props.FindRealProperty(10005)});
  AddSingleKind(core::ObjectPoolSingle::SanJingLiPropertyView, grid_san, {props.FindRealProperty(10002)});
  for (const auto& pro : run->realProList) {
    if (!pro) continue;
    // A property without a cached row is looked up in the table by its id. One with no row at all,
    // or whose row lacks the SiWei mark, gets no cell.
    const cfg::PropertySetting* row = pro->setting.Row();
    if (!row && state::AccountHolder::Tables())
      row = state::AccountHolder::Tables()->TbProperty().GetOrDefault(pro->id);
    if (row && row->SiWei) AddSingleKind(core::ObjectPoolSingle::SiWeiPropertyView, grid_siWei, {pro});
  }
  RefreshChildHaoGanShow();
  // Each button disappears once its action has been used: talking for the current exam range,
  // giving money for the day.
  Show(btn_talkToChild, !run->theExamRangeTalkedToChild);
  Show(btn_giveMoney, !run->todayGiveMoney);
}

void SingleGameBGMenuPanel::RefreshChildHaoGanShow() {
  const state::SingleGameData* run = world::GameSceneManager::Instance().Run();
  if (!run || !run->curAdoptionP) return;
  const auto& kid = *run->curAdoptionP;
  txt_haoGanLv->SetText("Lv." + std::to_string(kid.childHaoGanLvIndex + 1));
  const int32_t need = child::AdoptionManager::Instance().NextHaoGanLvNeedExp();
  // An answer of -1 means there is no amount to work towards, so the numbers are blanked and the
  // bar is drawn full.
  if (need == -1) {
    txt_haoGanExp->SetText("");
    img_haoGanBar->SetFillAmount(1);
  } else {
    txt_haoGanExp->SetText(std::to_string(kid.childHaoGanExp) + "/" + std::to_string(need));
    // For example 30 of 120 shows "30/120" and fills a quarter of the bar. A need of 0 gives a
    // full bar and avoids dividing by zero.
    img_haoGanBar->SetFillAmount(need > 0 ? float(kid.childHaoGanExp) / float(need) : 1.f);
  }
}

void SingleGameBGMenuPanel::OnRefreshADShow() {
  auto& scenes = world::GameSceneManager::Instance();
  // Outside Home the cells are left as they are, since RefreshBtnShow hides the grid there.
  if (scenes.curSceneType != Scene::Home) return;
  CloseSinglesUnder(grid_limitAD);
  const state::SingleGameData* run = scenes.Run();
  if (services::LimitADManager::Instance().CheckIfHaveLimitAD())
    AddSingleKind(core::ObjectPoolSingle::LimitADView, grid_limitAD);
  // The stored day is the first one on which the offer returns: with 5 stored, day 4 adds no cell
  // and day 5 does. The two offers run on separate days, and neither depends on the limited ad
  // above.
  if (run && run->day >= run->nextWatchJingLiADDay) AddSingleKind(core::ObjectPoolSingle::JingLiADView, grid_limitAD);
  if (run && run->day >= run->nextWatchXingDongLiLiADDay)
    AddSingleKind(core::ObjectPoolSingle::XingDongLiADView, grid_limitAD);
}

// ---- buttons

void SingleGameBGMenuPanel::OnKnapsackClick() {
  // Enemies on the spot lock the knapsack unless the ZhaoLei4 passive is held. Without a run there
  // is nothing to block it and the panel opens.
  const state::SingleGameData* run = world::GameSceneManager::Instance().Run();
  if (run && !run->curEnemyList.empty() &&
      !world::NPCManager::Instance().CheckIfHaveBeiDong(state::NPCHaoGanBeiDongType::ZhaoLei4)) {
    ui::PanelManager::Instance().OpenFloatWindow(ui::GetLanguageStr("解决掉敌人才能打开背包"));
    return;
  }
  auto& pm = ui::PanelManager::Instance();
  pm.OpenPanel("KnapsackPanel", pm.trans_layer2);
}

void SingleGameBGMenuPanel::OnOutClick() {
  // One button with three meanings: with the map open it enters the current place, with no enemies
  // it opens the map, and with enemies present it tries to escape.
  auto& scenes = world::GameSceneManager::Instance();
  auto& pm = ui::PanelManager::Instance();
  const state::SingleGameData* run = scenes.Run();
  if (scenes.openMap) {
    const state::PosData* pos = scenes.FindPosData(scenes.curSceneType);
    // A place escaped from today refuses entry, and openMap stays true so the player is still on
    // the map.
    if (pos && pos->todayEscaped) {
      pm.OpenFloatWindow(ui::GetLanguageStr("今日无法进入该地区"));
    } else {
      // Lowered before the move, so code that runs during it already sees the map as closed.
      scenes.openMap = false;
      world::MapManager::Instance().MoveToPos(scenes.curSceneType, scenes.curSceneType);
    }
  } else if (!run || run->curEnemyList.empty()) {
    // Raised before the panel opens so that whatever the opening triggers sees the map as open; a
    // failed opening takes it back.
    scenes.openMap = true;
    if (!pm.OpenPanel("MapPanel", pm.trans_layer3)) {
      // No map to show: the screen stays as it was.
      scenes.openMap = false;
      engine::log::Error("the map panel could not be opened");
    }
  } else {
    world::BattleManager::Instance().TryEscape();
  }
  // Sent after each of the branches above, a refused entry or a failed map included.
  core::EventCenter::Broadcast(TheEventType::OnJingJieZhiChange);
}

void SingleGameBGMenuPanel::OnTestDataClick() {
  auto& props = state::PropertyManager::Instance();
  // 10002 and 10005 are the two properties shown in grid_san.
  props.AddRealProperty(10002, 100);
  props.AddRealProperty(10005, 100);
  for (int32_t id : {10013, 10014, 10015, 10016}) props.AddRealProperty(id, test_realProNumPerDay);
}

// ---- events

void SingleGameBGMenuPanel::OnItemFly(const core::BoxedArray& args) {
  // The argument is a pointer to a view; a missing, null or dead one is ignored.
  ui::SingleViewBase* const* view = core::ArgAt<ui::SingleViewBase*>(args, 0);
  if (!view || !*view || !(*view)->IsAlive()) return;
  // The view may be gone before the half second is over, so the completion step holds a handle and
  // closes the view only if it still exists.
  engine::Handle<ui::SingleViewBase> fly(*view);
  engine::GameObject& o = (*view)->gameObject();
  o.SetParent(&trans_effectParent->gameObject(), true);
  engine::tween::Scale(o, 0.f, 0.5f);
  // The target position is read once, at the start; a button that moves during the flight is not
  // followed.
  engine::tween::Move(o, btn_knapsack->transform().Position(), 0.5f).OnComplete([fly] {
    if (ui::SingleViewBase* v = fly.Get()) ui::PanelManager::Instance().CloseSingle(v);
  });
}

void SingleGameBGMenuPanel::StartTimedWait(const core::BoxedArray& args) {
  // The first argument is the callback to run when the wait is over. Without one the wait still
  // blocks clicks for its full time and then simply ends.
  const Callback* cb = core::ArgAt<Callback>(args, 0);
  // A second wait while one runs keeps a single click block.
  if (startEnemyAppear) ui::PanelManager::Instance().StopWaitAnim();
  // Replaces the callback of a wait already running, which then never gets called, and the timer
  // starts again from zero.
  finishInfluenceCallBack = cb ? *cb : Callback{};
  startEnemyAppear = true;
  enemyAppearTimer = 0;
  ui::PanelManager::Instance().StartWaitAnim();
}

void SingleGameBGMenuPanel::OnAddBaoLuZhi(const core::BoxedArray& args) {
  StartTimedWait(args);
  // Passes on the length of the wait, so a listener can match its own timing to it.
  core::EventCenter::Broadcast(TheEventType::OnRefreshBaoLuZhi, {core::BoxedValue(enemyAppearTime)});
}

void SingleGameBGMenuPanel::OnSearchRes(const core::BoxedArray& args) {
  StartTimedWait(args);
  if (auto* audio = core::AuditionManager::Instance()) audio->PlayVoice(core::AudioClipType::Radar);
}

void SingleGameBGMenuPanel::OnTriggerNPC(const core::BoxedArray& args) {
  world::SingleNPCView* const* view = core::ArgAt<world::SingleNPCView*>(args, 0);
  if (!view || !*view) return;
  // An NPC already listed gets no second button, even if its trigger event arrives again.
  for (const auto& listed : curTriggerNPCViewList)
    if (listed.Get() == *view) return;
  curTriggerNPCViewList.emplace_back(*view);
  // Added even when no button view could be made, so that index i means the same NPC in both
  // lists.
  curTriggerNPCBtnViewList.emplace_back(
      AddSingleKind(core::ObjectPoolSingle::TriggerNPCBtnView, grid_triggerNPCBtn, {(*view)->npcData}));
}

// Removes one NPC and its button from both lists. Later entries move down by one, so a caller
// looping over the list must stop or adjust its index afterwards.
void SingleGameBGMenuPanel::RemoveTriggerAt(size_t index) {
  if (index >= curTriggerNPCViewList.size()) return;
  if (index < curTriggerNPCBtnViewList.size()) {
    if (ui::SingleViewBase* btn = curTriggerNPCBtnViewList[index].Get()) {
      // The panel drops its own entry before closing the view, so mySingleList keeps no handle to
      // a view that is already closed.
      std::erase_if(mySingleList, [btn](const auto& h) { return h.Get() == btn; });
      ui::PanelManager::Instance().CloseSingle(btn);
    }
    curTriggerNPCBtnViewList.erase(curTriggerNPCBtnViewList.begin() + std::ptrdiff_t(index));
  }
  curTriggerNPCViewList.erase(curTriggerNPCViewList.begin() + std::ptrdiff_t(index));
}

void SingleGameBGMenuPanel::OnLeaveNPC(const core::BoxedArray& args) {
  world::SingleNPCView* const* view = core::ArgAt<world::SingleNPCView*>(args, 0);
  if (!view || !*view) return;
  // Matches by view identity; an NPC that was never listed is simply not found.
  for (size_t i = 0; i < curTriggerNPCViewList.size(); ++i)
    if (curTriggerNPCViewList[i].Get() == *view) {
      RemoveTriggerAt(i);
      return;
    }
}

void SingleGameBGMenuPanel::OnLeaveNPCByData(const core::BoxedArray& args) {
  const auto* data = core::ArgAt<state::Ptr<state::NPCData>>(args, 0);
  if (!data || !*data) return;
  for (size_t i = 0; i < curTriggerNPCViewList.size(); ++i) {
    // Views that no longer exist are skipped, and the first one carrying the same data object is
    // removed.
    world::SingleNPCView* v = curTriggerNPCViewList[i].Get();
    if (v && v->npcData == *data) {
      RemoveTriggerAt(i);
      return;
    }
  }
}

void SingleGameBGMenuPanel::OnFinishExam(const core::BoxedArray&) { RefreshChildShow(); }

void SingleGameBGMenuPanel::OnAddLimitAD(const core::BoxedArray& args) {
  CloseSinglesUnder(grid_limitAD);
  // An event without arguments still makes a cell, which is handed an empty value.
  AddSingleKind(core::ObjectPoolSingle::LimitADView, grid_limitAD, {args.empty() ? core::BoxedValue() : args[0]});
}

void SingleGameBGMenuPanel::OnChoosedEnemy(const core::BoxedArray& args) {
  trans_battleHandlePage->OnChoosedEnmey(args);
}

void SingleGameBGMenuPanel::OnEscape() { trans_battleHandlePage->OnEscape(); }

// ---- helpers

ui::SingleViewBase* SingleGameBGMenuPanel::AddSingleKind(core::ObjectPoolSingle key, engine::Transform* parent,
                                                         const core::BoxedArray& args) {
  // Opens a view and ties it to this panel through ownerPanel and mySingleList. Returns null, with
  // nothing recorded, if the view could not be opened.
  ui::SingleViewBase* view = ui::PanelManager::Instance().OpenSingle(key, parent, args);
  if (view) {
    view->ownerPanel = this;
    mySingleList.emplace_back(view);
  }
  return view;
}

void SingleGameBGMenuPanel::CloseSinglesUnder(engine::Transform* parent) {
  ClearCertainParentAllSingle<ui::SingleViewBase>(parent);
}

void SingleGameBGMenuPanel::CloseHaoGanTips() {
  // The tip may have been closed elsewhere, in which case the handle yields null and just the
  // reset remains; calling this with no tip open does nothing.
  if (ui::PanelBase* tip = curHaoGanTips.Get()) ui::PanelManager::Instance().ClosePanel(tip);
  curHaoGanTips.Reset();
}

RUINCITY_PANEL(SingleGameBGMenuPanel)

}  // namespace run
