/*
 * Runs the chest result screen from sacks to items given. Opening lays out one sack per award
 * entry; clicks on sacks come back through OnFan and OnClickedChoosedMaDai, which keep the count
 * and the tips. Taking swaps the sacks for award cells in the same places, sends the taken cells
 * flying, gives their items through BaoXiangManager and closes the panel. The chosen-only path
 * finishes in Update after a delay, the take-all path in one call. The view lists hold plain
 * pointers, so they must be emptied whenever their views are closed or released.
 */
#include "world/views/BaoXiangResPanel.h"

#include <algorithm>

#include "config/ids/TaskIds.h"
#include "core/EventCenter.h"
#include "core/LanguageUtil.h"
#include "engine/LayoutBinder.h"
#include "run/TaskManager.h"
#include "services/ADManager.h"
#include "state/ItemManager.h"
#include "ui/PanelManager.h"
#include "ui/UiHooks.h"
#include "world/BaoXiangManager.h"
#include "world/DialogManager.h"
#include "world/views/BaoXiangAwardItemView.h"
#include "world/views/MaDaiView.h"

namespace world {

namespace {

std::string ResLang(std::string_view text) { return core::LanguageUtil::GetLanguageStr(text); }

}  // namespace

void BaoXiangResPanel::Bind(engine::LayoutBinder& b) {
  ui::PanelBase::Bind(b);
  b.Required("trans_grid", trans_grid);
  b.Required("btn_getAward", btn_getAward);
  b.Required("btn_getAllAward", btn_getAllAward);
  b.Required("obj_adIcon", obj_adIcon);
  b.Required("txt_getAward", txt_getAward);
  b.Required("txt_takeAll", txt_takeAll);
  b.Required("trans_awardItemParent", trans_awardItemParent);
  b.Required("trans_btns", trans_btns);
  b.Required("trans_tips", trans_tips);
  b.Required("txt_tipsItemName", txt_tipsItemName);
  b.Required("txt_tipsItemDes", txt_tipsItemDes);
  b.Required("txt_tipsmyNum", txt_tipsmyNum);
}

void BaoXiangResPanel::Init(const core::BoxedArray& args) {
  ui::PanelBase::Init(args);
  const int32_t* id = core::ArgAt<int32_t>(args, 0);
  npcId = id ? *id : 0;
  award = state::ItemListArg(args, 1);
  const bool* high = core::ArgAt<bool>(args, 2);
  gaoJi = high && *high;
  const Action* close = core::ArgAt<Action>(args, 3);
  closeCallBack = close ? *close : Action();
  // Needs both gaoJi and award, so it comes after they are read.
  maxFanNum = BaoXiangManager::Instance().MaxFanNum(gaoJi, static_cast<int32_t>(award.size()));
  RegisterEvent(core::TheEventType::ReGenerateBaoXiangAward, this, &BaoXiangResPanel::OnRegenerate);
  RegisterEvent(core::TheEventType::TakeAllBaoXiangAward, this, &BaoXiangResPanel::TakeAll);
  addBtnListener(btn_getAward, [this] { OnClickGetAward(); });
  // The button only starts the ad; the taking itself waits for the TakeAllBaoXiangAward event
  // registered above.
  addBtnListener(btn_getAllAward,
                 [] { services::ADManager::Instance().WatchAD(services::ADType::TakeAllBaoXiangAward); });
}

void BaoXiangResPanel::OnOpenIng() {
  ui::PanelBase::OnOpenIng();
  btn_getAward->gameObject().SetActive(true);
  obj_adIcon->SetActive(true);
  LayOutSacks();
  txt_getAward->SetText(ResLang("拿") + std::to_string(maxFanNum) + ResLang("个"));
  txt_takeAll->SetText(ResLang("全拿走"));
}

void BaoXiangResPanel::LayOutSacks() {
  // With 3 entries and a limit of 3 every sack is told that all may be kept; with 5 entries and
  // the same limit none is.
  const bool all = maxFanNum >= static_cast<int32_t>(award.size());
  for (const auto& entry : award) {
    auto* sack =
        AddSingle<MaDaiView>(trans_grid, {core::BoxedValue(entry), core::BoxedValue(this), core::BoxedValue(all)});
    // A sack that could not be made is skipped before the push, so the numbers in the names stay
    // without gaps.
    if (!sack) continue;
    maDaiViewList.push_back(sack);
    // Each sack by its place: "MaDaiView1" to "MaDaiView10".
    sack->gameObject().SetName("MaDaiView" + std::to_string(maDaiViewList.size()));
  }
}

// Closes the views but leaves the pointer lists alone; the caller must empty those too, as Clear
// and OnRegenerate do.
void BaoXiangResPanel::CloseCells() {
  ClearCertainParentAllSingle<ui::SingleViewBase>(trans_grid);
  ClearCertainParentAllSingle<ui::SingleViewBase>(trans_awardItemParent);
}

void BaoXiangResPanel::Clear() {
  ui::PanelBase::Clear();
  // The null checks in this method let it run on a panel whose layout is not bound.
  if (trans_grid) CloseCells();
  curFanNum = 0;
  maDaiViewList.clear();
  giveUpMaDaiViewList.clear();
  itemViewList.clear();
  waitToDisappearItemViewList.clear();
  startWaitItemFly = false;
  disappearTimer = giveUpTimer = disappearItemViewTimer = 0;
  startDisappearItemView = false;
  // Both ways of taking hide the buttons, so they are shown again for the next use.
  if (trans_btns) trans_btns->gameObject().SetActive(true);
  HideTips();
}

void BaoXiangResPanel::OnClose() {
  ui::PanelBase::OnClose();
  // Moved out and emptied before the call, so a close action that leads back here cannot run
  // twice.
  Action close = std::move(closeCallBack);
  closeCallBack = nullptr;
  if (close) close();
  // The run's first hauls end with the hint to sell them (no run: nothing to sell).
  if (BaoXiangManager::Instance().Run() &&
      !run::TaskManager::Instance().CheckIfAccomplishedIdTask(cfg::ids::kTaskChestSellHint)) {
    auto me = state::Make<state::DialogP>();
    me->isMe = true;
    DialogManager::Instance().CreateDialog(
        {DialogData(me, "今天收获颇丰，去当铺卖掉吧……", me),
         DialogData(me, "上天果然眷顾努力的人。只要肯努力，就一定饿不死。", me)},
        [] {}, "", "");
  }
}

void BaoXiangResPanel::ShowTips(const state::Ptr<state::ItemData>& item) {
  // Remembered so that OnClickedChoosedMaDai can tell a second click on the same sack from a
  // first.
  curShowTipsItem = item;
  trans_tips->gameObject().SetActive(true);
  const auto* row = state::FindItemRow(item->settingId);
  ui::SetText(txt_tipsItemName, row ? row->Name : std::string());
  txt_tipsItemDes->SetText(state::ItemManager::Instance().ItemDesStr(*item));
  auto& des = txt_tipsItemDes->gameObject().transform();
  // Must follow SetText, since the height is measured from the new text: a preferred height of 90
  // gives a box of 100.
  des.SetSizeWithCurrentAnchors(engine::Axis::Vertical, txt_tipsItemDes->PreferredHeight() + 10);
  txt_tipsmyNum->SetText(ResLang("拥有") + ResLang("：") +
                         std::to_string(state::ItemManager::Instance().FindItemNum(item->settingId)));
}

void BaoXiangResPanel::HideTips() {
  curShowTipsItem = nullptr;
  if (trans_tips) trans_tips->gameObject().SetActive(false);
}

void BaoXiangResPanel::OnFan(MaDaiView* view) {
  // With a limit of 3, the fourth pick only brings up the message and leaves the sack as it was.
  if (curFanNum >= maxFanNum) {
    ui::PanelManager::Instance().OpenFloatWindow(ResLang("不能再拾取更多了"));
    return;
  }
  view->Hide();
  curFanNum += 1;
  view->OnChoosed(true);
}

void BaoXiangResPanel::OnClickedChoosedMaDai(MaDaiView* view) {
  // The first click on a chosen sack shows its tips, the next one gives the sack up. Clicking A,
  // B, then A again shows A's tips once more, because B replaced it as the shown item.
  if (curShowTipsItem && curShowTipsItem == view->data) {
    HideTips();
    OnCancelFan(view);
    return;
  }
  if (view->data) ShowTips(view->data);
}

void BaoXiangResPanel::OnCancelFan(MaDaiView* view) {
  curFanNum -= 1;
  view->OnChoosed(false);
}

void BaoXiangResPanel::OnClickGetAward() {
  // Counts the sacks' own flags, not curFanNum. With 1 chosen of 3 allowed the message asks for 2
  // more and nothing is taken.
  const auto chosen = static_cast<int32_t>(
      std::count_if(maDaiViewList.begin(), maDaiViewList.end(), [](MaDaiView* v) { return v->choosed; }));
  if (chosen < maxFanNum) {
    ui::PanelManager::Instance().OpenFloatWindow(ResLang("还能拿") + std::to_string(maxFanNum - chosen) +
                                                 ResLang("个，请多选择几个"));
    return;
  }
  CommonTake();
}

// Replaces every sack with an award cell and sorts the cells by the sack's flag: chosen ones into
// itemViewList, the rest into waitToDisappearItemViewList. Both ways of taking start here.
void BaoXiangResPanel::BuildAwardCells() {
  itemViewList.clear();
  waitToDisappearItemViewList.clear();
  for (MaDaiView* sack : maDaiViewList) {
    auto* cell = AddSingle<BaoXiangAwardItemView>(
        trans_awardItemParent, {core::BoxedValue(sack->data), core::BoxedValue(this), core::BoxedValue(sack->choosed)});
    if (!cell) continue;
    // The cell starts where its sack lies, so the sacks may be closed only after this loop.
    cell->gameObject().transform().SetPosition(sack->gameObject().transform().Position());
    (sack->choosed ? itemViewList : waitToDisappearItemViewList).push_back(cell);
  }
  ClearCertainParentAllSingle<ui::SingleViewBase>(trans_grid);
  // The sacks are closed now; their pointers must not be used again.
  maDaiViewList.clear();
}

void BaoXiangResPanel::Release(BaoXiangAwardItemView* cell) {
  // Dropped from the panel's own list first, so that closing the panel does not close a cell still
  // in flight.
  std::erase_if(mySingleList, [cell](const engine::Handle<ui::SingleViewBase>& h) { return h.Get() == cell; });
  core::EventCenter::Broadcast(core::TheEventType::FlyItemFly, {core::BoxedValue(cell)});
}

void BaoXiangResPanel::CommonTake() {
  trans_btns->gameObject().SetActive(false);
  // Starts the wait that Update counts down; the chosen cells stay on screen until it ends.
  startDisappearItemView = true;
  disappearItemViewTimer = 0;
  BuildAwardCells();
  for (BaoXiangAwardItemView* cell : waitToDisappearItemViewList) {
    // The cells not chosen go at once. Each leaves mySingleList before it is closed, so the panel
    // keeps no handle to it.
    std::erase_if(mySingleList, [cell](const engine::Handle<ui::SingleViewBase>& h) { return h.Get() == cell; });
    ui::PanelManager::Instance().CloseSingle(cell);
  }
  waitToDisappearItemViewList.clear();
}

void BaoXiangResPanel::Update(float dt) {
  if (closed || !startDisappearItemView) return;
  disappearItemViewTimer += dt;
  // Frame time adds up to the 0.5 limit: with frames of 0.2 the total passes 0.2 and 0.4, and the
  // third frame, at 0.6, goes on.
  if (disappearItemViewTimer < disappearItemViewTime) return;
  // Switched off before the items are given, so later frames cannot give them again.
  startDisappearItemView = false;
  state::List<state::Ptr<state::ItemData>> taken;
  for (BaoXiangAwardItemView* cell : itemViewList) {
    Release(cell);
    taken.push_back(cell->data);
  }
  itemViewList.clear();
  // The items are given before the panel closes, so the close action runs after the award.
  BaoXiangManager::Instance().GetBaoXiangAward(taken);
  ui::PanelManager::Instance().ClosePanel(this);
}

void BaoXiangResPanel::TakeAll() {
  // The event can arrive when the panel is already closed; nothing is given then.
  if (closed) return;
  trans_btns->gameObject().SetActive(false);
  BuildAwardCells();
  state::List<state::Ptr<state::ItemData>> taken;
  // Takes both lists, so the chosen flags make no difference to what is given.
  for (auto* list : {&itemViewList, &waitToDisappearItemViewList}) {
    for (BaoXiangAwardItemView* cell : *list) {
      Release(cell);
      taken.push_back(cell->data);
    }
  }
  itemViewList.clear();
  waitToDisappearItemViewList.clear();
  BaoXiangManager::Instance().GetBaoXiangAward(taken);
  ui::PanelManager::Instance().ClosePanel(this);
}

void BaoXiangResPanel::OnRegenerate(const core::BoxedArray& args) {
  award = state::ItemListArg(args, 0);
  // The new award may differ in size, so the limit is worked out again, with the grade from Init,
  // before LayOutSacks compares the two.
  maxFanNum = BaoXiangManager::Instance().MaxFanNum(gaoJi, static_cast<int32_t>(award.size()));
  // Views are closed first, then the lists that point to them are emptied; every earlier choice is
  // lost.
  CloseCells();
  curFanNum = 0;
  maDaiViewList.clear();
  itemViewList.clear();
  waitToDisappearItemViewList.clear();
  disappearTimer = giveUpTimer = disappearItemViewTimer = 0;
  startDisappearItemView = false;
  LayOutSacks();
}

RUINCITY_PANEL(BaoXiangResPanel)

}  // namespace world
