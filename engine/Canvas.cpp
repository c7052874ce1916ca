/*
 * Works out a root canvas's scale and fits its rectangle to the screen. Setters that affect the
 * fit only mark the layout dirty; the rectangle changes when the layout pass calls FitToScreen.
 */
#include "engine/Canvas.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LayoutBinder.h"
#include "engine/Scene.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace engine {

void Canvas::SetReferenceResolution(Vec2 r) {
  // ScaleFactor divides by both sides, so a zero or negative one is ignored and the old resolution
  // stays.
  if (r.x > 0 && r.y > 0) reference_ = r;
  GetScene().MarkLayoutDirty();
}
void Canvas::SetMatchWidthOrHeight(float m) {
  match_ = Clamp01(m);
  GetScene().MarkLayoutDirty();
}
void Canvas::SetScaleMode(CanvasScaleMode m) {
  mode_ = m;
  GetScene().MarkLayoutDirty();
}
void Canvas::SetSortingOrder(int order) { sortingOrder_ = order; }

float Canvas::ScaleFactor() const {
  if (mode_ == CanvasScaleMode::ConstantPixelSize) return 1;
  Vec2 screen = GetEngine().ScreenSize();
  if (screen.x <= 0 || screen.y <= 0) return 1;
  float lw = std::log2(screen.x / reference_.x), lh = std::log2(screen.y / reference_.y);
  // With reference 1920x1080, screen 3840x1080 and match 0.5, the logs are 1 and 0, so the scale
  // is 2^0.5, about 1.41.
  return std::exp2(lw + (lh - lw) * match_);
}

bool Canvas::IsNested() const {
  const GameObject* parent = gameObject().Parent();
  // The search starts at the parent, so this canvas does not count as its own ancestor.
  return parent && parent->GetComponentInParent<Canvas>();
}

void Canvas::FitToScreen() {
  Transform& t = transform();
  // Any parent turns fitting off, whether or not it holds a canvas.
  if (gameObject().Parent()) return;  // a nested canvas follows its parent
  Vec2 screen = GetEngine().ScreenSize();
  float s = ScaleFactor();
  t.MakeRect();
  t.SetAnchors({0, 0}, {0, 0});
  t.SetPivot({0.5f, 0.5f});
  t.SetLocalScale({s, s, 1});
  // Size times scale gives the screen again: 3840x1080 at scale 2 makes a rectangle of 1920x540.
  t.SetSizeDelta({screen.x / s, screen.y / s});
  t.SetLocalPosition({screen.x * 0.5f, screen.y * 0.5f, 0});
}

void Canvas::Awake() { transform().MakeRect(); }

void Canvas::Bind(LayoutBinder& b) {
  b.Setting("referenceResolution", reference_);
  b.Setting("matchWidthOrHeight", match_);
  b.Setting("sortingOrder", sortingOrder_);
  b.Setting("overrideSorting", overrideSorting_);
  bool constant = mode_ == CanvasScaleMode::ConstantPixelSize;
  if (b.Setting("constantPixelSize", constant))
    mode_ = constant ? CanvasScaleMode::ConstantPixelSize : CanvasScaleMode::ScaleWithScreenSize;
  GetScene().MarkLayoutDirty();
}

void Canvas::Dump(nlohmann::json& out) const {
  out["scale"] = ScaleFactor();
  out["sortingOrder"] = sortingOrder_;
  if (overrideSorting_) out["overrideSorting"] = true;
}

}  // namespace engine
