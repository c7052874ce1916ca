/*
 * Switches toggles on and off and keeps their check graphics in step. A toggle that turns on tells
 * its group, which switches the other members off. Toggle and group hold plain pointers to each
 * other, so SetGroup and OnDestroy update the group's member list.
 */
#include "engine/Toggle.h"

#include "engine/GameObject.h"
#include "engine/LayoutBinder.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace engine {

void Toggle::SetIsOn(bool on, bool notify) {
  if (on == isOn_) return;
  // A request to turn off the active toggle is refused here; TurnedOn does it when another member
  // takes over.
  if (!on && group_ && !group_->allowSwitchOff && group_->ActiveToggle() == this) return;
  isOn_ = on;
  if (on && group_) group_->TurnedOn(this);
  RefreshGraphic();
  if (notify) onValueChanged.Invoke(isOn_);
}

bool Toggle::Click() {
  if (!IsInteractable()) return false;
  SetIsOn(!isOn_);
  return true;
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (group_ == group) return;
  if (group_) group_->Remove(this);
  group_ = group;
  if (group_) {
    group_->Add(this);
    if (isOn_) group_->TurnedOn(this);
  }
}

void Toggle::RefreshGraphic() {
  if (graphic && graphic->IsAlive()) graphic->SetEnabled(isOn_);
}

void Toggle::Start() { RefreshGraphic(); }

void Toggle::OnDestroy() {
  if (group_ && group_->IsAlive()) group_->Remove(this);
  group_ = nullptr;
}

void Toggle::Bind(LayoutBinder& b) {
  Selectable::Bind(b);
  b.Optional("graphic", graphic);
  // Read before the group, so that SetGroup sees the bound state and a toggle that starts on turns
  // the others off.
  b.Setting("isOn", isOn_);
  ToggleGroup* g = nullptr;
  b.Optional("group", g);
  if (g) SetGroup(g);
  RefreshGraphic();
}

void Toggle::Dump(nlohmann::json& out) const {
  Selectable::Dump(out);
  out["isOn"] = isOn_;
}

Toggle* ToggleGroup::ActiveToggle() const {
  for (Toggle* t : toggles_)
    if (t->IsOn()) return t;
  return nullptr;
}

void ToggleGroup::Add(Toggle* t) {
  if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::Remove(Toggle* t) { std::erase(toggles_, t); }

void ToggleGroup::TurnedOn(Toggle* on) {
  // Walks a copy because a listener may change the group's membership. The flag is written
  // directly, since SetIsOn could refuse to turn off the active toggle.
  for (Toggle* t : std::vector<Toggle*>(toggles_))
    if (t != on && t->IsOn()) {
      t->isOn_ = false;
      t->RefreshGraphic();
      t->onValueChanged.Invoke(false);
    }
}

void ToggleGroup::Bind(LayoutBinder& b) { b.Setting("allowSwitchOff", allowSwitchOff); }

}  // namespace engine
