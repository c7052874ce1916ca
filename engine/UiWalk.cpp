#include "engine/UiWalk.h"

#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/ComponentKinds.h"
#include "engine/ErrorBoundary.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Mask.h"
#include "engine/RectMask2D.h"
#include "engine/Scene.h"

#include <algorithm>

namespace engine {
namespace {

constexpr uint32_t kClip = kKindRectMask | kKindMask;
constexpr uint32_t kState = kKindCanvas | kKindCanvasGroup | kClip;  // what changes the walk state

struct WalkState {
  float alpha = 1;
  bool blocks = true;
  bool clipped = false;
  Rect clip;
};

// A nested canvas that sorts on its own: walked from the canvas list, not by its parent.
bool SortsOnItsOwn(Component* c) {
  auto* canvas = static_cast<Canvas*>(c);
  return canvas->OverrideSorting() && canvas->IsNested();
}

// Applies the object's canvas groups and clips to `st` and says whether its own graphic is drawn;
// false when the object is a nested canvas that sorts on its own (its subtree is walked from the
// canvas list instead).
bool Enter(GameObject& o, WalkState& st, bool& drawGraphic, bool walkRoot) {
  drawGraphic = true;
  if (!(o.AllComponentKinds() & kState)) return true;
  for (size_t i = 0; i < o.ComponentCount(); ++i) {
    Component* c = o.ComponentAt(i);
    if (!c->IsAlive() || !c->Enabled()) continue;
    const uint32_t kinds = KindsOf(*c);
    if (kinds & kKindCanvas) {
      if (!walkRoot && SortsOnItsOwn(c)) return false;
    } else if (kinds & kKindCanvasGroup) {
      auto* g = static_cast<CanvasGroup*>(c);
      if (g->ignoreParentGroups) {
        st.alpha = g->alpha;
        st.blocks = g->blocksRaycasts;
      } else {
        st.alpha *= g->alpha;
        st.blocks = st.blocks && g->blocksRaycasts;
      }
    } else if (kinds & kClip) {
      Rect r = o.transform().WorldBounds();
      st.clip = st.clipped ? Rect::Intersect(st.clip, r) : r;
      st.clipped = true;
      if (kinds & kKindMask) drawGraphic = static_cast<Mask*>(c)->showMaskGraphic;
    }
  }
  return true;
}

Graphic* RunningGraphic(Component* c) {
  if (!IsKind(*c, kKindGraphic)) return nullptr;
  auto* g = static_cast<Graphic*>(c);
  return g->IsAlive() && g->IsActiveAndEnabled() ? g : nullptr;
}

template <class Visit>
void Walk(GameObject& o, WalkState st, Visit& visit, bool walkRoot = false) {
  if (!o.ActiveInHierarchy()) return;
  bool drawGraphic;
  if (!Enter(o, st, drawGraphic, walkRoot)) return;
  if (drawGraphic && (o.AllComponentKinds() & kKindGraphic))
    for (size_t i = 0; i < o.ComponentCount(); ++i)
      if (Graphic* g = RunningGraphic(o.ComponentAt(i))) visit(*g, st);
  for (size_t i = 0; i < o.ChildCount(); ++i) Walk(*o.Child(i), st, visit);
}

// The same walk from the last graphic to the first; stops when `visit` returns true.
template <class Visit>
bool WalkBack(GameObject& o, WalkState st, Visit& visit, bool walkRoot = false) {
  if (!o.ActiveInHierarchy()) return false;
  bool drawGraphic;
  if (!Enter(o, st, drawGraphic, walkRoot)) return false;
  for (size_t i = o.ChildCount(); i-- > 0;)
    if (WalkBack(*o.Child(i), st, visit)) return true;
  if (drawGraphic && (o.AllComponentKinds() & kKindGraphic))
    for (size_t i = o.ComponentCount(); i-- > 0;)
      if (Graphic* g = RunningGraphic(o.ComponentAt(i)); g && visit(*g, st)) return true;
  return false;
}

// The canvases to walk, by sorting order; returns how many.
size_t CanvasOrder(Scene& scene, Canvas* (&order)[32]) {
  // Few canvases: a small insertion sort on a stack array keeps this allocation-free.
  size_t n = 0;
  for (Canvas* c : scene.Canvases()) {
    if (c->IsNested() && !(c->OverrideSorting() && c->Enabled())) continue;  // drawn by its parent canvas
    if (n == 32) break;
    size_t j = n++;
    while (j > 0 && order[j - 1]->SortingOrder() > c->SortingOrder()) {
      order[j] = order[j - 1];
      --j;
    }
    order[j] = c;
  }
  return n;
}

// A nested canvas keeps the fading and the raycast blocking of the groups above it.
WalkState StartState(Canvas& canvas) {
  WalkState st;
  for (GameObject* p = canvas.gameObject().Parent(); p; p = p->Parent())
    if (auto* g = p->GetComponent<CanvasGroup>(); g && g->Enabled()) {
      st.alpha *= g->alpha;
      st.blocks = st.blocks && g->blocksRaycasts;
      if (g->ignoreParentGroups) break;
    }
  return st;
}

template <class Visit>
void WalkCanvases(Scene& scene, Visit& visit) {
  Canvas* order[32];
  const size_t n = CanvasOrder(scene, order);
  for (size_t i = 0; i < n; ++i) Walk(order[i]->gameObject(), StartState(*order[i]), visit, true);
}

}  // namespace

void CollectDraws(Scene& scene, DrawList& out) {
  out.Clear();
  // One base for every graphic: a graphic copies it and never changes it, and each visit sets
  // every field a base carries.
  DrawCommand base;
  auto visit = [&](Graphic& g, const WalkState& st) {
    if (st.alpha <= 0) return;
    base.source = &g;
    const Transform& t = g.transform();
    base.toScreen = t.LocalToWorld();
    base.localRect = t.GetRect();
    t.GetWorldCorners(base.corners);
    base.clipped = st.clipped;
    base.clip = st.clip;
    base.color = g.GetColor();
    base.color.a *= st.alpha;
    RunGuarded("draw", &g, [&] { g.Draw(base, out); });
  };
  WalkCanvases(scene, visit);
}

void CollectRaycastTargets(Scene& scene, std::vector<RaycastCandidate>& out) {
  out.clear();
  auto visit = [&](Graphic& g, const WalkState& st) {
    if (st.blocks && g.RaycastTarget()) out.push_back({&g, st.clipped, st.clip});
  };
  WalkCanvases(scene, visit);
}

Graphic* FindRaycastHit(Scene& scene, Vec2 screen) {
  Graphic* hit = nullptr;
  auto visit = [&](Graphic& g, const WalkState& st) {
    if (!st.blocks || !g.RaycastTarget()) return false;
    if (st.clipped && !st.clip.Contains(screen)) return false;
    if (!g.HitTest(screen)) return false;
    hit = &g;
    return true;
  };
  Canvas* order[32];
  for (size_t i = CanvasOrder(scene, order); i-- > 0;)
    if (WalkBack(order[i]->gameObject(), StartState(*order[i]), visit, true)) break;
  return hit;
}

}  // namespace engine
