#pragma once
// The base of property cells: [property record, optional value text]. Shows the row's icon, name
// and the value (the text when given, else the count, with "/" and the limit when the row shows
// limits); refreshes on the property events. Hovering `btn` shows the row's description in a tip.
#include "config/rows/PropertySetting.h"
#include "core/BoxedValue.h"
#include "engine/Button.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "state/records/PropertyData.h"
#include "ui/SingleViewBase.h"

#include <string>

namespace ui {
class PanelBase;
}

namespace state {

class SinglePropertyView : public ui::SingleViewBase {
 public:
  Ptr<PropertyData> pro;
  const cfg::PropertySetting* setting = nullptr;
  engine::Text* txt = nullptr;
  engine::Text* txt_num = nullptr;
  std::string numStr;
  engine::Image* icon = nullptr;
  engine::Image* bar = nullptr;
  engine::GameObject* obj_bar = nullptr;
  engine::Handle<ui::PanelBase> tipsPanel;
  engine::Button* btn = nullptr;

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
  void OnOpenIng() override { RefreshShow(); }
  void Clear() override;
  virtual void RefreshShow();
  void OnPropertyChanged(const core::BoxedArray& args);

 private:
  void CloseTip();
  engine::Event<>::Id enterId_ = 0, exitId_ = 0;
};

}  // namespace state
