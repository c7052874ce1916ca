#pragma once
// One tier line of the bond panel: [NPCData, tier index 0 to 3].
#include <cstdint>
#include <string>

#include "engine/Text.h"
#include "state/records/NPCData.h"
#include "ui/SingleViewBase.h"

namespace world {

class JiBanTxtView : public ui::SingleViewBase {
 public:
  state::Ptr<state::NPCData> npcData;
  int32_t index = 0;
  engine::Text* txt = nullptr;

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
  void OnOpenIng() override;

  // "(需要好感：<need>)<name>:<description>", each word in the player's language; "" when the
  // row's tiers do not read or lack this index.
  static std::string LineText(const state::NPCData& npc, int32_t index, bool* reached = nullptr);
};

}  // namespace world
