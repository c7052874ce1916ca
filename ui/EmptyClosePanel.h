#pragma once
// A panel that closes when the primary pointer is pressed and released outside its block area
// (blockParent, by default the panel's trans_content). The release only counts after a press seen
// while the panel is open, so the click that opened it does not close it. When the element second
// under the released pointer is a button, that button is pressed too.
#include "engine/EventSystem.h"
#include "engine/Transform.h"
#include "ui/PanelBase.h"

#include <vector>

namespace ui {

class EmptyClosePanel : public PanelBase {
 public:
  engine::Transform* blockParent = nullptr;
  engine::EventSystem* eventSystem = nullptr;
  bool state = false;

  void Bind(engine::LayoutBinder& b) override;
  void OnOpenIng() override;
  void Update(float dt) override { CheckEmptyClose(dt); }
  // The per-frame step.
  virtual void CheckEmptyClose(float dt);

  // Returns whether the panel closed.
  bool CheckGuiRaycastObjects();
  bool SearchIfBelowTheBlockRange(const std::vector<engine::RaycastHit>& hits) const;
  void SearchOutRangeBtn(const std::vector<engine::RaycastHit>& hits);
};

}  // namespace ui
