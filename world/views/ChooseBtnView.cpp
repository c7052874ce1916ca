/*
 * Shows one dialog choice with its cost and gain, and carries it out on a click. Init unpacks the
 * arguments, opening builds the two grids of rows through ShowRows, and OnClick runs the stored
 * callback and closes the parent dialog in an order that depends on the callback's kind.
 */
#include "world/views/ChooseBtnView.h"

#include "config/readers/CfgCells.h"
#include "engine/LayoutBinder.h"
#include "engine/Scene.h"
#include "state/records/ItemData.h"
#include "state/records/PropertyData.h"
#include "state/views/NoKuangItemView.h"
#include "state/views/NoKuangPropertyView.h"
#include "ui/PanelManager.h"
#include "ui/UiHooks.h"
#include "world/NPCManager.h"
#include "world/views/DialogPanel.h"

namespace world {

void ChooseBtnView::Bind(engine::LayoutBinder& b) {
  b.Required("txt", txt);
  b.Required("btn", btn);
  b.Required("consume", consume);
  b.Required("trans_consumeGrid", trans_consumeGrid);
  b.Required("trans_aquire", trans_aquire);
  b.Required("trans_aquireGrid", trans_aquireGrid);
}

void ChooseBtnView::Init(const core::BoxedArray& args) {
  SingleViewBase::Init(args);
  const auto* text = core::ArgAt<std::string>(args, 0);
  ui::SetText(txt, text ? *text : std::string());
  // Argument 1 is tried as both types; the one that does not match stays empty, and OnClick
  // branches on that.
  const auto* action = core::ArgAt<Action>(args, 1);
  const auto* fn = core::ArgAt<Function>(args, 1);
  callBack = action ? *action : Action();
  function = fn ? *fn : Function();
  const auto* parent = core::ArgAt<DialogPanel*>(args, 2);
  parentPanel = parent ? *parent : nullptr;
  costStr.clear();
  acquireStr.clear();
  // Cost and gain are read only when both places exist; a list of four arguments shows neither.
  if (args.size() > 4) {
    const auto* cost = core::ArgAt<std::string>(args, 3);
    const auto* gain = core::ArgAt<std::string>(args, 4);
    costStr = cost ? *cost : std::string();
    acquireStr = gain ? *gain : std::string();
  }
  addBtnListener(btn, [this] { OnClick(); });
}

void ChooseBtnView::OnOpenIng() {
  SingleViewBase::OnOpenIng();
  ShowRows(*consume, trans_consumeGrid, costStr, false);
  ShowRows(trans_aquire->gameObject(), trans_aquireGrid, acquireStr, true);
  // Runs after both grids are filled, so the layout takes in the new rows.
  GetScene().RunLayout();
}

void ChooseBtnView::ShowRows(engine::GameObject& area, engine::Transform* grid, const std::string& text, bool gain) {
  auto& pm = ui::PanelManager::Instance();
  // Old rows go first, even when the area ends up hidden, so opening again does not pile them up.
  pm.CloseAllSingle(grid);
  // A choice with neither action nor function shows no cost or gain, even if the text has one.
  const bool shown = !cfg::readers::IsBlank(text) && (callBack || function);
  area.SetActive(shown);
  if (!shown) return;
  for (const auto& group : NPCManager::Instance().ReadCostGroups(nullptr, text, gain)) {
    // A random gain shows its bounds, "min-max".
    std::string range = group.random ? std::to_string(group.amount) + "-" + std::to_string(group.maxAmount) : "";
    if (group.type == cfg::readers::CostAcquireType::Item) {
      auto item = state::Make<state::ItemData>();
      item->settingId = group.id;
      item->num = group.amount;
      core::BoxedArray rowArgs{core::BoxedValue(item)};
      // Cost rows get no range argument at all.
      if (gain) rowArgs.emplace_back(range);
      pm.OpenSingle<state::NoKuangItemView>(grid, rowArgs);
    } else {
      auto pro = state::Make<state::PropertyData>();
      pro->id = group.id;
      pro->num = group.amount;
      core::BoxedArray rowArgs{core::BoxedValue(pro)};
      if (gain) rowArgs.emplace_back(range);
      pm.OpenSingle<state::NoKuangPropertyView>(grid, rowArgs);
    }
  }
}

void ChooseBtnView::OnClick() {
  auto& pm = ui::PanelManager::Instance();
  if (callBack) {
    Action action = callBack;  // closing the dialog closes this view
    // Closed before the action runs, so a dialog opened by the action is not shut by this click.
    if (parentPanel) pm.ClosePanel(parentPanel);
    action();
    return;
  }
  if (function) {
    Function fn = function;
    // Both are copied to locals because the function may itself close this view; the dialog is
    // still open while it runs.
    DialogPanel* parent = parentPanel;
    fn();
    if (parent) pm.ClosePanel(parent);
    return;
  }
  // With no callback the choice just closes the dialog.
  if (parentPanel) pm.ClosePanel(parentPanel);
}

void ChooseBtnView::Clear() {
  SingleViewBase::Clear();
  auto& pm = ui::PanelManager::Instance();
  // The rows were opened through PanelManager, so they are closed through it too; an unbound grid
  // is skipped.
  if (trans_consumeGrid) pm.CloseAllSingle(trans_consumeGrid);
  if (trans_aquireGrid) pm.CloseAllSingle(trans_aquireGrid);
}

RUINCITY_VIEW(ChooseBtnView)

}  // namespace world
