/*
 * Combines a widget's own flag, its alive and active state and its canvas groups into one answer,
 * and dumps the flag only when it is off.
 */
#include "engine/Selectable.h"

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/LayoutBinder.h"

#include <nlohmann/json.hpp>

namespace engine {

bool Selectable::IsInteractable() const {
  return interactable && IsAlive() && IsActiveAndEnabled() && GroupsAllowInteraction(gameObject());
}

void Selectable::Bind(LayoutBinder& b) { b.Setting("interactable", interactable); }

void Selectable::Dump(nlohmann::json& out) const {
  if (!interactable) out["interactable"] = false;
}

}  // namespace engine
