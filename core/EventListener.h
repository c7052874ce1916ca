#pragma once
// A bus listener with an identity: two listeners are equal when they call the same method on the
// same object (or the same free function, or the same lambda expression bound to the same owner).
// Equality is what lets a second registration be ignored and a removal find its listener.
#include "core/BoxedValue.h"

#include <array>
#include <cstring>
#include <functional>
#include <type_traits>
#include <typeindex>
#include <utility>

namespace core {

namespace detail {

struct ListenerKey {
  const void* object = nullptr;
  std::type_index kind = typeid(void);
  std::array<unsigned char, 32> code{};
  bool operator==(const ListenerKey&) const = default;
};

template <typename P>
std::array<unsigned char, 32> codeBytes(P pointer) {
  static_assert(sizeof(P) <= 32, "method pointer too large for a listener key");
  std::array<unsigned char, 32> out{};
  std::memcpy(out.data(), &pointer, sizeof(P));
  return out;
}

}  // namespace detail

template <typename... Args>
class BasicEventListener {
 public:
  // A free or static function.
  BasicEventListener(void (*fn)(Args...)) : fn_(fn) {
    key_.kind = typeid(fn);
    key_.code = detail::codeBytes(fn);
  }

  // A method of an object; T may derive from the class C that declares the method.
  template <typename T, typename C>
  requires std::is_base_of_v<C, T> BasicEventListener(T* object, void (C::*method)(Args...)) {
    C* target = object;
    fn_ = [target, method](Args... a) { (target->*method)(a...); };
    key_ = {target, typeid(method), detail::codeBytes(method)};
  }
  template <typename T, typename C>
  requires std::is_base_of_v<C, T> BasicEventListener(const T* object, void (C::*method)(Args...) const) {
    const C* target = object;
    fn_ = [target, method](Args... a) { (target->*method)(a...); };
    key_ = {target, typeid(method), detail::codeBytes(method)};
  }

  // A lambda (or other function object) bound to an owner; its identity is the owner and the
  // lambda's type, so one lambda expression registered twice for the same owner counts once.
  template <typename F>
  requires(std::is_invocable_v<F&, Args...> && !std::is_pointer_v<std::decay_t<F>> &&
           !std::is_member_function_pointer_v<std::decay_t<F>>) BasicEventListener(const void* owner, F&& f)
      : fn_(std::forward<F>(f)) {
    key_.object = owner;
    key_.kind = typeid(std::decay_t<F>);
  }

  void operator()(Args... a) const { fn_(a...); }
  bool operator==(const BasicEventListener& other) const { return key_ == other.key_; }

 private:
  detail::ListenerKey key_;
  std::function<void(Args...)> fn_;
};

// Listener without arguments.
using EventListener = BasicEventListener<>;
// Listener taking the event's argument array.
using EventListenerWithParam = BasicEventListener<const BoxedArray&>;

}  // namespace core
