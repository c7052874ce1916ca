/*
 * Keeps two tables of listeners by event kind, one for plain listeners and one for those that take
 * arguments, and calls them on a broadcast. Adding and removing edit the live lists while a walk
 * runs over a copy, so a listener may register, remove or broadcast in mid-walk. List and copy
 * share their entries, and the removed flag in an entry tells a running walk that the listener has
 * gone.
 */
#include "core/EventCenter.h"
#include "core/InstanceRegistry.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

namespace core {
namespace {

template <typename L>
struct Entry {
  L listener;
  bool removed = false;
};

template <typename L>
using List = std::vector<std::shared_ptr<Entry<L>>>;

template <typename L>
using Map = std::unordered_map<TheEventType, List<L>>;

struct Maps {
  Map<EventListener> eventDic;
  Map<EventListenerWithParam> eventDicWithParam;
};

// Created on first use and kept to the end of the process, so listeners removed from other
// objects' destructors at exit still find it.
Maps& maps() {
  static Maps* m = [] {
    InstanceRegistry::Add("EventCenter", &EventCenter::RemoveAll);
    return new Maps;
  }();
  return *m;
}

template <typename L>
void add(Map<L>& map, TheEventType type, L&& listener) {
  auto& list = map[type];
  // A repeated listener keeps its first place in the list, and so its turn in the calling order.
  for (const auto& e : list)
    if (e->listener == listener) return;
  list.push_back(std::make_shared<Entry<L>>(Entry<L>{std::move(listener)}));
}

template <typename L>
void remove(Map<L>& map, TheEventType type, const L& listener) {
  auto it = map.find(type);
  if (it == map.end()) return;
  auto& list = it->second;
  auto at = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e->listener == listener; });
  if (at == list.end()) return;
  (*at)->removed = true;  // a walk in progress skips it
  list.erase(at);
  // HasList looks only for the key, so an empty list must not stay behind.
  if (list.empty()) map.erase(it);
}

template <typename L, typename... A>
void walk(Map<L>& map, TheEventType type, const A&... args) {
  auto it = map.find(type);
  if (it == map.end()) return;
  // Copies the pointers, not the listeners. A callback may grow the live list or erase it from the
  // map, which would invalidate iterators into it. With A, B and C registered in that order the
  // calls go C, B, A; if C removes A and registers it again, the new entry is not in this copy and
  // A waits for the next walk.
  const List<L> snapshot = it->second;
  for (auto e = snapshot.rbegin(); e != snapshot.rend(); ++e)
    if (!(*e)->removed) (*e)->listener(args...);
}

}  // namespace

void EventCenter::Register(TheEventType type, EventListener callBack) {
  add(maps().eventDic, type, std::move(callBack));
}

void EventCenter::Register(TheEventType type, EventListenerWithParam callBack) {
  add(maps().eventDicWithParam, type, std::move(callBack));
}

void EventCenter::Remove(TheEventType type, const EventListener& callBack) { remove(maps().eventDic, type, callBack); }

void EventCenter::Remove(TheEventType type, const EventListenerWithParam& callBack) {
  remove(maps().eventDicWithParam, type, callBack);
}

void EventCenter::Broadcast(TheEventType type) { walk(maps().eventDic, type); }

void EventCenter::Broadcast(TheEventType type, const BoxedArray& param) {
  walk(maps().eventDicWithParam, type, param);
  walk(maps().eventDic, type);  // looked up afresh: listeners added by the first walk are heard
}

std::size_t EventCenter::ListenerCount(TheEventType type) {
  std::size_t n = 0;
  if (auto it = maps().eventDic.find(type); it != maps().eventDic.end()) n += it->second.size();
  if (auto it = maps().eventDicWithParam.find(type); it != maps().eventDicWithParam.end()) n += it->second.size();
  return n;
}

bool EventCenter::HasList(TheEventType type, bool withParam) {
  return withParam ? maps().eventDicWithParam.count(type) > 0 : maps().eventDic.count(type) > 0;
}

void EventCenter::RemoveAll() {
  // Entries are flagged before the maps are cleared, so a walk that is running calls none of its
  // remaining listeners.
  for (auto& [type, list] : maps().eventDic)
    for (auto& e : list) e->removed = true;
  for (auto& [type, list] : maps().eventDicWithParam)
    for (auto& e : list) e->removed = true;
  maps().eventDic.clear();
  maps().eventDicWithParam.clear();
}

}  // namespace core
