/*
 * Plays out a draw whose result, awardNum, is already known when Init runs. OnOpenIng deals the
 * numbers and creates a view for each cover number; presses return through OnRevealDownNum, which
 * ignores them until CanScratch has been called. The last reveal starts a timer, and Update then
 * reports the win to TalentManager or opens the consolation hint.
 */
#include "run/views/CaiPiaoView.h"

#include <algorithm>
#include <string>

#include "core/RandomManager.h"
#include "engine/LayoutBinder.h"
#include "run/TalentManager.h"
#include "run/views/YangChengPanel.h"
#include "ui/PanelManager.h"

namespace run {

// With awardNum 2 there are four winning numbers, and the cover starts with the first two of them,
// followed by ten others. With 5 there are five winning numbers and seven others. Since the
// winning numbers are distinct and come from 1 to 100, awardNum must not exceed 100.
CaiPiaoView::Numbers CaiPiaoView::Deal(int awardNum) {
  Numbers n;
  const int shown = std::max(kWinningNumbers, awardNum);
  while (static_cast<int>(n.award.size()) < shown) {
    const int pick = core::RandomManager::Next(1, 101);
    if (std::find(n.award.begin(), n.award.end(), pick) == n.award.end()) n.award.push_back(pick);
  }
  // The clamp keeps a negative count from dealing winners and a large one from passing the twelve
  // covers.
  for (int i = 0; i < std::clamp(awardNum, 0, kCoverNumbers); ++i) n.down.push_back(n.award[static_cast<size_t>(i)]);
  while (static_cast<int>(n.down.size()) < kCoverNumbers) {
    const int pick = core::RandomManager::Next(1, 101);
    // Drawing a winning number again is refused, so the card shows no more winners than awardNum.
    if (std::find(n.award.begin(), n.award.end(), pick) == n.award.end()) n.down.push_back(pick);
  }
  return n;
}

void CaiPiaoView::Bind(engine::LayoutBinder& b) {
  SingleViewBase::Bind(b);
  b.Required("btn_choose", btn_choose);
  b.Required("btn_mask", btn_mask);
  b.Optional("obj_chooseMask", obj_chooseMask);
  b.Required("grid_downNumber", grid_downNumber);
  b.List("awardTxtList", awardTxtList);
}

void CaiPiaoView::Init(const core::BoxedArray& args) {
  SingleViewBase::Init(args);
  const int* n = core::ArgAt<int>(args, 0);
  awardNum = n ? *n : 0;
  auto* const* panel = core::ArgAt<YangChengPanel*>(args, 1);
  parentPanel = panel ? *panel : nullptr;
  addBtnListener(
      btn_choose,
      [this] {
        if (parentPanel) parentPanel->OnChoosedCaiPiao(this);
      },
      false);
  addBtnListener(
      btn_mask, [this] { btn_mask->gameObject().SetActive(false); }, false);
}

void CaiPiaoView::OnOpenIng() {
  Numbers n = Deal(awardNum);
  awardNumberList = std::move(n.award);
  downNumberList = std::move(n.down);
  auto& pm = ui::PanelManager::Instance();
  for (int number : downNumberList)
    if (auto* view =
            pm.OpenSingle<CaiPiaoNumberView>(grid_downNumber, {core::BoxedValue(number), core::BoxedValue(this)}))
      numberViewList.push_back(view);
  for (size_t i = 0; i < awardTxtList.size(); ++i) {
    engine::Text* text = awardTxtList[i];
    if (!text) continue;
    const bool has = i < awardNumberList.size();
    // The fifth text stands only on a five-talent card.
    if (i >= static_cast<size_t>(kWinningNumbers)) text->gameObject().SetActive(has);
    text->SetText(has ? std::to_string(awardNumberList[i]) : std::string());
  }
}

void CaiPiaoView::OnChoosed() {
  btn_choose->gameObject().SetActive(false);
  if (obj_chooseMask) obj_chooseMask->SetActive(false);
}

bool CaiPiaoView::IsWinning(int number) const {
  return std::find(awardNumberList.begin(), awardNumberList.end(), number) != awardNumberList.end();
}

void CaiPiaoView::OnRevealDownNum(CaiPiaoNumberView* view) {
  // Ignoring a revealed number also keeps a further press on a finished card from restarting the
  // timer.
  if (!canScratch || !view || view->revealed) return;
  view->OnReveal();
  // While btn_mask is still up the glow is held back; the loop after the last reveal lights those
  // winners.
  if (IsWinning(view->num) && !btn_mask->gameObject().ActiveSelf()) view->Shining();
  for (const CaiPiaoNumberView* each : numberViewList)
    if (!each->revealed) return;
  btn_mask->gameObject().SetActive(false);
  for (CaiPiaoNumberView* each : numberViewList)
    if (IsWinning(each->num)) each->Shining();
  showResTimer = 0;
  startShowRes = true;
}

void CaiPiaoView::Update(float dt) {
  if (!startShowRes) return;
  showResTimer += dt;
  if (showResTimer < showResTime) return;
  // Dropped before the result is shown, so the result is given once per card.
  startShowRes = false;
  if (awardNum > 0) {
    TalentManager::Instance().SuccessfulChou(awardNum);
  } else {
    // The callback holds the panel and not this card, because Clear may have reset the card's
    // parentPanel by the time the hint is confirmed.
    YangChengPanel* panel = parentPanel;
    ui::PanelManager::Instance().OpenOnlyOkHint("谢谢惠顾！没有抽到任何天赋，请再接再厉！", [panel] {
      if (panel) panel->CloseChouRes();
    });
  }
}

void CaiPiaoView::CloseNumberViews() {
  auto& pm = ui::PanelManager::Instance();
  for (CaiPiaoNumberView* view : numberViewList) pm.CloseSingle(view);
  numberViewList.clear();
}

void CaiPiaoView::Clear() {
  SingleViewBase::Clear();
  if (btn_choose) btn_choose->gameObject().SetActive(true);
  if (obj_chooseMask) obj_chooseMask->SetActive(true);
  if (btn_mask) btn_mask->gameObject().SetActive(true);
  canScratch = startShowRes = false;
  showResTimer = 0;
  awardNumberList.clear();
  downNumberList.clear();
  // Closes the number views before their pointers are dropped, so the next opening starts with an
  // empty list.
  CloseNumberViews();
  parentPanel = nullptr;
}

RUINCITY_VIEW(CaiPiaoView)

}  // namespace run
