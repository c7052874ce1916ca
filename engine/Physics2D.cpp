/*
 * Answers point queries from the scene's collider list and turns overlaps into enter and exit
 * events. Step measures the overlapping pairs, compares them with the pairs kept from the step
 * before, and notifies the handlers on both objects about the differences. Contacts hold ids for
 * comparison and handles for access, so a pair can still be matched after one of its colliders has
 * gone.
 */
#include "engine/Physics2D.h"

#include "engine/ComponentKinds.h"
#include "engine/Engine.h"
#include "engine/ErrorBoundary.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

#include <algorithm>

namespace engine {
namespace {

// Calls `fn(handler)` on each active, enabled trigger handler of the collider's object.
template <class F>
void Notify(Collider2D* self, const char* what, F&& fn) {
  if (!self || !self->IsAlive()) return;
  GameObject& o = self->gameObject();
  if (!o.ActiveInHierarchy()) return;
  // The count is read again on each pass, so a handler that adds or removes components does not
  // leave the loop with a stale bound.
  for (size_t i = 0; i < o.ComponentCount(); ++i) {
    Component* c = o.ComponentAt(i);
    if (!c || !c->IsActiveAndEnabled() || !IsKind(*c, kKindTriggerHandler2D)) continue;
    if (auto* h = dynamic_cast<TriggerHandler2D*>(c)) RunGuarded(what, c, [&] { fn(*h); });
  }
}

}  // namespace

std::vector<Collider2D*> Physics2D::Colliders(const Scene& scene) { return scene.Colliders(); }

std::vector<Collider2D*> Physics2D::OverlapPointAll(const Scene& scene, Vec2 world) {
  std::vector<Collider2D*> hits;
  const auto& all = scene.Colliders();
  // Walks the tree order backwards, so the collider drawn last comes first.
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    if ((*it)->ContainsPoint(world)) hits.push_back(*it);
  return hits;
}

Collider2D* Physics2D::OverlapPoint(const Scene& scene, Vec2 world) {
  const auto& all = scene.Colliders();
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    if ((*it)->ContainsPoint(world)) return *it;
  return nullptr;
}

GameObject* Physics2D::PointQuery(const Scene& scene, Vec2 world) {
  Collider2D* c = OverlapPoint(scene, world);
  return c ? &c->gameObject() : nullptr;
}

void Physics2D::Attach(Engine& engine, int order) {
  engine.AddFrameSystem("physics2d", order, [this, &engine, alive = std::weak_ptr<int>(token_)](float, float) {
    if (alive.lock()) Step(engine.GetScene());
  });
}

void Physics2D::Step(Scene& scene) {
  // Remaining contacts must still be processed when no collider is left, or their exits would not
  // be sent.
  if (scene.Colliders().empty() && contacts_.empty()) return;  // nothing to enter, nothing to leave
  // A copy: trigger handlers may enable or disable colliders.
  const std::vector<Collider2D*> all = scene.Colliders();
  std::vector<WorldShape2D> shapes;
  shapes.reserve(all.size());
  // `shapes[i]` belongs to `all[i]`. Taking each shape once spares rebuilding it for every pair it
  // is part of.
  for (auto* c : all) shapes.push_back(c->WorldShape());

  std::vector<Contact> now;
  for (size_t i = 0; i < all.size(); ++i) {
    // Starting at i + 1 visits each pair once, with the earlier collider in tree order as `a`.
    for (size_t j = i + 1; j < all.size(); ++j) {
      // One trigger in the pair is enough; two solid colliders produce no events.
      if (!all[i]->isTrigger && !all[j]->isTrigger) continue;
      if (&all[i]->gameObject() == &all[j]->gameObject()) continue;
      if (ShapesOverlap(shapes[i], shapes[j]))
        now.push_back(
            {all[i]->InstanceId(), all[j]->InstanceId(), Handle<Collider2D>(all[i]), Handle<Collider2D>(all[j])});
    }
  }
  auto same = [](const Contact& x, const Contact& y) {
    // Accepts either order, because moving objects in the tree can swap the sides of a pair that
    // never stopped touching.
    return (x.a == y.a && x.b == y.b) || (x.a == y.b && x.b == y.a);
  };
  auto old = std::move(contacts_);
  // Stored before any handler runs, so ContactCount already gives the new number inside a handler.
  contacts_ = now;
  for (auto& c : old) {
    // If the old pairs were A-B and B-C and the new ones are B-C and C-D, A-B exits, C-D enters
    // and B-C hears nothing.
    if (std::any_of(now.begin(), now.end(), [&](const Contact& n) { return same(n, c); })) continue;
    Collider2D* a = c.ca.Get();
    Collider2D* b = c.cb.Get();
    // The other side is looked up for each handler, since an earlier one may have destroyed it.
    // Exit passes on a null pointer in that case, while enter needs a reference and is skipped.
    Notify(a, "trigger exit", [&](TriggerHandler2D& h) { h.OnTriggerExit2D(c.cb.Get()); });
    Notify(b, "trigger exit", [&](TriggerHandler2D& h) { h.OnTriggerExit2D(c.ca.Get()); });
  }
  for (auto& c : now) {
    if (std::any_of(old.begin(), old.end(), [&](const Contact& o) { return same(o, c); })) continue;
    Notify(c.ca.Get(), "trigger enter", [&](TriggerHandler2D& h) {
      if (auto* other = c.cb.Get()) h.OnTriggerEnter2D(*other);
    });
    Notify(c.cb.Get(), "trigger enter", [&](TriggerHandler2D& h) {
      if (auto* other = c.ca.Get()) h.OnTriggerEnter2D(*other);
    });
  }
}

}  // namespace engine
