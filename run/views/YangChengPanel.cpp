/*
 * Drives the growth screen by rebuilding small item and card views inside fixed holders when a
 * page, a price or a selection changes. Button presses call the page methods or start a draw or an
 * ad, and results come back through the events registered in Init: ReceivedChouRes deals the
 * cards, the seal events refresh price and count, and FinishWatchAD leads to ADGetLunHuiBi, which
 * pays. Update polls the countdown and the E key. The selected card, the shown coin record and the
 * pending ad are shared by these paths, and Clear resets them together.
 */
#include "run/views/YangChengPanel.h"

#include <string>

#include "config/ids/ItemIdType.h"
#include "core/EventCenter.h"
#include "engine/Engine.h"
#include "engine/LayoutBinder.h"
#include "engine/Log.h"
#include "engine/TweenHelpers.h"
#include "run/TalentManager.h"
#include "run/UpgradeManager.h"
#include "run/views/CaiPiaoView.h"
#include "run/views/SingleUpgradeNodeView.h"
#include "run/views/TuJianTalentView.h"
#include "services/ADManager.h"
#include "state/CGameTime.h"
#include "state/ItemManager.h"
#include "state/RoleManager.h"
#include "state/save/ArchiveManager.h"
#include "state/views/NoKuangItemView.h"
#include "ui/PanelManager.h"
#include "ui/UiHooks.h"

namespace run {

namespace {

constexpr auto kYangChengLunHuiBi = static_cast<int32_t>(cfg::ItemIdType::LunHuiBi);

// Can be null, so callers test the result before reading the account.
state::GameInfo* YangChengAccount() { return state::RoleManager::Instance().CurGameInfo.get(); }

// An item record of the coins for a price display.
state::Ptr<state::ItemData> Coins(int64_t count) {
  // A new record on each call, separate from the account's own coin slot; the ad reward passes one
  // as the amount to give.
  auto item = state::Make<state::ItemData>();
  item->settingId = kYangChengLunHuiBi;
  item->num = count;
  return item;
}

}  // namespace

std::string YangChengPanel::CountdownText(int64_t remaining) {
  if (remaining <= 0) return "可领取";
  return std::to_string(remaining / 60) + ":" + std::to_string(remaining % 60);
}

void YangChengPanel::Bind(engine::LayoutBinder& b) {
  PanelBase::Bind(b);
  b.Required("grid_lunHuiBi", grid_lunHuiBi);
  b.Required("btn_chouPage", btn_chouPage);
  b.Required("btn_upgradePage", btn_upgradePage);
  b.Required("btn_tuJianPage", btn_tuJianPage);
  b.Required("trans_chou", trans_chou);
  b.Required("trans_upgrade", trans_upgrade);
  b.Required("trans_tuJian", trans_tuJian);
  b.Required("grid_chouNeed", grid_chouNeed);
  b.Required("btn_chou", btn_chou);
  b.Required("trans_chouRes", trans_chouRes);
  b.Required("grid_chou3", grid_chou3);
  b.Required("grid_choosedCaiPiao", grid_choosedCaiPiao);
  b.Optional("txt_chouHint", txt_chouHint);
  b.Required("upgradeItemGrid", upgradeItemGrid);
  b.Required("grid_tuJian", grid_tuJian);
  b.Required("txt_lockTuJianNum", txt_lockTuJianNum);
  b.Required("grid_lockTuJianConsume", grid_lockTuJianConsume);
  b.Required("btn_adGetLunHuiBi", btn_adGetLunHuiBi);
  b.Required("txt_adGetLunHuiBiCD", txt_adGetLunHuiBiCD);
  b.Optional("ske_adGetLunHuiBi", ske_adGetLunHuiBi);
}

void YangChengPanel::Init(const core::BoxedArray& args) {
  PanelBase::Init(args);
  addBtnListener(btn_chouPage, [this] { ShowChouPage(); });
  addBtnListener(btn_upgradePage, [this] { ShowUpgradePage(); });
  addBtnListener(btn_tuJianPage, [this] { ShowTuJianPage(); });
  addBtnListener(btn_chou, [this] { StartChou(); });
  addBtnListener(btn_adGetLunHuiBi, [this] { OnADButton(); });
  // The nodes are built here and not when the upgrade page is shown. Clear removes them, so the
  // page has nodes again only after another Init.
  if (const auto* tables = state::AccountHolder::Tables())
    for (const cfg::UpgradeSetting* row : tables->TbUpgrade().DataList())
      if (row && !row->Abandon)
        AddSingle<SingleUpgradeNodeView>(upgradeItemGrid, {core::BoxedValue(row), core::BoxedValue(this)});
  // ShowChouPage hides the result area, so for one draw this event has to come before
  // ReceivedChouRes, or the newly dealt cards would be hidden.
  RegisterEvent(core::TheEventType::OnChouTalent, this, &YangChengPanel::ShowChouPage);
  RegisterEvent(core::TheEventType::ADGetLunHuiBi, this, &YangChengPanel::OnADGetLunHuiBi);
  RegisterEvent(core::TheEventType::ReceivedChouRes, this, &YangChengPanel::OnReceivedChouRes);
  RegisterEvent(core::TheEventType::CloseChouRes, this, &YangChengPanel::CloseChouRes);
  RegisterEvent(core::TheEventType::LockTuJian, this, &YangChengPanel::OnLockedOrUnlocked);
  RegisterEvent(core::TheEventType::UnlockTuJian, this, &YangChengPanel::OnLockedOrUnlocked);
  RegisterEvent(core::TheEventType::GetItem, this, &YangChengPanel::OnItemChanged);
  RegisterEvent(core::TheEventType::LoseItem, this, &YangChengPanel::OnItemChanged);
  RegisterEvent(core::TheEventType::FinishWatchAD, this, &YangChengPanel::OnFinishWatchAD);
}

void YangChengPanel::OnOpenIng() {
  PanelBase::OnOpenIng();
  RefreshLunHuiBiShow();
  // Runs the listener added in Init, so the screen opens on the draw page just as if its tab had
  // been pressed.
  btn_chouPage->onClick.Invoke();
  ShowADGetLunHuiBiCD();
}

void YangChengPanel::CloseCards(engine::Transform* holder) { ClearCertainParentAllSingle<CaiPiaoView>(holder); }

void YangChengPanel::Clear() {
  PanelBase::Clear();
  // Stopped before the cards are closed, because the tween may still be moving one of them.
  cardFly.Kill();
  ClearCertainParentAllSingle<SingleUpgradeNodeView>(upgradeItemGrid);
  ClearCertainParentAllSingle<state::NoKuangItemView>(grid_lunHuiBi);
  ClearCertainParentAllSingle<state::NoKuangItemView>(grid_chouNeed);
  ClearCertainParentAllSingle<TuJianTalentView>(grid_tuJian);
  ClearCertainParentAllSingle<state::NoKuangItemView>(grid_lockTuJianConsume);
  CloseCards(grid_chou3);
  CloseCards(grid_choosedCaiPiao);
  if (trans_chouRes) trans_chouRes->gameObject().SetActive(false);
  choosedTuJianTalentView = nullptr;
  shownCoins = nullptr;
  // Closing the screen drops an ad reward not yet given.
  coinAdPending = false;
  coinAdTime = 0;
  ++opening;
}

void YangChengPanel::SetTabs(engine::Button* on) {
  for (engine::Button* tab : {btn_chouPage, btn_upgradePage, btn_tuJianPage})
    if (auto* image = tab->gameObject().GetComponent<engine::Image>())
      image->SetSpritePath(tab == on ? kTabOn : kTabOff);
}

// Each page is compared with the wanted one, so passing one of the three turns it on and the other
// two off in the same pass.
void YangChengPanel::ShowPage(engine::Transform* page) {
  for (engine::Transform* each : {trans_chou, trans_upgrade, trans_tuJian}) each->gameObject().SetActive(each == page);
}

void YangChengPanel::ShowChouPage() {
  ShowPage(trans_chou);
  SetTabs(btn_chouPage);
  trans_chouRes->gameObject().SetActive(false);
  // The price view is replaced on every showing, so it carries the draw cost as it stands now.
  ClearCertainParentAllSingle<state::NoKuangItemView>(grid_chouNeed);
  AddSingle<state::NoKuangItemView>(grid_chouNeed,
                                    {core::BoxedValue(Coins(TalentManager::Instance().chouLunHuiBiCost()))});
  ClearCertainParentAllSingle<TuJianTalentView>(grid_tuJian);
  // The selection is a plain pointer to a card that was just cleared from the grid; Update would
  // otherwise read it at the next press of E.
  choosedTuJianTalentView = nullptr;
}

void YangChengPanel::ShowUpgradePage() {
  SetTabs(btn_upgradePage);
  ShowPage(trans_upgrade);
  ClearCertainParentAllSingle<TuJianTalentView>(grid_tuJian);
  choosedTuJianTalentView = nullptr;
}

void YangChengPanel::ShowTuJianPage() {
  ShowPage(trans_tuJian);
  SetTabs(btn_tuJianPage);
  ClearCertainParentAllSingle<TuJianTalentView>(grid_tuJian);
  choosedTuJianTalentView = nullptr;
  const auto* tables = state::AccountHolder::Tables();
  // Ids without a talent row are passed over, and without an account or tables the page opens with
  // no cards.
  if (state::GameInfo* info = YangChengAccount(); info && tables)
    for (int32_t id : info->candidateTalentList)
      if (const cfg::TalentSetting* row = tables->TbTalent().GetOrDefault(id))
        AddSingle<TuJianTalentView>(grid_tuJian, {core::BoxedValue(row), core::BoxedValue(this)});
  // Id 0 stands for no selected card: it removes the price and still writes the sealed count.
  ShowLockTuJianConsume(0);
}

void YangChengPanel::ShowLockTuJianConsume(int32_t talentId) {
  ClearCertainParentAllSingle<state::NoKuangItemView>(grid_lockTuJianConsume);
  auto& talents = TalentManager::Instance();
  // The price appears only for a positive id that CheckIfHistoryTuJianLocked does not report, and
  // only when the price itself is above 0. The count below is written in every case, for example
  // "2/5" with two talents sealed and a maximum of five.
  if (talentId > 0 && !talents.CheckIfHistoryTuJianLocked(talentId) && TalentManager::unlockTuJianNeedLunHuiBi > 0)
    AddSingle<state::NoKuangItemView>(grid_lockTuJianConsume,
                                      {core::BoxedValue(Coins(TalentManager::unlockTuJianNeedLunHuiBi))});
  const state::GameInfo* info = YangChengAccount();
  const size_t sealed = info ? info->lockedTalentList.size() : 0;
  txt_lockTuJianNum->SetText(std::to_string(sealed) + "/" + std::to_string(talents.maxLockTuJianNum()));
}

void YangChengPanel::ChoosedTuJian(TuJianTalentView* view, bool chosen) {
  if (chosen && view) {
    choosedTuJianTalentView = view;
    ShowLockTuJianConsume(view->talentSetting ? view->talentSetting->Id : 0);
  } else {
    choosedTuJianTalentView = nullptr;
    ShowLockTuJianConsume(0);
  }
}

// The pointer need not move when a seal changes, so no ChoosedTuJian call can be relied on; the
// price and count are worked out again for the card still selected.
void YangChengPanel::OnLockedOrUnlocked() {
  const cfg::TalentSetting* row = choosedTuJianTalentView ? choosedTuJianTalentView->talentSetting : nullptr;
  ShowLockTuJianConsume(row ? row->Id : 0);
}

void YangChengPanel::StartChou() { TalentManager::Instance().OnChou(); }

void YangChengPanel::OnReceivedChouRes(const core::BoxedArray& args) {
  const int* size = core::ArgAt<int>(args, 0);
  // A missing count reads as 0. All three cards below receive this same number, so the choice of
  // card does not change the number handed over.
  const int awardNum = size ? *size : 0;
  // A card from the previous draw may still be in flight, so its tween ends before the holders are
  // emptied.
  cardFly.Kill();
  trans_chouRes->gameObject().SetActive(true);
  CloseCards(grid_chou3);
  CloseCards(grid_choosedCaiPiao);
  ui::SetText(txt_chouHint, "选择一张彩票");
  for (int i = 0; i < 3; ++i) AddSingle<CaiPiaoView>(grid_chou3, {core::BoxedValue(awardNum), core::BoxedValue(this)});
}

void YangChengPanel::OnChoosedCaiPiao(CaiPiaoView* card) {
  // Only a card still in the row of three can be picked. The picked card moves to another holder
  // below, so pressing it again stops here.
  if (!card || card->transform().Parent() != grid_chou3) return;
  card->OnChoosed();
  ui::SetText(txt_chouHint, "刮开全部号码");
  // The other two go at once; the picked one flies from where it stands to its place.
  grid_chou3->gameObject().ForEachChildFromLast([&](engine::GameObject& child) {
    CaiPiaoView* other = child.GetComponent<CaiPiaoView>();
    if (!other || other == card) return;
    // Taken off the panel's list before closing, so the list keeps no handle to a closed card.
    std::erase_if(mySingleList, [&](const engine::Handle<ui::SingleViewBase>& h) { return h.Get() == other; });
    ui::PanelManager::Instance().CloseSingle(other);
  });
  // The card keeps its place on screen under the new parent, which leaves the tween a distance to
  // cover down to local 0, 0, 0.
  card->gameObject().SetParent(&grid_choosedCaiPiao->gameObject(), true);
  // The card can be closed during the flight. A handle then gives null on arrival, where a plain
  // pointer would dangle. Scratching is enabled only on arrival, and the unscaled tween does not
  // depend on the game's time scale.
  engine::Handle<CaiPiaoView> flying(card);
  cardFly = engine::tween::MoveLocal(card->gameObject(), {0, 0, 0}, kCardFlySeconds).SetUnscaled().OnComplete([flying] {
    if (CaiPiaoView* arrived = flying.Get()) arrived->CanScratch();
  });
}

void YangChengPanel::CloseChouRes() {
  cardFly.Kill();
  trans_chouRes->gameObject().SetActive(false);
  CloseCards(grid_choosedCaiPiao);
}

void YangChengPanel::RefreshLunHuiBiShow() {
  ClearCertainParentAllSingle<state::NoKuangItemView>(grid_lunHuiBi);
  shownCoins = state::ItemManager::Instance().FindItemBySettingId(kYangChengLunHuiBi);
  if (shownCoins) AddSingle<state::NoKuangItemView>(grid_lunHuiBi, {core::BoxedValue(shownCoins)});
  grid_lunHuiBi->gameObject().SetActive(shownCoins != nullptr);
}

void YangChengPanel::OnItemChanged() {
  // Compares the record and not the amount: a new count in the same record causes no rebuild,
  // while a record that appears, vanishes or is replaced does.
  if (state::ItemManager::Instance().FindItemBySettingId(kYangChengLunHuiBi) != shownCoins) RefreshLunHuiBiShow();
}

void YangChengPanel::Update(float) {
  if (closed) return;
  ShowADGetLunHuiBiCD();
  engine::Engine* e = engine::Engine::Current();
  if (!e || !e->GetInput().GetKeyDown(engine::Key::E) || !choosedTuJianTalentView) return;
  const cfg::TalentSetting* row = choosedTuJianTalentView->talentSetting;
  if (!row) return;
  auto& talents = TalentManager::Instance();
  // Nothing is redrawn here. The price, the count and the card's mark follow from LockTuJian or
  // UnlockTuJian; without one of these events they stay as they are.
  if (talents.CheckIfTuJianLocked(row->Id))
    talents.TryUnlockTuJian(row->Id);
  else
    talents.TryLockTuJian(row->Id);
}

void YangChengPanel::ShowADGetLunHuiBiCD() {
  const state::GameInfo* info = YangChengAccount();
  const int64_t last = info ? info->lastADGetLunHuiBiTime : 0;
  // With a wait of 600 and the last reward at 1000, time 1055 leaves 545 and shows "9:5"; from
  // 1600 on the reward is due. Without an account the last time counts as 0.
  const int64_t remaining = UpgradeManager::lunHuiBiCD + last - state::CGameTime::Instance().GetTimeStamp();
  const bool nowClaimable = remaining <= 0;
  const std::string text = ui::GetLanguageStr(CountdownText(remaining));
  // Update calls this every frame, so the text is written only when it differs.
  if (txt_adGetLunHuiBiCD->GetText() != text) txt_adGetLunHuiBiCD->SetText(text);
  // The animation is set only when the state flips; setting it each frame would keep restarting it
  // from its first pose.
  if (ske_adGetLunHuiBi && nowClaimable != claimable)
    ske_adGetLunHuiBi->SetAnimation(0, nowClaimable ? "jump_1" : "idle_1", true);
  claimable = nowClaimable;
}

void YangChengPanel::OnADButton() {
  // This first test uses the state last shown by the countdown; the answer to the time request
  // below decides whether an ad starts.
  if (!claimable || coinAdPending) return;
  const uint64_t asked = opening;
  state::CGameTime::Instance().GetServiceTime([this, asked](int64_t t) {
    // The answer comes later, so the state is tested again. Two quick presses can both send a
    // request, but the first accepted answer sets coinAdPending and the second stops here. An
    // answer asked for in opening 3 is dropped once the count is 4.
    if (closed || asked != opening || coinAdPending) return;
    const state::GameInfo* info = YangChengAccount();
    if (!info || t <= 0) {
      engine::log::Warn("growth ad: the server time is not known ({}); no ad", t);
      return;
    }
    // With the last reward at 1000 and a wait of 600, an answer of 1599 is refused and 1600 is
    // accepted.
    if (t < info->lastADGetLunHuiBiTime + UpgradeManager::lunHuiBiCD) {
      engine::log::Info("growth ad: the server says the reward is not due yet");
      return;
    }
    // Both fields are set before the ad starts, so its finish finds the mark and the time it
    // needs.
    coinAdPending = true;
    coinAdTime = t;
    services::ADManager::Instance().WatchAD(services::ADType::None);
  });
}

void YangChengPanel::OnFinishWatchAD() {
  // FinishWatchAD is posted for ads of every purpose, so this flag is what tells the panel's own
  // ad from the others.
  if (!coinAdPending) return;
  coinAdPending = false;
  core::EventCenter::Broadcast(core::TheEventType::ADGetLunHuiBi);
}

void YangChengPanel::OnADGetLunHuiBi() {
  // Only the ad this screen started for coins pays, once.
  if (coinAdTime <= 0) return;
  state::GameInfo* info = YangChengAccount();
  if (!info) return;
  // The next wait counts from the time the ad was allowed, not from its end: allowed at 1600 and
  // finished at 1630, the next reward is due at 2200.
  info->lastADGetLunHuiBiTime = coinAdTime;
  // Zeroing the time makes a repeated event stop at the check above.
  coinAdTime = 0;
  ShowADGetLunHuiBiCD();
  state::ItemManager::Instance().GetItemWithAwardPanel({Coins(UpgradeManager::ADGetLunHuiBiNum)});
  // Saved last, so that the new reward time and the coins go into the same save.
  state::ArchiveManager::Instance().Save();
}

RUINCITY_PANEL(YangChengPanel)

}  // namespace run
