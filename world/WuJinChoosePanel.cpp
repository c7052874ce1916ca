/*
 * Offers the endless run's night choice and carries it out. Init wires the four buttons to Choose
 * and draws the property for the pray; opening decides from the run's day which buttons show.
 * Choose then records the choice, ends the night and closes the panel.
 */
#include "world/WuJinChoosePanel.h"

#include <string>

#include "config/DataTable.h"
#include "core/LanguageUtil.h"
#include "engine/LayoutBinder.h"
#include "state/EndDayManager.h"
#include "state/PropertyManager.h"
#include "ui/PanelManager.h"
#include "ui/UiHooks.h"
#include "world/BattleManager.h"
#include "world/WuJinManager.h"

namespace world {

void WuJinChoosePanel::Bind(engine::LayoutBinder& b) {
  PanelBase::Bind(b);
  b.Required("btn_home", btn_home);
  b.Required("btn_map", btn_map);
  b.Required("btn_addPro", btn_addPro);
  b.Required("btn_boss", btn_boss);
  b.Required("txt_addPro", txt_addPro);
}

void WuJinChoosePanel::Choose(WuJinNextDayChooseType type) {
  // Stored before EndNight, so whatever runs while the night ends already sees the new choice.
  WuJinManager::Instance().wuJinNextDayChooseType = type;
  state::EndDayManager::Instance().EndNight();
  // The pray is paid after the night has ended; the other choices change no property here.
  if (type == WuJinNextDayChooseType::AddPro) state::PropertyManager::Instance().AddRealProperty(addProId, 25);
  ui::PanelManager::Instance().ClosePanel(this);
}

void WuJinChoosePanel::Init(const core::BoxedArray& args) {
  PanelBase::Init(args);
  addBtnListener(btn_home, [this] { Choose(WuJinNextDayChooseType::Home); });
  addBtnListener(btn_map, [this] { Choose(WuJinNextDayChooseType::Map); });
  addBtnListener(btn_addPro, [this] { Choose(WuJinNextDayChooseType::AddPro); });
  addBtnListener(btn_boss, [this] { Choose(WuJinNextDayChooseType::Boss); });
  // Drawn once per Init and kept, so the property named on the button is the one Choose raises.
  addProId = WuJinManager::Instance().GenerateAddProId();
}

void WuJinChoosePanel::OnOpenIng() {
  PanelBase::OnOpenIng();
  const auto* run = BattleManager::Instance().Run();  // start-up does not initialise WuJinManager
  // Day 20 is a boss day, day 21 is not; without a run the three ordinary buttons show.
  const bool bossDay = run && run->day % 10 == 0;
  btn_boss->gameObject().SetActive(bossDay);
  for (engine::Button* b : {btn_home, btn_map, btn_addPro}) b->gameObject().SetActive(!bossDay);
  if (bossDay) return;
  const auto* row = cfg::DataTable::table ? cfg::DataTable::table->TbProperty().GetOrDefault(addProId) : nullptr;
  const std::string name = row ? core::LanguageUtil::GetLanguageStr(std::string(row->Name)) : std::string();
  // The "25" shown here is separate text from the 25 in Choose; change both together.
  txt_addPro->SetText(core::LanguageUtil::GetLanguageStr("祈祷") + "（" + name + "+" + "25" + ")");
}

RUINCITY_PANEL(WuJinChoosePanel)

}  // namespace world
