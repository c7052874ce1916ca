#pragma once
// Base of the managers that are plain objects: `T::Instance()` creates the manager on first use
// (thread-safe, exactly once) and returns the same object afterwards. Creating it never initialises
// it; start-up calls Init explicitly.
//
//   class ItemManager : public core::CommonInstance<ItemManager> {
//     friend class core::CommonInstance<ItemManager>;  // when the constructor is private
//     ItemManager() = default;
//    public:
//     void Init() override { CommonInstance::Init(); ... }
//   };
#include <atomic>
#include <mutex>
#include <typeinfo>

#include "core/InstanceRegistry.h"

namespace core {

template <typename T>
class CommonInstance {
 public:
  CommonInstance(const CommonInstance&) = delete;
  CommonInstance& operator=(const CommonInstance&) = delete;
  virtual ~CommonInstance() = default;

  static T& Instance() {
    T* p = Nested::instance.load(std::memory_order_acquire);
    if (p) return *p;
    std::lock_guard lock(Nested::mutex);
    p = Nested::instance.load(std::memory_order_relaxed);
    if (!p) {
      p = new T();
      Nested::instance.store(p, std::memory_order_release);
      InstanceRegistry::Add(typeid(T).name(), &DestroyInstance);
    }
    return *p;
  }

  // Marks the manager ready. Overrides call this first; it may run more than once.
  virtual void Init() { initOk = true; }

  // Drops the instance so the next Instance() makes a fresh, uninitialised one (InstanceRegistry
  // runs it for every manager). References to the old instance dangle afterwards.
  static void DestroyInstance() {
    std::lock_guard lock(Nested::mutex);
    delete Nested::instance.exchange(nullptr, std::memory_order_acq_rel);
  }

  bool initOk = false;

 protected:
  CommonInstance() = default;

 private:
  // The instance lives until the process ends (it is not destroyed at exit, so managers may still be
  // used from other objects' destructors).
  struct Nested {
    static inline std::atomic<T*> instance{nullptr};
    static inline std::mutex mutex;
  };
};

}  // namespace core
