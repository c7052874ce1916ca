// The opening stories on the real dialog screen: the rows of each day, the night story with its
// reply and end step, the logo and the picture panels on frame time, the morning story with its
// speakers and property changes, and the stored key that ends it all.
#include <algorithm>

#include "NpcWorld.h"
#include "core/AuditionManager.h"
#include "world/StartStoryManager.h"
#include "world/views/Day1StoryPanel.h"
#include "world/views/Day2StoryPanel.h"
#include "world/views/ShowLogoPanel.h"

namespace world::testing {
namespace {

using cfg::test::Row;
using cfg::test::Rows;

// Builds one story row. Type 1 is the night story and type 2 the morning one, and group is the
// day. The separators in the dialog, reply and change cells depend on the type, as the rows in
// SetUp show.
std::string Story(int id, int type, int group, const std::string& dialog, const std::string& choose,
                  const std::string& after, const std::string& bg = "", const std::string& changes = "") {
  return Row("TbStartStory", {{"id", std::to_string(id)},
                              {"type", std::to_string(type)},
                              {"group", std::to_string(group)},
                              {"dialog1", Q(dialog)},
                              {"choose", Q(choose)},
                              {"afterChoose", Q(after)},
                              {"bg", Q(bg)},
                              {"chooseProChange", Q(changes)}});
}

class StartStoryTest : public NpcWorld {
 protected:
  void SetUp() override {
    // The base SetUp has to come first, since audio is used right after it.
    NpcWorld::SetUp();
    // The music too.
    audio->audioStructs.push_back({core::AudioClipType::Common, std::make_shared<engine::AudioClip>(engine::AudioClip{
                                                                    "Audio/Common", "Common.wav", 1.0f})});
    audio->Init();
    // Night rows split lines at "|" and the replies of the buttons at "$": "回甲$回乙一|回乙二" is one
    // line for button 0 and two for button 1. Morning rows write a line as speaker|text, split
    // lines at "$" and buttons at ",". Changes follow the same pattern: "10005|2$10003|-1,10001|3"
    // gives button 0 two changes and button 1 one. Row 7 is a second night row for day 1, there to
    // be passed over.
    rows = {
        Story(1, 1, 0, "夜一|夜二", "我听见了|这是梦", "回甲$回乙一|回乙二", "bg_dream_1"),
        Story(2, 2, 0, "2|又是那个梦$1|窗外很亮", "吃饭|出门", "2|吃饱了$1|暖和,2|走吧", "",
              "10005|2$10003|-1,10001|3"),
        Story(3, 1, 1, "你来了", "我会来的", "真的吗", "bg_dream_2"),
        Story(4, 2, 1, "1|早上好$2|早", "", ""),
        Story(5, 1, 2, "我想起来了", "我会去看他们|那你呢", "谢谢你$我一直都在", "bg_dream_3"),
        Story(6, 2, 2, "1|你要出门吗", "早点回来", "2|天黑前回来", "", "10025|8"),
        Story(7, 1, 1, "第二行夜一", "好", "好", "bg_dream_2"),
    };
  }
  // The rows are turned into table text here, so a test that edits them must do so before this
  // call. The day is set before the story manager's Init.
  void Start(int day) {
    tables.files["tbstartstory"] = Rows(rows);
    Open();
    run->day = day;
    stories().Init();
  }
  StartStoryManager& stories() { return StartStoryManager::Instance(); }
  bool KeySet() const { return prefs->HasKey(StartStoryManager::key_finishStartStory); }
  void SetKey() { prefs->SetString(StartStoryManager::key_finishStartStory, "1"); }
  template <class T>
  T* OpenPanel() const {
    // A panel can still be listed after it was marked closed, so those are skipped; null means
    // that no open one of this type is left.
    for (ui::PanelBase* p : ui::PanelManager::Instance().OpenPanels())
      if (auto* panel = dynamic_cast<T*>(p); panel && !panel->closed) return panel;
    return nullptr;
  }
  int Stops() const {
    int n = 0;
    for (const auto& r : world->backend.Audio().Log()) n += r.what == "stop";
    return n;
  }
  // Types the line out and reads it with its speaker.
  std::string Shown() {
    if (!Dialog()) return "(none)";
    // While a line is still typing, next completes it instead of moving on, so it is pressed only
    // in that case and the text read is the full line.
    if (Dialog()->Typing()) Next();
    return (Name().empty() ? "" : Name() + ": ") + Text();
  }
  // Reads every line of the open dialog until its choices show or it closes.
  std::vector<std::string> ReadAll() {
    std::vector<std::string> lines;
    // Shown completes the line and the Next after it moves on, so each pass reads one line. The
    // guard ends the loop after 20 lines if neither choices nor the end arrive.
    for (int guard = 0; Dialog() && Choices().empty() && guard < 20; ++guard) {
      lines.push_back(Shown());
      Next();
    }
    return lines;
  }
  std::vector<std::string> rows;
};

TEST_F(StartStoryTest, TheRowOfADayIsTheFirstOfItsKindInTableOrder) {
  Start(0);
  // Rows 3 and 7 are both night rows of day 1; the earlier one in the table wins.
  EXPECT_EQ(stories().FindStartStorySettingByDayIndex(cfg::StartStoryType::Dream, 1)->Id, 3);
  EXPECT_EQ(stories().FindStartStorySettingByDayIndex(cfg::StartStoryType::Awake, 1)->Id, 4);
  EXPECT_EQ(stories().FindStartStorySettingByDayIndex(cfg::StartStoryType::Awake, 3), nullptr);
  EXPECT_EQ(stories().FindStartStorySettingByDayIndex(cfg::StartStoryType::None, 0), nullptr);
}

TEST_F(StartStoryTest, DayZeroDreamsAnswersShowsTheLogoThenTheMorningWithoutAChild) {
  Start(0);
  stories().ShowDreamStory();
  EXPECT_EQ(Stops(), 1) << "the night story stops the music";
  ASSERT_NE(Dialog(), nullptr) << "day 0 dreams at once";
  EXPECT_EQ(Dialog()->dialogList.front().changeBg, "StartStory/bg_dream_1");
  EXPECT_EQ(ReadAll(), (std::vector<std::string>{"请求帮助的人: 夜一", "请求帮助的人: 夜二"}));
  ASSERT_EQ(Choices().size(), 2u);
  // The second button takes the part after "$", which holds two lines.
  Choices()[1]->btn->Click();
  EXPECT_EQ(ReadAll(), (std::vector<std::string>{"请求帮助的人: 回乙一", "请求帮助的人: 回乙二"}));
  ASSERT_NE(OpenPanel<ShowLogoPanel>(), nullptr) << "the reply ends on the logo";
  EXPECT_EQ(OpenPanel<ShowLogoPanel>()->transform().Parent(), ui::PanelManager::Instance().trans_layer3);
  EXPECT_FALSE(KeySet());

  // Three seconds of frame time, then the morning story; "1" lines are narration while no child is adopted.
  world->Step(0.25f, 11);
  // Eleven steps make 2.75 s, just short of the three seconds; the twelfth lands on 3.0. Quarters
  // are exact in binary, so no rounding blurs the limit.
  EXPECT_NE(OpenPanel<ShowLogoPanel>(), nullptr);
  EXPECT_EQ(Dialog(), nullptr);
  world->Step(0.25f, 1);
  EXPECT_EQ(OpenPanel<ShowLogoPanel>(), nullptr);
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(Played("Audio/Common"), 1) << "the morning story starts the common music";
  // The first line starts with "2", the player, and the second with "1", the child. With no child
  // adopted its speaker is null, so it plays as narration.
  EXPECT_EQ(Dialog()->dialogList[0].belong->isMe, true);
  EXPECT_EQ(Dialog()->dialogList[1].belong, nullptr);
  EXPECT_EQ(ReadAll().size(), 2u);
  EXPECT_EQ(Choices().size(), 2u);
  EXPECT_FALSE(KeySet());
}

TEST_F(StartStoryTest, AMorningAnswerAddsItsChangeGroupInOrderThenPlaysTheAward) {
  Start(0);
  Adopt();
  run->curAdoptionP->dialogP = state::Make<state::DialogP>();
  // This name is what the "1" lines show once a child is adopted.
  run->curAdoptionP->dialogP->name = "小满";
  SetPro(10003, 5, 100);
  const int64_t reason = Cur(10005).num, dark = Cur(10003).num;
  stories().ShowAwakeStory();
  EXPECT_EQ(ReadAll(), (std::vector<std::string>{"又是那个梦", "小满: 窗外很亮"}));
  Choices()[0]->btn->Click();
  std::vector<std::string> reply = ReadAll();
  EXPECT_EQ(reply, (std::vector<std::string>{"吃饱了", "小满: 暖和"}));
  // Button 0 takes the group before the comma, "10005|2$10003|-1", so one property rises by 2 and
  // the other falls by 1.
  EXPECT_EQ(Cur(10005).num, reason + 2);
  EXPECT_EQ(Cur(10003).num, dark - 1);
  EXPECT_EQ(Sounds(), 1) << "GetAward once the reply ends";
}

TEST_F(StartStoryTest, AMorningWithoutChoicesPlaysItsLinesAndChangesNothing) {
  Start(1);
  const int64_t closeness = Cur(10005).num;
  stories().ShowAwakeStory();
  EXPECT_EQ(ReadAll().size(), 2u);
  // The day 1 morning row has no choose cell, so ReadAll runs on until the dialog closes.
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_EQ(Cur(10005).num, closeness);
  EXPECT_EQ(Sounds(), 0);
  EXPECT_EQ(Played("Audio/Common"), 1);
}

TEST_F(StartStoryTest, DayOneShowsItsPictureForSixSecondsOfFrameTime) {
  Start(1);
  stories().ShowDreamStory();
  Day1StoryPanel* picture = OpenPanel<Day1StoryPanel>();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->transform().Parent(), ui::PanelManager::Instance().trans_layer4);
  EXPECT_EQ(Dialog(), nullptr);
  world->Step(0.25f, 23);  // 5.75 s
  EXPECT_NE(OpenPanel<Day1StoryPanel>(), nullptr);
  EXPECT_EQ(Dialog(), nullptr);
  // The 24th quarter-second step completes the six seconds.
  world->Step(0.25f, 1);
  EXPECT_EQ(OpenPanel<Day1StoryPanel>(), nullptr);
  ASSERT_NE(Dialog(), nullptr) << "then the night story";
  EXPECT_EQ(ReadAll(), std::vector<std::string>{"请求帮助的人: 你来了"});
  Choices()[0]->btn->Click();
  // The reply has to be read to its end, because the end step runs after its last line.
  ReadAll();
  EXPECT_EQ(Played("Audio/EndDay"), 1);
  EXPECT_FALSE(KeySet()) << "day 1 does not finish the opening";
  EXPECT_EQ(OpenPanel<ShowLogoPanel>(), nullptr);
}

TEST_F(StartStoryTest, DayTwosReplySetsTheKey) {
  Start(2);
  stories().ShowDreamStory();
  ASSERT_NE(OpenPanel<Day2StoryPanel>(), nullptr);
  world->Step(0.25f, 24);
  ASSERT_NE(Dialog(), nullptr);
  ReadAll();
  Choices()[1]->btn->Click();
  // Checked between the choice and the reading of the reply, to pin down that the choice alone
  // doesn't store the key.
  EXPECT_FALSE(KeySet()) << "not before the reply ends";
  EXPECT_EQ(ReadAll(), std::vector<std::string>{"请求帮助的人: 我一直都在"});
  EXPECT_TRUE(KeySet());
  EXPECT_EQ(Played("Audio/EndDay"), 1);
}

TEST_F(StartStoryTest, WithTheKeyNeitherStoryRunsNorTheMusicStarts) {
  Start(0);
  SetKey();
  stories().ShowDreamStory();
  stories().ShowAwakeStory();
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_EQ(OpenPanel<ShowLogoPanel>(), nullptr);
  // With the key stored the night story returns before it touches the music, so there isn't even a
  // stop in the log.
  EXPECT_EQ(Stops(), 0);
  EXPECT_EQ(Played("Audio/Common"), 0);
}

TEST_F(StartStoryTest, DayThreeWithoutTheKeySetsItAndShowsNothing) {
  Start(3);
  stories().ShowDreamStory();
  EXPECT_TRUE(KeySet());
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_EQ(Stops(), 0);
  // The morning story of a later day only starts the music.
  prefs->DeleteKey(StartStoryManager::key_finishStartStory);
  // The night story has just stored the key, and with it the morning story would not start the
  // music; that is why it is deleted first.
  stories().ShowAwakeStory();
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_EQ(Played("Audio/Common"), 1);
}

TEST_F(StartStoryTest, ADayWithoutItsNightRowStillRunsItsEndStep) {
  // Index 4 holds the row with id 5. It is erased before Start, which copies the rows into the
  // table.
  rows.erase(rows.begin() + 4);  // the night row of day 2
  Start(2);
  stories().ShowDreamStory();
  // The day's picture still runs its six seconds; the lack of a row shows up only after it.
  world->Step(0.25f, 24);
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_TRUE(KeySet()) << "the opening still reaches its key";
  EXPECT_TRUE(log.Contains("day 2 has no night story"));
}

TEST_F(StartStoryTest, AButtonWithoutItsReplyOrChangeGroupStillEndsTheStory) {
  // Without a "$" the reply cell has a part for button 0 only, so button 1 finds none.
  rows[0] = Story(1, 1, 0, "夜一", "甲|乙", "回甲", "bg_dream_1");             // no reply for 乙
  rows[1] = Story(2, 2, 0, "2|醒了", "吃饭|出门", "2|吃饱了", "", "10005|2");  // nothing for 出门
  Start(0);
  stories().ShowDreamStory();
  ReadAll();
  ASSERT_EQ(Choices().size(), 2u);
  Choices()[1]->btn->Click();
  EXPECT_NE(OpenPanel<ShowLogoPanel>(), nullptr) << "straight to the end step";

  const int64_t reason = Cur(10005).num;
  // The logo is closed by hand so that its timer doesn't start the morning story on top of the
  // direct call below.
  ui::PanelManager::Instance().ClosePanel(OpenPanel<ShowLogoPanel>());
  stories().ShowAwakeStory();
  ReadAll();
  ASSERT_EQ(Choices().size(), 2u);
  // The second button has neither a reply nor a change group, so the dialog closes at once with
  // the property untouched and no award sound.
  Choices()[1]->btn->Click();
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_EQ(Cur(10005).num, reason) << "no change group, no change";
  EXPECT_EQ(Sounds(), 0);
}

TEST_F(StartStoryTest, TheLogoRestartsItsTimerAtEveryOpening) {
  Start(0);
  auto& pm = ui::PanelManager::Instance();
  auto* logo = pm.OpenPanel<ShowLogoPanel>(pm.trans_layer3);
  ASSERT_NE(logo, nullptr);
  EXPECT_FLOAT_EQ(logo->sustainTimer, 3.f);
  world->Step(0.25f, 8);
  // Eight steps take 2 s off the 3 s.
  EXPECT_FLOAT_EQ(logo->sustainTimer, 1.f);
  pm.ClosePanel(logo);
  logo = pm.OpenPanel<ShowLogoPanel>(pm.trans_layer3);
  // The second opening must start from 3 again; a timer left at 1 would end the logo after one
  // second.
  EXPECT_FLOAT_EQ(logo->sustainTimer, 3.f);
}

}  // namespace
}  // namespace world::testing
