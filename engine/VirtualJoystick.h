#pragma once
// The on-screen stick: press inside its rectangle and drag; the offset from the centre, as a share
// of the radius (half the rectangle's width, the knob stopping at the rim), goes to the input as
// the joystick axes (Input::Joystick). Release, or the stick going inactive, centres it.
#include "engine/Component.h"
#include "engine/EventSystem.h"
#include "engine/Math.h"

namespace engine {

class Transform;

class VirtualJoystick : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
 public:
  // The knob that follows the finger (optional).
  Transform* knob = nullptr;

  Vec2 Value() const { return value_; }

  void OnPointerDown(const PointerEventData& e) override { Follow(e.position); }
  void OnDrag(const PointerEventData& e) override { Follow(e.position); }
  void OnEndDrag(const PointerEventData&) override { Release(); }
  void OnPointerUp(const PointerEventData&) override { Release(); }
  void OnDisable() override;
  void Bind(LayoutBinder& b) override;
  void Dump(nlohmann::json& out) const override;

  void Follow(Vec2 screen);
  void Release();

 private:
  Vec2 value_{0, 0};
  bool held_ = false;
};

}  // namespace engine
