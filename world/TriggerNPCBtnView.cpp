/*
 * Turns one NPC record into a named button: Init takes the record, opening looks up its name, and
 * a click hands the record to NPCManager.
 */
#include "world/TriggerNPCBtnView.h"

#include <string>

#include "engine/LayoutBinder.h"
#include "ui/UiHooks.h"
#include "ui/UiKindRegistry.h"
#include "world/NPCManager.h"

namespace world {

void TriggerNPCBtnView::Bind(engine::LayoutBinder& b) {
  b.Required("btn", btn);
  b.Required("txt", txt);
}

void TriggerNPCBtnView::Init(const core::BoxedArray& args) {
  SingleViewBase::Init(args);
  const auto* data = core::ArgAt<state::Ptr<state::NPCData>>(args, 0);
  npc = data ? *data : nullptr;
  addBtnListener(btn, [this] {
    // Reads npc when clicked, not when registered; with no record the click does nothing.
    if (npc) NPCManager::Instance().OnClickNPCView(npc);
  });
}

void TriggerNPCBtnView::OnOpenIng() {
  SingleViewBase::OnOpenIng();
  const cfg::NPCSetting* row = npc ? NPCManager::Instance().RowOf(*npc) : nullptr;
  // Without a record or a config row the label is blanked.
  ui::SetText(txt, row ? std::string(row->Name) : std::string());
}

RUINCITY_VIEW(TriggerNPCBtnView)

}  // namespace world
