#pragma once
// The notice stack: [TongZhiType, text, item record (Consume only)]. At most onceMaxShowNum (8)
// toasts are on screen; further notices wait in three parallel queues and show, in the order
// posted, one for each toast that closes. Every notice while the panel is open arrives through
// Init again (PanelManager::AddTongZhi).
#include "core/BoxedValue.h"
#include "engine/Handle.h"
#include "engine/Transform.h"
#include "ui/PanelBase.h"
#include "ui/TongZhiType.h"

#include <deque>
#include <string>
#include <vector>

namespace ui {

class SingleTongZhiView;

class TongZhiPanel : public PanelBase {
 public:
  engine::Transform* trans_grid = nullptr;
  std::deque<TongZhiType> readyToShowTypeList;
  std::deque<std::string> readyToShowContentList;
  std::deque<core::BoxedValue> readyToShowItemList;  // the item record, or nothing
  int onceMaxShowNum = 8;
  std::vector<engine::Handle<SingleTongZhiView>> tongZhiViewList;

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
  void OnClose() override;

  void TryAddNew(TongZhiType type, const std::string& content, const core::BoxedValue& item);
  void OnceShow();
  void CloseTongZhiView(const core::BoxedArray& args);

 private:
  void Show(TongZhiType type, const std::string& content, const core::BoxedValue& item);
};

}  // namespace ui
