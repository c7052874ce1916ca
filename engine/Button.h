#pragma once
// A button: onClick runs its listeners in the order they were added. Click() is the programmatic
// press (it honours interactable, like a pointer click); onClick.Invoke() bypasses every check.
#include "engine/Event.h"
#include "engine/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
 public:
  Button() : onClick(this), onPointerEnter(this), onPointerExit(this) {}
  Event<> onClick;
  Event<> onPointerEnter;
  Event<> onPointerExit;

  // Returns false when the button refused the click (inactive or not interactable).
  bool Click();
  void OnPointerClick(const PointerEventData&) override { Click(); }
  void OnPointerEnter(const PointerEventData& e) override;
  void OnPointerExit(const PointerEventData& e) override;
};

}  // namespace engine
