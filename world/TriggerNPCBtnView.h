#pragma once
// The name button of an NPC whose trigger area the player's figure stands in, listed by the main
// in-run screen: opened with [NPCData]; a click starts the NPC's services.
#include "engine/Button.h"
#include "engine/Text.h"
#include "state/records/NPCData.h"
#include "ui/SingleViewBase.h"

namespace world {

class TriggerNPCBtnView : public ui::SingleViewBase {
 public:
  engine::Button* btn = nullptr;
  engine::Text* txt = nullptr;
  state::Ptr<state::NPCData> npc;

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
  void OnOpenIng() override;
};

}  // namespace world
