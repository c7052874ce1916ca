#pragma once
// The player's figure in a walkable scene. Idle until core::InputCheck gives a direction, then it
// runs (animation "run" at time scale 3, footsteps) at moveSpeed units a second of frame time,
// facing the way it goes (scale (-h, 1, 1) on trans_icon); at a bound only the step towards it is
// skipped. A released stick returns it to idle in the next frame.
#include "engine/AudioSource.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Transform.h"
#include "ui/SingleViewBase.h"

namespace world {

class SingleScenePanel;

enum class RoleStatusType { None = 0, Idle = 1, Moving = 2 };

class RoleView : public ui::SingleViewBase {
 public:
  static constexpr float kMoveSpeed = 4.5f;
  static constexpr float kRunTimeScale = 3.0f;

  float moveSpeed = kMoveSpeed;
  engine::Transform* trans_icon = nullptr;
  engine::SkeletonAnimation* ske = nullptr;
  RoleStatusType statusType = RoleStatusType::None;
  SingleScenePanel* scenePanel = nullptr;
  engine::AudioSource* audioSource = nullptr;

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
  void OnOpenIng() override;
  void Update(float dt) override;

  void ToIdle();
  void ToMoving();

 private:
  void RefreshFootstepVolume();
};

}  // namespace world
