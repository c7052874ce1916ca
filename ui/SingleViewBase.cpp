/*
 * Passes a view's button and bus registrations on to its listener book, so that they can be
 * removed together when the view closes.
 */
#include "ui/SingleViewBase.h"

#include "engine/Log.h"

namespace ui {

void SingleViewBase::addBtnListener(engine::Button* btn, std::function<void()> listener, bool /*changeScale*/) {
  // A missing button is logged and its listener dropped.
  if (!btn) {
    engine::log::Error("按钮没赋值");
    return;
  }
  book_.AddButton(*btn, std::move(listener));
}

void SingleViewBase::RegisterEvent(core::TheEventType theType, core::EventListener callBack) {
  book_.Register(theType, std::move(callBack));
}

void SingleViewBase::RegisterEvent(core::TheEventType theType, core::EventListenerWithParam callBack) {
  book_.Register(theType, std::move(callBack));
}

}  // namespace ui
