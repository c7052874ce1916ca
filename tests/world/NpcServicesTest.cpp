// The NPC click dispatch, story talks and long stories, the services and the bonds over table
// rows with scripted draws, read off the real dialog screen.
#include <algorithm>

#include <nlohmann/json.hpp>
#include "NpcWorld.h"

#include "activities/WaiMaiManager.h"
#include "config/DataTable.h"
#include "config/enums/TaskType.h"
#include "config/graph/NewNodeGraph.h"
#include "run/SingleGameManager.h"
#include "run/TaskManager.h"
#include "state/BuffManager.h"
#include "state/ReputationManager.h"
#include "world/GameSceneManager.h"
#include "world/MapManager.h"
#include "world/views/JiBanPanel.h"
#include "world/views/JiBanTxtView.h"

namespace world::testing {
namespace {

using core::TheEventType;
using state::NPCHaoGanBeiDongType;

// Fixture for driving the NPC manager through real clicks. A test queues table rows, calls Open to
// load them and set known starting values, scripts the random draws with random->Push, then calls
// npcs() and reads the result from the dialog, the floats, the awards and the recorded events. The
// order matters: rows and table text must be changed before Open loads them, and a draw must be
// pushed before the call that takes it.
class NpcServiceTest : public NpcWorld {
 protected:
  // Only queues the rows and loads nothing, so a test can still push more NPCs into extraNpcRows
  // before it calls Tables or Open.
  void SetUp() override {
    NpcWorld::SetUp();
    // Costs and gains are groups split by "$", each written kind|id|amount. Kind 1 is an item and
    // kind 2 a property, so the same id 10001 names two different things: "1|10001|100$2|10001|5"
    // takes 100 of the item and 5 of the property.
    extraNpcRows = {
        NpcRow(10009, "按摩店", 0, 0,
               {{"maxUseNumPerDay", "1"},
                {"des", Q("按摩店")},
                {"cost", Q("1|10001|100$2|10001|5")},
                {"acquire", Q("2|10002|15")},
                {"finishDialog", Q("按得很舒服")}}),
        NpcRow(10008, "健身器材", 0, 0,
               {{"des", Q("健身器材")},
                {"cost", Q("2|10001|6")},
                {"acquire", Q("2|10006|1")},
                {"finishDialog", Q("练了练")}}),
        NpcRow(10092, "长椅", 0, 0,
               {{"maxUseNumPerDay", "1"}, {"acquire", Q("2|10002|5")}, {"finishDialog", Q("坐了一会")}}),
        NpcRow(10065, "公墓", 0, 0,
               {{"maxUseNumPerDay", "2"},
                {"cost", Q("2|10001|6")},
                {"param1", Q("5|10")},
                {"param2", Q("60")},
                {"param3", Q("20002")},
                {"finishDialog", Q("找到了$空手而归")}}),
        NpcRow(10050, "土坑", 4, 0, {{"des", Q("土坑")}, {"cost", Q("2|10001|2")}}),
        NpcRow(10001, "房产中介", 0, 0),
        NpcRow(10006, "涮羊肉", 3, 0, {{"jieDan", Q("涮肉")}}),
        NpcRow(10059, "卡尔", 2, 1, {{"des", Q("卡尔在此")}, {"param1", Q("0")}, {"param2", Q("100")}}),
        NpcRow(10091, "李暖暖", 2, 2,
               {{"des", Q("李暖暖")},
                {"maxUseNumPerDay", "1"},
                {"param1", Q("20|40|60|80")},
                {"param2", Q("1|2|3|4")},
                {"param3", Q("甲|乙|丙|丁")},
                {"param4", Q("描述甲|描述乙|描述丙|描述丁")}}),
        NpcRow(10089, "巴德尔", 2, 1,
               {{"des", Q("巴德尔")},
                {"maxUseNumPerDay", "1"},
                {"param1", Q("10|20|30|40")},
                {"param2", Q("21|22|23|24")},
                {"param3", Q("a|b|c|d")},
                {"param4", Q("A|B|C|D")}}),
    };
  }

  // The tables once; a test may add rows between this and Open.
  void Tables() {
    // Open calls Tables again. Without this early return NpcTables would run a second time over
    // the table text a test has changed in between.
    if (built) return;
    built = true;
    NpcTables();
  }
  // Starts false for each test, because gtest builds a new fixture object for every TEST_F.
  bool built = false;

  // Builds the story rows, loads all tables and sets the starting values on which the expected
  // numbers below rest. Call it once, after the last change to extraNpcRows or tables.files; later
  // edits must go through the loaded rows.
  void Open() {
    Tables();
    // Mathew's four long stories and his talk (0|20); Baldur's talk (0|100).
    std::vector<std::string> stories;
    // The ids run from 1 to 4 for the stages 10, 30, 60 and 100. Each reward item is 20000 plus
    // the stage, so the story of stage 30 pays one of item 20030 and a test can tell from the
    // award which story was played.
    int id = 1;
    for (int stage : {10, 30, 60, 100})
      stories.push_back(cfg::test::Row("TbNPCStory", {{"id", std::to_string(id++)},
                                                      {"npcId", "10046"},
                                                      {"longStoryPeriod", std::to_string(stage)},
                                                      {"content", Q("1|很久以前$2|然后呢$3|风停了|Pos/bg_street")},
                                                      {"param1", Q(std::to_string(20000 + stage) + "|1")}}));
    // Talks differ from long stories by their columns: they carry an affection range in haoGan and
    // no longStoryPeriod. Both kinds share npcId 10046, so a lookup has to tell them apart.
    stories.push_back(cfg::test::Row(
        "TbNPCStory",
        {{"id", "101"}, {"npcId", "10046"}, {"haoGan", Q("0|20")}, {"content", Q("1|你好$2|你好呀$3|再见")}}));
    stories.push_back(cfg::test::Row(
        "TbNPCStory", {{"id", "102"}, {"npcId", "10089"}, {"haoGan", Q("0|100")}, {"content", Q("1|喝一杯")}}));
    // Replaces the whole story table, so it has to come after Tables and before Load.
    tables.files["tbnpcstory"] = cfg::test::Rows(stories);
    Load();
    // Set after loading. Later expectations count from these values: property 10001 starts at 30,
    // 10005 and 10002 at 50, and 10006 at 10. One talk at a price of 2 therefore leaves 28.
    SetPro(10001, 30, 60);
    SetPro(10005, 50, 100);
    SetPro(10002, 50, 100);
    SetPro(10006, 10, 100);
    // Drops what the set-up itself recorded, so that the counts in a test cover only its own
    // actions.
    ClearSeen();
    random->asked.clear();
  }

  // The first line of the dialog on screen (the background tapped when it waits).
  std::string Said() {
    // Not a pure read: when no dialog is up but a background is waiting, this clicks it once to
    // bring the dialog on. Some tests call Said only for that step and ignore the text. With still
    // no dialog the result is an empty string.
    if (!Dialog() && Bg() && !Bg()->closed) Bg()->btn_next->Click();
    return Dialog() ? Dialog()->dialogList.front().content : std::string();
  }
  // Counts since the last ClearSeen, so a test that clicks several NPCs must clear in between to
  // see the count of one click.
  int Clicked() const { return Count(TheEventType::OnClickedNPC); }
};

// ---- dispatch

TEST_F(NpcServiceTest, ChestStoryNpcsAndTheServicesOpenTheirDialogsAndNothingIsPaidOnOpening) {
  Open();
  struct Case {
    int32_t npc;
    std::vector<std::string> labels;
    std::string cost;
  };
  // The first label is the action and the last the refusal. The price is expected on the first
  // button exactly as the row writes it, with both groups where there are two, and empty for the
  // bench, whose row has no cost.
  const Case cases[] = {
      {10027, {"搜刮", "算了"}, "2|10001|3"},
      {10046, {"聊天", "算了"}, "2|10001|2"},
      {10050, {"挖挖", "算了"}, "2|10001|2"},
      {10008, {"使用", "算了"}, "2|10001|6"},
      {10034, {"按摩", "算了"}, "2|10001|2$1|10001|50"},
      {10065, {"进去探索", "算了"}, "2|10001|6"},
      {10092, {"休息", "算了"}, ""},
      {10059, {"聊天", "算了"}, "2|10001|2"},  // Karl below 100 talks
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.npc);
    // Needed on each pass, or the click events would add up and Clicked would no longer be 1 from
    // the second case on.
    ClearSeen();
    npcs().OnClickNPCView(Npc(c.npc));
    ToChoices();
    EXPECT_EQ(Labels(), c.labels);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Choices().front()->costStr, c.cost);
    EXPECT_EQ(Clicked(), 1);
    EXPECT_EQ(pm().FindRealProNum(10001), 30) << "opening a dialog pays nothing";
    // Takes the refusal, which must close the dialog. The next case then starts from an empty
    // screen.
    Choices().back()->btn->Click();
    EXPECT_EQ(OpenDialogs(), 0u);
  }
}

TEST_F(NpcServiceTest, BranchesThatStopPostNoClickAndClosedPlacesOnlyNarrate) {
  Open();
  // An empty chest: a float window only.
  Npc(10027)->remainNum = 0;
  npcs().OnClickNPCView(Npc(10027));
  EXPECT_EQ(Floats(), std::vector<std::string>{"今天翻过垃圾桶了，请回家安排日程"});
  EXPECT_EQ(Clicked(), 0);
  EXPECT_EQ(OpenDialogs(), 0u);
  // Karl at 100 offers his shop and stops.
  Npc(10059)->haoGanDu = 100;
  npcs().OnClickNPCView(Npc(10059));
  ToChoices();
  EXPECT_EQ(Labels(), (std::vector<std::string>{"买东西", "不了"}));
  EXPECT_EQ(Choices().front()->costStr, "");
  EXPECT_EQ(Clicked(), 0);
  // Index 1 is the refusal. Here it answers with a closing line, so the dialog has to be played
  // out before the next click.
  Choose(1);
  EXPECT_EQ(Said(), "如果需要随时找我，这些东西我只卖给朋友。");
  PlayOut();
  // Closed places and a restaurant without an order narrate; an unknown id does nothing.
  const std::pair<int32_t, const char*> closed[] = {{10001, "房产中介今天不招人，请关注晨报"},
                                                    {10006, "今天不需要送外卖，请关注晨报"},
                                                    {10010, "增福寺今日不对外开放，请关注晨报"}};
  // A line without a speaker is how narration shows in the dialog list, hence the check for a null
  // belong beside the text.
  for (auto [id, line] : closed) {
    npcs().OnClickNPCView(Npc(id));
    ASSERT_NE(Dialog(), nullptr) << id;
    EXPECT_EQ(Dialog()->dialogList.front().content, line);
    EXPECT_TRUE(Dialog()->dialogList.front().belong == nullptr) << "narration";
    PlayOut();
  }
  // Clears the earlier clicks so that the 1 below belongs to the shop alone: unlike the branches
  // above, the shop does post its click event although no dialog appears.
  ClearSeen();
  npcs().OnClickNPCView(Npc(10002));  // the shop: its screen is not built, nothing opens
  EXPECT_EQ(OpenDialogs(), 0u);
  EXPECT_EQ(Clicked(), 1);
}

TEST_F(NpcServiceTest, TheNewbieTaskOpensStoryNpcsAndTheOpenCatIsPetted) {
  // Builds the tables early, so that the task table can be replaced before Open loads it.
  Tables();
  tables.files["tbtask"] = cfg::test::Rows({cfg::test::Row("TbTask", {{"id", "10038"}})});
  Open();
  auto& tasks = ::run::TaskManager::Instance();
  // Points into the loaded table, so it can be set only after Open.
  tasks.curTaskSetting = &cfg::DataTable::table->TbTask().Get(10038);
  // Closed by hand. The click has to open the NPC first and then show its own dialog, not the
  // closed message.
  Npc(10060)->yingYe = false;
  npcs().OnClickNPCView(Npc(10060));
  ToChoices();
  EXPECT_EQ(Labels(), (std::vector<std::string>{"摸摸", "算了"})) << "opened on this very click";
  Choices().back()->btn->Click();
  npcs().OnClickNPCView(Npc(10046));
  EXPECT_TRUE(Npc(10046)->yingYe);
  // The task manager is a singleton and outlives this test, while the row it points to belongs to
  // the tables loaded here. Left set, the pointer would reach into later tests.
  tasks.curTaskSetting = nullptr;
  PlayOut();
}

TEST_F(NpcServiceTest, ARunningDeliveryServesTheFirstMatchingOrder) {
  Open();
  auto& delivery = activities::WaiMaiManager::Instance();
  // Appends one order and returns it for later checks. The order of the calls matters, because the
  // list is searched from the front and the first match is served.
  auto order = [&](bool chosen, bool picked, int32_t restaurant, int32_t customer) {
    auto o = std::make_shared<activities::WaiMaiOrder>();
    o->haveChoosed = chosen;
    o->yiQuCan = picked;
    o->jieDanNPC = Npc(restaurant);
    o->needWaiMaiNPC = Npc(customer);
    delivery.curWaiMaiOrder.push_back(o);
    return o;
  };
  delivery.startWaiMaiTask = true;
  // Two equal orders for the same customer show that one click hands over only one of them. The
  // third order is not picked up yet, so it matters only when the restaurant is clicked.
  auto first = order(true, true, 10006, 10046);
  auto second = order(true, true, 10006, 10046);
  auto cooking = order(true, false, 10006, 10061);
  npcs().OnClickNPCView(Npc(10046));
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(Said(), "这是您要的餐");
  // The delivery line is spoken by the player and not by the customer.
  EXPECT_TRUE(Dialog()->dialogList.front().belong->isMe);
  PlayOut();
  EXPECT_EQ(delivery.curWaiMaiOrder.size(), 2u);
  EXPECT_EQ(delivery.curWaiMaiOrder.front(), second) << "only the first order is handed over";
  // The sentence is joined from three parts that are translated one by one: the opening, the
  // jieDan text of the restaurant's row, and the ending. Each part needs its own entry.
  Translate("这是客人点的", "The guest ordered ");
  Translate("涮肉", "hot pot");
  Translate(",请及时送达。", ", deliver it soon.");
  npcs().OnClickNPCView(Npc(10006));
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(Dialog()->dialogList.front().content, "The guest ordered hot pot, deliver it soon.");
  PlayOut();
  // The click on the restaurant marks the waiting order as picked up, which is why the next click
  // finds nothing to collect.
  EXPECT_TRUE(cooking->yiQuCan);
  // Every order of the restaurant picked up: its own kind again.
  npcs().OnClickNPCView(Npc(10006));
  EXPECT_EQ(Dialog()->dialogList.front().content, "今天不需要送外卖，请关注晨报");
  PlayOut();
  // Resets the delivery singleton, or the next test's clicks would still be checked against these
  // orders.
  delivery.startWaiMaiTask = false;
  delivery.curWaiMaiOrder.clear();
}

TEST_F(NpcServiceTest, TheMassageDiscountDrawsPerItemGroupAndThePriceShownIsPaid) {
  Tables();
  // The table is the text of a JSON array. Taking off the closing bracket lets one more row be
  // added after a comma; this works only while the array already holds a row.
  std::string talents = tables.files["tbtalent"];
  talents.pop_back();
  tables.files["tbtalent"] =
      talents + "," + cfg::test::Row("TbTalent", {{"id", "10069"}, {"param1", Q("10|30")}}) + "]";
  Open();
  GiveTalents({10069});
  im().GetItem(10001, 100);
  // Scripts the discount draw between 10 and 30, the bounds in the talent's param1. A draw of 20
  // takes 20 percent off the item group, 100 to 80. The property group stays at 5 and takes no
  // draw.
  random->Push(10, 30, {20});
  npcs().OnClickNPCView(Npc(10009));
  ToChoices();
  EXPECT_EQ(Choices().front()->costStr, "1|10001|80$2|10001|5");
  // Picks the closing text from finishDialog. The upper bound is exclusive, so with one text the
  // range is 0 to 1 and the only index is 0.
  random->Push(0, 1, {0});
  Choose(0);
  // The price shown is the price taken: 100 - 80 = 20 of the item and 30 - 5 = 25 of the property.
  // A second draw at payment could give another sum.
  EXPECT_EQ(im().FindItemNum(10001), 20);
  EXPECT_EQ(pm().FindRealProNum(10001), 25);
  EXPECT_EQ(Npc(10009)->todayUseNum, 1);
  PlayOut();
  // The second massage of the day is refused, nothing paid.
  ClearSeen();
  // Opening draws a discount again even though the visit will be refused, because the daily limit
  // is checked only when the button is chosen.
  random->Push(10, 30, {20});
  npcs().OnClickNPCView(Npc(10009));
  Choose(0);
  EXPECT_EQ(Floats(), std::vector<std::string>{"今天已经来过了"});
  EXPECT_EQ(im().FindItemNum(10001), 20);
}

TEST_F(NpcServiceTest, TheCourierOffersOneJobADayAndSettlesARunningOne) {
  // Pushed before Open, since a row added after loading would not reach the table.
  extraNpcRows.push_back(NpcRow(10067, "鸡哥", 2, 1, {{"des", Q("鸡哥")}, {"param1", Q("0")}, {"param2", Q("0")}}));
  Open();
  auto courier = Npc(10067);
  // Without the delivery activity the courier talks like any story NPC.
  npcs().OnClickNPCView(courier);
  ToChoices();
  EXPECT_EQ(Labels(), (std::vector<std::string>{"聊天", "算了"}));
  Choices().back()->btn->Click();
  GiveActivity(cfg::ActivityIdType::WaiMai, "");
  courier = Npc(10067);
  // The once-a-day flag stops the courier before a dialog opens, so only a float window appears
  // and no click is posted.
  run->todaySendWaiMai = true;
  ClearSeen();
  npcs().OnClickNPCView(courier);
  EXPECT_EQ(Floats(), std::vector<std::string>{"今天送过外卖了"});
  EXPECT_EQ(Clicked(), 0);
  run->todaySendWaiMai = false;
  npcs().OnClickNPCView(courier);
  // Accepting both starts the delivery and sets the day's flag; the two checks after the dialog
  // cover each of them.
  Choose(0);
  EXPECT_EQ(Said(), "那我给你派单，记得完成后找我结算。");
  PlayOut();
  auto& delivery = activities::WaiMaiManager::Instance();
  EXPECT_TRUE(delivery.startWaiMaiTask);
  EXPECT_TRUE(run->todaySendWaiMai);
  int settle = 0;
  // The settle button only posts this event, so the test counts the event and does not look for a
  // change in the orders.
  core::EventCenter::Register(TheEventType::ShowWaiMaiJieSuan, core::EventListener(this, [&] { ++settle; }));
  // The day's flag is set again by now, yet the settle dialog opens. A running job has to be
  // checked before the once-a-day refusal, or the player could not settle it on the same day.
  npcs().OnClickNPCView(courier);
  ToChoices();
  EXPECT_EQ(Labels(), (std::vector<std::string>{"结算", "暂时不结算"}));
  Choices()[0]->btn->Click();
  EXPECT_EQ(settle, 1);
  // Stops the delivery in the singleton so that it does not run on into the next test.
  delivery.startWaiMaiTask = false;
}

TEST_F(NpcServiceTest, TheMatchSignUpPaysTheFeeShownAndJoinsOnce) {
  extraNpcRows.push_back(NpcRow(10005, "培训机构", 0, 0));
  Tables();
  // The activity's name comes from this row, to which the match below is tied by id 20. The dialog
  // joins that name into its question.
  tables.files["tbactivity"] =
      cfg::test::Rows({cfg::test::Row("TbActivity", {{"id", "20"}, {"name", Q("厨艺大赛")}, {"type", "1"}})});
  Open();
  auto match = state::Make<state::ActivityData>();
  match->id = 20;
  match->setting.SetId(20);
  match->matchData = state::Make<state::MatchData>();
  // The fee and the weeks left belong to this match and not to the school's row, which has no
  // cost: 50 is shown as "1|10001|50" and 2 goes into the success line.
  match->matchData->baoMingMoney = 50;
  match->matchData->remainDay = 2;
  run->activityList.push_back(match);
  Translate("要报名参加", "Sign up for ");
  Translate("厨艺大赛", "the cook-off");
  Translate("吗？", "?");
  Translate("报名成功,比赛将于", "Signed up! It is held in ");
  Translate("周后举办", " weeks");
  Translate("钱", "Money");
  Translate("不足", " is short");
  auto school = Npc(10005);
  // Too little money: the fee's message, nothing joined.
  im().GetItem(10001, 49);
  npcs().OnClickNPCView(school);
  EXPECT_EQ(Said(), "Sign up for the cook-off?");
  ToChoices();
  EXPECT_EQ(Choices().front()->costStr, "1|10001|50");
  Choose(0);
  EXPECT_EQ(Floats(), std::vector<std::string>{"Money is short"});
  EXPECT_EQ(run->participatedMatchActivity, nullptr);
  im().GetItem(10001, 1);
  npcs().OnClickNPCView(school);
  Choose(0);
  EXPECT_EQ(im().FindItemNum(10001), 0);
  EXPECT_EQ(run->participatedMatchActivity, match);
  EXPECT_EQ(Said(), "Signed up! It is held in 2 weeks");
  EXPECT_EQ(TaskCounter(cfg::TaskType::BaoMingCanSai), 1);
  PlayOut();
  // Joined: the school's screen at once (not built here: nothing opens).
  npcs().OnClickNPCView(school);
  EXPECT_EQ(OpenDialogs(), 0u);
  // With no screen to look at, the log line is the only sign that the click took this branch.
  EXPECT_TRUE(log.Contains("the screen PeiXunJiGouPanel is not built"));
}

// ---- talks and long stories

TEST_F(NpcServiceTest, ATalkPaysCountsPlaysItsLinesAndRewardsAtItsEnd) {
  Open();
  auto npc = Npc(10046);
  // The upper end of the 0|20 range, so a refusal here comes from the daily limit and not from a
  // lack of talks.
  npc->haoGanDu = 20;
  ASSERT_EQ(npcs().RowOf(*npc)->MaxUseNumPerDay, 0);
  // A limit of 0 refuses every talk.
  npcs().OnSpecialStoryNPCCommunicate(npc);
  EXPECT_EQ(Floats(), std::vector<std::string>{"马修似乎有点累了，还是不要打搅了"});
  EXPECT_EQ(pm().FindRealProNum(10001), 30);

  auto baldur = Npc(10089);
  baldur->haoGanDu = 20;
  // Two bonds that add to the reward of a talk. They account for property 10005 rising from 50 to
  // 52 and for the 30 of item 10001 at the end.
  GiveBeiDong({NPCHaoGanBeiDongType::BaDeEr1, NPCHaoGanBeiDongType::BaDeEr2});
  int finished = 0;
  core::EventCenter::Register(TheEventType::FinishStoryNPCDialog, core::EventListener(this, [&] { ++finished; }));
  // Taken before the talk, so the check below measures only the 2 that this talk adds.
  const int64_t rep = run->reputation;
  // The draw that picks one of the matching talks. Baldur has a single row, so index 0 is the only
  // choice.
  random->Push(0, 1, {0});
  npcs().OnSpecialStoryNPCCommunicate(baldur);
  // Paying, counting the use and raising storyProcessing all happen as the talk opens: 30 - 2 =
  // 28. Affection, reputation, the bonds' gains and the finish event wait for the last line.
  EXPECT_EQ(pm().FindRealProNum(10001), 28);
  EXPECT_EQ(baldur->todayUseNum, 1);
  EXPECT_TRUE(npcs().storyProcessing);
  EXPECT_EQ(TaskCounter(cfg::TaskType::TalkToNPCNum), 1) << "counted when the talk opens";
  EXPECT_EQ(Said(), "喝一杯");
  // Still 0 while the first line is on screen, which proves that the event belongs to the end of
  // the talk.
  EXPECT_EQ(finished, 0);
  PlayOut();
  EXPECT_EQ(baldur->haoGanDu, 21);
  EXPECT_EQ(run->reputation, rep + 2);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(Cur(10005).num, 52) << "BaDeEr1";
  EXPECT_EQ(im().FindItemNum(10001), 30) << "BaDeEr2";
  // The day's one talk is used.
  ClearSeen();
  npcs().OnSpecialStoryNPCCommunicate(baldur);
  EXPECT_EQ(Floats(), std::vector<std::string>{"巴德尔似乎有点累了，还是不要打搅了"});
}

TEST_F(NpcServiceTest, TalkCandidatesIncludeBothEndsAndANpcWithoutOneStillPays) {
  // Three talks a day but no story row at all, so this NPC passes the limit and then finds no
  // candidate.
  extraNpcRows.push_back(
      NpcRow(10062, "亮子", 2, 1, {{"maxUseNumPerDay", "3"}, {"param1", Q("0")}, {"param2", Q("0")}}));
  Open();
  // 10046 talks 0|20; raise its limit through the record's row copy.
  auto rows = npcs().FindStorySettingListById(10046);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows.front()->Id, 101);
  auto liang = Npc(10062);
  npcs().OnSpecialStoryNPCCommunicate(liang);
  EXPECT_EQ(Said(), "我的剧情还在开发中噢！");
  EXPECT_EQ(pm().FindRealProNum(10001), 28);
  EXPECT_EQ(liang->todayUseNum, 1);
  EXPECT_EQ(TaskCounter(cfg::TaskType::TalkToNPCNum), 0);
  PlayOut();
  EXPECT_EQ(liang->haoGanDu, 0) << "no end action";
}

TEST_F(NpcServiceTest, TalkSpeakersFollowTheTalkColumn) {
  Open();
  // Speaker codes of a talk: "2" the player, any other the NPC (also "3").
  auto npc = Npc(10046);
  // The lower end of the 0|20 range, which still matches.
  npc->haoGanDu = 0;
  const cfg::NPCSetting* row = npcs().RowOf(*npc);
  // The loaded row is const, so the limit is changed in place. The manager reads the same row
  // object; with the loaded limit of 0 the talk would be refused before a line is shown.
  const_cast<cfg::NPCSetting*>(row)->MaxUseNumPerDay = 1;
  random->Push(0, 1, {0});
  npcs().OnSpecialStoryNPCCommunicate(npc);
  Said();
  ASSERT_NE(Dialog(), nullptr);
  // A reference into the open dialog's list, so every check on it has to come before PlayOut.
  const auto& lines = Dialog()->dialogList;
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].belong, npc->dialogP);
  EXPECT_TRUE(lines[1].belong && lines[1].belong->isMe);
  EXPECT_EQ(lines[2].belong, npc->dialogP) << "3 is the NPC in a talk";
  PlayOut();
  // At 21 the 0|20 row is no candidate.
  npc->haoGanDu = 21;
  // Without this reset the NPC would be refused as tired, and the affection range would not be
  // tested.
  npc->todayUseNum = 0;
  npcs().OnSpecialStoryNPCCommunicate(npc);
  EXPECT_EQ(Said(), "我的剧情还在开发中噢！");
  PlayOut();
}

TEST_F(NpcServiceTest, OneLongStoryADayTheFirstInListOrderAndItsRewardAtTheEnd) {
  Open();
  auto mathew = Npc(10046);
  auto maria = Npc(10061);
  maria->nextAppearLongStoryHaoGanList = {10};  // no row: dropped
  // Two stories are waiting, so the test can see that one call plays only the front one.
  mathew->nextAppearLongStoryHaoGanList = {30, 60};
  // Maria comes first in npcList? 10046 does; put Maria first to see the drop.
  std::iter_swap(std::find(run->npcList.begin(), run->npcList.end(), maria),
                 std::find(run->npcList.begin(), run->npcList.end(), mathew));
  const int64_t rep = run->reputation;
  npcs().CheckNPCLongStory();
  Said();
  // The entry without a row is removed and logged, and it does not use up the day: Mathew's story
  // still plays in the same call.
  EXPECT_TRUE(maria->nextAppearLongStoryHaoGanList.empty());
  EXPECT_EQ(log.Count("NPC 10061 has no long story for phase 10"), 1);
  ASSERT_NE(Dialog(), nullptr);
  // The first line names no background and gets the default one. The last line carries its own in
  // the fourth field of the content, "3|风停了|Pos/bg_street".
  EXPECT_EQ(Dialog()->dialogList.front().changeBg, "BaseUI/bg_xuexi_bg_1");
  EXPECT_EQ(Dialog()->dialogList.back().changeBg, "Pos/bg_street");
  EXPECT_EQ(Dialog()->dialogList[1].belong, run->myP);
  EXPECT_EQ(Dialog()->dialogList.back().belong, nullptr) << "3 is narration in a long story";
  EXPECT_EQ(OpenDialogs(), 1u) << "one story a day";
  PlayOut();
  EXPECT_EQ(run->reputation, rep + 10);
  // Item 20030 is the reward of stage 30, so the front of the waiting list was played. That stage
  // then moves to the list of rewards received and 60 stays waiting.
  EXPECT_EQ(Awards().back(), (std::vector<std::pair<int32_t, int64_t>>{{20030, 1}}));
  EXPECT_EQ(mathew->gotItemLongStoryHaoGanList, std::vector<int32_t>{30});
  EXPECT_EQ(mathew->nextAppearLongStoryHaoGanList, std::vector<int32_t>{60});
  // An unfinished story plays again the next day.
  npcs().CheckNPCLongStory();
  EXPECT_EQ(Said(), "很久以前");
  PlayOut();
  EXPECT_TRUE(mathew->nextAppearLongStoryHaoGanList.empty());
}

// ---- services

TEST_F(NpcServiceTest, LimitedServicesCountAndTheGymDoesNot) {
  Open();
  // The gym's row sets no daily limit, so its uses are not counted. Three rounds cost 3 x 6, from
  // 30 to 12, and raise property 10006 from 10 to 13.
  for (int i = 0; i < 3; ++i) {
    random->Push(0, 1, {0});
    npcs().OnUseJianShenQiCai(Npc(10008));
    PlayOut();
  }
  EXPECT_EQ(pm().FindRealProNum(10001), 12);
  EXPECT_EQ(Npc(10008)->todayUseNum, 0);
  EXPECT_EQ(Cur(10006).num, 13);
  // The bench: once, then its message.
  random->Push(0, 1, {0});
  npcs().OnChangYi(Npc(10092));
  EXPECT_EQ(Said(), "坐了一会");
  PlayOut();
  npcs().OnChangYi(Npc(10092));
  EXPECT_EQ(Floats(), std::vector<std::string>{"今天已经休息过了"});
  // After a service outside a building: the danger check of the place; inside: the counter.
  auto& scenes = GameSceneManager::Instance();
  // Three gym uses and one rest on the bench. The refused second rest adds no check.
  EXPECT_EQ(scenes.MeetEnemyChecks(), 4);
  EXPECT_EQ(scenes.LastMeetEnemyCheck().action, MapActionType::Others);
  scenes.SetEnterInside(true);
  // Calls the shared last step directly. Inside a building the flag selects the counter: false
  // counts a used service, true an opened chest, and neither leads to another danger check.
  npcs().AfterService(Npc(10008), false);
  npcs().AfterService(Npc(10027), true);
  EXPECT_EQ(MapManager::Instance().useInsideNPCNum, 1);
  EXPECT_EQ(MapManager::Instance().insideOpenBoxNum, 1);
  EXPECT_EQ(scenes.MeetEnemyChecks(), 4);
  // The scene manager is shared between tests, so the inside state has to be taken back.
  scenes.SetEnterInside(false);
}

TEST_F(NpcServiceTest, TheCatsLimitGrowsWithTalent10045) {
  Tables();
  std::string talents = tables.files["tbtalent"];
  talents.pop_back();
  // Adds the talent row to the existing array; its param1 of 2 is the number of extra visits.
  tables.files["tbtalent"] = talents + "," + cfg::test::Row("TbTalent", {{"id", "10045"}, {"param1", Q("2")}}) + "]";
  Open();
  GiveTalents({10045});
  auto cat = Npc(10060);
  // A base limit of 1 and 2 from the talent allow three visits. The loop uses them all and the
  // fourth is refused.
  const_cast<cfg::NPCSetting*>(npcs().RowOf(*cat))->MaxUseNumPerDay = 1;
  for (int i = 0; i < 3; ++i) {
    npcs().OnCat(cat);
    PlayOut();
  }
  EXPECT_EQ(cat->todayUseNum, 3);
  EXPECT_EQ(TaskCounter(cfg::TaskType::MoMao), 3);
  npcs().OnCat(cat);
  EXPECT_EQ(Floats().back(), "摸太久了，猫猫有点烦了");
}

TEST_F(NpcServiceTest, TheGraveyardSucceedsBelowItsChanceAndNamesTheSanityLoss) {
  Open();
  Translate("找到了", "Found it");
  auto grave = Npc(10065);
  struct Case {
    int draw;
    int64_t sanAfter;
    std::string line;
    bool award;
  };
  // The chance is 60 and the draw must be below it: 59 finds something and 60 does not. The loss
  // is 5 on a find and 10 on a miss. The cases share one run, so sanity goes from 50 to 45 and
  // then to 35, and their order must stay.
  const Case cases[] = {{59, 45, "Found it(理智-5)", true}, {60, 35, "空手而归(理智-10)", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.draw);
    ClearSeen();
    random->Push(0, 100, {c.draw});
    npcs().OnSearchGongMu(grave);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Dialog()->dialogList.front().content, c.line);
    EXPECT_EQ(Cur(10005).num, c.sanAfter);
    EXPECT_EQ(Awards().size(), c.award ? 1u : 0u);
    PlayOut();
  }
  // Only the find is counted, although both visits use up the daily limit of 2 that the next call
  // runs into.
  EXPECT_EQ(run->achieveData->getGongPinNum, 1);
  npcs().OnSearchGongMu(grave);
  EXPECT_EQ(Floats().back(), "今天已经搜索过公墓了");
}

TEST_F(NpcServiceTest, TheDigSpotGivesWormsHidesAndRefusesSilently) {
  Open();
  auto spot = Npc(10050);
  // The draw is the number of worms: 3 gives an award of three of item 180001.
  random->Push(1, 4, {3});
  npcs().OnQiuYin(spot);
  EXPECT_EQ(Awards().back(), (std::vector<std::pair<int32_t, int64_t>>{{180001, 3}}));
  EXPECT_TRUE(spot->hide);
  EXPECT_EQ(pm().FindRealProNum(10001), 28);
  ClearSeen();
  // The spot is hidden by now. The second call gives no message and takes nothing, so property
  // 10001 stays at 28.
  npcs().OnQiuYin(spot);
  EXPECT_TRUE(Floats().empty());
  EXPECT_EQ(pm().FindRealProNum(10001), 28);
}

TEST_F(NpcServiceTest, FortuneTellingAddsLuckOnAMissAndLuck100AlwaysHits) {
  Open();
  // The temple row of NpcTables reads Param1 25; give it texts and a limit.
  auto temple = Npc(10010);
  // Edits the loaded row in place. In the closing text "$" parts the hit from the miss and "|"
  // parts the choices within the hit, so a hit picks one of two texts and a miss has one.
  auto* row = const_cast<cfg::NPCSetting*>(npcs().RowOf(*temple));
  row->MaxUseNumPerDay = 10;
  row->FinishDialog = "好运|大吉$坏运";
  for (int i = 0; i < 4; ++i) {
    // 99 is the highest draw and misses at any chance below 100. Each miss adds the row's 25, so
    // four of them bring the luck from 0 to 100.
    random->Push(0, 100, {99});
    npcs().OnSuanMing(temple);
    PlayOut();
  }
  EXPECT_EQ(temple->xingYunZhi, 100);
  // The same draw of 99 now hits, because 99 is below a luck of 100. The next draw picks index 1
  // of the two hit texts.
  random->Push(0, 100, {99});
  random->Push(0, 2, {1});
  npcs().OnSuanMing(temple);
  EXPECT_EQ(Said(), "大吉");
  // A hit sets the luck back to 0, so the next visit has to build it up again.
  EXPECT_EQ(temple->xingYunZhi, 0);
  PlayOut();
  EXPECT_EQ(Awards().back(), (std::vector<std::pair<int32_t, int64_t>>{{10001, 100}}));
  // Posted by all five visits, the four misses as well as the hit.
  EXPECT_EQ(Count(TheEventType::OnSuanMing), 5);
}

TEST_F(NpcServiceTest, ChestSoundsByParam2AndTheUncalledServices) {
  extraNpcRows.push_back(NpcRow(10040, "火车站柜子", 1, 0, {{"param2", Q("2")}, {"param5", Q("2|3")}}));
  // With param2 at 4 none of the three other chest clips may be played, as the loop below checks.
  extraNpcRows.push_back(NpcRow(10041, "火车站库房", 1, 0, {{"param2", Q("4")}, {"param5", Q("2|3")}}));
  extraNpcRows.push_back(NpcRow(
      10093, "医务室", 0, 0, {{"maxUseNumPerDay", "1"}, {"acquire", Q("2|10004|5")}, {"finishDialog", Q("没什么病")}}));
  Tables();
  // The chests find their contents through baoXiangType, which holds the NPC's id. With one row
  // per chest the item found is fixed.
  tables.files["tbbaoxiang"] = cfg::test::Rows(
      {cfg::test::Row("TbBaoXiang", {{"id", "1"}, {"itemId", "180001"}, {"baoXiangType", "10040"}, {"rate", "1"}}),
       cfg::test::Row("TbBaoXiang", {{"id", "2"}, {"itemId", "180001"}, {"baoXiangType", "10041"}, {"rate", "1"}})});
  std::string buffs = tables.files["tbbuff"];
  buffs.pop_back();
  // canDaZhenCured is what lets the injection remove this buff; its name appears in the closing
  // line.
  tables.files["tbbuff"] =
      buffs + "," + cfg::test::Row("TbBuff", {{"id", "10020"}, {"name", Q("感冒")}, {"canDaZhenCured", "true"}}) + "]";
  Open();
  npcs().OnBaoXiang(Npc(10040));
  EXPECT_EQ(Played("Audio/BaoXiang_GuiZi"), 1) << "k 2: 18 + 2";
  npcs().OnBaoXiang(Npc(10041));
  for (const char* clip : {"Audio/BaoXiang_ZaWuDui", "Audio/BaoXiang_TuDui", "Audio/BaoXiang_KuFang"})
    EXPECT_EQ(Played(clip), 0) << clip;

  auto clinic = Npc(10093);
  // Open does not set this property. From 50 the injection's gain of 5 leads to the 55 checked
  // below.
  SetPro(10004, 50, 100);
  // The injection cures a curable buff and names it; a second one the same day is refused.
  state::BuffManager::Instance().AddBuff(10020, "");
  Translate("已治愈", "Cured");
  Translate("：", ": ");
  Translate("感冒", "a cold");
  npcs().OnDaZhen(clinic);
  EXPECT_EQ(run->buffDic.contains(10020), false);
  EXPECT_EQ(Said(), "Cured: a cold");
  PlayOut();
  EXPECT_EQ(Cur(10004).num, 55);
  npcs().OnDaZhen(clinic);
  EXPECT_EQ(Floats().back(), "今天打太多针了");
  // The canteen meal once a day; the plain gain without narration.
  clinic->todayUseNum = 0;
  random->Push(0, 1, {0});
  // The second argument is the price and not a gain: "2|10001|1" takes 1 from property 10001, 30
  // to 29.
  npcs().OnDaFan(clinic, "2|10001|1");
  PlayOut();
  EXPECT_EQ(pm().FindRealProNum(10001), 29);
  npcs().OnDaFan(clinic, "2|10001|1");
  EXPECT_EQ(Floats().back(), "今天已经打过饭了");
  clinic->todayUseNum = 0;
  npcs().OnAKu(clinic);
  EXPECT_NE(Said().find("+5"), std::string::npos) << "only the summary, no narration";
  PlayOut();
  // The small games' screen is not built: its after-service step runs at once.
  auto& scenes = GameSceneManager::Instance();
  // Earlier services in this test may have added checks of their own, so only the difference is
  // compared.
  const int checks = scenes.MeetEnemyChecks();
  extraNpcRows.clear();
  npcs().OnSmallGame(Npc(10092));
  EXPECT_EQ(scenes.MeetEnemyChecks(), checks + 1);
}

// ---- bonds

TEST_F(NpcServiceTest, TiersReachedAreGrantedOnceAndAHeldKindIsSkipped) {
  Open();
  auto nuan = Npc(10091);  // needs 20|40|60|80, kinds 1 to 4
  // Written straight into the field, which grants nothing by itself, so the bonds are asked for
  // explicitly below. 60 reaches the needs 20, 40 and 60.
  nuan->haoGanDu = 60;
  GiveBeiDong({NPCHaoGanBeiDongType::ZhaoXiaoHua2});
  npcs().TryGetNPCBeiDong(nuan);
  // The bond held before stays in front and is not added twice. Tiers 1 and 3 follow in order, and
  // only these two get a toast.
  EXPECT_EQ(run->npcBeiDongList,
            (std::vector<NPCHaoGanBeiDongType>{NPCHaoGanBeiDongType::ZhaoXiaoHua2, NPCHaoGanBeiDongType::ZhaoXiaoHua1,
                                               NPCHaoGanBeiDongType::ZhaoXiaoHua3}));
  EXPECT_EQ(Toasts(), (std::vector<std::string>{"激活角色羁绊甲:描述甲", "激活角色羁绊丙:描述丙"}));
  ClearSeen();
  // The affection gain itself grants the next tier.
  npcs().NPCHaoGanAdd(nuan, 20);
  EXPECT_TRUE(npcs().CheckIfHaveBeiDong(NPCHaoGanBeiDongType::ZhaoXiaoHua4));
  EXPECT_EQ(Toasts().back(), "激活角色羁绊丁:描述丁");
}

TEST_F(NpcServiceTest, BaiXue4GrantsATalentTheRunLacksOrComesAlone) {
  // All four needs are 0, so one call reaches every tier, including the one that would grant a
  // talent.
  extraNpcRows.push_back(NpcRow(
      10048, "白雪", 2, 2,
      {{"param1", Q("0|0|0|0")}, {"param2", Q("17|18|19|20")}, {"param3", Q("a|b|c|d")}, {"param4", Q("A|B|C|D")}}));
  Open();
  // Every owned talent is already chosen: no talent to grant.
  for (int32_t id : account->candidateTalentList) run->choosedTalentList.push_back(id);
  // Counted after the list has been filled, so an unchanged size means that the bond added no
  // talent.
  const auto before = run->choosedTalentList.size();
  npcs().TryGetNPCBeiDong(Npc(10048));
  // The bond is kept even when there is no talent to go with it, and the log notes it once.
  EXPECT_TRUE(npcs().CheckIfHaveBeiDong(NPCHaoGanBeiDongType::BaiXue4));
  EXPECT_EQ(run->choosedTalentList.size(), before);
  EXPECT_EQ(log.Count("no talent is left for the bond BaiXue4"), 1);
}

TEST_F(NpcServiceTest, TheBondPanelShowsFourLinesGreenWhereReached) {
  Open();
  Translate("需要好感", "Affection");
  auto nuan = Npc(10091);
  nuan->haoGanDu = 40;
  auto& panels = ui::PanelManager::Instance();
  // The panel takes its NPC from the boxed argument, so it can be opened here without a click.
  auto* panel = panels.OpenPanel<JiBanPanel>(panels.trans_layer3, {core::BoxedValue(nuan)});
  ASSERT_NE(panel, nullptr);
  std::vector<JiBanTxtView*> lines;
  // The panel may hold other kinds of children, so only those that are bond lines are collected,
  // in panel order.
  for (const auto& h : panel->Singles())
    if (auto* v = dynamic_cast<JiBanTxtView*>(h.Get())) lines.push_back(v);
  ASSERT_EQ(lines.size(), 4u);
  // One line joins the need from param1, the name from param3 and the description from param4.
  EXPECT_EQ(lines[0]->txt->GetText(), "(Affection：20)甲:描述甲");
  const engine::Color green{0, 1, 0, 1}, white{1, 1, 1, 1};
  // An affection of 40 reaches the needs 20 and 40, the latter by equality, so two lines are
  // green. 60 and 80 stay white.
  EXPECT_EQ(lines[0]->txt->GetColor(), green);
  EXPECT_EQ(lines[1]->txt->GetColor(), green);
  EXPECT_EQ(lines[2]->txt->GetColor(), white);
  EXPECT_EQ(lines[3]->txt->GetColor(), white);
  panels.ClosePanel(panel);
}

// ---- the ending of NPC 10090

class EndingTest : public NpcServiceTest {
 protected:
  // NPC 10090 with a graph whose node 103 ends the run on result 2 and node 107 on result 3,
  // which does not finish the game.
  void OpenEnding() {
    // Has to be queued before Tables. Param1 and param2 are 0, and the story table gets no row for
    // this NPC because Open is not used here.
    extraNpcRows.push_back(
        NpcRow(10090, "德米特里", 2, 1, {{"des", Q("德米特里")}, {"param1", Q("0")}, {"param2", Q("0")}}));
    Tables();
    // The two results differ in finishGame, which decides whether a node that names one of them
    // can be offered as an ending.
    tables.files["tbresult"] = cfg::test::Rows(
        {cfg::test::Row("TbResult", {{"id", "2"}, {"name", Q("警察")}, {"finishGame", "true"}, {"resLevel", "1"}}),
         cfg::test::Row("TbResult", {{"id", "3"}, {"name", Q("老师")}, {"finishGame", "false"}})});
    Load();
    ::run::SingleGameManager::Instance().Init();
    SetPro(10001, 30, 60);
    nlohmann::json nodes = nlohmann::json::array();
    // A node is found by its position, so the graph is filled up to index 107. There is
    // deliberately no node 108, which one of the cases below asks for.
    for (int i = 0; i < 108; ++i) {
      nlohmann::json node = {{"type", "CommonNode"}};
      if (i == 103)
        node["content"] = {{{"dialogType", 1}, {"otherNPCID", 0}, {"content", "一切都结束了"}},
                           {{"dialogType", 2}, {"otherNPCID", 0}, {"content", "是啊"}},
                           {{"dialogType", 3}, {"otherNPCID", 0}, {"content", "城市安静下来"}}};
      if (i == 103) node["resultType"] = 2;
      if (i == 107) node["resultType"] = 3;
      nodes.push_back(node);
    }
    const std::string text = nlohmann::json{{"npcId", 10090}, {"nodes", nodes}}.dump();
    auto graph = cfg::NewNodeGraph::Parse("Graphs/10090.json", text);
    // The ids are set while the graph can still be changed; the table keeps it as const.
    graph->RefreshID();
    cfg::DataTable::nodeDic[10090] = std::shared_ptr<const cfg::NewNodeGraph>(std::move(graph));
    ClearSeen();
  }
  void TearDown() override {
    // nodeDic is static and would carry this graph into later tests, so the entry is taken out
    // before the base class tears down.
    cfg::DataTable::nodeDic.erase(10090);
    NpcServiceTest::TearDown();
  }
};

TEST_F(EndingTest, TheEndingIsOfferedOnlyForANodeWithARunEndingResult) {
  OpenEnding();
  using K = state::NPCKey;
  auto npc = Npc(10090);
  struct Case {
    std::vector<K> keys;
    bool offered;
    const char* log;
  };
  // The keys choose the node. jieju2 with both QianChe keys leads to node 107, whose result does
  // not end a run, and with the BuQianChe key to the absent node 108. jieju1 leads to node 103
  // with result 2. The case that is offered must stay last, because its open dialog is used after
  // the loop.
  const Case cases[] = {
      {{}, false, nullptr},
      {{K::jieju2, K::QianCheMinZhong1, K::QianCheMinZhong2}, false, "names result 3, which does not end a run"},
      {{K::jieju2, K::QianCheMinZhong1, K::BuQianCheMinZhong2}, false, "has no node 10090_108"},
      {{K::jieju1, K::QianCheMinZhong1, K::QianCheMinZhong2}, true, nullptr},
  };
  for (const Case& c : cases) {
    // GetKey adds to the run's list, so keys from the case before would change which node is
    // chosen.
    run->npcKeysList.clear();
    npcs().GetKey(c.keys);  // as the debug panel grants them
    npcs().OnClickNPCView(npc);
    ToChoices();
    const auto labels = Labels();
    // The ending is a third button beside talk and refusal, so two buttons mean that it was not
    // offered.
    EXPECT_EQ(labels.size(), c.offered ? 3u : 2u) << c.keys.size();
    if (c.log) {
      EXPECT_GE(log.Count(c.log), 1) << c.log;
    }
    // Closes the dialog by refusing, so that the next click can open a new one. The offered case
    // skips this and keeps its dialog.
    if (!c.offered) Choices()[1]->btn->Click();
  }
  // The third button plays the node's lines and ends the run on its result.
  EXPECT_EQ(Labels().back(), "结局");
  Choices()[2]->btn->Click();
  ASSERT_NE(Dialog(), nullptr);
  const auto& lines = Dialog()->dialogList;
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].belong, npc->dialogP);
  EXPECT_TRUE(lines[1].belong && lines[1].belong->isMe);
  EXPECT_EQ(lines[2].belong, nullptr);
  // Choosing the ending does not end the run yet; that happens only after the last line has been
  // played.
  EXPECT_FALSE(run->dead);
  PlayOut();
  EXPECT_TRUE(run->dead);
}

}  // namespace
}  // namespace world::testing
