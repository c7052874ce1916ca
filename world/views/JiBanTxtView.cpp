/*
 * Shows one bond tier as a line of text, green once the NPC's affection reaches it and white
 * before. Init stores the record and the index, and OnOpenIng gets both the text and the reached
 * state from a single LineText call.
 */
#include "world/views/JiBanTxtView.h"

#include "config/readers/NpcCells.h"
#include "core/LanguageUtil.h"
#include "engine/LayoutBinder.h"
#include "state/EconomyCells.h"
#include "ui/UiKindRegistry.h"
#include "world/NPCManager.h"

namespace world {

void JiBanTxtView::Bind(engine::LayoutBinder& b) { b.Required("txt", txt); }

void JiBanTxtView::Init(const core::BoxedArray& args) {
  const auto* npc = core::ArgAt<state::Ptr<state::NPCData>>(args, 0);
  npcData = npc ? *npc : nullptr;
  const int32_t* i = core::ArgAt<int32_t>(args, 1);
  index = i ? *i : 0;
}

std::string JiBanTxtView::LineText(const state::NPCData& npc, int32_t index, bool* reached) {
  // Cleared before the early returns, so an unknown row or a bad index yields empty text and an
  // unreached tier.
  if (reached) *reached = false;
  const cfg::NPCSetting* row = NPCManager::Instance().RowOf(npc);
  if (!row) return "";
  auto tiers = state::cells::Read(cfg::readers::ReadBondTiers(*row), "TbNPC", row->Id);
  if (!tiers || index < 0 || static_cast<std::size_t>(index) >= tiers->Count()) return "";
  const auto i = static_cast<std::size_t>(index);
  auto lang = [](std::string_view t) { return core::LanguageUtil::GetLanguageStr(t); };
  // The need itself counts as reached: for a need of 50, affection 50 passes and 49 does not.
  if (reached) *reached = npc.haoGanDu >= tiers->needs[i];
  return "(" + lang("需要好感") + lang("：") + std::to_string(tiers->needs[i]) + ")" + lang(tiers->names[i]) + ":" +
         lang(tiers->descriptions[i]);
}

void JiBanTxtView::OnOpenIng() {
  bool reached = false;
  txt->SetText(npcData ? LineText(*npcData, index, &reached) : std::string());
  txt->SetColor(reached ? engine::Color{0, 1, 0, 1} : engine::Color{1, 1, 1, 1});
}

RUINCITY_VIEW(JiBanTxtView)

}  // namespace world
