#pragma once
// The bookkeeping panels and views share: the one listener added to each button through the
// base (with the click gate and the click sound), and the bus registrations made through the
// base, so that closing removes exactly those.
#include "core/EventCenter.h"
#include "core/EventListener.h"
#include "core/TheEventType.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

#include <functional>
#include <utility>
#include <vector>

namespace ui {

class ListenerBook {
 public:
  // Adds the gated listener and the click sound to the button's click event, unless the button
  // already has a listener from this book (the first one stays). False when nothing was added.
  bool AddButton(engine::Button& btn, std::function<void()> listener);
  // For every recorded button that still exists, removes all run-time listeners of its click
  // event; then forgets the buttons.
  void RemoveButtons();
  size_t ButtonCount() const { return buttons_.size(); }

  // Registers on the bus unless an equal listener is recorded for the kind already.
  void Register(core::TheEventType type, core::EventListener callBack);
  void Register(core::TheEventType type, core::EventListenerWithParam callBack);
  // Removes every recorded registration from the bus and empties the record.
  void RemoveEvents();
  size_t EventCount() const;

  // The click gate: while clicks may be handled, posts OnBtnClick with [obj] and runs the
  // listener; otherwise nothing.
  static void OnBtnListner(engine::GameObject* obj, const std::function<void()>& listener);

 private:
  std::vector<std::pair<engine::Handle<engine::Button>, std::function<void()>>> buttons_;
  std::vector<std::pair<core::TheEventType, std::vector<core::EventListener>>> events_;
  std::vector<std::pair<core::TheEventType, std::vector<core::EventListenerWithParam>>> eventsWithParam_;
};

}  // namespace ui
