/*
 * Shows the weather, the day and two tabs, one for the run's properties and one for its chosen
 * talents. Init wires the tab buttons; OnOpenIng fills the header and then fires the property
 * button's click, so the first tab opens by the same path as a tap. Each tab method repaints both
 * buttons, swaps the visible area and rebuilds its own grid from the current run. The hidden tab's
 * cells stay until that tab is shown again or Clear empties both grids.
 */
#include "state/views/PropertyDesPanel.h"

#include <string>

#include "config/DataTable.h"
#include "core/ConstantVal.h"
#include "core/LanguageUtil.h"
#include "engine/Image.h"
#include "engine/LayoutBinder.h"
#include "engine/Log.h"
#include "state/PropertyManager.h"
#include "state/WeatherManager.h"
#include "state/views/BigPropertyView.h"
#include "ui/PanelManager.h"
#include "ui/UiHooks.h"
#include "ui/UiKindRegistry.h"

namespace state {

engine::Color PropertyDesPanel::ShadowColor() {
  const core::Color32 c = core::ConstantVal::btnShadowColor;
  // Bytes become fractions of 1: 255 gives 1 and 51 gives 0.2. The float divisor matters, as
  // integer division would leave 0 for anything below 255.
  return {c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f};
}

void PropertyDesPanel::Bind(engine::LayoutBinder& b) {
  ui::PanelBase::Bind(b);
  b.Required("txt_weather", txt_weather);
  b.Required("txt_weatherDes", txt_weatherDes);
  b.Required("txt_day", txt_day);
  b.Required("grid", grid);
  b.Required("btn_pro", btn_pro);
  b.Required("btn_talent", btn_talent);
  b.Required("trans_property", trans_property);
  b.Required("trans_talent", trans_talent);
  b.Required("grid_talent", grid_talent);
}

void PropertyDesPanel::Init(const core::BoxedArray& args) {
  ui::PanelBase::Init(args);
  addBtnListener(btn_pro, [this] { ShowProperty(); });
  addBtnListener(btn_talent, [this] { ShowTalent(); });
}

void PropertyDesPanel::OnOpenIng() {
  ui::PanelBase::OnOpenIng();
  auto& weather = WeatherManager::Instance();
  // Without a run the weather description is empty and the day reads 0.
  const SingleGameData* run = PropertyManager::Instance().Run();
  ui::SetText(txt_weather, weather.WeatherName());
  ui::SetText(txt_weatherDes, run ? weather.WeatherDes(run->weather) : std::string());
  ui::SetText(txt_day, core::LanguageUtil::GetLanguageStrWith("第{0}天", std::to_string(run ? run->day : 0)));
  btn_pro->onClick.Invoke();
}

void PropertyDesPanel::SelectTab(engine::Button* on, engine::Button* off) {
  auto paint = [](engine::Button* btn, bool chosen) {
    auto* image = btn->gameObject().GetComponent<engine::Image>();
    // A button without an Image component is left as it is.
    if (!image) return;
    image->SetColor(chosen ? engine::Color{1, 1, 1, 1} : ShadowColor());
    image->SetSpritePath(
        std::string(core::ConstantVal::baseUIPath) +
        std::string(chosen ? core::ConstantVal::xuanZhongBtnName : core::ConstantVal::weiXuanZhongBtnName));
  };
  paint(on, true);
  paint(off, false);
}

void PropertyDesPanel::ShowProperty() {
  SelectTab(btn_pro, btn_talent);
  trans_talent->gameObject().SetActive(false);
  trans_property->gameObject().SetActive(true);
  // Cleared before the run check, so a missing run leaves the tab empty rather than showing old
  // entries.
  ClearCertainParentAllSingle<BigPropertyView>(grid);
  const SingleGameData* run = PropertyManager::Instance().Run();
  if (!run) return;
  for (const Ptr<PropertyData>& entry : run->realProList)
    if (entry) AddSingle<BigPropertyView>(grid, {core::BoxedValue(entry)});
}

void PropertyDesPanel::ShowTalent() {
  SelectTab(btn_talent, btn_pro);
  trans_property->gameObject().SetActive(false);
  trans_talent->gameObject().SetActive(true);
  ClearCertainParentAllSingle<ui::SingleViewBase>(grid_talent);
  const SingleGameData* run = PropertyManager::Instance().Run();
  if (!run || run->choosedTalentList.empty()) return;
  // The cell kind is found by name at run time, so its type does not have to be known here.
  const ui::UiKind* kind = ui::UiKindRegistry::Find("DesTalentView");
  if (!kind) {
    engine::log::Debug("PropertyDesPanel: the talent view is not built yet; {} talents not shown",
                       run->choosedTalentList.size());
    return;
  }
  const cfg::Tables* tables = cfg::DataTable::table.get();
  for (int32_t id : run->choosedTalentList) {
    const cfg::TalentSetting* row = tables ? tables->TbTalent().GetOrDefault(id) : nullptr;
    if (!row) {
      engine::log::Error("PropertyDesPanel: no talent row for id {}", id);
      // An unknown id costs only its own cell; the remaining talents still show.
      continue;
    }
    ui::PanelManager::Instance().OpenSingle(kind->key, grid_talent, {core::BoxedValue(row)});
  }
}

void PropertyDesPanel::Clear() {
  ui::PanelBase::Clear();
  // Either tab may have been filled since the opening, so both grids are emptied.
  ClearCertainParentAllSingle<BigPropertyView>(grid);
  ClearCertainParentAllSingle<ui::SingleViewBase>(grid_talent);
}

RUINCITY_PANEL(PropertyDesPanel)

}  // namespace state
