#pragma once
// Weak handle to a scene object or component: Get() is null once the target was destroyed.
#include "engine/Object.h"

#include <memory>

namespace engine {

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) : ptr_(target), life_(target ? target->LifeToken() : nullptr) {}

  T* Get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  // True when the handle pointed at something that has since been destroyed.
  bool IsDestroyed() const { return life_ && !life_->alive; }
  bool IsEmpty() const { return !life_; }
  // Whether this handle was made from `target` itself (live or not), without reading the token.
  bool Refers(const T* target) const { return ptr_ == target && target && life_ == target->LifeToken(); }
  void Reset() {
    ptr_ = nullptr;
    life_.reset();
  }

  bool operator==(const Handle& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }

  template <class U>
  Handle<U> As() const {
    return Handle<U>(dynamic_cast<U*>(Get()));
  }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<detail::Life> life_;
};

}  // namespace engine
