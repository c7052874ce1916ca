#include "engine/UiWalk.h"

#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/ErrorBoundary.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Mask.h"
#include "engine/RectMask2D.h"
#include "engine/Scene.h"

#include <algorithm>

namespace engine {
namespace {

enum : uint16_t { kGraphic = 1, kGroup = 2, kClip = 4, kMask = 8, kCanvas = 16, kKnown = 0x8000 };

uint16_t KindsOf(Component* c) {
  if (!(c->uiKinds_ & kKnown)) {
    uint16_t k = kKnown;
    if (dynamic_cast<Graphic*>(c)) k |= kGraphic;
    if (dynamic_cast<CanvasGroup*>(c)) k |= kGroup;
    if (dynamic_cast<RectMask2D*>(c)) k |= kClip;
    if (dynamic_cast<Mask*>(c)) k |= kClip | kMask;
    if (dynamic_cast<Canvas*>(c)) k |= kCanvas;
    c->uiKinds_ = k;
  }
  return c->uiKinds_;
}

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

template <class Visit>
void Walk(GameObject& o, WalkState st, Visit& visit, bool walkRoot = false) {
  if (!o.ActiveInHierarchy()) return;
  bool drawGraphic = true;
  for (size_t i = 0; i < o.ComponentCount(); ++i) {
    Component* c = o.ComponentAt(i);
    if (!c->IsAlive() || !c->Enabled()) continue;
    uint16_t kinds = KindsOf(c);
    if (kinds & kCanvas) {
      if (!walkRoot && SortsOnItsOwn(c)) return;
    } else if (kinds & kGroup) {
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
      if (kinds & kMask) drawGraphic = static_cast<Mask*>(c)->showMaskGraphic;
    }
  }
  if (drawGraphic) {
    for (size_t i = 0; i < o.ComponentCount(); ++i) {
      Component* c = o.ComponentAt(i);
      if (!(KindsOf(c) & kGraphic)) continue;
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
    if (c->IsNested() && !(c->OverrideSorting() && c->Enabled())) continue;  // drawn by its parent canvas
    if (n == 32) break;
    size_t j = n++;
    while (j > 0 && order[j - 1]->SortingOrder() > c->SortingOrder()) {
      order[j] = order[j - 1];
      --j;
    }
    order[j] = c;
  }
  for (size_t i = 0; i < n; ++i) {
    WalkState st;
    // A nested canvas keeps the fading and the raycast blocking of the groups above it.
    for (GameObject* p = order[i]->gameObject().Parent(); p; p = p->Parent())
      if (auto* g = p->GetComponent<CanvasGroup>(); g && g->Enabled()) {
        st.alpha *= g->alpha;
        st.blocks = st.blocks && g->blocksRaycasts;
        if (g->ignoreParentGroups) break;
      }
    Walk(order[i]->gameObject(), st, visit, true);
  }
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
