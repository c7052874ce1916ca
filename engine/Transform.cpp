/*
 * Turns anchors, pivot, offsets, rotation and scale into a cached size and world transform.
 * Setters store their input and mark the object and its descendants dirty; getters go through
 * Clean, which recomputes only when needed and brings the parent up to date first. Changes to the
 * rectangle's shape also mark the scene's layout dirty. An object that is not a rect has zero size
 * and uses its plain local position.
 */
#include "engine/Transform.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace engine {
namespace {
constexpr float kDeg = 3.14159265358979f / 180.f;
}

Transform* Transform::Parent() const {
  GameObject* p = owner_->Parent();
  return p ? &p->transform() : nullptr;
}

void Transform::MarkDirty() {
  // Stopping here is correct only while the descendants of a dirty transform are dirty too. Clean
  // keeps that true by cleaning the parent before the child.
  if (dirty_) return;
  dirty_ = true;
  for (size_t i = 0; i < owner_->ChildCount(); ++i) owner_->Child(i)->transform().MarkDirty();
}

void Transform::Changed(bool sizeChanged) {
  MarkDirty();
  if (sizeChanged) owner_->GetScene().MarkLayoutDirty(*owner_);
}

Vec2 Transform::ParentSize() const {
  const Transform* p = Parent();
  if (!p || !p->isRect_) return {};
  p->Clean();
  return p->size_;
}

Vec2 Transform::ParentRectMin() const {
  const Transform* p = Parent();
  if (!p || !p->isRect_) return {};
  p->Clean();
  return {-p->pivot_.x * p->size_.x, -p->pivot_.y * p->size_.y};
}

// Finds the point, in the parent's local space, that anchoredPos_ is measured from: the spot
// between the two anchors picked by the pivot. With a parent of 200 by 100 whose pivot is centred
// and both anchors at (0, 0), it is (-100, -50), the parent's lower-left corner.
Vec2 Transform::AnchorReference() const {
  Vec2 ps = ParentSize();
  Vec2 a = anchorMin_ + Vec2::Scale(anchorMax_ - anchorMin_, pivot_);
  return ParentRectMin() + Vec2::Scale(ps, a);
}

void Transform::Clean() const {
  if (!dirty_) return;
  const Transform* p = Parent();
  Affine2 parentWorld{};
  float pz = 0;
  if (p) {
    p->Clean();
    parentWorld = p->world_;
    pz = p->worldZ_;
  }
  if (isRect_) {
    Vec2 ps = ParentSize();
    // With a parent 200 wide, anchors from 0 to 1 and a size delta of -20, the width is 180.
    size_ = Vec2::Scale(ps, anchorMax_ - anchorMin_) + sizeDelta_;
    localXY_ = AnchorReference() + anchoredPos_;
  } else {
    size_ = {};
    localXY_ = localPos_.xy();
  }
  // Turns about x and y are flattened to a scale by the cosine: 180 degrees gives -1, a mirror
  // image, and 60 degrees gives half the size.
  float fx = std::cos(euler_.y * kDeg), fy = std::cos(euler_.x * kDeg);
  Affine2 local = Affine2::TRS(localXY_, euler_.z, {scale_.x * fx, scale_.y * fy});
  world_ = parentWorld * local;
  worldZ_ = pz + localPos_.z;
  dirty_ = false;
}

Vec3 Transform::LocalPosition() const {
  Clean();
  return {localXY_, localPos_.z};
}

void Transform::SetLocalPosition(Vec3 p) {
  // A rect stores its position as an offset from the anchor reference, the reverse of the sum in
  // Clean.
  if (isRect_)
    anchoredPos_ = p.xy() - AnchorReference();
  else
    localPos_ = p;
  localPos_.z = p.z;
  Changed(false);
}

void Transform::SetLocalScale(Vec3 s) {
  scale_ = s;
  Changed(false);
}

void Transform::SetLocalEulerAngles(Vec3 e) {
  euler_ = e;
  Changed(false);
}

Vec3 Transform::Position() const {
  Clean();
  return {world_.tx, world_.ty, worldZ_};
}

void Transform::SetPosition(Vec3 p) {
  const Transform* parent = Parent();
  if (!parent) {
    SetLocalPosition(p);
    return;
  }
  Vec2 local = parent->LocalToWorld().Inverse().Apply(p.xy());
  parent->Clean();
  SetLocalPosition({local, p.z - parent->worldZ_});
}

const Affine2& Transform::LocalToWorld() const {
  Clean();
  return world_;
}

Vec2 Transform::LossyScale() const {
  Vec2 s{1, 1};
  for (const Transform* t = this; t; t = t->Parent()) {
    s.x *= t->scale_.x * std::cos(t->euler_.y * kDeg);
    s.y *= t->scale_.y * std::cos(t->euler_.x * kDeg);
  }
  return s;
}

void Transform::MakeRect() {
  if (isRect_) return;
  // Read before isRect_ flips, since that flag decides which fields give the position; the new
  // offset then keeps the object where it was.
  Vec2 xy = LocalPosition().xy();
  isRect_ = true;
  anchoredPos_ = xy - AnchorReference();
  Changed(true);
}

void Transform::SetAnchorMin(Vec2 v) {
  if (v == anchorMin_) return;
  anchorMin_ = v;
  Changed(true);
}
void Transform::SetAnchorMax(Vec2 v) {
  if (v == anchorMax_) return;
  anchorMax_ = v;
  Changed(true);
}
void Transform::SetAnchors(Vec2 min, Vec2 max) {
  if (min == anchorMin_ && max == anchorMax_) return;
  anchorMin_ = min;
  anchorMax_ = max;
  Changed(true);
}
void Transform::SetPivot(Vec2 v) {
  if (v == pivot_) return;
  pivot_ = v;
  Changed(true);
}
void Transform::SetAnchoredPosition(Vec2 v) {
  if (v == anchoredPos_) return;
  anchoredPos_ = v;
  Changed(false);
}
void Transform::SetSizeDelta(Vec2 v) {
  if (v == sizeDelta_) return;
  sizeDelta_ = v;
  Changed(true);
}

float Transform::Width() const {
  Clean();
  return size_.x;
}
float Transform::Height() const {
  Clean();
  return size_.y;
}
Vec2 Transform::Size() const {
  Clean();
  return size_;
}

// Solves the size formula in Clean for the size delta: a width of 180 in a parent 200 wide with
// anchors 0 to 1 stores -20.
void Transform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  Vec2 ps = ParentSize();
  Vec2 sd = sizeDelta_;
  if (axis == Axis::Horizontal)
    sd.x = size - ps.x * (anchorMax_.x - anchorMin_.x);
  else
    sd.y = size - ps.y * (anchorMax_.y - anchorMin_.y);
  SetSizeDelta(sd);
}

void Transform::SetSize(Vec2 size) {
  SetSizeWithCurrentAnchors(Axis::Horizontal, size.x);
  SetSizeWithCurrentAnchors(Axis::Vertical, size.y);
}

Rect Transform::GetRect() const {
  Clean();
  return {-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y};
}

void Transform::GetWorldCorners(Vec2 out[4]) const {
  Rect r = GetRect();
  // GetRect has just run Clean, so world_ is current.
  const Affine2& m = world_;
  out[0] = m.Apply({r.xMin(), r.yMin()});
  out[1] = m.Apply({r.xMin(), r.yMax()});
  out[2] = m.Apply({r.xMax(), r.yMax()});
  out[3] = m.Apply({r.xMax(), r.yMin()});
}

Rect Transform::WorldBounds() const {
  Vec2 c[4];
  GetWorldCorners(c);
  // Rotation or mirroring can make a different corner the smallest, so all four are compared.
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, c[i].x);
    x1 = std::max(x1, c[i].x);
    y0 = std::min(y0, c[i].y);
    y1 = std::max(y1, c[i].y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool Transform::ScreenPointToLocalPoint(Vec2 screen, Vec2& local) const {
  Clean();
  // A zero scale has no inverse; local is then left unchanged.
  if (!world_.Invertible()) return false;
  local = world_.Inverse().Apply(screen);
  return true;
}

bool Transform::ContainsScreenPoint(Vec2 screen) const {
  Vec2 local;
  return ScreenPointToLocalPoint(screen, local) && GetRect().Contains(local);
}

}  // namespace engine
