#pragma once
// A property with its description, for the detail panel: [property record]. A property cell
// under `grid` and the row's description below it; the description's background and the view
// grow with the text.
#include "core/BoxedValue.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "state/records/PropertyData.h"
#include "ui/SingleViewBase.h"

namespace state {

class BigPropertyView : public ui::SingleViewBase {
 public:
  Ptr<PropertyData> pro;
  engine::Transform* grid = nullptr;
  engine::Text* txt_des = nullptr;
  engine::Transform* rect = nullptr;
  engine::Transform* txtBgRect = nullptr;

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
  void OnOpenIng() override;
  void Clear() override;
};

}  // namespace state
