#pragma once
// The item tip an item cell's click opens on layer 4: [item record]. The item's name, its
// tooltip text (ItemManager::ItemDesStr) and how many the knapsack holds over all its slots of
// the id; the box grows with the text. A click anywhere closes it.
#include "config/rows/ItemSetting.h"
#include "core/BoxedValue.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "state/records/ItemData.h"
#include "ui/PanelBase.h"

namespace state {

class ItemTipsPanel : public ui::PanelBase {
 public:
  Ptr<ItemData> itemData;
  const cfg::item::ItemSetting* setting = nullptr;
  engine::Text* txt_label = nullptr;
  engine::Text* txt_content = nullptr;
  engine::Text* txt_myNum = nullptr;
  engine::Transform* grid_aquire = nullptr;

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
  void OnOpenIng() override;
  virtual void ShowContent();
  void Clear() override;
};

}  // namespace state
