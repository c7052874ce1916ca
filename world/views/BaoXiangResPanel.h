#pragma once
// The chest result screen: [chest NPC id, award entries, high-grade, close action]. The entries
// lie as sacks; the player chooses up to maxFanNum of them (all start chosen when all may be
// kept) and takes them, or takes all after a rewarded ad. Taking the chosen waits 0.5 s of frame
// time before the items are given and the screen closes; taking all closes at once. Closing runs
// the close action, then, while task 10002 is open, the player's short monologue.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "state/records/ItemData.h"
#include "ui/PanelBase.h"

namespace world {

class MaDaiView;
class BaoXiangAwardItemView;

class BaoXiangResPanel : public ui::PanelBase {
 public:
  using Action = std::function<void()>;

  std::vector<MaDaiView*> maDaiViewList;
  std::vector<MaDaiView*> giveUpMaDaiViewList;
  state::List<state::Ptr<state::ItemData>> award;
  engine::Transform* trans_grid = nullptr;
  engine::Button* btn_getAward = nullptr;
  engine::Button* btn_getAllAward = nullptr;
  engine::GameObject* obj_adIcon = nullptr;
  engine::Text* txt_getAward = nullptr;
  engine::Text* txt_takeAll = nullptr;
  bool gaoJi = false;
  int32_t curFanNum = 0;
  engine::Transform* trans_awardItemParent = nullptr;
  std::vector<BaoXiangAwardItemView*> waitToDisappearItemViewList;
  std::vector<BaoXiangAwardItemView*> itemViewList;
  bool startWaitItemFly = false;
  float disappearTime = 1, disappearTimer = 0;
  float giveUpTime = 0.5f, giveUpTimer = 0;
  float disappearItemViewTime = 0.5f;
  float disappearItemViewTimer = 0;
  bool startDisappearItemView = false;
  engine::Transform* trans_btns = nullptr;
  int32_t maxFanNum = 0;
  int32_t npcId = 0;
  Action closeCallBack;
  engine::Transform* trans_tips = nullptr;
  engine::Text* txt_tipsItemName = nullptr;
  engine::Text* txt_tipsItemDes = nullptr;
  engine::Text* txt_tipsmyNum = nullptr;
  state::Ptr<state::ItemData> curShowTipsItem;

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
  void OnOpenIng() override;
  void Clear() override;
  void OnClose() override;
  void Update(float dt) override;

  void OnFan(MaDaiView* view);
  void OnClickedChoosedMaDai(MaDaiView* view);
  void OnCancelFan(MaDaiView* view);
  // The take button: with fewer sacks chosen than allowed, a message; else CommonTake.
  void OnClickGetAward();
  void CommonTake();
  void TakeAll();
  void OnRegenerate(const core::BoxedArray& args);

 private:
  void LayOutSacks();
  void BuildAwardCells();
  void CloseCells();
  // The cell leaves the panel's views (closing the panel keeps it) and flies to the knapsack.
  void Release(BaoXiangAwardItemView* cell);
  void ShowTips(const state::Ptr<state::ItemData>& item);
  void HideTips();
};

}  // namespace world
