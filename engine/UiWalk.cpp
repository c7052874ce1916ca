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

// Whether an ancestor of the object carries a canvas (whose walk then draws this one).
bool UnderCanvas(const GameObject& o) {
  for (const GameObject* p = o.Parent(); p; p = p->Parent())
    for (size_t i = 0; i < p->ComponentCount(); ++i) {
      const Component* c = p->ComponentAt(i);
      if (c->IsAlive() && IsKind(*c, kKindCanvas)) return true;
    }
  return false;
}

struct WalkState {
  float alpha = 1;
  bool blocks = true;
  bool clipped = false;
  Rect clip;
};

template <class Visit>
void Walk(GameObject& o, WalkState st, Visit& visit) {
  if (!o.ActiveInHierarchy()) return;
  bool drawGraphic = true;
  for (size_t i = 0; i < o.ComponentCount(); ++i) {
    Component* c = o.ComponentAt(i);
    if (!c->IsAlive() || !c->Enabled()) continue;
    const uint32_t kinds = KindsOf(*c);
    if (kinds & kKindCanvasGroup) {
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
  if (drawGraphic) {
    for (size_t i = 0; i < o.ComponentCount(); ++i) {
      Component* c = o.ComponentAt(i);
      if (!IsKind(*c, kKindGraphic)) continue;
      auto* g = static_cast<Graphic*>(c);
      if (g->IsAlive() && g->IsActiveAndEnabled()) visit(*g, st);
    }
  }
  for (size_t i = 0; i < o.ChildCount(); ++i) Walk(*o.Child(i), st, visit);
}

template <class Visit>
void WalkCanvases(Scene& scene, Visit& visit) {
  // Few canvases: a small insertion sort on a stack array keeps this allocation-free.
  Canvas* order[32];
  size_t n = 0;
  for (Canvas* c : scene.Canvases()) {
    if (UnderCanvas(c->gameObject())) continue;  // drawn by its parent canvas
    if (n == 32) break;
    size_t j = n++;
    while (j > 0 && order[j - 1]->SortingOrder() > c->SortingOrder()) {
      order[j] = order[j - 1];
      --j;
    }
    order[j] = c;
  }
  for (size_t i = 0; i < n; ++i) Walk(order[i]->gameObject(), WalkState{}, visit);
}

}  // namespace

void CollectDraws(Scene& scene, DrawList& out) {
  out.Clear();
  auto visit = [&](Graphic& g, const WalkState& st) {
    if (st.alpha <= 0) return;
    DrawCommand base;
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

}  // namespace engine
