#pragma once
// An on/off switch. The check graphic is shown while on. In a group, turning one on turns the
// others off; without allowSwitchOff the group keeps one on.
#include "engine/Event.h"
#include "engine/Graphic.h"
#include "engine/Selectable.h"

#include <vector>

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Toggle() : onValueChanged(this) {}
  Event<bool> onValueChanged;
  Graphic* graphic = nullptr;  // the check mark

  bool IsOn() const { return isOn_; }
  void SetIsOn(bool on, bool notify = true);
  void SetGroup(ToggleGroup* group);
  ToggleGroup* Group() const { return group_; }
  bool Click();

  void OnPointerClick(const PointerEventData&) override { Click(); }
  void Start() override;
  void OnDestroy() override;
  void Bind(LayoutBinder& b) override;
  void Dump(nlohmann::json& out) const override;

 private:
  friend class ToggleGroup;
  void RefreshGraphic();
  bool isOn_ = false;
  ToggleGroup* group_ = nullptr;
};

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;
  const std::vector<Toggle*>& Toggles() const { return toggles_; }
  Toggle* ActiveToggle() const;
  void Bind(LayoutBinder& b) override;

 private:
  friend class Toggle;
  void Add(Toggle* t);
  void Remove(Toggle* t);
  void TurnedOn(Toggle* t);
  std::vector<Toggle*> toggles_;
};

}  // namespace engine
