#pragma once
// Routes pointer and key input to the UI: raycasts the canvases, sends down/up/click, enter/exit,
// and drag events to the nearest handler up the parent chain, and keys and typed text to the
// selected object.
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/UiWalk.h"

#include <vector>

namespace engine {

class Engine;
class GameObject;
class Graphic;
class Component;

struct RaycastHit {
  Graphic* graphic = nullptr;
  GameObject* object = nullptr;
};

struct PointerEventData {
  Vec2 position;  // screen
  Vec2 pressPosition;
  Vec2 delta;                     // since the last event
  GameObject* pressed = nullptr;  // the object the press went to
  bool dragging = false;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData&) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData&) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData&) = 0;
};
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(const PointerEventData&) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(const PointerEventData&) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData&) = 0;
  virtual void OnEndDrag(const PointerEventData&) {}
};
// The selected object hears keys and text (input fields).
class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect() {}
  virtual void OnDeselect() {}
  virtual void OnKeyInput(const class Input&) {}
};

class EventSystem {
 public:
  explicit EventSystem(Engine& engine) : engine_(&engine) {}

  // One frame of input; the engine calls it first in each frame.
  void Process();

  // Every graphic under the point that takes raycasts, on every canvas, topmost first.
  void RaycastAll(Vec2 screen, std::vector<RaycastHit>& out);
  // The first of those (null when nothing takes the point), found without testing the rest.
  GameObject* RaycastTop(Vec2 screen);
  bool IsPointerOverUI(Vec2 screen);

  GameObject* Selected() const { return selected_.Get(); }
  void SetSelected(GameObject* object);
  GameObject* Hovered() const { return hovered_.Get(); }

  // Pixels the pointer must move after a press before it counts as a drag (the press then
  // gives no click).
  float dragThreshold = 10;

 private:
  void UpdateHover(GameObject* top);
  template <class I>
  static Component* HandlerFor(GameObject* from);
  Engine* engine_;
  Handle<GameObject> selected_;
  Handle<GameObject> hovered_;
  std::vector<Handle<Component>> entered_;
  Handle<GameObject> pressTarget_;  // object the press hit
  Handle<Component> clickHandler_;
  Handle<Component> dragHandler_;
  Handle<Component> downHandler_;
  PointerEventData pointer_;
  Vec2 lastPointer_;
  std::vector<RaycastCandidate> candidates_;
  std::vector<Handle<Component>> chain_;
};

}  // namespace engine
