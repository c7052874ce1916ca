/*
 * Holds the shared behaviour of graphics, canvas groups and masks: reading their layout settings,
 * writing their state to JSON, and deciding whether the groups above an object let it be used.
 */
#include "engine/Graphic.h"

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/LayoutBinder.h"
#include "engine/Mask.h"

#include <nlohmann/json.hpp>

namespace engine {

bool Graphic::HitTest(Vec2 screen) const { return transform().ContainsScreenPoint(screen); }

void Graphic::Bind(LayoutBinder& b) {
  b.Setting("color", color_);
  b.Setting("raycastTarget", raycastTarget_);
}

void Graphic::Dump(nlohmann::json& out) const { out["color"] = color_.ToHex(); }

void CanvasGroup::Bind(LayoutBinder& b) {
  b.Setting("alpha", alpha);
  b.Setting("interactable", interactable);
  b.Setting("blocksRaycasts", blocksRaycasts);
  b.Setting("ignoreParentGroups", ignoreParentGroups);
}

void CanvasGroup::Dump(nlohmann::json& out) const {
  out["alpha"] = alpha;
  out["interactable"] = interactable;
  out["blocksRaycasts"] = blocksRaycasts;
}

// Walks from the object to the root, so the nearest group is asked first. A group with
// interactable off blocks even if it also ignores its parents; one with both flags on ends the
// walk, and a blocking group above it has no effect.
bool GroupsAllowInteraction(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->Parent())
    if (auto* g = o->GetComponent<CanvasGroup>(); g && g->Enabled()) {
      if (!g->interactable) return false;
      if (g->ignoreParentGroups) return true;
    }
  return true;
}

void Mask::Bind(LayoutBinder& b) { b.Setting("showMaskGraphic", showMaskGraphic); }

}  // namespace engine
