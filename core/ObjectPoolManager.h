#pragma once
// The object pool: panels and views are pooled on close and reused on the next opening of their
// kind. Two pools: the temporary pool (every panel and view the panel manager opens) and the
// persistent pool (panels opened as persistent). Idle lists keep the longest idle first.
//
// Housekeeping runs after all per-frame updates, once per `gcTime` seconds of frame time; each
// pass retires at most one object per list by count (persistent kinds only), then destroys at
// most one retired persistent object, one retired temporary object older than
// `tempObjStoreTime`, and one idle temporary object older than that. Kinds are walked in the
// order in which they were first pooled.
//
// Ages are measured on a monotonic clock (steady, not the wall clock), so changing the device's
// date neither flushes nor freezes the pool; tests inject their own clock.
#include "core/MonoInstance.h"
#include "core/ObjectPoolSingle.h"
#include "core/TempItem.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

class ObjectPoolManager : public MonoInstance<ObjectPoolManager> {
 public:
  // Monotonic seconds.
  using Clock = std::function<double()>;
  // Builds a fresh object of the asset at `path` as a scene root. Null with an empty `error`
  // when there is no asset at the path; null with `error` set when it exists but cannot be built.
  using Instantiator = std::function<engine::GameObject*(std::string_view path, std::string& error)>;

  ObjectPoolManager();

  // An active object of the kind: the longest idle one, or a fresh copy of the asset at
  // `objectName`. Null (after a log line) when the asset is missing or cannot be built.
  engine::GameObject* GetObjcectFromPool(ObjectPoolSingle objType, std::string_view objectName, bool isTemp);
  // Deactivates the object, parents it under the pool and appends it to its kind's idle list
  // (once: pooling the same object again keeps one entry).
  void DisappearObjectToPool(ObjectPoolSingle type, engine::GameObject* obj, bool isTempObj);
  // False when the kind's temporary idle list starts with an object that still exists.
  bool CheckIfNeedInstantiate(ObjectPoolSingle objType) const;

  void LateUpdate(float dt) override;  // housekeeping

  void SetClock(Clock clock);
  void SetInstantiator(Instantiator instantiator);
  double Now() const { return clock_(); }

  // Inspection (tests, diagnostics).
  size_t IdleCount(ObjectPoolSingle type, bool temp) const;
  size_t RetiredCount(ObjectPoolSingle type, bool temp) const;
  // The idle objects of a kind, longest idle first.
  std::vector<engine::GameObject*> IdleObjects(ObjectPoolSingle type, bool temp) const;

  float gcTime = 1.2f;
  float ticker = 0;
  static constexpr int objCount = 100;
  static constexpr int tempObjStoreTime = 60;

 private:
  struct PersistentLists {
    ObjectPoolSingle kind;
    std::deque<engine::Handle<engine::GameObject>> idle;  // EnumIndexObjectDic
    std::deque<engine::Handle<engine::GameObject>> des;   // des_Queue
  };
  struct TempLists {
    ObjectPoolSingle kind;
    std::deque<TempItem> idle;  // tempEnumIndexObjectDic
    std::deque<TempItem> des;   // tempDes_Queue
  };

  PersistentLists* FindPersistent(ObjectPoolSingle kind);
  const PersistentLists* FindPersistent(ObjectPoolSingle kind) const;
  TempLists* FindTemp(ObjectPoolSingle kind);
  const TempLists* FindTemp(ObjectPoolSingle kind) const;
  engine::GameObject* Instantiate(std::string_view path);
  void Housekeeping();
  bool Expired(const TempItem& item, double now) const { return now - item.storeTime > tempObjStoreTime; }

  std::vector<PersistentLists> persistent_;  // in the order kinds were first pooled
  std::vector<TempLists> temp_;
  Clock clock_;
  Instantiator instantiator_;
};

}  // namespace core
