#pragma once
// The bond panel of a story NPC: [NPCData]. One line per bond tier (four), each with the
// affection it needs, its name and description; a reached tier is green.
#include "engine/Transform.h"
#include "state/records/NPCData.h"
#include "ui/PanelBase.h"

namespace world {

class JiBanPanel : public ui::PanelBase {
 public:
  state::Ptr<state::NPCData> npcData;
  engine::Transform* grid = nullptr;

  static constexpr int kTierCount = 4;

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
  void OnOpenIng() override;
  void Clear() override;
};

}  // namespace world
