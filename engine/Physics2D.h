#pragma once
// The 2D world's queries and trigger events.
//
// Queries go through the scene's registry of active, enabled colliders, in tree order. The topmost hit is the one
// drawn last, that is the last in tree order (a later sibling above an earlier one), so the
// answer is deterministic.
//
// Step() evaluates trigger overlaps once per frame (as the Engine frame system "physics2d" after
// Attach): pairs that start to overlap hear OnTriggerEnter2D, pairs that stop (or lose a side)
// hear OnTriggerExit2D; exits first, then enters, each in tree order of the pair. Every call runs
// in the error boundary. Overlaps are tested pair by pair, which suits scenes of some dozens of
// colliders; a scene without colliders costs nothing.
#include "engine/Collider2D.h"
#include "engine/Handle.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Engine;
class Scene;
class GameObject;

class Physics2D {
 public:
  static constexpr int kFrameOrder = 400;

  // The collider under a world point: the topmost, or null.
  static Collider2D* OverlapPoint(const Scene& scene, Vec2 world);
  // Every collider under the point, topmost first.
  static std::vector<Collider2D*> OverlapPointAll(const Scene& scene, Vec2 world);
  // The object of the topmost collider under the point, or null.
  static GameObject* PointQuery(const Scene& scene, Vec2 world);
  // Active, enabled colliders in tree order.
  static std::vector<Collider2D*> Colliders(const Scene& scene);

  // Runs Step on the engine's scene every frame. The Physics2D may die before or after the engine.
  void Attach(Engine& engine, int order = kFrameOrder);
  void Step(Scene& scene);
  // Trigger pairs overlapping after the last step.
  size_t ContactCount() const { return contacts_.size(); }

 private:
  struct Contact {
    uint64_t a, b;  // instance ids, a first in tree order
    Handle<Collider2D> ca, cb;
  };
  std::vector<Contact> contacts_;
  std::shared_ptr<int> token_ = std::make_shared<int>(0);
};

}  // namespace engine
