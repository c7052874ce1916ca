#pragma once
// Shared state of interactive widgets: the interactable flag and hover/press tracking.
#include "engine/Component.h"
#include "engine/EventSystem.h"

namespace engine {

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
 public:
  bool interactable = true;
  // Interactable, active and allowed by every canvas group above.
  bool IsInteractable() const;
  bool Hovered() const { return hovered_; }
  bool Pressed() const { return pressed_; }

  void OnPointerEnter(const PointerEventData&) override { hovered_ = true; }
  void OnPointerExit(const PointerEventData&) override { hovered_ = false; }
  void OnPointerDown(const PointerEventData&) override { pressed_ = true; }
  void OnPointerUp(const PointerEventData&) override { pressed_ = false; }
  void OnDisable() override { hovered_ = pressed_ = false; }
  void Bind(LayoutBinder& b) override;
  void Dump(nlohmann::json& out) const override;

 private:
  bool hovered_ = false;
  bool pressed_ = false;
};

}  // namespace engine
