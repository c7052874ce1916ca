// The dialog screen on the real layouts: the background's opening, typing and next, speakers and
// frames, the portrait slides, choices with their cost and gain rows, the skip of a story talk,
// the bond bar, and the background that closes only once no dialog is open.
#include <algorithm>

#include "NpcWorld.h"
#include "engine/Image.h"
#include "engine/TweenHelpers.h"
#include "state/views/NoKuangItemView.h"
#include "state/views/NoKuangPropertyView.h"

namespace world::testing {
namespace {

// The helpers accept a missing background: with Bg() null, BgOpen and PortraitShown give false and
// Portrait gives an empty string, so a test can ask about the screen before the first dialog or
// after the close without a crash.
class DialogTest : public NpcWorld {
 protected:
  void SetUp() override {
    NpcWorld::SetUp();
    // Comes after the base setup. A test that changes a table file after this point has to reset
    // and load the tables itself, as AStageWithoutItsLongStoryShowsNoGift does.
    Open();
  }
  // A story talk is being told.
  void StoryTalk(bool skipping) {
    // The flags are set directly, so no NPC story has to be started. storyProcessing alone makes
    // the skip button work; with jumpStory also true, a dialog without choices ends itself while
    // the call that creates it is still running.
    npcs().storyProcessing = true;
    npcs().jumpStory = skipping;
  }
  // A panel that still exists but is marked closed counts as not open.
  bool BgOpen() const { return Bg() && !Bg()->closed; }
  bool PortraitShown() const { return Bg() && Bg()->trans_verticalDraw->gameObject().ActiveInHierarchy(); }
  std::string Portrait() const { return Bg() ? Bg()->img_specialPortrait->SpritePath() : std::string(); }
};

TEST_F(DialogTest, ANarrationTypesCompletesOnNextAndClosesBothPanelsOnTheSecond) {
  int ended = 0;
  dialogs().CreatePangBai("天黑了。", [&] { ++ended; });
  ASSERT_TRUE(BgOpen());
  ASSERT_NE(Dialog(), nullptr) << "without a portrait the dialog opens at once";
  EXPECT_EQ(dialogs().curDialogNPCId, 0);
  EXPECT_FALSE(PortraitShown());
  EXPECT_EQ(Name(), "");
  EXPECT_EQ(FrameSprite(), "BaseUI/bg_duihuak1");
  EXPECT_FALSE(Dialog()->obj_me->ActiveInHierarchy());

  // Typing: the first step shows nothing, then one character a step, never two in a frame.
  world->Step(0.5f);
  // Half a second is more than twelve intervals of 0.04 s, yet the frame makes a single step, and
  // that first step shows an empty text.
  EXPECT_EQ(Text(), "");
  world->Step(0.5f);
  EXPECT_EQ(Text(), "天");
  // The surplus of the two long frames must not carry over: if it did, a step would be due in each
  // of these three frames and the whole line would already show.
  world->Step(0.02f, 3);  // txtSpeed 0.04: one step in these three frames
  EXPECT_EQ(Text(), "天黑");
  EXPECT_TRUE(Dialog()->Typing());

  Next();  // completes the line
  EXPECT_EQ(Text(), "天黑了。");
  EXPECT_FALSE(Dialog()->Typing());
  EXPECT_EQ(ended, 0);
  Next();  // closes, then the end action
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_TRUE(BgOpen()) << "the background closes in its next frame";
  // The background looks for open dialogs once a frame instead of closing together with the last
  // one. That delay lets an end action open another dialog on the same background.
  Frames(1);
  EXPECT_FALSE(BgOpen());
  // BgOpen reads only the closed flag, so this also checks that the panel manager no longer lists
  // a background. The list holds base pointers, hence the test by dynamic type.
  EXPECT_TRUE(ui::PanelManager::Instance().OpenPanels().empty() ||
              std::none_of(ui::PanelManager::Instance().OpenPanels().begin(),
                           ui::PanelManager::Instance().OpenPanels().end(),
                           [](ui::PanelBase* p) { return dynamic_cast<DialogBgPanel*>(p) != nullptr; }));
}

TEST_F(DialogTest, ALineOfNCharactersTypesInNPlusOneSteps) {
  dialogs().CreatePangBai("四个字呢", {});
  int steps = 0;
  // The limit of 100 turns a line that never finishes typing into a failed count instead of an
  // endless loop.
  while (Dialog()->Typing() && steps < 100) {
    // Two frames reach about 0.033 s, short of the 0.04 s interval, so the step falls on the
    // third. The timer starts anew after it; carrying over the spare 0.01 s would in time squeeze
    // an extra step into a pass.
    Frames(3);  // 0.05 s: one step
    ++steps;
  }
  EXPECT_EQ(steps, 6) << "5 steps show 0 to 4 characters, the 6th frame ends typing";
  EXPECT_EQ(Text(), "四个字呢");
}

TEST_F(DialogTest, APortraitWaitsForTheTapAndNamesTheNpc) {
  dialogs().CreateDialog({Line(10046, "你好。"), Line(10046, "又见面了。")}, {});
  ASSERT_TRUE(BgOpen());
  // A speaker with a portrait opens only the background at first, although CreateDialog has
  // already set curDialogNPCId and the portrait's sprite.
  EXPECT_EQ(Dialog(), nullptr) << "the portrait slides in first";
  EXPECT_EQ(dialogs().curDialogNPCId, 10046);
  EXPECT_TRUE(PortraitShown()) << "an image portrait shows at the opening too";
  EXPECT_EQ(Portrait(), "NPC/img_duihua_10046");
  EXPECT_TRUE(engine::tween::IsTweening(Bg()->trans_verticalDraw->gameObject()));
  EXPECT_EQ(Bg()->trans_portraitParent->LocalEulerAngles().y, 180);

  // No frame has passed since the opening, so the slide is still running: the tap opens the dialog
  // without waiting for the slide to end.
  Bg()->btn_next->Click();  // the tap
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(Name(), "马修");
  EXPECT_EQ(FrameSprite(), "BaseUI/bg_duihuak");
  EXPECT_EQ(dialogs().curDialogNPCId, 10046);
  Bg()->btn_next->Click();
  EXPECT_EQ(OpenDialogs(), 1u) << "a second tap opens nothing";
}

TEST_F(DialogTest, SpeakersFramesAndThePortraitSlides) {
  std::vector<std::string> frames;
  std::vector<bool> slides;
  // Each entry joins the frame sprite, the name if there is one and a mark for the player's side,
  // such as "BaseUI/bg_duihuak:马修". It has to be called while a dialog is open, since it reads
  // Dialog() unchecked.
  auto record = [&] {
    frames.push_back(FrameSprite() + (Name().empty() ? "" : ":" + Name()) +
                     (Dialog()->obj_me->ActiveInHierarchy() ? ":me" : ""));
    // Read right after a line comes up. Going from an NPC to narration slides too (the fourth
    // entry), but going from an NPC to the player does not (the sixth), although both lines use
    // the same frame sprite.
    slides.push_back(engine::tween::IsTweening(Dialog()->trans_verticalDraw->gameObject()));
  };
  run->myP = state::Make<state::DialogP>();
  // isMe makes the line count as the player's own. Name() stays empty for it, so the last expected
  // entry ends in ":me" without the name set here.
  run->myP->isMe = true;
  run->myP->name = "我";
  run->myP->skePath = "NPC/vorlip_SkeletonData";
  dialogs().CreateDialog({Narration("雨停了。"), Line(10046, "你好。"), Line(10046, "坐吧。"), Narration("……"),
                          Line(10046, "说吧。"), MyLine("好。")},
                         {});
  for (int i = 0; i < 6; ++i) {
    record();
    // The first Next completes the typing and the second moves to the next line. The last pass
    // leaves out the second, so the dialog stays open on its final line.
    Next();
    if (i < 5) Next();
  }
  EXPECT_EQ(frames,
            (std::vector<std::string>{"BaseUI/bg_duihuak1", "BaseUI/bg_duihuak:马修", "BaseUI/bg_duihuak:马修",
                                      "BaseUI/bg_duihuak1", "BaseUI/bg_duihuak:马修", "BaseUI/bg_duihuak1:me"}));
  // The first line slides; an NPC line after narration slides again; the same side stays.
  EXPECT_EQ(slides, (std::vector<bool>{true, true, false, true, true, false}));
}

TEST_F(DialogTest, TheBackgroundFollowsThePortraitChangesOfTheLines) {
  // This speaker has a name but no picture, which separates "keeps the last portrait" from
  // narration, which hides it.
  auto stranger = state::Make<state::DialogP>();
  stranger->name = "请求帮助的人";
  dialogs().CreateDialog({Narration("门外有人。"), Line(10061, "开门。"), DialogData(stranger, "救救我。", stranger),
                          Narration("没人了。")},
                         {});
  EXPECT_FALSE(PortraitShown());
  Next(), Next();
  EXPECT_TRUE(PortraitShown());
  EXPECT_EQ(Portrait(), "NPC/img_duihua_10061");
  Next(), Next();
  EXPECT_EQ(Name(), "请求帮助的人");
  EXPECT_EQ(Portrait(), "NPC/img_duihua_10061") << "a speaker without a picture keeps the last portrait";
  Next(), Next();
  // The portrait kept through the stranger's line is still hidden once narration follows.
  EXPECT_FALSE(PortraitShown());

  // A line's backdrop stays for the lines after it.
  DialogData first = Narration("那天。");
  first.changeBg = "StartStory/bg_1";
  // The dialog before this one still shows its fourth line, so this one stacks on top of it and
  // shares its background. Next then acts on the newer dialog.
  dialogs().CreateDialog({first, Narration("后来。")}, {});
  ASSERT_TRUE(Bg()->img_specialBG->gameObject().ActiveInHierarchy());
  Next(), Next();
  EXPECT_EQ(Bg()->img_specialBG->SpritePath(), "StartStory/bg_1");
}

TEST_F(DialogTest, OnlyTheFirstChoiceShowsTheCostAndARandomGainShowsItsBounds) {
  std::vector<std::string> taken;
  // In the cost "2|10001|2" the second field becomes the view's id and the third its amount. The
  // gain "1|180001|2|5" has one field more: item 180001 with the bounds 2 and 5, shown as "X2-5".
  dialogs().CreateDialog(
      {Narration("要试试吗？")}, {"试试", "再想想", "走了"},
      {[&] { taken.push_back("试试"); }, [&] { taken.push_back("再想想"); }, [&] { taken.push_back("走了"); }},
      "2|10001|2", "1|180001|2|5");
  EXPECT_TRUE(Choices().empty()) << "the choices wait for the last line";
  Next(), Next();
  auto buttons = Choices();
  ASSERT_EQ(buttons.size(), 3u);
  EXPECT_EQ(buttons[0]->txt->GetText(), "试试");
  EXPECT_TRUE(buttons[0]->consume->ActiveInHierarchy());
  auto* cost = buttons[0]->trans_consumeGrid->gameObject().GetComponentInChildren<state::NoKuangPropertyView>();
  ASSERT_NE(cost, nullptr);
  EXPECT_EQ(cost->pro->id, 10001);
  EXPECT_EQ(cost->pro->num, 2);
  auto* gain = buttons[0]->trans_aquireGrid->gameObject().GetComponentInChildren<state::NoKuangItemView>();
  ASSERT_NE(gain, nullptr);
  EXPECT_EQ(gain->data->settingId, 180001);
  EXPECT_EQ(gain->txt_num->GetText(), "X2-5");
  for (int i : {1, 2}) {
    EXPECT_FALSE(buttons[i]->consume->ActiveInHierarchy()) << i;
    EXPECT_FALSE(buttons[i]->trans_aquire->gameObject().ActiveInHierarchy()) << i;
  }
  // Next would close a plain dialog here; with choices on screen it must do nothing, or the player
  // could leave without taking one.
  Next();
  EXPECT_EQ(Choices().size(), 3u) << "the dialog stays until a choice is taken";

  // The choice closes the dialog, then runs; its action's dialog reuses the background.
  DialogBgPanel* bg = Bg();
  buttons[1]->btn->Click();
  EXPECT_EQ(taken, std::vector<std::string>{"再想想"});
  EXPECT_EQ(Dialog(), nullptr);
  // Created before any frame passes, so the background has not yet closed itself. The frame after
  // it proves that the background sees the new dialog and stays.
  dialogs().CreatePangBai("下次吧。", {});
  EXPECT_EQ(Bg(), bg);
  ASSERT_NE(Dialog(), nullptr);
  Frames(1);
  EXPECT_TRUE(BgOpen());
}

TEST_F(DialogTest, WithoutAGainTheGainAreaIsHidden) {
  dialogs().CreateDialog({Narration("？")}, {"好"}, {[] {}}, "2|10001|2", "");
  Next(), Next();
  ASSERT_EQ(Choices().size(), 1u);
  EXPECT_TRUE(Choices()[0]->consume->ActiveInHierarchy());
  EXPECT_FALSE(Choices()[0]->trans_aquire->gameObject().ActiveInHierarchy());
}

TEST_F(DialogTest, AnEndActionDialogOpensAtOnceOnTheSameBackground) {
  DialogBgPanel* first = nullptr;
  dialogs().CreateDialog({Line(10046, "等等。")}, [&] {
    // Taken while the end action runs, when the first dialog is finished but its background is
    // still there to be reused.
    first = Bg();
    dialogs().CreateDialog({Line(10061, "还有我。")}, {});
  });
  Bg()->btn_next->Click();
  DialogBgPanel* bg = Bg();
  Next(), Next();
  EXPECT_EQ(first, bg);
  EXPECT_EQ(Bg(), bg);
  // NPC 10061 has a portrait too, but the tap is needed only when the background itself is
  // opening; here it is already up.
  ASSERT_NE(Dialog(), nullptr) << "no second tap";
  EXPECT_EQ(Name(), "玛丽亚");
  EXPECT_EQ(Portrait(), "NPC/img_duihua_10061");
}

TEST_F(DialogTest, ADialogCalledWhileOneIsOpenStacksAndTheBackgroundWaitsForTheOlder) {
  int ended = 0;
  dialogs().CreatePangBai("第一段。", [&] { ++ended; });
  DialogPanel* older = Dialog();
  dialogs().CreatePangBai("插话。", {});
  DialogPanel* newer = Dialog();
  ASSERT_NE(newer, older);
  EXPECT_EQ(OpenDialogs(), 2u);
  Next(), Next();  // the newer closes
  EXPECT_EQ(Dialog(), older);
  // One frame is enough for a background without dialogs to close, so two would expose one that
  // ignored the older dialog.
  Frames(2);
  EXPECT_TRUE(BgOpen()) << "the older dialog is still on screen";
  Next(), Next();
  EXPECT_EQ(ended, 1);
  Frames(1);
  EXPECT_FALSE(BgOpen());
}

TEST_F(DialogTest, ASkippedStoryChainClosesItselfDuringItsOpeningUpToItsChoice) {
  StoryTalk(true);
  std::vector<std::string> order;
  // A chain of plain dialogs, skipped during their openings, up to a choice.
  dialogs().CreatePangBai("第一幕。", [&] {
    // Runs inside the outer CreatePangBai, before that call returns, and the second dialog nests
    // in the same way. Both entries are therefore in the list by the first check, without a Next
    // or a frame.
    order.push_back("first");
    dialogs().CreatePangBai("第二幕。", [&] {
      order.push_back("second");
      dialogs().CreateDialog({Narration("选吧。"), Narration("快选。")}, {"是"}, {[&] { order.push_back("yes"); }});
    });
  });
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(OpenDialogs(), 1u) << "the skipped dialogs are not left registered";
  EXPECT_EQ(Choices().size(), 1u) << "the choice dialog opens on its choices";
  // The skip passes over "选吧。" and lands on the last line, fully typed. A choice needs the player,
  // so jumpStory drops there while the talk itself goes on.
  EXPECT_EQ(Text(), "快选。");
  EXPECT_FALSE(npcs().jumpStory);
  EXPECT_TRUE(npcs().storyProcessing);

  Choices()[0]->btn->Click();
  EXPECT_EQ(order.back(), "yes");
  Frames(1);
  EXPECT_FALSE(BgOpen());
  EXPECT_FALSE(npcs().storyProcessing) << "the story talk ends with the dialog screen";
}

TEST_F(DialogTest, AlonePlainDialogSkippedDuringItsOpeningLeavesNoScreenBehind) {
  StoryTalk(true);
  int ended = 0;
  dialogs().CreatePangBai("跳过。", [&] { ++ended; });
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_EQ(OpenDialogs(), 0u);
  // No later dialog takes over the background here, so it has to notice by itself that none is
  // left.
  Frames(1);
  EXPECT_FALSE(BgOpen()) << "the screen is not left covered";
  EXPECT_FALSE(npcs().jumpStory);
}

TEST_F(DialogTest, TheSkipButtonWorksOnlyDuringAStoryTalk) {
  int ended = 0;
  dialogs().CreatePangBai("不能跳。", [&] { ++ended; });
  EXPECT_FALSE(Dialog()->btn_tiaoGuo->gameObject().ActiveInHierarchy());
  // Called directly because the button is hidden: the method has to refuse as well, not just the
  // button.
  Dialog()->OnSkip();
  EXPECT_EQ(ended, 0);
  EXPECT_FALSE(npcs().jumpStory);
  Next(), Next();
  EXPECT_EQ(ended, 1);

  StoryTalk(false);
  // Adding 10 tells this end action from the first one: 1 + 10 gives the 11 expected below.
  dialogs().CreatePangBai("能跳。", [&] { ended += 10; });
  EXPECT_TRUE(Dialog()->btn_tiaoGuo->gameObject().ActiveInHierarchy());
  Dialog()->btn_tiaoGuo->Click();
  EXPECT_EQ(ended, 11);
  // Read before a frame passes. In the lone skipped dialog above, the flag is down again once the
  // background has closed.
  EXPECT_TRUE(npcs().jumpStory) << "carried to the next dialog of the talk";
}

TEST_F(DialogTest, TheBondBarShowsAffectionAndAGiftAtEachStage) {
  auto npc = Npc(10046);
  // An affection of 45 fills 0.45 of the bar and lies between the stages 30 and 60. The list on
  // the next line marks only the gift of stage 10 as received.
  npc->haoGanDu = 45;
  npc->gotItemLongStoryHaoGanList = {10};
  dialogs().CreateDialog({Line(10046, "嗯。")}, {});
  Bg()->btn_next->Click();
  ASSERT_NE(Dialog(), nullptr);
  ASSERT_TRUE(Dialog()->btn_jiBan->gameObject().ActiveInHierarchy());
  EXPECT_FLOAT_EQ(Dialog()->img_haoGanBar->FillAmount(), 0.45f);
  std::vector<NPCGiftView*> gifts;
  // The walk goes from the last child to the first, so inserting at the front restores the
  // left-to-right order that the stage checks rely on. Inactive children are left out.
  Dialog()->grid_haoGanGift->gameObject().ForEachChildFromLast([&](engine::GameObject& o) {
    if (o.ActiveSelf())
      if (auto* g = o.GetComponent<NPCGiftView>()) gifts.insert(gifts.begin(), g);
  });
  ASSERT_EQ(gifts.size(), 4u);
  const float width = Dialog()->trans_haoGanBar->Width();
  const engine::Color white{1, 1, 1, 1}, black{0, 0, 0, 1};
  const int32_t stages[] = {10, 30, 60, 100};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(stages[i]);
    EXPECT_EQ(gifts[i]->haoGanNum, stages[i]);
    EXPECT_EQ(gifts[i]->itemId, 20000 + stages[i]);
    EXPECT_EQ(gifts[i]->txt_haoGan->GetText(), std::to_string(stages[i]));
    // The two colours follow different rules. The stage image is white once the affection reaches
    // it (10 and 30), the item icon only once its gift is received (10), so stage 30 has a white
    // image and a black icon.
    EXPECT_EQ(gifts[i]->img_haoGan->GetColor(), stages[i] <= 30 ? white : black);
    EXPECT_EQ(gifts[i]->icon_item->GetColor(), stages[i] == 10 ? white : black);
    EXPECT_EQ(gifts[i]->icon_item->SpritePath(), "icon/item/gift_" + std::to_string(stages[i]));
    // The whole bar stands for 100, so stage 30 sits at 0.3 of its width and stage 100 at its end.
    EXPECT_FLOAT_EQ(gifts[i]->transform().AnchoredPosition().x, width * stages[i] / 100.0f);
  }
  // Closes the first dialog without letting a frame pass. The background is still up, so the next
  // dialog opens without a tap.
  Next(), Next();

  // No bar for a story NPC without long stories.
  dialogs().CreateDialog({Line(10061, "嗯。")}, {});
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_FALSE(Dialog()->btn_jiBan->gameObject().ActiveInHierarchy());
}

TEST_F(DialogTest, AStageWithoutItsLongStoryShowsNoGift) {
  cfg::DataTable::Reset();
  std::string stories = tables.files["tbnpcstory"];
  // Cuts the text at the last ",{" and closes the array again. This relies on the stage 100 story
  // being the last row and on that row holding no nested ",{".
  tables.files["tbnpcstory"] = stories.substr(0, stories.rfind(",{")) + "]";  // no story at 100
  auto error = tables.Load();
  ASSERT_FALSE(error.has_value()) << error->ToString();
  // The account was linked to the rows of the old tables, so it has to be linked to the new ones
  // before a dialog reads them.
  state::RoleManager::RelinkLoaded(*account);
  dialogs().CreateDialog({Line(10046, "嗯。")}, {});
  Bg()->btn_next->Click();
  int gifts = 0;
  Dialog()->grid_haoGanGift->gameObject().ForEachChildFromLast(
      [&](engine::GameObject& o) { gifts += o.ActiveSelf() && o.GetComponent<NPCGiftView>() != nullptr; });
  EXPECT_EQ(gifts, 3);
}

TEST_F(DialogTest, EmptyLineListsAndCloseCurDialog) {
  int ended = 0;
  dialogs().CreateDialog({}, [&] { ++ended; });
  EXPECT_EQ(ended, 1);
  // With choices an empty list runs none of their actions, so ended stays at 1; without choices,
  // as above, the end action runs at once. Both calls log a line, hence the count of 2.
  dialogs().CreateDialog({}, {"好"}, {[&] { ++ended; }});
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(BgOpen());
  EXPECT_EQ(log.Count("CreateDialog: a"), 2);

  dialogs().CreatePangBai("被打断。", [&] { ++ended; });
  // Arrives while the line is still typing and closes the dialog at once, without completing the
  // text first.
  core::EventCenter::Broadcast(core::TheEventType::CloseCurDialog);
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_EQ(ended, 1) << "closed without its end action";
}

}  // namespace
}  // namespace world::testing
