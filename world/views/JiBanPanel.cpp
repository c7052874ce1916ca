/*
 * Lists the bond tiers of one NPC. Init keeps the NPC record, OnOpenIng adds one JiBanTxtView per
 * tier, and Clear removes them so that a reopened panel does not collect duplicate lines.
 */
#include "world/views/JiBanPanel.h"

#include "engine/LayoutBinder.h"
#include "ui/PanelManager.h"
#include "world/views/JiBanTxtView.h"

namespace world {

void JiBanPanel::Bind(engine::LayoutBinder& b) {
  ui::PanelBase::Bind(b);
  b.Required("grid", grid);
}

void JiBanPanel::Init(const core::BoxedArray& args) {
  ui::PanelBase::Init(args);
  const auto* npc = core::ArgAt<state::Ptr<state::NPCData>>(args, 0);
  npcData = npc ? *npc : nullptr;
}

void JiBanPanel::OnOpenIng() {
  ui::PanelBase::OnOpenIng();
  // Without a record the grid simply stays empty.
  if (!npcData) return;
  for (int32_t i = 0; i < kTierCount; ++i)
    AddSingle<JiBanTxtView>(grid, {core::BoxedValue(npcData), core::BoxedValue(i)});
}

void JiBanPanel::Clear() {
  ui::PanelBase::Clear();
  if (grid) ClearCertainParentAllSingle<JiBanTxtView>(grid);
}

RUINCITY_PANEL(JiBanPanel)

}  // namespace world
