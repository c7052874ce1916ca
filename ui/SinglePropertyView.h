#pragma once
// The base of property cells: [property record, optional value text]. Shows the row's icon, name
// and the value (the text when given, else the count, with "/" and the limit when the row shows
// limits); refreshes on the property events. Hovering `btn` shows the row's description in a tip.
#include "core/BoxedValue.h"
#include "engine/Button.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "ui/ItemLook.h"
#include "ui/SingleViewBase.h"

#include <optional>
#include <string>

namespace ui {

class PanelBase;

class SinglePropertyView : public SingleViewBase {
 public:
  core::BoxedValue pro;
  std::optional<PropertyLook> setting;
  engine::Text* txt = nullptr;
  engine::Text* txt_num = nullptr;
  std::string numStr;
  engine::Image* icon = nullptr;
  engine::Image* bar = nullptr;
  engine::GameObject* obj_bar = nullptr;
  engine::Handle<PanelBase> tipsPanel;
  engine::Button* btn = nullptr;

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
  void OnOpenIng() override { RefreshShow(); }
  void Clear() override;
  virtual void RefreshShow();
  void OnPropertyChanged(const core::BoxedArray& args);

  std::optional<PropertyRef> Record() const;

 private:
  void CloseTip();
  engine::Event<>::Id enterId_ = 0, exitId_ = 0;
};

}  // namespace ui
