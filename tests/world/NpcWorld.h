#pragma once
// The NPCs and the dialog screen with the real managers around them: the economy's world (tables,
// an account with a run, every manager, the panel manager on a headless screen, scripted draws)
// with NPC, story, lesson and talent rows. What the dialogs show is read off the open panels.
#include <string>
#include <vector>

#include "tests/state/EconomyFixture.h"
#include "world/DialogManager.h"
#include "world/NPCManager.h"
#include "world/views/ChooseBtnView.h"
#include "world/views/DialogBgPanel.h"
#include "world/views/DialogPanel.h"
#include "world/views/NPCGiftView.h"

namespace world::testing {

using state::testing::Q;

// Rows of TbNPC: id, name, type, gender and any other cells as raw JSON.
std::string NpcRow(int id, const std::string& name, int type, int gender, std::map<std::string, std::string> more = {});

class NpcWorld : public state::testing::EconomyTest {
 protected:
  // The standard tables and the NPCs: story NPCs 10046 (male, ShowRate 80, lessons 0|5001|5002 at
  // 10|30|60, long stories for every stage) and 10061 (female), 10026 with gossip lines, the cat
  // 10060, the temple 10010, the chest 10027 (2|3 days), the abandoned 10072, the shop 10002 and
  // the bath 10034 with their costs and gains; lessons 5001 and 5002; talent 10021 (50).
  void NpcTables();
  // Rows appended to TbNPC by NpcTables.
  std::vector<std::string> extraNpcRows;
  // NpcTables, Load (the NPC manager gives every row a record) and the property entries.
  void Open();

  NPCManager& npcs() { return NPCManager::Instance(); }
  DialogManager& dialogs() { return DialogManager::Instance(); }
  NPCManager::NPCPtr Npc(int32_t id) { return npcs().FindNPCData(id); }

  // ---- the dialog screen
  DialogPanel* Dialog() const { return DialogManager::Instance().curDialogPanel.Get(); }
  DialogBgPanel* Bg() const { return DialogManager::Instance().bgPanel.Get(); }
  size_t OpenDialogs() const { return DialogManager::Instance().OpenDialogPanels().size(); }
  // The text on screen, the speaker's name (empty while the plate is hidden), the frame sprite.
  std::string Text() const;
  std::string Name() const;
  std::string FrameSprite() const;
  // Frames of 1/60 s.
  void Frames(int n) { world->Step(1.0f / 60.0f, n); }
  // Presses next until the line is typed out (one press) and goes on.
  void Next() { Dialog()->OnNext(); }
  // The choice buttons on screen.
  std::vector<ChooseBtnView*> Choices() const;
  // What was drawn, as "low-high" bounds in order.
  std::vector<std::string> Draws() const;

  // The labels of the choices on screen.
  std::vector<std::string> Labels() const;
  // Taps the background while it waits, presses next until the choices show (or no dialog is left).
  void ToChoices();
  // Plays every open dialog to its end.
  void PlayOut();
  // Shows the choices, then takes choice i.
  void Choose(size_t i);

  // A line of the NPC, of narration, of the player.
  DialogData Line(int32_t npcId, const std::string& text);
  static DialogData Narration(const std::string& text) { return DialogData(nullptr, text, nullptr); }
  DialogData MyLine(const std::string& text);
};

}  // namespace world::testing
