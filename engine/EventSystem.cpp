/*
 * Turns the pointer state and the current selection into handler calls, once per Process. It
 * raycasts first and updates hover, then a press stores the target and its handlers, which later
 * frames use for drag, release and click; keys go to the selected object last. What must outlive a
 * frame is held in handles and fetched through Get, since objects can go away between events.
 * Handler calls run inside RunGuarded, so one that throws does not stop the steps after it.
 */
#include "engine/EventSystem.h"

#include "engine/ComponentKinds.h"
#include "engine/Engine.h"
#include "engine/ErrorBoundary.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Input.h"
#include "engine/Scene.h"

#include <algorithm>

namespace engine {
namespace {

// The kind bit of each handler interface.
template <class I>
constexpr uint32_t HandlerBit();
// The primary template has no body, so an interface needs its own specialization here before
// HandlerFor can look for it.
template <>
constexpr uint32_t HandlerBit<IPointerDownHandler>() {
  return kKindPointerDown;
}
template <>
constexpr uint32_t HandlerBit<IPointerClickHandler>() {
  return kKindPointerClick;
}
template <>
constexpr uint32_t HandlerBit<IDragHandler>() {
  return kKindDrag;
}

}  // namespace

// Walks from `from` up through its parents and returns the first live, enabled component with the
// interface's kind bit, so a press on a label inside a button reaches the button. A null start
// gives null.
template <class I>
Component* EventSystem::HandlerFor(GameObject* from) {
  for (GameObject* o = from; o; o = o->Parent())
    for (size_t i = 0; i < o->ComponentCount(); ++i) {
      Component* c = o->ComponentAt(i);
      if (c->IsAlive() && c->IsActiveAndEnabled() && IsKind(*c, HandlerBit<I>())) return c;
    }
  return nullptr;
}

void EventSystem::RaycastAll(Vec2 screen, std::vector<RaycastHit>& out) {
  out.clear();
  Scene& scene = engine_->GetScene();
  scene.RunLayout();
  CollectRaycastTargets(scene, candidates_);
  // Walked from the back, so the last candidate collected comes out first. The test runs before
  // the decrement, which keeps the unsigned index in range: three candidates give 2, 1, 0 and none
  // gives no pass.
  for (size_t i = candidates_.size(); i-- > 0;) {
    const RaycastCandidate& c = candidates_[i];
    if (c.clipped && !c.clip.Contains(screen)) continue;
    if (c.graphic->HitTest(screen)) out.push_back({c.graphic, &c.graphic->gameObject()});
  }
}

GameObject* EventSystem::RaycastTop(Vec2 screen) {
  Scene& scene = engine_->GetScene();
  scene.RunLayout();
  Graphic* g = FindRaycastHit(scene, screen);
  return g ? &g->gameObject() : nullptr;
}

bool EventSystem::IsPointerOverUI(Vec2 screen) { return RaycastTop(screen) != nullptr; }

void EventSystem::SetSelected(GameObject* object) {
  GameObject* old = selected_.Get();
  if (old == object) return;
  // Stored before the callbacks run, so a handler that reads the selection or calls SetSelected
  // again works against the new value.
  selected_ = object;
  auto notify = [](GameObject* o, bool select) {
    for (size_t i = 0; i < o->ComponentCount(); ++i)
      if (IsKind(*o->ComponentAt(i), kKindSelect))
        if (auto* h = dynamic_cast<ISelectHandler*>(o->ComponentAt(i)))
          RunGuarded(select ? "select" : "deselect", o->ComponentAt(i),
                     [&] { select ? h->OnSelect() : h->OnDeselect(); });
  };
  if (old) notify(old, false);
  // OnDeselect may have selected something else; then this object is no longer the selection and
  // gets no OnSelect.
  if (object && selected_.Get() == object) notify(object, true);
}

void EventSystem::UpdateHover(GameObject* top) {
  // A destroyed hovered object can compare equal to a null `top`, so IsDestroyed forces the
  // rebuild in that case.
  if (top == hovered_.Get() && !hovered_.IsDestroyed()) return;
  hovered_ = top;
  chain_.clear();
  for (GameObject* o = top; o; o = o->Parent())
    for (size_t i = 0; i < o->ComponentCount(); ++i) {
      Component* c = o->ComponentAt(i);
      if (c->IsAlive() && c->IsActiveAndEnabled() && IsKind(*c, kKindPointerEnter | kKindPointerExit))
        chain_.emplace_back(c);
    }
  PointerEventData e = pointer_;
  e.position = engine_->GetInput().PointerPosition();
  // Only the differences between the two chains are told, exits before enters. Moving from button
  // A to button B on the same panel gives A an exit and B an enter, while the panel hears nothing.
  for (auto& old : entered_) {
    Component* c = old.Get();
    if (!c || std::find(chain_.begin(), chain_.end(), old) != chain_.end()) continue;
    if (!IsKind(*c, kKindPointerExit)) continue;
    if (auto* h = dynamic_cast<IPointerExitHandler*>(c)) RunGuarded("pointer exit", c, [&] { h->OnPointerExit(e); });
  }
  for (auto& now : chain_) {
    Component* c = now.Get();
    if (!c || std::find(entered_.begin(), entered_.end(), now) != entered_.end()) continue;
    if (!IsKind(*c, kKindPointerEnter)) continue;
    if (auto* h = dynamic_cast<IPointerEnterHandler*>(c)) RunGuarded("pointer enter", c, [&] { h->OnPointerEnter(e); });
  }
  // The new chain becomes the entered set, and the old storage is reused after the clear in the
  // next update.
  entered_.swap(chain_);
}

void EventSystem::Process() {
  Input& in = engine_->GetInput();
  Vec2 pos = in.PointerPosition();
  GameObject* top = RaycastTop(pos);
  UpdateHover(top);

  if (in.PointerDown()) {
    pointer_ = PointerEventData{};
    pointer_.position = pos;
    pointer_.pressPosition = in.PointerPressPosition();
    pointer_.pressed = top;
    pressTarget_ = top;
    // Handlers are fixed at the press, so drag and release reach them even after the pointer has
    // left the object.
    downHandler_ = HandlerFor<IPointerDownHandler>(top);
    clickHandler_ = HandlerFor<IPointerClickHandler>(top);
    dragHandler_ = HandlerFor<IDragHandler>(top);
    lastPointer_ = pos;
    // A press outside the selected object deselects it.
    if (GameObject* sel = selected_.Get(); sel && !(top && (top == sel || top->IsChildOf(*sel)))) SetSelected(nullptr);
    if (Component* c = downHandler_.Get())
      RunGuarded("pointer down", c, [&] { dynamic_cast<IPointerDownHandler*>(c)->OnPointerDown(pointer_); });
  }

  if (pressTarget_.Get() || dragHandler_.Get()) {
    Vec2 delta = pos - lastPointer_;
    pointer_.position = pos;
    if (Component* d = dragHandler_.Get()) {
      auto* h = dynamic_cast<IDragHandler*>(d);
      // Straight-line distance from the press, not from the last frame: with a threshold of 10, a
      // move of (6, 8) has length 10 and starts the drag.
      if (!pointer_.dragging && (pos - pointer_.pressPosition).Length() >= dragThreshold) {
        pointer_.dragging = true;
        pointer_.delta = {};
        RunGuarded("begin drag", d, [&] { h->OnBeginDrag(pointer_); });
      }
      // Can follow OnBeginDrag in the same frame, with this frame's movement only; movement from
      // frames before the threshold was reached is in no delta.
      if (pointer_.dragging && (delta.x != 0 || delta.y != 0)) {
        pointer_.delta = delta;
        RunGuarded("drag", d, [&] { h->OnDrag(pointer_); });
      }
    }
    lastPointer_ = pos;
  }

  // The second test keeps the release going when the pressed object was destroyed meanwhile, so
  // the stored handlers are still told and cleared.
  if (in.PointerUp() && (pressTarget_.Get() || !pressTarget_.IsEmpty())) {
    pointer_.position = pos;
    if (Component* c = downHandler_.Get())
      if (IsKind(*c, kKindPointerUp))
        RunGuarded("pointer up", c, [&] {
          if (auto* h = dynamic_cast<IPointerUpHandler*>(c)) h->OnPointerUp(pointer_);
        });
    Component* click = clickHandler_.Get();
    // A click needs no drag and the same handler under the pointer now as at the press. Releasing
    // on another child of the same button still counts; a handler disabled since the press is
    // skipped by the lookup.
    if (click && !pointer_.dragging && HandlerFor<IPointerClickHandler>(top) == click)
      RunGuarded("click", click, [&] { dynamic_cast<IPointerClickHandler*>(click)->OnPointerClick(pointer_); });
    if (pointer_.dragging)
      if (Component* d = dragHandler_.Get())
        RunGuarded("end drag", d, [&] { dynamic_cast<IDragHandler*>(d)->OnEndDrag(pointer_); });
    pressTarget_.Reset();
    downHandler_.Reset();
    clickHandler_.Reset();
    dragHandler_.Reset();
    // Cleared last, because the click and end-drag tests above read it.
    pointer_.dragging = false;
  }

  // Read again here, so a selection changed by this frame's press gets the input at once.
  // OnKeyInput runs every frame while selected, even when no key was pressed.
  if (GameObject* sel = selected_.Get())
    for (size_t i = 0; i < sel->ComponentCount(); ++i)
      if (IsKind(*sel->ComponentAt(i), kKindSelect))
        if (auto* h = dynamic_cast<ISelectHandler*>(sel->ComponentAt(i)))
          RunGuarded("key input", sel->ComponentAt(i), [&] { h->OnKeyInput(in); });
}

}  // namespace engine
