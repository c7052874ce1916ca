#pragma once
// A scroll view: dragging moves the content inside the viewport, clamped so the content never
// leaves a gap. normalizedPosition is (0, 0) at the bottom-left and (1, 1) at the top-right of
// the content; a content no bigger than the viewport reads 0 on that axis (never NaN).
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/EventSystem.h"

namespace engine {

class Transform;

class ScrollRect : public Component, public IDragHandler {
 public:
  ScrollRect() : onValueChanged(this) {}
  Event<Vec2> onValueChanged;
  Transform* content = nullptr;
  Transform* viewport = nullptr;  // null: this object's rectangle
  bool horizontal = true;
  bool vertical = true;

  Vec2 NormalizedPosition() const;
  void SetNormalizedPosition(Vec2 n);
  float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
  void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({NormalizedPosition().x, y}); }
  float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, NormalizedPosition().y}); }
  // Moves the content by a screen-space delta (clamped).
  void ScrollBy(Vec2 screenDelta);

  void OnDrag(const PointerEventData& e) override;
  void Bind(LayoutBinder& b) override;
  void Dump(nlohmann::json& out) const override;

 private:
  const Transform& View() const;
  Vec2 Clamp(Vec2 shift) const;
};

}  // namespace engine
