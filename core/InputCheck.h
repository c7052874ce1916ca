#pragma once
// Movement input of the walkable scenes as one horizontal direction (-1, 0, 1): the on-screen
// joystick (the scene panel feeds its axis through SetJoyStickVal) or the keys A and D. The keys
// are read every frame only while the game clock runs; the joystick works regardless.
// W and S set verticalVal, which nothing reads.
#include "core/MonoInstance.h"

namespace core {

class InputCheck : public MonoInstance<InputCheck> {
 public:
  bool ectCtrl = true;
  float horizontalVal = 0;
  float verticalVal = 0;
  int screenWidth = 0;
  int screenHeight = 0;

  // Records the screen size and returns to joystick mode (each walkable scene opening).
  void Init() override;
  void ChangeToETCCtrl() { ectCtrl = true; }
  void ChangeToKeyboardCtrl() { ectCtrl = false; }
  // Only the sign counts.
  void SetJoyStickVal(float v) { horizontalVal = v > 0 ? 1.f : (v < 0 ? -1.f : 0.f); }

  void Update(float dt) override;
};

}  // namespace core
