#pragma once
// The short travel animation on layer 4 during a move (it stays above the scene switch): 1 s when
// the target's panel was pooled, else 2 s; then it closes itself.
#include <string>

#include "engine/Animator.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "ui/PanelBase.h"

namespace world {

class MoveProcessingPanel : public ui::PanelBase {
 public:
  bool fast = false;
  float totalTime = 0;
  float timer = 0;
  engine::Animator* anim = nullptr;
  engine::Image* img_process = nullptr;       // the way done, filled as the timer runs
  engine::Transform* trans_walker = nullptr;  // walks along the way
  engine::Text* txt_tip = nullptr;
  std::string animName;

  void Bind(engine::LayoutBinder& b) override;
  // args[0]: fast (bool).
  void Init(const core::BoxedArray& args) override;
  void OnOpenIng() override;
  void Update(float dt) override;

 private:
  void ShowWay(float done);
};

}  // namespace world
