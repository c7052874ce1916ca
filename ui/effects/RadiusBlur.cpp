/*
 * Reads and writes the blur parameters in a shared material; without one, getters return defaults
 * and setters do nothing. Awake sends each stored value through its setter so that the derived
 * reciprocal and keyword agree with it.
 */
#include "ui/effects/RadiusBlur.h"

namespace ui {

engine::Vec3 RadiusBlur::radius_data() const {
  if (!radius_material) return {0.5f, 0.5f, 0.01f};
  Vec4 v = radius_material->GetVector(kRadiusData);
  return {v.x, v.y, v.z};
}

void RadiusBlur::set_radius_data(engine::Vec3 v) {
  if (radius_material) radius_material->SetVector(kRadiusData, {v.x, v.y, v.z, 0});
}

int32_t RadiusBlur::iteration() const {
  if (!radius_material) return 1;
  return int32_t(radius_material->GetVector(kRadiusIterationData).x);
}

void RadiusBlur::set_iteration(int32_t n) {
  if (!radius_material) return;
  if (n < 1) n = 1;
  // A count of 4 is stored as (4, 0.25, 0, 0); 0 or a negative count becomes (1, 1, 0, 0).
  radius_material->SetVector(kRadiusIterationData, {float(n), 1.f / float(n), 0, 0});
}

float RadiusBlur::radius_center_range() const {
  return radius_material ? radius_material->GetFloat(kRadiusCenterRange) : 0.f;
}

void RadiusBlur::set_radius_center_range(float v) {
  if (!radius_material) return;
  radius_material->SetFloat(kRadiusCenterRange, v);
  if (v > 0)
    radius_material->EnableKeyword(kUseCircleCenter);
  else
    radius_material->DisableKeyword(kUseCircleCenter);
}

void RadiusBlur::Awake() {
  if (!radius_material) return;
  engine::Vec3 d = radius_data();
  // A material lacking the iteration vector reads as 0 here, and the setter below then stores 1.
  int32_t n = iteration();
  float range = radius_center_range();
  set_radius_data(d);
  set_iteration(n);
  set_radius_center_range(range);
}

void RadiusBlur::OnRenderImage(const RenderPicture& source, RenderPicture& destination) const { destination = source; }

}  // namespace ui
