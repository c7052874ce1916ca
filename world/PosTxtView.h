#pragma once
// One NPC line of a place's info list on the map: the NPC's name (a searched-out chest marked),
// white when the NPC can be met now, grey otherwise.
#include "engine/Text.h"
#include "state/records/NPCData.h"
#include "ui/SingleViewBase.h"

namespace world {

class PosTxtView : public ui::SingleViewBase {
 public:
  engine::Text* txt = nullptr;
  bool show = false;
  state::Ptr<state::NPCData> npc;

  void Bind(engine::LayoutBinder& b) override;
  // args: [shown (bool), the NPC record].
  void Init(const core::BoxedArray& args) override;
  void OnOpenIng() override;
};

}  // namespace world
