#pragma once
// Position, rotation and scale of a scene object, with the UI rectangle (anchors, pivot, size).
// Coordinates: x right, y up. Under a screen canvas, world space is screen pixels with the origin
// at the bottom-left corner, so a UI element's world position is its screen point.
#include "engine/Math.h"

namespace engine {

class GameObject;

enum class Axis { Horizontal = 0, Vertical = 1 };

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}

  GameObject& gameObject() const { return *owner_; }
  Transform* Parent() const;

  // Local space (relative to the parent). Euler angles in degrees: z turns about the screen axis,
  // y = 180 mirrors left-right, x = 180 mirrors up-down.
  Vec3 LocalPosition() const;
  void SetLocalPosition(Vec3 p);
  Vec3 LocalScale() const { return scale_; }
  void SetLocalScale(Vec3 s);
  Vec3 LocalEulerAngles() const { return euler_; }
  void SetLocalEulerAngles(Vec3 e);

  // World space.
  Vec3 Position() const;
  void SetPosition(Vec3 p);
  const Affine2& LocalToWorld() const;
  Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
  Vec2 InverseTransformPoint(Vec2 world) const { return LocalToWorld().Inverse().Apply(world); }
  // Product of the scales up the parent chain (mirroring shows as a negative x).
  Vec2 LossyScale() const;

  // UI rectangle. Objects are plain transforms until MakeRect(); children created under a rect
  // parent are rects already.
  bool IsRect() const { return isRect_; }
  void MakeRect();
  Vec2 AnchorMin() const { return anchorMin_; }
  Vec2 AnchorMax() const { return anchorMax_; }
  Vec2 Pivot() const { return pivot_; }
  Vec2 AnchoredPosition() const { return anchoredPos_; }
  Vec2 SizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(Vec2 v);
  void SetAnchorMax(Vec2 v);
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 v);
  void SetAnchoredPosition(Vec2 v);
  void SetSizeDelta(Vec2 v);
  // Width/height of the rectangle, anchors included.
  float Width() const;
  float Height() const;
  Vec2 Size() const;
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  void SetSize(Vec2 size);
  // Local rectangle, relative to the pivot.
  Rect GetRect() const;
  // Bottom-left, top-left, top-right, bottom-right in world space.
  void GetWorldCorners(Vec2 out[4]) const;
  // Axis-aligned bounds of the world corners.
  Rect WorldBounds() const;
  // Screen point to a point in this rectangle's local space; false when the map is degenerate.
  bool ScreenPointToLocalPoint(Vec2 screen, Vec2& local) const;
  bool ContainsScreenPoint(Vec2 screen) const;
  // World position as a screen point (the pivot).
  Vec2 ScreenPosition() const { return Position().xy(); }

  // Engine internals.
  void MarkDirty();

 private:
  void Clean() const;
  Vec2 ParentSize() const;
  Vec2 ParentRectMin() const;
  Vec2 AnchorReference() const;
  void Changed(bool sizeChanged);

  GameObject* owner_;
  Vec3 localPos_{};
  Vec2 anchoredPos_{};
  Vec3 scale_{1, 1, 1};
  Vec3 euler_{};
  bool isRect_ = false;
  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};

  mutable bool dirty_ = true;
  mutable Affine2 world_{};
  mutable Vec2 size_{};
  mutable Vec2 localXY_{};
  mutable float worldZ_ = 0;
};

// The UI name for the same class: every Transform carries the rectangle.
using RectTransform = Transform;

}  // namespace engine
