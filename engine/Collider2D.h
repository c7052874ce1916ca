#pragma once
// 2D colliders on scene objects, in the object's world space (UI objects included: their world
// space is screen pixels). A box is a rectangle of `size` around `offset` in the object's local
// space, turned and scaled with it; a circle has `radius` around `offset`, scaled by the larger
// of the object's world scales.
//
// A collider marked as a trigger reports overlaps: components on either object that derive from
// TriggerHandler2D hear OnTriggerEnter2D when two colliders start to overlap (at least one of them
// a trigger) and OnTriggerExit2D when they stop, or when one side becomes inactive, is disabled or
// is destroyed. Physics2D evaluates this once per frame.
#include "engine/Component.h"
#include "engine/Math.h"

#include <vector>

namespace engine {

class Collider2D;

class TriggerHandler2D {
 public:
  virtual ~TriggerHandler2D() = default;
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  // `other` is null when the other collider was destroyed.
  virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
};

// A collider's shape in world space.
struct WorldShape2D {
  bool circle = false;
  Vec2 center;
  float radius = 0;
  Vec2 corners[4];  // box only: the local corners mapped to world space, in order
  Rect bounds;      // axis-aligned bounds
};

class Collider2D : public Component {
 public:
  Vec2 offset{0, 0};
  bool isTrigger = false;

  virtual WorldShape2D WorldShape() const = 0;
  virtual bool ContainsPoint(Vec2 world) const = 0;
  bool Overlaps(const Collider2D& other) const;

  void Bind(LayoutBinder& b) override;
  void Dump(nlohmann::json& out) const override;
};

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size{1, 1};
  WorldShape2D WorldShape() const override;
  bool ContainsPoint(Vec2 world) const override;
  void Bind(LayoutBinder& b) override;
  void Dump(nlohmann::json& out) const override;
};

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;
  WorldShape2D WorldShape() const override;
  bool ContainsPoint(Vec2 world) const override;
  void Bind(LayoutBinder& b) override;
  void Dump(nlohmann::json& out) const override;
};

// Whether two world shapes overlap (touching counts).
bool ShapesOverlap(const WorldShape2D& a, const WorldShape2D& b);

}  // namespace engine
