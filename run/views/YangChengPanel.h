#pragma once
// The growth screen (layer 2), where rebirth coins are spent between runs. Three pages behind
// three tabs: the talent draw (price, draw button, the three scratch cards), the permanent
// upgrades (one node per upgrade row not abandoned) and the talent collection (every owned
// talent; the key E seals or unseals the card under the pointer). The coin display follows the
// coin slot (rebuilt when it appears or goes), and the ad reward gives 2000 coins every 600 s.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "state/records/ItemData.h"
#include "ui/PanelBase.h"

namespace run {

class CaiPiaoView;
class TuJianTalentView;

class YangChengPanel : public ui::PanelBase {
 public:
  static constexpr const char* kTabOn = "BaseUI/btn_tianfu_biaoqian2";
  static constexpr const char* kTabOff = "BaseUI/btn_tianfu_biaoqian1";
  static constexpr float kCardFlySeconds = 1.0f;

  // The ad reward's countdown for r seconds left: "可领取" at 0 or less, else whole minutes ":"
  // seconds, both without leading zeros (545 -> "9:5").
  static std::string CountdownText(int64_t remaining);

  engine::Transform* grid_lunHuiBi = nullptr;
  engine::Button* btn_chouPage = nullptr;
  engine::Button* btn_upgradePage = nullptr;
  engine::Button* btn_tuJianPage = nullptr;
  engine::Transform* trans_chou = nullptr;
  engine::Transform* trans_upgrade = nullptr;
  engine::Transform* trans_tuJian = nullptr;
  // The draw page.
  engine::Transform* grid_chouNeed = nullptr;
  engine::Button* btn_chou = nullptr;
  engine::Transform* trans_chouRes = nullptr;
  engine::Transform* grid_chou3 = nullptr;
  engine::Transform* grid_choosedCaiPiao = nullptr;
  // What to do next with the cards.
  engine::Text* txt_chouHint = nullptr;
  // The upgrade page.
  engine::Transform* upgradeItemGrid = nullptr;
  // The collection page.
  engine::Transform* grid_tuJian = nullptr;
  TuJianTalentView* choosedTuJianTalentView = nullptr;
  engine::Text* txt_lockTuJianNum = nullptr;
  engine::Transform* grid_lockTuJianConsume = nullptr;
  // The ad reward.
  engine::Button* btn_adGetLunHuiBi = nullptr;
  engine::Text* txt_adGetLunHuiBiCD = nullptr;
  engine::SkeletonAnimation* ske_adGetLunHuiBi = nullptr;

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
  void OnOpenIng() override;
  void Clear() override;
  void Update(float dt) override;

  void ShowChouPage();
  void ShowUpgradePage();
  void ShowTuJianPage();
  void ShowLockTuJianConsume(int32_t talentId);
  void ChoosedTuJian(TuJianTalentView* view, bool chosen);
  void OnLockedOrUnlocked();
  void StartChou();
  void OnReceivedChouRes(const core::BoxedArray& args);
  void OnChoosedCaiPiao(CaiPiaoView* card);
  void CloseChouRes();
  void ShowADGetLunHuiBiCD();
  void OnADGetLunHuiBi();

 private:
  void SetTabs(engine::Button* on);
  void ShowPage(engine::Transform* page);
  void RefreshLunHuiBiShow();
  void OnItemChanged();
  void OnADButton();
  void OnFinishWatchAD();
  void CloseCards(engine::Transform* holder);

  state::Ptr<state::ItemData> shownCoins;
  engine::Tween cardFly;
  // An ad for coins was started here and has not finished; the server time it was allowed at.
  bool coinAdPending = false;
  int64_t coinAdTime = 0;
  // Counts the openings, so a late time answer for an earlier one is dropped.
  uint64_t opening = 0;
  bool claimable = false;
};

}  // namespace run
