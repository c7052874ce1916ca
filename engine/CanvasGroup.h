#pragma once
// Fades and blocks a subtree: alpha multiplies down the tree; blocksRaycasts = false lets the
// pointer pass through everything below it; interactable = false makes its widgets refuse input.
#include "engine/Component.h"

namespace engine {

class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  // Ignore groups further up (alpha, interactable and blocking start afresh here).
  bool ignoreParentGroups = false;

  void Bind(LayoutBinder& b) override;
  void Dump(nlohmann::json& out) const override;
};

// Whether the widgets on `object` may take input (every canvas group above allows it).
bool GroupsAllowInteraction(const class GameObject& object);

}  // namespace engine
