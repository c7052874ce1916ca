/*
 * Opens dialogs as a background panel plus dialog panels and tracks which of them are open. Both
 * CreateDialog forms box their arguments in a fixed order and hand them to Open, which reuses a
 * live background or creates one that opens the dialog later. The panels report back through the
 * OnDialogPanel and OnBgPanel calls, and Refresh then derives curDialogPanel from the tracked
 * list.
 */
#include "world/DialogManager.h"

#include <algorithm>

#include "core/EventCenter.h"
#include "engine/Log.h"
#include "ui/PanelManager.h"
#include "world/views/DialogBgPanel.h"
#include "world/views/DialogPanel.h"

namespace world {

void DialogManager::Init() {
  CommonInstance::Init();
  CacheAccount();
  // Removing before registering keeps a repeated Init from leaving two handlers, which would run
  // OnCurNPC twice per event.
  core::EventCenter::Remove(core::TheEventType::ChangeDialogPortrait, this, &DialogManager::OnCurNPC);
  core::EventCenter::Register(core::TheEventType::ChangeDialogPortrait, this, &DialogManager::OnCurNPC);
}

void DialogManager::OnCurNPC(const core::BoxedArray& args) {
  // An event without an int32 at index 1 leaves the current id as it was.
  if (const int32_t* id = core::ArgAt<int32_t>(args, 1)) curDialogNPCId = *id;
}

void DialogManager::CreateDialog(std::vector<DialogData> dialogDataList, Action endCallBack, std::string costStr,
                                 std::string acquireStr) {
  if (dialogDataList.empty()) {
    engine::log::Error("CreateDialog: a dialog without lines; its end action runs at once");
    if (endCallBack) endCallBack();
    return;
  }
  // Copied out first, because the line list is moved into the boxed arguments below.
  auto portraitP = dialogDataList.front().portraitP;
  Open(portraitP, {core::BoxedValue(DialogType::Common), core::BoxedValue(std::move(dialogDataList)),
                   core::BoxedValue(std::move(endCallBack)), core::BoxedValue(std::move(costStr)),
                   core::BoxedValue(std::move(acquireStr))});
}

void DialogManager::CreateDialog(std::vector<DialogData> dialogDataList, std::vector<std::string> btnStrList,
                                 std::vector<Action> btnActionList, std::string costStr, std::string acquireStr) {
  if (dialogDataList.empty()) {
    engine::log::Error("CreateDialog: a choice dialog without lines is not opened");
    return;
  }
  auto portraitP = dialogDataList.front().portraitP;
  Open(portraitP, {core::BoxedValue(DialogType::Choose), core::BoxedValue(std::move(dialogDataList)),
                   core::BoxedValue(std::move(btnStrList)), core::BoxedValue(std::move(btnActionList)),
                   core::BoxedValue(std::move(costStr)), core::BoxedValue(std::move(acquireStr))});
}

void DialogManager::CreatePangBai(const std::string& content, Action endAction) {
  CreateDialog({DialogData(nullptr, content, nullptr)}, std::move(endAction), "", "");
}

void DialogManager::Open(const state::Ptr<state::DialogP>& portraitP, core::BoxedArray args) {
  // A dialog skipped during its opening closes itself there: the open call then returns null.
  Action openDialog = [args = std::move(args)] {
    auto& pm = ui::PanelManager::Instance();
    pm.OpenPanel<DialogPanel>(pm.trans_layer3, args);
  };
  // On a live background the portrait argument is not used and curDialogNPCId keeps its value.
  if (bgPanel && !bgPanel->closed) {
    openDialog();
    return;
  }
  auto& pm = ui::PanelManager::Instance();
  // The background registers itself while it opens, before it may open the dialog at once.
  pm.OpenPanel<DialogBgPanel>(pm.trans_layer3, {core::BoxedValue(portraitP), core::BoxedValue(std::move(openDialog))});
  curDialogNPCId = portraitP ? portraitP->npcId : 0;
}

void DialogManager::OnDialogPanelOpen(DialogPanel* panel) {
  // Drops empty handles and any earlier entry of this panel, so registering twice moves it to the
  // newest position instead of duplicating it.
  std::erase_if(openPanels_, [panel](const engine::Handle<DialogPanel>& h) { return !h || h.Get() == panel; });
  openPanels_.emplace_back(panel);
  Refresh();
}

void DialogManager::OnDialogPanelClose(DialogPanel* panel) {
  std::erase_if(openPanels_, [panel](const engine::Handle<DialogPanel>& h) { return !h || h.Get() == panel; });
  // Closing the newest panel makes the next older open one current again.
  Refresh();
}

void DialogManager::OnBgPanelOpen(DialogBgPanel* panel) { bgPanel = engine::Handle<DialogBgPanel>(panel); }

void DialogManager::OnBgPanelClose(DialogBgPanel* panel) {
  // The identity check keeps the late close of an old background from clearing the handle of a
  // newer one.
  if (bgPanel.Get() == panel) bgPanel.Reset();
}

std::vector<DialogPanel*> DialogManager::OpenDialogPanels() const {
  std::vector<DialogPanel*> out;
  for (const auto& h : openPanels_)
    if (DialogPanel* p = h.Get()) out.push_back(p);
  return out;
}

void DialogManager::Refresh() {
  auto open = OpenDialogPanels();
  curDialogPanel = open.empty() ? engine::Handle<DialogPanel>() : engine::Handle<DialogPanel>(open.back());
}

}  // namespace world
