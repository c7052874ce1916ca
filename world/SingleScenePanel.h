#pragma once
// A walkable place: a backdrop, the player's figure walking left and right between two bounds,
// and the views of the place's NPCs and buildings. Opened by the scene switch with
// [scene, previous scene]; every opening re-initialises the views (the panel is pooled).
//
// Each frame the stick's horizontal axis (or, while the stick rests, the keys A/D and the arrows,
// while the game clock runs) goes to core::InputCheck, which the figure reads.
#include <vector>

#include "core/SceneType.h"
#include "engine/AudioSource.h"
#include "engine/Image.h"
#include "engine/Transform.h"
#include "engine/VirtualJoystick.h"
#include "ui/PanelBase.h"

namespace world {

class RoleView;
class SingleNPCView;

class SingleScenePanel : public ui::PanelBase {
 public:
  // The on-screen stick; it feeds the input's joystick axes, which the panel reads.
  engine::VirtualJoystick* joystick = nullptr;
  RoleView* roleView = nullptr;
  std::vector<SingleNPCView*> npcViewList;
  core::SceneType sceneType = core::SceneType::None;
  core::SceneType beforeScene = core::SceneType::None;
  engine::Image* img_bg = nullptr;
  engine::Transform* trans_effectParent = nullptr;
  engine::Transform* trans_leftBound = nullptr;
  engine::Transform* trans_rightBound = nullptr;
  engine::AudioSource* audio = nullptr;

  void Bind(engine::LayoutBinder& b) override;
  // [SceneType scene, SceneType previous scene].
  void Init(const core::BoxedArray& args) override;
  void OnOpenIng() override;
  void Clear() override;
  void Update(float dt) override;

  // The ambient source's volume follows the music volume.
  void RefreshAudioVolume();
  // The walking direction this frame from the stick, then the keys: -1, 0 or 1.
  float ReadHorizontal() const;

 private:
  void ResetPosition();
};

}  // namespace world
