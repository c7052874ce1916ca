#pragma once
// The main in-run screen (layer 2), opened by every scene switch into a place and closed by the
// next: the bottom row of feature buttons with their red points, the side buttons, one button per
// NPC whose trigger area the player stands in, the child box (Home, with a child), the ad icons
// (Home), the flying loot that lands on the knapsack button, the 0.5 s wait of the escape and the
// search, and the slot of the battle page.
//
// RefreshBtnShow runs its steps in order and the last step touching a widget decides; the bus
// listeners registered in Init keep the buttons, the child box and the red points current.
#include "core/BoxedValue.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "state/records/NPCData.h"
#include "ui/PanelBase.h"
#include "ui/effects/OnExitBtnView.h"

#include <functional>
#include <vector>

namespace world {
class BattleHandlePage;
class SingleNPCView;
}  // namespace world

namespace run {

class SingleGameBGMenuPanel : public ui::PanelBase {
 public:
  using Callback = std::function<void()>;

  engine::Transform* trans_downBtns = nullptr;
  engine::Button* btn_knapsack = nullptr;
  engine::Button* btn_kitchen = nullptr;
  engine::Button* btn_farm = nullptr;
  engine::Button* btn_giveUp = nullptr;
  engine::Button* btn_jinShouZhi = nullptr;
  engine::Button* btn_cellPhone = nullptr;
  engine::Button* btn_achievement = nullptr;
  engine::Button* btn_out = nullptr;
  engine::Button* btn_huoDong = nullptr;
  engine::Button* btn_gaoShi = nullptr;
  engine::Button* btn_zhanLing = nullptr;
  engine::Button* btn_shouChong = nullptr;
  engine::GameObject* obj_cellPhoneRedPoint = nullptr;
  engine::GameObject* obj_achievementRedPoint = nullptr;
  engine::GameObject* obj_huoDongRedPoint = nullptr;
  engine::GameObject* obj_gaoShiRedPoint = nullptr;

  engine::Transform* trans_child = nullptr;
  engine::Text* txt_name = nullptr;
  engine::Transform* grid_san = nullptr;
  engine::Transform* grid_siWei = nullptr;
  engine::Button* btn_childDetailedPro = nullptr;
  engine::Button* btn_accompany = nullptr;
  engine::Button* btn_talkToChild = nullptr;
  engine::Button* btn_giveMoney = nullptr;
  engine::Text* txt_haoGanLv = nullptr;
  engine::Image* img_haoGanBar = nullptr;
  engine::Text* txt_haoGanExp = nullptr;
  ui::OnExitBtnView* haoGanBtnView = nullptr;
  engine::Handle<ui::PanelBase> curHaoGanTips;

  engine::Transform* grid_triggerNPCBtn = nullptr;
  std::vector<engine::Handle<world::SingleNPCView>> curTriggerNPCViewList;
  // The button of each listed view, at the same index (empty while the button view is not built).
  std::vector<engine::Handle<ui::SingleViewBase>> curTriggerNPCBtnViewList;
  engine::Transform* grid_limitAD = nullptr;
  engine::Transform* trans_effectParent = nullptr;
  // The battle page (hidden until an enemy is chosen).
  world::BattleHandlePage* trans_battleHandlePage = nullptr;

  // The timed wait of the escape and the search.
  const float enemyAppearTime = 0.5f;
  float enemyAppearTimer = 0;
  bool startEnemyAppear = false;
  Callback finishInfluenceCallBack;
  const Callback& FinishInfluenceCallBack() const { return finishInfluenceCallBack; }
  void SetFinishInfluenceCallBack(Callback cb) { finishInfluenceCallBack = std::move(cb); }

  // Developer tools only: raises the child's properties.
  engine::Button* btn_testData = nullptr;
  static constexpr int32_t test_realProNumPerDay = 10;

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
  void OnOpenIng() override;
  void Clear() override;
  void Update(float dt) override;

  void RefreshBtnShow();
  void RefreshChildShow();
  void RefreshChildHaoGanShow();
  void OnRefreshADShow();
  void RefreshActivityRedPointShow();
  void RefreshCellPhoneRedPointShow();
  void RefreshAchievementResPointShow();
  void RefreshHuoDongRedPoint();

  void OnItemFly(const core::BoxedArray& args);
  void OnAddBaoLuZhi(const core::BoxedArray& args);
  void OnSearchRes(const core::BoxedArray& args);
  void OnTriggerNPC(const core::BoxedArray& args);
  void OnLeaveNPC(const core::BoxedArray& args);
  void OnLeaveNPCByData(const core::BoxedArray& args);
  void OnFinishExam(const core::BoxedArray& args);
  void OnAddLimitAD(const core::BoxedArray& args);
  void OnChoosedEnemy(const core::BoxedArray& args);
  void OnEscape();
  void RefreshOutBtnShow() {}
  void OnEnterInside() {}

  void OnKnapsackClick();
  void OnOutClick();
  void OnTestDataClick();

  // Whether the developer tools are on (--dev-tools in a build made with them).
  static bool& DevTools();

 private:
  void StartTimedWait(const core::BoxedArray& args);
  // A view by its pool key, closed with this panel (null while its kind is not built).
  ui::SingleViewBase* AddSingleKind(core::ObjectPoolSingle key, engine::Transform* parent,
                                    const core::BoxedArray& args = {});
  void CloseSinglesUnder(engine::Transform* parent);
  void RemoveTriggerAt(size_t index);
  void CloseHaoGanTips();
};

}  // namespace run
