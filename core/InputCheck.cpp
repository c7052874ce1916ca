/*
 * Turns the held keys into direction values while keyboard mode is on.
 */
#include "core/InputCheck.h"

#include "core/GameLinks.h"
#include "engine/Engine.h"
#include "engine/Input.h"

namespace core {

void InputCheck::Init() {
  MonoInstance::Init();
  engine::Vec2 s = GetEngine().ScreenSize();
  screenWidth = int(s.x);
  screenHeight = int(s.y);
  ectCtrl = true;
}

void InputCheck::Update(float /*dt*/) {
  if (!GameLinks::TimeMoving() || ectCtrl) return;
  const engine::Input& in = GetEngine().GetInput();
  using engine::Key;
  verticalVal = in.GetKey(Key::W) ? 1.f : (in.GetKey(Key::S) ? -1.f : 0.f);
  // A wins when both keys are held; with neither held the direction returns to 0.
  horizontalVal = in.GetKey(Key::A) ? -1.f : (in.GetKey(Key::D) ? 1.f : 0.f);
}

}  // namespace core
