/*
 * Builds one label from a flag and an NPC record: Init stores both and writes the text, and
 * OnOpenIng colours it from the stored flag.
 */
#include "world/PosTxtView.h"

#include "core/LanguageUtil.h"
#include "engine/LayoutBinder.h"

namespace world {

void PosTxtView::Bind(engine::LayoutBinder& b) { b.Required("txt", txt); }

void PosTxtView::Init(const core::BoxedArray& args) {
  const bool* shown = core::ArgAt<bool>(args, 0);
  const auto* record = core::ArgAt<state::Ptr<state::NPCData>>(args, 1);
  // An absent flag counts as not shown; an absent record leaves the text empty.
  show = shown && *shown;
  npc = record ? *record : nullptr;
  std::string text;
  if (npc) {
    const auto* row = npc->setting.Row();
    // Without a linked row the bare id stands in for the name.
    text = row ? core::LanguageUtil::GetLanguageStr(row->Name) : std::to_string(npc->settingId);
    if (row && row->Type == 1 && npc->remainNum <= 0) text += "(" + core::LanguageUtil::GetLanguageStr("已搜刮") + ")";
  }
  txt->SetText(text);
}

void PosTxtView::OnOpenIng() {
  const float grey = 91.0f / 255.0f;
  txt->SetColor(show ? engine::Color{1, 1, 1, 1} : engine::Color{grey, grey, grey, 1});
}

RUINCITY_VIEW(PosTxtView)

}  // namespace world
