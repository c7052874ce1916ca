#pragma once
// The bookkeeping panels and views share (both derive from it): the one listener added to each
// button through addBtnListener (with the click gate and the click sound), and the bus
// registrations made through RegisterEvent, so that closing removes exactly those.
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
  virtual ~ListenerBook() = default;

  // Registers on the bus unless an equal listener is recorded for the kind already.
  void RegisterEvent(core::TheEventType theType, core::EventListener callBack);
  void RegisterEvent(core::TheEventType theType, core::EventListenerWithParam callBack);
  template <class T, class C>
  void RegisterEvent(core::TheEventType theType, T* object, void (C::*method)()) {
    RegisterEvent(theType, core::EventListener(object, method));
  }
  template <class T, class C>
  void RegisterEvent(core::TheEventType theType, T* object, void (C::*method)(const core::BoxedArray&)) {
    RegisterEvent(theType, core::EventListenerWithParam(object, method));
  }
  // Removes every recorded registration from the bus and empties the record.
  void RemoveEventRegister();

  // One listener per button (the first added stays until RemoveBtnClick); clicks pass the click
  // gate and play the click sound. A missing button logs "按钮没赋值" and adds nothing.
  virtual void addBtnListener(engine::Button* btn, std::function<void()> listener, bool changeScale = true);
  // For every recorded button that still exists, removes all run-time listeners of its click
  // event; then forgets the buttons.
  void RemoveBtnClick();

  size_t ButtonListenerCount() const { return buttons_.size(); }
  size_t EventRegisterCount() const;

  // The click gate: while clicks may be handled, posts OnBtnClick with [obj] and runs the
  // listener; otherwise nothing.
  static void OnBtnListner(engine::GameObject* obj, const std::function<void()>& listener);

 private:
  std::vector<std::pair<engine::Handle<engine::Button>, std::function<void()>>> buttons_;
  std::vector<std::pair<core::TheEventType, std::vector<core::EventListener>>> events_;
  std::vector<std::pair<core::TheEventType, std::vector<core::EventListenerWithParam>>> eventsWithParam_;
};

}  // namespace ui
