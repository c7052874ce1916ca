/*
 * Drives a wandering NPC as a small state machine stepped by Update. StartMove draws a walking
 * time and direction, ToWaitMove draws a pause, and each timer running out leads to the other
 * state. ToIdle has no timer, so Update leaves an idle NPC alone until the finished-dialog event
 * or a reopening restarts the cycle.
 */
#include "world/RdmMoveNPCView.h"

#include <string>

#include "core/RandomManager.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/LayoutBinder.h"
#include "world/NPCManager.h"
#include "world/SingleScenePanel.h"

namespace world {

void RdmMoveNPCView::Bind(engine::LayoutBinder& b) {
  SingleNPCView::Bind(b);
  b.Optional("img_haoGanBar", img_haoGanBar);
  b.Optional("txt_haoGanDu", txt_haoGanDu);
  b.Required("trans_icon", trans_icon);
  b.Required("ske", ske);
  b.Setting("movingSpeed", movingSpeed);
}

void RdmMoveNPCView::Init(const core::BoxedArray& args) {
  SingleNPCView::Init(args);
  if (outline && !outline->source) outline->source = ske;
  RegisterEvent(core::TheEventType::FinishStoryNPCDialog,
                core::EventListenerWithParam(this, [this](const core::BoxedArray& a) {
                  // Goes through the wait, not straight to walking; a CannotMove NPC is then put
                  // back to idle by StartMove.
                  if (IsMine(a)) ToWaitMove();
                }));
}

void RdmMoveNPCView::OnOpenIng() {
  SingleNPCView::OnOpenIng();
  ske->Initialize();
  StartMove();
}

void RdmMoveNPCView::StartMove() {
  const cfg::NPCSetting* row = npcData ? NPCManager::Instance().RowOf(*npcData) : nullptr;
  if (row && row->CannotMove) {
    ToIdle();
    return;
  }
  ske->SetAnimation(0, "run", true);
  statusType = RdmMoveNPCViewStatusType::Move;
  movingTime = movingTimer = core::RandomManager::Next(MovingTimeRange[0], MovingTimeRange[1]);
  // Draws 50 to 99 give 1, draws 0 to 49 give -1: even odds.
  SetDirection(core::RandomManager::Next(0, 100) >= 50 ? 1 : -1);
}

void RdmMoveNPCView::SetDirection(int32_t d) {
  // Despite the field's name, 1 walks towards larger x and -1 towards smaller x; Update multiplies
  // the step by it.
  moveLeft = d;
  trans_icon->SetLocalEulerAngles(d == 1 ? engine::Vec3{0, 180, 0} : engine::Vec3{0, 0, 0});
}

void RdmMoveNPCView::ToWaitMove() {
  ske->SetAnimation(0, "idle", true);
  statusType = RdmMoveNPCViewStatusType::WaitMove;
  waitMoveTime = waitMoveTimer = core::RandomManager::Next(waitMoveTimeRange[0], waitMoveTimeRange[1]);
}

void RdmMoveNPCView::ToIdle() {
  ske->SetAnimation(0, "idle", true);
  statusType = RdmMoveNPCViewStatusType::Idle;
}

void RdmMoveNPCView::Update(float dt) {
  if (statusType == RdmMoveNPCViewStatusType::WaitMove) {
    waitMoveTimer -= dt;
    if (waitMoveTimer <= 0) StartMove();
    return;
  }
  if (statusType != RdmMoveNPCViewStatusType::Move) return;
  // Tested before the countdown, so the frame that uses up the time still takes its step and the
  // wait starts on the next Update.
  if (movingTimer <= 0) {
    ToWaitMove();
    return;
  }
  movingTimer -= dt;
  const float x = transform().Position().x;
  // Each bound sets a fixed inward direction instead of flipping it, so an NPC still outside on
  // the next frame keeps heading back. Bounds compare world positions, while the step below
  // changes the local one.
  if (parentPanel && parentPanel->trans_leftBound && x < parentPanel->trans_leftBound->Position().x) SetDirection(1);
  if (parentPanel && parentPanel->trans_rightBound && x > parentPanel->trans_rightBound->Position().x) SetDirection(-1);
  engine::Vec3 p = transform().LocalPosition();
  p.x += dt * movingSpeed * float(moveLeft);
  transform().SetLocalPosition(p);
}

void RdmMoveNPCView::RefreshShow() {
  SingleNPCView::RefreshShow();
  // The bar is optional, and without it the number is not refreshed either.
  if (!img_haoGanBar || !npcData) return;
  img_haoGanBar->SetFillAmount(float(npcData->haoGanDu) / 100.0f);
  if (txt_haoGanDu) txt_haoGanDu->SetText(std::to_string(npcData->haoGanDu));
}

void RdmMoveNPCView::OnClickedNPC(const core::BoxedArray& args) {
  SingleNPCView::OnClickedNPC(args);
  if (IsMine(args)) ToIdle();
}

namespace {
const bool kRdmMoveNPCViewRegistered = (engine::ComponentFactory::Register<RdmMoveNPCView>("RdmMoveNPCView"), true);
}

}  // namespace world
