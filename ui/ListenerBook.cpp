/*
 * Records button listeners and bus registrations so that they can be taken back together. Adding
 * first checks the record for a duplicate and only then touches the button or the bus; the two
 * Remove methods walk the record, undo its entries and empty it. Clicks go through OnBtnListner,
 * which asks the hooks whether they may be handled.
 */
#include "ui/ListenerBook.h"

#include "engine/Log.h"
#include "ui/UiHooks.h"

#include <algorithm>

namespace ui {
namespace {

// Returns true when the listener is new for its kind. Registering an equal one twice puts it on
// the bus once, so one removal is enough.
template <class L>
bool record(std::vector<std::pair<core::TheEventType, std::vector<L>>>& book, core::TheEventType type, const L& l) {
  auto it = std::find_if(book.begin(), book.end(), [&](auto& e) { return e.first == type; });
  if (it == book.end()) {
    book.push_back({type, {l}});
    return true;
  }
  if (std::find(it->second.begin(), it->second.end(), l) != it->second.end()) return false;
  it->second.push_back(l);
  return true;
}

}  // namespace

void ListenerBook::addBtnListener(engine::Button* btn, std::function<void()> listener, bool /*changeScale*/) {
  if (!btn) {
    engine::log::Error("按钮没赋值");
    return;
  }
  for (auto& [h, l] : buttons_)
    if (h.Get() == btn) return;
  // The closure holds a handle, not a raw pointer, and resolves the object at click time.
  engine::Handle<engine::GameObject> obj(&btn->gameObject());
  btn->onClick.AddListener([obj, listener] { OnBtnListner(obj.Get(), listener); });
  buttons_.emplace_back(engine::Handle<engine::Button>(btn), std::move(listener));
  // The click sound runs after the gate, also for a refused click.
  btn->onClick.AddListener([] { PlayClickSound(); });
}

void ListenerBook::RemoveBtnClick() {
  // This also drops the click sound and listeners added to the button outside this book.
  for (auto& [h, l] : buttons_)
    if (engine::Button* b = h.Get()) b->onClick.RemoveAllListeners();
  buttons_.clear();
}

void ListenerBook::RegisterEvent(core::TheEventType type, core::EventListener callBack) {
  if (record(events_, type, callBack)) core::EventCenter::Register(type, std::move(callBack));
}

void ListenerBook::RegisterEvent(core::TheEventType type, core::EventListenerWithParam callBack) {
  if (record(eventsWithParam_, type, callBack)) core::EventCenter::Register(type, std::move(callBack));
}

void ListenerBook::RemoveEventRegister() {
  for (auto& [type, list] : events_)
    for (auto& l : list) core::EventCenter::Remove(type, l);
  for (auto& [type, list] : eventsWithParam_)
    for (auto& l : list) core::EventCenter::Remove(type, l);
  events_.clear();
  eventsWithParam_.clear();
}

size_t ListenerBook::EventRegisterCount() const {
  size_t n = 0;
  for (auto& e : events_) n += e.second.size();
  for (auto& e : eventsWithParam_) n += e.second.size();
  return n;
}

void ListenerBook::OnBtnListner(engine::GameObject* obj, const std::function<void()>& listener) {
  if (!UiHooks::Get().CanHandle()) return;
  // Posted before the listener runs, so the bus hears of the click before its effects.
  core::EventCenter::Broadcast(core::TheEventType::OnBtnClick, core::BoxedArray{obj});
  if (listener) listener();
}

}  // namespace ui
