/*
 * Turns pointer positions into a stick value of length 1 at most, feeds it to Input and moves the
 * knob to match. Pointer down and drag lead to Follow; pointer up, drag end and disabling lead to
 * Release.
 */
#include "engine/VirtualJoystick.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/LayoutBinder.h"
#include "engine/Transform.h"

#include <nlohmann/json.hpp>

namespace engine {

void VirtualJoystick::Follow(Vec2 screen) {
  const Rect r = transform().WorldBounds();
  const float radius = r.width / 2;
  // A rectangle without width would mean dividing by zero below.
  if (radius <= 0) return;
  const Vec2 centre = r.Center();
  Vec2 offset{screen.x - centre.x, screen.y - centre.y};
  const float length = std::sqrt(offset.x * offset.x + offset.y * offset.y);
  // With a radius of 50, an offset of (60, 80) has length 100 and shrinks to (30, 40), giving the
  // value (0.6, 0.8).
  if (length > radius) offset = {offset.x * radius / length, offset.y * radius / length};
  value_ = {offset.x / radius, offset.y / radius};
  held_ = true;
  GetEngine().GetInput().FeedJoystick(value_);
  if (knob) {
    const Vec3 p = knob->Position();
    knob->SetPosition({centre.x + offset.x, centre.y + offset.y, p.z});
  }
}

void VirtualJoystick::Release() {
  value_ = {0, 0};
  if (knob) {
    const Rect r = transform().WorldBounds();
    const Vec3 p = knob->Position();
    knob->SetPosition({r.Center().x, r.Center().y, p.z});
  }
  // Drag end and pointer up can both arrive for one press; only the first feeds the zero, and a
  // stick that was not held feeds nothing.
  if (!held_) return;
  held_ = false;
  GetEngine().GetInput().FeedJoystick(value_);
}

void VirtualJoystick::OnDisable() { Release(); }

void VirtualJoystick::Bind(LayoutBinder& b) { b.Optional("knob", knob); }

void VirtualJoystick::Dump(nlohmann::json& out) const { out["value"] = {value_.x, value_.y}; }

}  // namespace engine
