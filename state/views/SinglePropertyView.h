#pragma once
// The base of property cells: [property record, optional value text]. Shows the row's icon, name
// and the value (the text when given, else the count, with "/" and the limit when the row shows
// limits and the limit is above 0) and, for basic properties, a bar; refreshes on the property
// events. Hovering the cell shows the row's description in a tip (one per hover, closed when the
// pointer leaves); a click on `btn` shows it too.
//
// Subclasses override RefreshShow (after the base's) and RefreshBarShow, in this order.
#include "config/rows/PropertySetting.h"
#include "core/BoxedValue.h"
#include "engine/Button.h"
#include "engine/EventSystem.h"
#include "engine/Handle.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/Text.h"
#include "state/records/PropertyData.h"
#include "ui/SingleViewBase.h"

#include <string>

namespace ui {
class PanelBase;
}

namespace state {

class SinglePropertyView : public ui::SingleViewBase,
                           public engine::IPointerEnterHandler,
                           public engine::IPointerExitHandler {
 public:
  // The bar colours of a basic property running low.
  static constexpr engine::Color kBarWhite{1, 1, 1, 1};
  static constexpr engine::Color kBarYellow{1, 0.92156863f, 0.015686275f, 1};
  static constexpr engine::Color kBarRed{1, 0, 0, 1};

  Ptr<PropertyData> pro;
  const cfg::PropertySetting* setting = nullptr;
  engine::Text* txt = nullptr;
  engine::Text* txt_num = nullptr;
  std::string numStr;
  engine::Image* icon = nullptr;
  engine::Image* bar = nullptr;
  engine::GameObject* obj_bar = nullptr;
  engine::Button* btn = nullptr;
  // The tip this view opened on hover, while it shows.
  engine::Handle<ui::PanelBase> tipsPanel;

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
  void OnOpenIng() override { RefreshShow(); }
  void Clear() override;
  virtual void RefreshShow();
  virtual void RefreshBarShow();
  // The property events carry no arguments.
  void OnPropertyChanged();

  void OnPointerEnter(const engine::PointerEventData& e) override;
  void OnPointerExit(const engine::PointerEventData& e) override;

  // The tip's text and where it points.
  std::string TipText() const { return setting ? setting->Des : std::string(); }
  engine::Vec2 TipPoint() const;

 protected:
  // The bar's fill for a value and a limit, 0..1; a limit of 0 or less fills it.
  static float Fill(double num, double limit);

 private:
  void CloseTip();
};

// The property record of a view argument (null for anything else).
Ptr<PropertyData> PropertyArg(const core::BoxedArray& args, size_t index);
// The property table row of an id (null without the tables or the row).
const cfg::PropertySetting* FindPropertyRow(int32_t id);

}  // namespace state
