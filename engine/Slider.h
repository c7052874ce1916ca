#pragma once
// A slider with a value between minValue and maxValue (0 and 1 by default). Pressing or dragging
// sets the value from the pointer along the slider's rectangle; the fill and handle rectangles
// follow the value through their anchors.
#include "engine/Event.h"
#include "engine/Selectable.h"

namespace engine {

class Transform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler {
 public:
  Slider() : onValueChanged(this) {}
  Event<float> onValueChanged;
  Transform* fillRect = nullptr;
  Transform* handleRect = nullptr;
  SliderDirection direction = SliderDirection::LeftToRight;
  bool wholeNumbers = false;

  float Value() const { return value_; }
  void SetValue(float v, bool notify = true);
  float MinValue() const { return min_; }
  float MaxValue() const { return max_; }
  void SetRange(float min, float max);
  float NormalizedValue() const;
  void SetNormalizedValue(float n, bool notify = true);

  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void Start() override { RefreshVisuals(); }
  void Bind(LayoutBinder& b) override;
  void Dump(nlohmann::json& out) const override;

 private:
  void SetFromPointer(Vec2 screen);
  void RefreshVisuals();
  float value_ = 0, min_ = 0, max_ = 1;
};

}  // namespace engine
