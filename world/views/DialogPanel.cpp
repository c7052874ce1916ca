#include "world/views/DialogPanel.h"

#include <algorithm>

#include "config/DataTable.h"
#include "config/enums/NPCType.h"
#include "config/readers/CfgCells.h"
#include "config/readers/NpcCells.h"
#include "core/ConstantVal.h"
#include "core/EventCenter.h"
#include "core/LanguageUtil.h"
#include "engine/LayoutBinder.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TweenHelpers.h"
#include "engine/Utf8.h"
#include "state/EconomyCells.h"
#include "state/RoleManager.h"
#include "ui/PanelManager.h"
#include "world/DialogManager.h"
#include "world/NPCManager.h"
#include "world/views/ChooseBtnView.h"
#include "world/views/JiBanPanel.h"
#include "world/views/NPCGiftView.h"

namespace world {

namespace {

bool Blank(const state::Text& text) { return !text || cfg::readers::IsBlank(*text); }

void SetActive(engine::Transform* t, bool active) {
  if (t) t->gameObject().SetActive(active);
}

// The first `n` code points of the text.
std::string Prefix(const std::string& text, int32_t n) {
  // Steps over whole UTF-8 sequences so that a cut never falls inside a character: for "你好" and n
  // = 1, pos ends at 3 and three bytes are returned. An n past the end returns the whole text.
  std::size_t pos = 0;
  for (int32_t i = 0; i < n && pos < text.size(); ++i) engine::utf8::Next(text, pos);
  return text.substr(0, pos);
}

std::string Frame(std::string_view name) { return std::string(core::ConstantVal::baseUIPath) + std::string(name); }

// Null while there is no current game or no single-game data; ShowLine then keeps the speaker
// given by the line.
state::Ptr<state::DialogP> PlayerSpeaker() {
  const auto& info = state::RoleManager::Instance().CurGameInfo;
  return info && info->singleGameData ? info->singleGameData->myP : nullptr;
}

}  // namespace

void DialogPanel::Bind(engine::LayoutBinder& b) {
  PanelBase::Bind(b);
  b.Setting("txtSpeed", txtSpeed);
  b.Required("btn_next", btn_next);
  b.Required("btn_tiaoGuo", btn_tiaoGuo);
  b.Required("btn_jiBan", btn_jiBan);
  b.Required("btn_storyTree", btn_storyTree);
  b.Required("txt", txt);
  b.Required("txt_name", txt_name);
  b.Required("trans_name", trans_name);
  b.Required("duiHuaKuangBg", duiHuaKuangBg);
  b.Required("obj_me", obj_me);
  b.Required("trans_verticalDraw", trans_verticalDraw);
  b.Required("trans_portraitParent", trans_portraitParent);
  b.Required("trans_leftPeopleStartPos", trans_leftPeopleStartPos);
  b.Required("trans_imgLeftPeople", trans_imgLeftPeople);
  b.Required("trans_rightPeopleStartPos", trans_rightPeopleStartPos);
  b.Required("trans_imgRightPeople", trans_imgRightPeople);
  b.Required("trans_choose", trans_choose);
  b.Required("trans_chooseBtnGrid", trans_chooseBtnGrid);
  b.Required("trans_haoGanBar", trans_haoGanBar);
  b.Required("img_haoGanBar", img_haoGanBar);
  b.Required("grid_haoGanGift", grid_haoGanGift);
}

void DialogPanel::Init(const core::BoxedArray& args) {
  PanelBase::Init(args);
  // Known as open before the opening runs: a skip may close it during the opening.
  DialogManager::Instance().OnDialogPanelOpen(this);
  RegisterEvent(core::TheEventType::CloseCurDialog, this, &DialogPanel::OnCloseCurDialog);
  dialogType = core::ArgAt<DialogType>(args, 0) ? *core::ArgAt<DialogType>(args, 0) : DialogType::None;
  const auto* lines = core::ArgAt<std::vector<DialogData>>(args, 1);
  dialogList = lines ? *lines : std::vector<DialogData>{};
  SetActive(trans_choose, false);
  auto text = [&args](std::size_t i) {
    const auto* s = core::ArgAt<std::string>(args, i);
    return s ? *s : std::string();
  };

  if (dialogType == DialogType::Choose) {
    const auto* texts = core::ArgAt<std::vector<std::string>>(args, 2);
    const auto* actions = core::ArgAt<std::vector<Action>>(args, 3);
    // Argument 3 is read as both vector types, and the one that matches decides what each button
    // receives. Functions take precedence and leave out the cost and gain arguments.
    const auto* functions = core::ArgAt<std::vector<Function>>(args, 3);
    costStr = text(4);
    acquireStr = text(5);
    chooseBtnViewList.clear();
    success = functions ? *functions : std::vector<Function>{};
    const std::size_t n = texts ? texts->size() : 0;
    for (std::size_t i = 0; i < n; ++i) {
      core::BoxedArray btnArgs{core::BoxedValue((*texts)[i])};
      if (functions) {
        // A missing function is passed as an empty one, so the panel pointer keeps its place in
        // the argument list.
        btnArgs.emplace_back(i < functions->size() ? (*functions)[i] : Function());
        btnArgs.emplace_back(this);
      } else {
        // Only the first choice shows the cost and the gain.
        if (i > 0) costStr = acquireStr = "";
        // A text without an action still gets its button, with an empty action and a logged error:
        // with three texts and two actions, i = 2 takes that path.
        Action action;
        if (actions && i < actions->size())
          action = (*actions)[i];
        else
          engine::log::Error("DialogPanel: choice {} \"{}\" has no action", i, (*texts)[i]);
        btnArgs.emplace_back(std::move(action));
        btnArgs.emplace_back(this);
        btnArgs.emplace_back(costStr);
        btnArgs.emplace_back(acquireStr);
      }
      if (auto* view = AddSingle<ChooseBtnView>(trans_chooseBtnGrid, btnArgs)) chooseBtnViewList.push_back(view);
    }
    GetScene().RunLayout();
  } else {
    const auto* end = core::ArgAt<Action>(args, 2);
    endCallBack = end ? *end : Action();
    // Cost and gain sit at positions 3 and 4, so both are read only when at least five arguments
    // came. With fewer, the strings keep the empty value OnClose left.
    if (args.size() > 4) {
      costStr = text(3);
      acquireStr = text(4);
    }
  }
  addBtnListener(btn_next, [this] { OnNext(); });
  addBtnListener(btn_tiaoGuo, [this] { OnSkip(); });
  addBtnListener(btn_jiBan, [this] { OnClickJiBan(); });
}

void DialogPanel::OnClickJiBan() {
  // Only an NPC whose row carries bond tiers has a bond panel.
  const cfg::Tables* tables = cfg::DataTable::table.get();
  const cfg::NPCSetting* row = tables ? tables->TbNPC().GetOrDefault(curStoryTreeNPCId) : nullptr;
  if (!row || !cfg::readers::HasBondTiers(*row)) return;
  auto npc = NPCManager::Instance().FindNPCData(curStoryTreeNPCId);
  if (!npc) return;
  auto& pm = ui::PanelManager::Instance();
  pm.OpenPanel<JiBanPanel>(pm.trans_layer3, {core::BoxedValue(npc)});
}

void DialogPanel::OnOpenIng() {
  PanelBase::OnOpenIng();
  auto& npcs = NPCManager::Instance();
  // The button is offered under the same condition that OnSkip checks.
  btn_tiaoGuo->gameObject().SetActive(npcs.storyProcessing);
  btn_storyTree->gameObject().SetActive(false);
  curIndex = 0;
  left = HasSpeaker(0);
  portraitMove = true;
  ui::PanelManager::Instance().dialogDirectionLeft = left;
  if (dialogList.empty()) engine::log::Error("DialogPanel: opened without lines");
  ShowLine();
  // The portrait change of line 0 has just set the NPC the bond bar is for.
  ShowJiBan(DialogManager::Instance().curDialogNPCId);
  // A skip made in an earlier plain dialog of the story talk is still set here, so this dialog
  // skips itself too. This comes last because OnSkip may close the panel, and nothing after it may
  // rely on the dialog's state.
  if (npcs.storyProcessing && npcs.jumpStory) OnSkip();
}

// An index past the end counts as having no speaker, so an empty list is handled as the right
// side.
bool DialogPanel::HasSpeaker(std::size_t index) const {
  return index < dialogList.size() && dialogList[index].belong != nullptr;
}

void DialogPanel::ShowLine() {
  // Covers an empty list and the idle index -1; typing is then not started.
  if (curIndex < 0 || static_cast<std::size_t>(curIndex) >= dialogList.size()) return;
  const DialogData& line = dialogList[static_cast<std::size_t>(curIndex)];
  if (!cfg::readers::IsBlank(line.changeBg))
    core::EventCenter::Broadcast(core::TheEventType::ChangeDialogBG, {core::BoxedValue(line.changeBg)});

  state::Ptr<state::DialogP> speaker = line.belong;
  // The player's own record replaces the one in the line, and the name and picture tests below run
  // on that replacement.
  if (speaker && speaker->isMe) {
    if (auto me = PlayerSpeaker()) speaker = me;
  }
  curSpeekPeople = speaker;

  // A speaker with a blank name is treated as narration, exactly like no speaker at all: name
  // plate and portrait both go.
  if (!speaker || Blank(speaker->name)) {
    SetActive(trans_name, false);
    SetActive(trans_verticalDraw, false);
    SetActive(trans_portraitParent, false);
    duiHuaKuangBg->SetSpritePath(Frame(core::ConstantVal::dialogNarrationFrameName));
    obj_me->SetActive(false);
    core::EventCenter::Broadcast(core::TheEventType::HideDialogPortrait);
  } else if (speaker->isMe) {
    SetActive(trans_name, false);
    duiHuaKuangBg->SetSpritePath(Frame(core::ConstantVal::dialogNarrationFrameName));
    obj_me->SetActive(true);
    // The player is sent with NPC id 0, an id for which ShowJiBan looks up no row.
    core::EventCenter::Broadcast(core::TheEventType::ChangeDialogPortrait,
                                 {core::BoxedValue(speaker), core::BoxedValue(int32_t{0})});
  } else {
    SetActive(trans_name, true);
    core::LanguageUtil::SetText(txt_name, *speaker->name);
    duiHuaKuangBg->SetSpritePath(Frame(core::ConstantVal::dialogSpeakerFrameName));
    obj_me->SetActive(false);
    // A speaker without a picture leaves the last portrait on screen.
    if (!Blank(speaker->portrait) || !Blank(speaker->skePath))
      core::EventCenter::Broadcast(core::TheEventType::ChangeDialogPortrait,
                                   {core::BoxedValue(speaker), core::BoxedValue(speaker->npcId)});
  }

  trans_portraitParent->SetLocalEulerAngles(left ? engine::Vec3{0, 180, 0} : engine::Vec3{0, 0, 0});
  engine::GameObject& holder = trans_verticalDraw->gameObject();
  // Tapping quickly can reach the next line before the last slide ends; the old tween would
  // otherwise pull the holder away from its new position.
  engine::tween::Kill(holder);
  engine::Transform* start = left ? trans_leftPeopleStartPos : trans_rightPeopleStartPos;
  engine::Transform* rest = left ? trans_imgLeftPeople : trans_imgRightPeople;
  // The portrait slides only for the opening line or when the side changed. Otherwise it is put
  // straight on the resting marker, so several lines from one side do not replay the slide.
  if (portraitMove) {
    trans_verticalDraw->SetPosition(start->Position());
    engine::Vec3 to = trans_verticalDraw->Position();
    to.x = rest->Position().x;
    engine::tween::Move(holder, to, kSlideSeconds);
  } else {
    trans_verticalDraw->SetPosition(rest->Position());
  }

  // Update counts and cuts this resolved text, not the raw line content, so it must be set before
  // typing is switched on.
  curContent = core::LanguageUtil::GetLanguageStr(line.content);
  curTxtWordIndex = 0;
  txtWordTimer = 0;
  startFlowTxt = true;
}

void DialogPanel::Update(float dt) {
  if (!startFlowTxt) return;
  // The strict comparison lets the step with the full length still run. A text of three characters
  // shows prefixes of 0, 1, 2 and 3, the index becomes 4, and the following call ends the typing.
  if (static_cast<int32_t>(engine::utf8::Length(curContent)) < curTxtWordIndex) {
    startFlowTxt = false;
    return;
  }
  txtWordTimer += dt;
  // At most one character is added per call, and time beyond txtSpeed is dropped. With 0.04 and a
  // dt of 0.016 the timer reaches 0.048 on the third call, then starts again from 0.
  if (txtWordTimer < txtSpeed) return;
  core::LanguageUtil::SetText(txt, Prefix(curContent, curTxtWordIndex));
  txtWordTimer = 0;
  curTxtWordIndex += 1;
}

void DialogPanel::OnNext() {
  // The full line replaces the partial one, and clearing the flag keeps Update from writing a
  // shorter prefix over it.
  if (startFlowTxt) {
    if (curIndex >= 0 && static_cast<std::size_t>(curIndex) < dialogList.size())
      core::LanguageUtil::SetText(txt, dialogList[static_cast<std::size_t>(curIndex)].content);
    startFlowTxt = false;
    return;
  }
  // The addition is done before the cast, so an index of -1 compares as 0 and not as a huge
  // unsigned number.
  if (static_cast<std::size_t>(curIndex + 1) < dialogList.size()) {
    curIndex += 1;
    left = HasSpeaker(static_cast<std::size_t>(curIndex));
    auto& pm = ui::PanelManager::Instance();
    // A spoken line followed by one without a speaker turns left from true to false, so the
    // portrait slides; two spoken lines in a row give false.
    portraitMove = left != pm.dialogDirectionLeft;
    pm.dialogDirectionLeft = left;
    ShowLine();
    return;
  }
  if (dialogType == DialogType::Choose)
    ShowChoices();
  else
    Finish();
}

void DialogPanel::OnSkip() {
  auto& npcs = NPCManager::Instance();
  if (!npcs.storyProcessing) return;
  // A plain dialog leaves this set, so the next dialog in the talk skips itself on opening. A
  // choice dialog clears it again at the end, because the player still has to choose.
  npcs.jumpStory = true;
  if (dialogType != DialogType::Choose) {
    Finish();
    return;
  }
  if (!dialogList.empty()) {
    // Jumping to the last index keeps a later OnNext from replaying skipped lines: with five lines
    // curIndex becomes 4, and OnNext goes to the choices.
    curIndex = static_cast<int32_t>(dialogList.size()) - 1;
    core::LanguageUtil::SetText(txt, dialogList.back().content);
  }
  startFlowTxt = false;
  ShowChoices();
  npcs.jumpStory = false;
}

void DialogPanel::ShowChoices() {
  // The layout runs after the activation, so it covers the choices in their shown state.
  SetActive(trans_choose, true);
  GetScene().RunLayout();
}

void DialogPanel::Finish() {
  // OnClose empties endCallBack, so the action has to be copied before the panel is closed.
  Action end = endCallBack;  // the panel may be reused by the next dialog
  ui::PanelManager::Instance().ClosePanel(this);
  if (end) end();
}

void DialogPanel::OnCloseCurDialog() { ui::PanelManager::Instance().ClosePanel(this); }

void DialogPanel::ShowJiBan(int32_t npcId) {
  curStoryTreeNPCId = npcId;
  const cfg::Tables* tables = cfg::DataTable::table.get();
  const cfg::NPCSetting* row = tables && npcId != 0 ? tables->TbNPC().GetOrDefault(npcId) : nullptr;
  // The bar needs a config row, live NPC data, the StoryNPC type and a long story. Because npc is
  // looked up only when row exists, a non-null npc also guarantees the row whose Type is read
  // next.
  auto npc = row ? NPCManager::Instance().FindNPCData(npcId) : nullptr;
  const bool shown =
      npc && row->Type == static_cast<int32_t>(cfg::NPCType::StoryNPC) && cfg::DataTable::CheckIfHaveLongStory(npcId);
  btn_jiBan->gameObject().SetActive(shown);
  if (!shown) return;
  // Affection is scaled so that 100 fills the bar: a value of 65 gives 0.65.
  img_haoGanBar->SetFillAmount(static_cast<float>(npc->haoGanDu) / 100.0f);
  const float width = trans_haoGanBar->Width();
  const float y = trans_haoGanBar->AnchoredPosition().y;
  const auto& got = npc->gotItemLongStoryHaoGanList;
  for (int32_t stage : NPCManager::Instance().haoGanPhase) {
    // A stage without its long-story row has no gift to show.
    const cfg::NPCStorySetting* story = cfg::DataTable::FindLongStorySetting(npcId, stage);
    if (!story) continue;
    auto gift = state::cells::Read(cfg::readers::ReadLongStoryGift(*story), "TbNPCStory", story->Id);
    if (!gift) continue;
    // A stage can be reached without its gift being taken, so the view receives the two states
    // separately.
    const bool taken = std::find(got.begin(), got.end(), stage) != got.end();
    auto* view =
        AddSingle<NPCGiftView>(grid_haoGanGift, {core::BoxedValue(gift->id), core::BoxedValue(stage),
                                                 core::BoxedValue(npc->haoGanDu >= stage), core::BoxedValue(taken)});
    // Each gift stands at its stage's share of the bar width: on a bar 400 wide, stage 25 lands at
    // x = 100, at the bar's own y.
    if (view) view->gameObject().transform().SetAnchoredPosition({width * static_cast<float>(stage) / 100.0f, y});
  }
}

void DialogPanel::Clear() {
  PanelBase::Clear();
  startFlowTxt = false;
  if (txt) txt->SetText("");
  // Init and ShowJiBan add these views anew for each dialog, so any left in the grids would show
  // up beside the new ones.
  ClearCertainParentAllSingle<ChooseBtnView>(trans_chooseBtnGrid);
  ClearCertainParentAllSingle<NPCGiftView>(grid_haoGanGift);
}

void DialogPanel::OnClose() {
  PanelBase::OnClose();
  DialogManager::Instance().OnDialogPanelClose(this);
  // These are plain pointers to views that Clear removes from the grid, so they must not be used
  // past the end of the dialog.
  chooseBtnViewList.clear();
  endCallBack = nullptr;
  success.clear();
  dialogList.clear();
  curSpeekPeople = nullptr;
  costStr.clear();
  acquireStr.clear();
  // No line is current until the next OnOpenIng sets the index to 0.
  curIndex = -1;
}

RUINCITY_PANEL(DialogPanel)

}  // namespace world
