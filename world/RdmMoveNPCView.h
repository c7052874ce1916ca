#pragma once
// An NPC that wanders in its scene: it walks 2.00-5.99 s in a drawn direction (turning back at
// the scene's bounds), waits 2.00-5.99 s, walks again. A click stops it (idle) until its story
// dialog ends or is declined (FinishStoryNPCDialog for its record); an NPC whose row has
// CannotMove stays idle. With an affection bar it shows the record's affection.
#include "engine/Image.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "world/SingleNPCView.h"

namespace world {

enum class RdmMoveNPCViewStatusType { None = 0, Idle = 1, Move = 2, WaitMove = 3 };

class RdmMoveNPCView : public SingleNPCView {
 public:
  engine::Image* img_haoGanBar = nullptr;
  engine::Text* txt_haoGanDu = nullptr;
  engine::Transform* trans_icon = nullptr;
  engine::SkeletonAnimation* ske = nullptr;
  float MovingTimeRange[2] = {2, 6};
  float movingSpeed = 1;
  float movingTimer = 0;
  float movingTime = 0;
  float waitMoveTimeRange[2] = {2, 6};
  float waitMoveTimer = 0;
  float waitMoveTime = 0;
  RdmMoveNPCViewStatusType statusType = RdmMoveNPCViewStatusType::None;
  int32_t moveLeft = 1;

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
  void OnOpenIng() override;
  void OnClickedNPC(const core::BoxedArray& args) override;
  void RefreshShow() override;
  void Update(float dt) override;

  void StartMove();
  void SetDirection(int32_t d);
  void ToWaitMove();
  void ToIdle();
};

}  // namespace world
