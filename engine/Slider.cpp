/*
 * Keeps a value inside a range and mirrors it in the anchors of the fill and handle rectangles.
 * Pointer input becomes a fraction along the slider in SetFromPointer, then a value in
 * SetNormalizedValue, and ends in SetValue, which clamps, rounds, redraws and notifies. SetRange
 * and Bind finish in SetValue too, so a changed range is applied to the current value.
 */
#include "engine/Slider.h"

#include "engine/GameObject.h"
#include "engine/LayoutBinder.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace engine {

void Slider::SetRange(float min, float max) {
  // An empty, reversed or NaN range is ignored and the old one stays.
  if (!(max > min)) return;
  min_ = min;
  max_ = max;
  // Clamps the old value into the new range, and notifies if that moves it: 0.8 becomes 0.5 when
  // the range shrinks to 0..0.5.
  SetValue(value_);
}

void Slider::SetValue(float v, bool notify) {
  // std::clamp would pass NaN through, and NaN never equals value_.
  if (std::isnan(v)) v = min_;
  v = std::clamp(v, min_, max_);
  if (wholeNumbers) v = std::round(v);
  if (v == value_) {
    // The anchors may be out of date even when the value is not, for example after a range change.
    RefreshVisuals();
    return;
  }
  value_ = v;
  RefreshVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

float Slider::NormalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0; }

void Slider::SetNormalizedValue(float n, bool notify) { SetValue(min_ + Clamp01(n) * (max_ - min_), notify); }

void Slider::SetFromPointer(Vec2 screen) {
  Vec2 local;
  if (!transform().ScreenPointToLocalPoint(screen, local)) return;
  Rect r = transform().GetRect();
  float n = 0;
  switch (direction) {
    // With r.x = -50, a width of 200 and local.x = 0, the fraction is 50 / 200 = 0.25, or 0.75
    // from right to left. Points outside the rectangle are clamped in SetNormalizedValue.
    case SliderDirection::LeftToRight: n = r.width > 0 ? (local.x - r.x) / r.width : 0; break;
    case SliderDirection::RightToLeft: n = r.width > 0 ? 1 - (local.x - r.x) / r.width : 0; break;
    case SliderDirection::BottomToTop: n = r.height > 0 ? (local.y - r.y) / r.height : 0; break;
    case SliderDirection::TopToBottom: n = r.height > 0 ? 1 - (local.y - r.y) / r.height : 0; break;
  }
  SetNormalizedValue(n);
}

void Slider::OnPointerDown(const PointerEventData& e) {
  // Runs even when the slider is not interactable, so the pressed flag still follows the pointer.
  Selectable::OnPointerDown(e);
  if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
  if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::RefreshVisuals() {
  float n = NormalizedValue();
  bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
  bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  auto place = [&](Transform* t, bool fill) {
    if (!t) return;
    Vec2 mn = t->AnchorMin(), mx = t->AnchorMax();
    // References to the anchors of the sliding axis; the other axis is written back unchanged.
    float& lo = horizontal ? mn.x : mn.y;
    float& hi = horizontal ? mx.x : mx.y;
    if (fill) {
      // At n = 0.25 the fill spans 0..0.25, or 0.75..1 when reversed; the handle sits at 0.25 or
      // 0.75.
      lo = reversed ? 1 - n : 0;
      hi = reversed ? 1 : n;
    } else {
      lo = hi = reversed ? 1 - n : n;
    }
    t->SetAnchors(mn, mx);
  };
  place(fillRect, true);
  place(handleRect, false);
}

void Slider::Bind(LayoutBinder& b) {
  Selectable::Bind(b);
  b.Optional("fillRect", fillRect);
  b.Optional("handleRect", handleRect);
  // Read into locals so that an invalid pair leaves the current range in place.
  float mn = min_, mx = max_;
  b.Setting("minValue", mn);
  b.Setting("maxValue", mx);
  if (mx > mn) {
    min_ = mn;
    max_ = mx;
  } else {
    b.Fail("maxValue must be greater than minValue");
  }
  b.Setting("wholeNumbers", wholeNumbers);
  std::string d;
  if (b.Setting("direction", d)) {
    if (d == "leftToRight")
      direction = SliderDirection::LeftToRight;
    else if (d == "rightToLeft")
      direction = SliderDirection::RightToLeft;
    else if (d == "bottomToTop")
      direction = SliderDirection::BottomToTop;
    else if (d == "topToBottom")
      direction = SliderDirection::TopToBottom;
    else
      b.Fail("unknown slider direction '" + d + "'");
  }
  float v = value_;
  b.Setting("value", v);
  // Comes last because it uses the range, rounding and direction set above. Listeners are not told
  // about the layout's starting value.
  SetValue(v, false);
}

void Slider::Dump(nlohmann::json& out) const {
  Selectable::Dump(out);
  out["value"] = value_;
}

}  // namespace engine
