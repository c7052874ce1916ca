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

class SingleViewBase : public engine::Component, public core::Entity, public ListenerBook {
 public:
  void Init(const core::BoxedArray& /*args*/) override {}
  virtual void OnOpenIng() {}
  virtual void OnClickedSceneObj(const core::BoxedArray& /*param*/) {}

  // Removes the view's bus listeners; overrides call the base and reset their state.
  virtual void Clear() { RemoveEventRegister(); }
  void OnClose() override {}

  // The panel that opened this view as its child (AddSingle), while it is open.
  const void* ownerPanel = nullptr;
};

}  // namespace ui
