#pragma once
// Base of every view (a reusable piece inside a screen: a cell, a card, a toast, an effect). A
// view is a component on a pooled object built from "UIPanel/<ClassName>"; it declares its bound
// children in Bind, registers buttons and bus listeners through the base, and is registered once
// in its .cpp with RUINCITY_VIEW(ClassName) (see UiKindRegistry.h).
//
// The panel manager drives the life: opening Clear, Init(args), OnOpenIng; closing Clear,
// RemoveBtnClick, RemoveEventRegister, OnClose, back to the pool.
#include "core/BoxedValue.h"
#include "core/Entity.h"
#include "core/EventListener.h"
#include "core/TheEventType.h"
#include "engine/Button.h"
#include "engine/Component.h"
#include "ui/ListenerBook.h"
#include "ui/UiKindRegistry.h"

#include <functional>

namespace ui {

class SingleViewBase : public engine::Component, public core::Entity {
 public:
  void Init(const core::BoxedArray& /*args*/) override {}
  virtual void OnOpenIng() {}
  virtual void OnClickedSceneObj(const core::BoxedArray& /*param*/) {}
  // As for panels; a missing button logs "按钮没赋值" and adds nothing.
  virtual void addBtnListener(engine::Button* btn, std::function<void()> listener, bool changeScale = true);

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
  void RemoveEventRegister() { book_.RemoveEvents(); }
  void RemoveBtnClick() { book_.RemoveButtons(); }

  // Removes the view's bus listeners; overrides call the base and reset their state.
  virtual void Clear() { RemoveEventRegister(); }
  void OnClose() override {}

  // The panel that opened this view as its child (AddSingle), while it is open.
  const void* ownerPanel = nullptr;

  size_t ButtonListenerCount() const { return book_.ButtonCount(); }
  size_t EventRegisterCount() const { return book_.EventCount(); }

 private:
  ListenerBook book_;
};

}  // namespace ui
