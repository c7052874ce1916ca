#pragma once
// Every dialog of the game: a list of lines played on the dialog screen, either plain (the lines,
// then the end action) or with choices (the lines, then one button per choice). The screen is two
// panels on layer 3: the background (backdrop and the speaker's large portrait) and the dialog
// panel above it (typed text, name plate, next and skip, the choices, the bond bar).
//
//   DialogManager::Instance().CreatePangBai("……", [] { ... });
//   DialogManager::Instance().CreateDialog(lines, {"好的", "算了"}, {onYes, onNo}, "2|10001|2", "");
//
// The background opens the dialog at once when the first line has no portrait, else when the
// player taps it. A dialog created while a background is open (from an end or choice action, in
// the same frame) opens at once on it; one created while a dialog panel is open stacks above it.
// Each dialog panel registers itself here before its opening runs, and leaves at its close; the
// background closes itself once none is open.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/BoxedValue.h"
#include "core/CommonInstance.h"
#include "engine/Handle.h"
#include "state/AccountHolder.h"
#include "world/DialogData.h"
#include "world/DialogType.h"

namespace world {

class DialogPanel;
class DialogBgPanel;

class DialogManager : public core::CommonInstance<DialogManager>, public state::AccountHolder {
  friend class core::CommonInstance<DialogManager>;
  DialogManager() = default;

 public:
  using Action = std::function<void()>;

  // The newest open dialog panel; empty when none is open.
  engine::Handle<DialogPanel> curDialogPanel;
  // The open background panel; empty when none is open.
  engine::Handle<DialogBgPanel> bgPanel;
  // The NPC whose portrait the dialog shows (0 for none); the dialog panel's bond bar reads it.
  int32_t curDialogNPCId = 0;

  // Caches the account and listens to ChangeDialogPortrait (once however often it runs).
  void Init() override;
  // ChangeDialogPortrait [speaker, npc id]: the id becomes curDialogNPCId.
  void OnCurNPC(const core::BoxedArray& args);

  // A plain dialog; endCallBack (may be empty) runs after the last line or a skip. The cost and
  // gain texts are kept on the panel and shown nowhere. An empty line list logs an error and runs
  // endCallBack at once.
  void CreateDialog(std::vector<DialogData> dialogDataList, Action endCallBack, std::string costStr = "",
                    std::string acquireStr = "");
  // A choice dialog: after the last line one button per text (translated), in order; button i
  // closes the dialog, then runs btnActionList[i]. The first button shows the cost and gain. An
  // empty line list logs an error and opens nothing.
  void CreateDialog(std::vector<DialogData> dialogDataList, std::vector<std::string> btnStrList,
                    std::vector<Action> btnActionList, std::string costStr = "", std::string acquireStr = "");
  // A narration of one line.
  void CreatePangBai(const std::string& content, Action endAction = {});

  // ---- the panels' bookkeeping
  // A dialog panel is opening (called before its opening runs) or has closed.
  void OnDialogPanelOpen(DialogPanel* panel);
  void OnDialogPanelClose(DialogPanel* panel);
  void OnBgPanelOpen(DialogBgPanel* panel);
  void OnBgPanelClose(DialogBgPanel* panel);
  // The open dialog panels, oldest first.
  std::vector<DialogPanel*> OpenDialogPanels() const;
  bool AnyDialogPanelOpen() const { return !OpenDialogPanels().empty(); }

 private:
  void Open(const state::Ptr<state::DialogP>& portraitP, core::BoxedArray args);
  void Refresh();

  std::vector<engine::Handle<DialogPanel>> openPanels_;
};

}  // namespace world
