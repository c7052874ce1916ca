/*
 * Keeps a limited number of toasts on screen and queues the notices that do not fit. A notice
 * enters through Init and goes either to Show or to the back of the queues; a toast's closing
 * event frees its place, and OnceShow refills it from the front. One notice holds the same index
 * in all three queues, so they must be pushed, popped and cleared together.
 */
#include "ui/TongZhiPanel.h"

#include "engine/LayoutBinder.h"
#include "ui/PanelManager.h"
#include "ui/SingleTongZhiView.h"

#include <algorithm>

namespace ui {

void TongZhiPanel::Bind(engine::LayoutBinder& b) {
  PanelBase::Bind(b);
  b.Required("trans_grid", trans_grid);
}

void TongZhiPanel::Init(const core::BoxedArray& args) {
  PanelBase::Init(args);
  TongZhiType type = args.empty() ? TongZhiType::None : args[0].As<TongZhiType>(TongZhiType::None);
  const std::string* content = core::ArgAt<std::string>(args, 1);
  core::BoxedValue item = type == TongZhiType::Consume && args.size() > 2 ? args[2] : core::BoxedValue{};
  if (type != TongZhiType::None) TryAddNew(type, content ? *content : std::string(), item);
  RegisterEvent(core::TheEventType::CloseTongZhiView, this, &TongZhiPanel::CloseTongZhiView);
}

void TongZhiPanel::Show(TongZhiType type, const std::string& content, const core::BoxedValue& item) {
  core::BoxedArray viewArgs{type, content};
  // Appended only when present, which puts it at index 2, where the toast looks for it.
  if (item.HasValue()) viewArgs.push_back(item);
  if (auto* view = AddSingle<SingleTongZhiView>(trans_grid, viewArgs)) tongZhiViewList.emplace_back(view);
}

void TongZhiPanel::TryAddNew(TongZhiType type, const std::string& content, const core::BoxedValue& item) {
  // Handles of toasts that are gone would still take up places in the count below.
  std::erase_if(tongZhiViewList, [](auto& h) { return !h; });
  if (int(tongZhiViewList.size()) < onceMaxShowNum) {
    Show(type, content, item);
    return;
  }
  readyToShowTypeList.push_back(type);
  readyToShowContentList.push_back(content);
  readyToShowItemList.push_back(item);
}

void TongZhiPanel::CloseTongZhiView(const core::BoxedArray& args) {
  auto* const* closing = core::ArgAt<SingleTongZhiView*>(args, 0);
  if (!closing) return;
  auto it = std::find_if(tongZhiViewList.begin(), tongZhiViewList.end(), [&](auto& h) { return h.Get() == *closing; });
  // A toast that is not in this list frees no place, so nothing is taken from the queues.
  if (it == tongZhiViewList.end()) return;
  tongZhiViewList.erase(it);
  OnceShow();
}

void TongZhiPanel::OnceShow() {
  while (int(tongZhiViewList.size()) < onceMaxShowNum && !readyToShowTypeList.empty()) {
    TongZhiType type = readyToShowTypeList.front();
    std::string content = std::move(readyToShowContentList.front());
    core::BoxedValue item = std::move(readyToShowItemList.front());
    // Popped before Show, so a notice whose toast cannot be opened is dropped and the loop still
    // ends.
    readyToShowTypeList.pop_front();
    readyToShowContentList.pop_front();
    readyToShowItemList.pop_front();
    Show(type, content, item);
  }
}

void TongZhiPanel::OnClose() {
  PanelBase::OnClose();
  auto& pm = PanelManager::Instance();
  // The manager's handle is reset only while it still names this panel; one for another panel
  // stays.
  if (pm.tongZhiPanel.Get() == this) pm.tongZhiPanel.Reset();
  readyToShowTypeList.clear();
  readyToShowContentList.clear();
  readyToShowItemList.clear();
  tongZhiViewList.clear();
}

RUINCITY_PANEL(TongZhiPanel)

}  // namespace ui
