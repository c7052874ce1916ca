#pragma once
// The game's one message bus. Code posts a TheEventType, optionally with an argument array, and every
// listener registered for that kind is called at once on the caller's thread. Main thread only; no
// locks.
//
// Order: a kind's listeners run from the last registered to the first. A broadcast with arguments
// walks the listeners with arguments completely, then those without. During a walk, each listener
// that was in the list when the walk began is called at most once, one removed before its turn is not
// called, and one registered during the walk is not called by it.
#include "core/EventListener.h"
#include "core/TheEventType.h"

#include <cstddef>

namespace core {

class EventCenter {
 public:
  EventCenter() = delete;

  // Appends the listener; a listener equal to one already registered for the kind is not added again.
  static void Register(TheEventType type, EventListener callBack);
  static void Register(TheEventType type, EventListenerWithParam callBack);
  // Removes the equal listener if present; a list left empty is dropped. Unknown kinds or listeners
  // change nothing.
  static void Remove(TheEventType type, const EventListener& callBack);
  static void Remove(TheEventType type, const EventListenerWithParam& callBack);

  static void Broadcast(TheEventType type);
  static void Broadcast(TheEventType type, const BoxedArray& param);

  // Method shorthands: EventCenter::Register(TheEventType::NextDay, this, &HomePanel::Refresh).
  template <typename T, typename C>
  static void Register(TheEventType type, T* object, void (C::*method)()) {
    Register(type, EventListener(object, method));
  }
  template <typename T, typename C>
  static void Register(TheEventType type, T* object, void (C::*method)(const BoxedArray&)) {
    Register(type, EventListenerWithParam(object, method));
  }
  template <typename T, typename C>
  static void Remove(TheEventType type, T* object, void (C::*method)()) {
    Remove(type, EventListener(object, method));
  }
  template <typename T, typename C>
  static void Remove(TheEventType type, T* object, void (C::*method)(const BoxedArray&)) {
    Remove(type, EventListenerWithParam(object, method));
  }

  // Bookkeeping for tests and diagnostics.
  static std::size_t ListenerCount(TheEventType type);     // both kinds together
  static bool HasList(TheEventType type, bool withParam);  // the kind's list exists
  static void RemoveAll();                                 // empties the bus (tests)
};

}  // namespace core
