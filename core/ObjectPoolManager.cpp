/*
 * Reuses game objects by kind, in separate persistent and temporary lists. A returned object is
 * switched off, parented under the pool and queued; a request takes the front of the queue or
 * builds a new copy. LateUpdate runs Housekeeping from time to time, which moves surplus idle
 * entries to a retired list and destroys a few objects per pass, spreading the cost. The lists
 * hold handles, so an object destroyed elsewhere reads as null.
 */
#include "core/ObjectPoolManager.h"

#include "core/ResourceManager.h"
#include "engine/Log.h"

#include <algorithm>
#include <chrono>

namespace core {
namespace {

// A steady clock, so changing the system time does not age the pooled objects.
double steadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// A path without a layout returns null with no error text, and Instantiate then logs its own
// not-found message. A layout that fails to build always leaves an error text.
engine::GameObject* instantiateLayout(std::string_view path, std::string& error) {
  ResourceManager& rm = ResourceManager::Instance();
  if (!rm.HasLayout(path)) return nullptr;
  engine::GameObject* o = rm.InstantiateLayout(path, nullptr, &error);
  if (!o && error.empty()) error = "the layout asset " + std::string(path) + " could not be built";
  return o;
}

void destroyIfAlive(const engine::Handle<engine::GameObject>& h) {
  if (engine::GameObject* o = h.Get()) o->Destroy();
}

}  // namespace

ObjectPoolManager::ObjectPoolManager() : clock_(steadySeconds), instantiator_(instantiateLayout) {}

// An empty function restores the default, so clock_ can be called without a check.
void ObjectPoolManager::SetClock(Clock clock) { clock_ = clock ? std::move(clock) : Clock(steadySeconds); }

void ObjectPoolManager::SetInstantiator(Instantiator instantiator) {
  instantiator_ = instantiator ? std::move(instantiator) : Instantiator(instantiateLayout);
}

ObjectPoolManager::PersistentLists* ObjectPoolManager::FindPersistent(ObjectPoolSingle kind) {
  for (auto& l : persistent_)
    if (l.kind == kind) return &l;
  return nullptr;
}
const ObjectPoolManager::PersistentLists* ObjectPoolManager::FindPersistent(ObjectPoolSingle kind) const {
  // The cast is sound because the search changes nothing.
  return const_cast<ObjectPoolManager*>(this)->FindPersistent(kind);
}
ObjectPoolManager::TempLists* ObjectPoolManager::FindTemp(ObjectPoolSingle kind) {
  for (auto& l : temp_)
    if (l.kind == kind) return &l;
  return nullptr;
}
const ObjectPoolManager::TempLists* ObjectPoolManager::FindTemp(ObjectPoolSingle kind) const {
  return const_cast<ObjectPoolManager*>(this)->FindTemp(kind);
}

engine::GameObject* ObjectPoolManager::Instantiate(std::string_view path) {
  std::string error;
  engine::GameObject* o = instantiator_(path, error);
  if (o) return o;
  if (error.empty())
    engine::log::Error("找不到名字为{}的物体", path);
  else
    engine::log::Error("{}", error);
  return nullptr;
}

// objectName is used only to build a fresh copy; a waiting object of the kind is handed out
// whatever its layout. The result is null when building fails.
engine::GameObject* ObjectPoolManager::GetObjcectFromPool(ObjectPoolSingle objType, std::string_view objectName,
                                                          bool isTemp) {
  engine::GameObject* o = nullptr;
  if (isTemp) {
    if (TempLists* l = FindTemp(objType); l && !l->idle.empty()) {
      // The entry is removed even if its handle is dead, so one stale entry at most is dropped per
      // call.
      o = l->idle.front().obj.Get();
      l->idle.pop_front();
    }
  } else {
    if (PersistentLists* l = FindPersistent(objType); l && !l->idle.empty()) {
      o = l->idle.front().Get();
      l->idle.pop_front();
    }
  }
  // An empty list, or an entry whose object was destroyed while it waited: a fresh copy.
  if (!o) o = Instantiate(objectName);
  if (!o) return nullptr;
  o->SetActive(true);
  return o;
}

void ObjectPoolManager::DisappearObjectToPool(ObjectPoolSingle type, engine::GameObject* obj, bool isTempObj) {
  TempLists* tl = nullptr;
  PersistentLists* pl = nullptr;
  if (isTempObj) {
    tl = FindTemp(type);
    // The kind gets its lists even when the object is then refused as null.
    if (!tl) tl = &temp_.emplace_back(TempLists{type, {}, {}});
  } else {
    pl = FindPersistent(type);
    if (!pl) pl = &persistent_.emplace_back(PersistentLists{type, {}, {}});
  }
  if (!obj || obj->IsDestroyed()) {
    engine::log::Error("exist null pool obj!");
    return;
  }
  obj->SetActive(false);
  obj->SetParent(&gameObject(), false);
  if (isTempObj) {
    // A second return of a waiting object is ignored, otherwise two requests could receive the
    // same object. The entry keeps its first time stamp.
    bool listed = std::any_of(tl->idle.begin(), tl->idle.end(), [&](const TempItem& t) { return t.obj.Get() == obj; });
    if (!listed) tl->idle.push_back(TempItem{engine::Handle<engine::GameObject>(obj), clock_()});
  } else {
    bool listed = std::any_of(pl->idle.begin(), pl->idle.end(), [&](const auto& h) { return h.Get() == obj; });
    if (!listed) pl->idle.push_back(engine::Handle<engine::GameObject>(obj));
  }
}

// Looks at the temporary list only, and only at its front, the entry the next request would take.
bool ObjectPoolManager::CheckIfNeedInstantiate(ObjectPoolSingle objType) const {
  const TempLists* l = FindTemp(objType);
  return !(l && !l->idle.empty() && l->idle.front().obj.Get());
}

void ObjectPoolManager::LateUpdate(float dt) {
  ticker += dt;
  // The pass runs once the time exceeds gcTime; the excess is dropped, not carried over.
  if (ticker <= gcTime) return;
  Housekeeping();
  ticker = 0;
}

void ObjectPoolManager::Housekeeping() {
  // Retire by count: persistent kinds only, one move per list.
  for (auto& pl : persistent_) {
    // With objCount 5 and 8 idle objects, three passes bring the list down to 5. The front has
    // waited longest, so it goes first.
    if (pl.idle.size() > size_t(objCount)) {
      pl.des.push_back(pl.idle.front());
      pl.idle.pop_front();
    }
    if (TempLists* tl = FindTemp(pl.kind); tl && tl->idle.size() > size_t(objCount)) {
      tl->des.push_back(tl->idle.front());
      tl->idle.pop_front();
    }
  }
  // One retired persistent object.
  for (auto& pl : persistent_) {
    // The break limits this to one entry per pass over all kinds. An entry retired just above can
    // already go here if nothing was queued before it.
    if (pl.des.empty()) continue;
    destroyIfAlive(pl.des.front());
    pl.des.pop_front();
    break;
  }
  double now = clock_();
  // One retired temporary object that has aged out, then one idle one.
  for (auto& tl : temp_) {
    // Entries are queued in the order they came back, so the front is the oldest and the only one
    // that needs checking. Retiring keeps its time stamp.
    if (tl.des.empty() || !Expired(tl.des.front(), now)) continue;
    destroyIfAlive(tl.des.front().obj);
    tl.des.pop_front();
    break;
  }
  // Idle temporary objects age out even when their list is short, so an unused kind drains to
  // empty.
  for (auto& tl : temp_) {
    if (tl.idle.empty() || !Expired(tl.idle.front(), now)) continue;
    destroyIfAlive(tl.idle.front().obj);
    tl.idle.pop_front();
    break;
  }
}

// Entries whose object was destroyed while waiting are counted too.
size_t ObjectPoolManager::IdleCount(ObjectPoolSingle type, bool temp) const {
  if (temp) {
    const TempLists* l = FindTemp(type);
    return l ? l->idle.size() : 0;
  }
  const PersistentLists* l = FindPersistent(type);
  return l ? l->idle.size() : 0;
}

size_t ObjectPoolManager::RetiredCount(ObjectPoolSingle type, bool temp) const {
  if (temp) {
    const TempLists* l = FindTemp(type);
    return l ? l->des.size() : 0;
  }
  const PersistentLists* l = FindPersistent(type);
  return l ? l->des.size() : 0;
}

// In queue order; a destroyed object appears as null, so callers must check.
std::vector<engine::GameObject*> ObjectPoolManager::IdleObjects(ObjectPoolSingle type, bool temp) const {
  std::vector<engine::GameObject*> out;
  if (temp) {
    if (const TempLists* l = FindTemp(type))
      for (auto& t : l->idle) out.push_back(t.obj.Get());
  } else if (const PersistentLists* l = FindPersistent(type)) {
    for (auto& h : l->idle) out.push_back(h.Get());
  }
  return out;
}

}  // namespace core
