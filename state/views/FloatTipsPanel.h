#pragma once
// The floating item tooltip: [item record, 3D point]. One item cell under trans_itemGrid, the
// item's name and description; the box goes to the point without a border check. The panel
// manager keeps at most one (OpenFloatTipsPanel).
#include "core/BoxedValue.h"
#include "engine/Math.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "state/records/ItemData.h"
#include "ui/PanelBase.h"

namespace state {

class FloatTipsPanel : public ui::PanelBase {
 public:
  Ptr<ItemData> itemData;
  engine::Vec3 contentPos;
  engine::Text* txt_label = nullptr;
  engine::Text* txt_content = nullptr;
  engine::Transform* trans_itemGrid = nullptr;

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
  void OnOpenIng() override;
  void Clear() override;
};

}  // namespace state
