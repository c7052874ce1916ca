// Chests and trash cans over table rows with scripted draws: the draw with its talents, the
// newbie run and the finger's sanity, the keep count, the sacks, taking and taking all, and the
// chest service around them.
#include <algorithm>

#include "NpcWorld.h"
#include "config/enums/TaskType.h"
#include "config/enums/UpgradeType.h"
#include "run/TalentManager.h"
#include "services/ADManager.h"
#include "world/BaoXiangManager.h"
#include "world/GameSceneManager.h"
#include "world/views/BaoXiangAwardItemView.h"
#include "world/views/BaoXiangResPanel.h"
#include "world/views/MaDaiView.h"

namespace world::testing {
namespace {

using cfg::test::Row;
using core::TheEventType;

// Every test calls Open first, then queues the random values it needs and drives the chest through
// the manager, the panel or the NPC service. Values are queued per range, so a draw gets its
// scripted values only when the weights add up to the sum the test expects; a wrong sum asks for
// another range.
class BaoXiangTest : public NpcWorld {
 protected:
  // Chest 10027 draws from: 1 bottle (Rate 30), row 20012 cigarettes (10, Num 0), row 3
  // cigarettes under another key (10, Num 2), row 4 the finger (0). Sum 50.
  void Open(std::vector<std::string> talents = {}) {
    // NPC 10038 has no TbBaoXiang row below. It serves the test of a chest that has nothing to
    // draw from.
    extraNpcRows.push_back(NpcRow(10038, "医院柜子", 1, 0, {{"param2", Q("4")}, {"param5", Q("2|3")}}));
    NpcTables();
    // Rows 20012 and 3 give the same item under different keys, so a test can tell an effect tied
    // to the row key from one tied to the item. Num 0 on row 20012 still gives one item, as the
    // first draw test expects.
    tables.files["tbbaoxiang"] = cfg::test::Rows({
        Row("TbBaoXiang", {{"id", "1"}, {"itemId", "20040"}, {"baoXiangType", "10027"}, {"rate", "30"}, {"num", "1"}}),
        Row("TbBaoXiang",
            {{"id", "20012"}, {"itemId", "20012"}, {"baoXiangType", "10027"}, {"rate", "10"}, {"num", "0"}}),
        Row("TbBaoXiang", {{"id", "3"}, {"itemId", "20012"}, {"baoXiangType", "10027"}, {"rate", "10"}, {"num", "2"}}),
        Row("TbBaoXiang", {{"id", "4"}, {"itemId", "20011"}, {"baoXiangType", "10027"}, {"rate", "0"}, {"num", "1"}}),
    });
    // The table is JSON text. Dropping its closing bracket lets rows be added, each with a leading
    // comma, before the bracket goes back. This needs at least one row already there, or the text
    // would start with a stray comma.
    std::string items = tables.files["item_tbitem"];
    items.pop_back();
    items += "," + Row("TbItem", {{"id", "20040"}, {"name", Q("空瓶子")}, {"type", "2"}, {"overLay", Q("1")}});
    items += "," + Row("TbItem", {{"id", "20012"}, {"name", Q("香烟")}, {"type", "2"}, {"overLay", Q("1")}});
    // param1 is what one finger costs in sanity: with 3, two fingers take 10005 from 50 to 44.
    items += "," + Row("TbItem",
                       {{"id", "20011"}, {"name", Q("手指")}, {"type", "2"}, {"overLay", Q("1")}, {"param1", Q("3")}});
    items += "," + Row("TbItem", {{"id", "20016"}, {"name", Q("金条")}, {"type", "2"}, {"overLay", Q("1")}});
    tables.files["item_tbitem"] = items + "]";
    // Same splice as for the items. With no talents the text comes out unchanged.
    std::string rows = tables.files["tbtalent"];
    rows.pop_back();
    for (const std::string& t : talents) rows += "," + t;
    tables.files["tbtalent"] = rows + "]";
    Load();
    SetPro(10001, 30, 60);
    SetPro(10005, 50, 100);
    // Events and random requests made during set-up are dropped, so the counts in a test cover
    // only its own steps.
    ClearSeen();
    random->asked.clear();
  }

  BaoXiangManager& chests() { return BaoXiangManager::Instance(); }
  // Null when the panel is not open, which the tests use as the check that it has closed. It is
  // looked up on each call, so no test holds a panel pointer across frames.
  BaoXiangResPanel* Res() const { return ui::PanelManager::Instance().GetPanel<BaoXiangResPanel>(); }
  // Ten draws of the weighted pick among `total`.
  void Draws(int total, std::vector<int64_t> values) { random->Push(1, total + 1, std::move(values)); }
  // Keeps draw order and repeats, so two draws of one row stay two pairs and are not added up.
  static std::vector<std::pair<int32_t, int64_t>> Entries(const BaoXiangManager::AwardList& list) {
    std::vector<std::pair<int32_t, int64_t>> out;
    for (const auto& e : list) out.emplace_back(e->settingId, e->num);
    return out;
  }
  // Returns a copy of the list, because the panel empties its own list when the award is taken.
  // The sacks are still the panel's, so the pointers are for use only while it is open.
  std::vector<MaDaiView*> Sacks() const { return Res() ? Res()->maDaiViewList : std::vector<MaDaiView*>{}; }
  void Click(MaDaiView* sack) { sack->btn->Click(); }
};

TEST_F(BaoXiangTest, TheDrawTakesRowsByWeightInDrawOrderWithTheirCounts) {
  Open();
  // 1..30 the bottle, 31..40 row 20012, 41..50 row 3; the finger's weight 0 is never drawn.
  Draws(50, {1, 30, 31, 40, 41, 50, 2, 3, 4, 5});
  // The second argument marks a re-roll and the third is the close action, left empty here. The
  // scripted values hit both ends of each range: 30 is the last bottle and 31 the first of row
  // 20012, 40 its last and 41 the first of row 3.
  auto award = chests().OnOpenBaoXiang(10027, false, {});
  EXPECT_EQ(Entries(award), (std::vector<std::pair<int32_t, int64_t>>{{20040, 1},
                                                                      {20040, 1},
                                                                      {20012, 1},
                                                                      {20012, 1},
                                                                      {20012, 2},
                                                                      {20012, 2},
                                                                      {20040, 1},
                                                                      {20040, 1},
                                                                      {20040, 1},
                                                                      {20040, 1}}));
  ASSERT_NE(Res(), nullptr);
  EXPECT_EQ(Res()->award.size(), 10u);
  // One opened chest counts once, however many entries it draws.
  EXPECT_EQ(TaskCounter(cfg::TaskType::FanLaJiTong), 1);
  EXPECT_EQ(Count(TheEventType::OnOpenBaoXiang), 1);
}

TEST_F(BaoXiangTest, TalentsDoubleTheRowKeyed20012AddGoldAndDoubleTheFirstEntry) {
  Open({Row("TbTalent", {{"id", "10032"}}), Row("TbTalent", {{"id", "10012"}, {"param1", Q("25")}}),
        Row("TbTalent", {{"id", "10003"}, {"param1", Q("50")}})});
  GiveTalents({10032, 10012, 10003});
  // The newbie run doubles the count of each entry, so a bottle comes out as 2.
  run->xinShou = true;
  // Weights 30, 20 (row 20012 doubled), 10, 0; gold R(0.25 x 60) = 15. Sum 75.
  Draws(75, {31, 51, 61, 75, 1, 1, 1, 1, 1, 1});
  // The roll for talent 10003: 49 against its param1 of 50 succeeds and doubles the first entry
  // only. That entry goes 1 x 2 x 2 = 4, while the second reaches 4 as row 3's own 2 x 2.
  random->Push(0, 100, {49});
  auto award = chests().OnOpenBaoXiang(10027, false, {});
  EXPECT_EQ(Entries(award), (std::vector<std::pair<int32_t, int64_t>>{{20012, 4},
                                                                      {20012, 4},
                                                                      {20016, 2},
                                                                      {20016, 2},
                                                                      {20040, 2},
                                                                      {20040, 2},
                                                                      {20040, 2},
                                                                      {20040, 2},
                                                                      {20040, 2},
                                                                      {20040, 2}}))
      << "row 20012 (Num 0 = 1) doubled by the newbie run and again by 10003; row 3 keeps its weight";
  // The upper end is exclusive, so 76 stands for a sum of 75. Ten requests with it show that both
  // the doubled weight and the added gold were in the sum for each draw.
  EXPECT_EQ(random->Asked(1, 76), 10);
  for (int32_t t : {10032, 10012}) EXPECT_TRUE(::run::TalentManager::Instance().CheckIfFunctioned(t)) << t;
}

TEST_F(BaoXiangTest, GoldWeightRoundsHalfToEvenAndAllZeroWeightsTakeTheFirstRow) {
  Open({Row("TbTalent", {{"id", "10012"}, {"param1", Q("5")}})});
  GiveTalents({10012});
  // 0.05 x 50 = 2.5 -> 2: sum 52.
  Draws(52, {51, 52, 1, 1, 1, 1, 1, 1, 1, 1});
  // Bottles end at 30, row 20012 at 40 and row 3 at 50, and the finger adds 0, so 51 and 52 are
  // the gold. Rounding 2.5 up to 3 would make the sum 53 and miss the scripted range.
  auto award = chests().OnOpenBaoXiang(10027, true, {});
  EXPECT_EQ(award[0]->settingId, 20016);
  EXPECT_EQ(award[1]->settingId, 20016);
  EXPECT_EQ(Res(), nullptr) << "a re-roll opens nothing";
  EXPECT_EQ(Count(TheEventType::ReGenerateBaoXiangAward), 1);
}

TEST_F(BaoXiangTest, EachDrawnFingerCostsSanityAtTheDrawAndAgainWhenGiven) {
  Open();
  // Changes the loaded row in place, as Open has already loaded the tables. The weights become 30
  // + 10 + 10 + 50.
  auto& rows = const_cast<cfg::BaoXiangSetting&>(cfg::DataTable::table->TbBaoXiang().Get(4));
  rows.Rate = 50;  // sum 100: 51..100 the finger
  Draws(100, {51, 52, 1, 1, 1, 1, 1, 1, 1, 1});
  chests().OnOpenBaoXiang(10027, false, {});
  EXPECT_EQ(Cur(10005).num, 44) << "two fingers drawn, 3 each";
  // Keep the two fingers and three bottles.
  auto sacks = Sacks();
  // Entries 0 and 1 are the fingers and 2 to 4 the bottles. Exactly five must be chosen, since
  // five is the keep count without upgrades.
  for (int i : {0, 1, 2, 3, 4}) Click(sacks[i]);
  Res()->OnClickGetAward();
  // 40 frames are about 0.67 s, enough to pass the half-second wait before the items are given.
  Frames(40);
  EXPECT_EQ(Res(), nullptr);
  EXPECT_EQ(im().FindItemNum(20011), 2);
  // Giving the two fingers takes another 2 x 3, so 44 drops to 38.
  EXPECT_EQ(Cur(10005).num, 38) << "and again for each finger kept";
}

TEST_F(BaoXiangTest, KeepCountsFromTheUpgradeAndTheHighGrade) {
  Open();
  EXPECT_EQ(chests().MaxFanNum(false, 10), 5);
  // A high-grade chest rolls its base count from 2 to 3, the upper end being exclusive. Each call
  // rolls again, so the two calls below use up the two values in order.
  random->Push(2, 4, {2, 3});
  EXPECT_EQ(chests().MaxFanNum(true, 10), 2);
  EXPECT_EQ(chests().MaxFanNum(true, 10), 3);
  GiveUpgrade(cfg::UpgradeType::BaoXiangUltraAdd, 4);
  EXPECT_EQ(chests().BaoXiangUltraAdd(), 4);
  // The base of 5 plus the upgrade's 4. With only 7 entries the same sum is cut to 7.
  EXPECT_EQ(chests().MaxFanNum(false, 10), 9);
  EXPECT_EQ(chests().MaxFanNum(false, 7), 7) << "never above the entries";
  random->Push(2, 4, {3});
  // The upgrade is added to the high-grade roll as well: 3 + 4 = 7, still under the 10 entries.
  EXPECT_EQ(chests().MaxFanNum(true, 10), 7);
}

TEST_F(BaoXiangTest, SacksAreChosenUpToTheKeepCountAndUnchosenInTwoClicks) {
  Open();
  chests().OnOpenBaoXiang(10027, false, {});
  ASSERT_NE(Res(), nullptr);
  EXPECT_EQ(Res()->maxFanNum, 5);
  EXPECT_EQ(Res()->txt_getAward->GetText(), "拿5个");
  auto sacks = Sacks();
  ASSERT_EQ(sacks.size(), 10u);
  EXPECT_TRUE(std::none_of(sacks.begin(), sacks.end(), [](MaDaiView* s) { return s->choosed; }));
  // Taking with too few chosen.
  Click(sacks[0]);
  // One sack is chosen of five, so the take is refused and the message names the 4 still missing.
  Res()->OnClickGetAward();
  EXPECT_EQ(Floats().back(), "还能拿4个，请多选择几个");
  for (int i : {1, 2, 3, 4}) Click(sacks[i]);
  // The sixth click comes with five chosen. It only shows the message and leaves both the sack and
  // the count as they were.
  Click(sacks[5]);
  EXPECT_EQ(Floats().back(), "不能再拾取更多了");
  EXPECT_FALSE(sacks[5]->choosed);
  // A chosen sack: its tip first, then un-chosen.
  Click(sacks[0]);
  EXPECT_TRUE(sacks[0]->choosed);
  EXPECT_TRUE(Res()->trans_tips->gameObject().ActiveSelf());
  EXPECT_EQ(Res()->txt_tipsItemName->GetText(), "空瓶子");
  EXPECT_EQ(Res()->txt_tipsmyNum->GetText(), "拥有：0");
  Click(sacks[0]);
  EXPECT_FALSE(sacks[0]->choosed);
  EXPECT_FALSE(Res()->trans_tips->gameObject().ActiveSelf());
  EXPECT_EQ(Res()->curFanNum, 4);
}

TEST_F(BaoXiangTest, WhenAllMayBeKeptEverySackStartsChosenAndTheCounterMayGoBelowZero) {
  Open();
  // 5 + 5 reaches the ten entries, so there is nothing left to choose between.
  GiveUpgrade(cfg::UpgradeType::BaoXiangUltraAdd, 5);
  chests().OnOpenBaoXiang(10027, false, {});
  auto sacks = Sacks();
  EXPECT_EQ(Res()->maxFanNum, 10);
  EXPECT_TRUE(std::all_of(sacks.begin(), sacks.end(), [](MaDaiView* s) { return s->choosed; }));
  Click(sacks[0]);
  Click(sacks[0]);
  // The sacks that start chosen are not counted, so curFanNum begins at 0 and un-choosing one
  // gives -1. Here it is the change since opening, not the number of chosen sacks, and 0 means all
  // ten are chosen.
  EXPECT_EQ(Res()->curFanNum, -1);
  Click(sacks[0]);
  EXPECT_EQ(Res()->curFanNum, 0);
  Res()->OnClickGetAward();
  Frames(40);
  EXPECT_EQ(im().FindItemNum(20040) + im().FindItemNum(20012), 10);
}

TEST_F(BaoXiangTest, TakingWaitsHalfASecondThenGivesTheKeptAndClosesWithTheMonologue) {
  Open();
  std::vector<std::string> order;
  // The first five entries are a bottle, one cigarette from row 20012, two from row 3, and two
  // more bottles.
  Draws(50, {1, 31, 41, 1, 1, 1, 1, 1, 1, 1});
  chests().OnOpenBaoXiang(10027, false, [&] { order.push_back("closeCallBack"); });
  int flown = 0;
  core::EventCenter::Register(TheEventType::FlyItemFly, core::EventListener(this, [&] { ++flown; }));
  auto sacks = Sacks();
  for (int i : {0, 1, 2, 3, 4}) Click(sacks[i]);
  Res()->OnClickGetAward();
  // The buttons go at once, before the wait starts, while the items themselves are given only
  // after it.
  EXPECT_FALSE(Res()->trans_btns->gameObject().ActiveSelf());
  EXPECT_EQ(Res()->itemViewList.size(), 5u);
  EXPECT_TRUE(Res()->waitToDisappearItemViewList.empty());
  EXPECT_TRUE(Res()->maDaiViewList.empty());
  Frames(20);  // 0.33 s
  EXPECT_NE(Res(), nullptr);
  EXPECT_EQ(im().FindItemNum(20040), 0);
  // 32 frames in all, about 0.53 s, just past the half second.
  Frames(12);
  EXPECT_EQ(Res(), nullptr);
  // One flight for each kept entry, not for each item: five entries carry six items here.
  EXPECT_EQ(flown, 5);
  EXPECT_EQ(im().FindItemNum(20040), 3);
  EXPECT_EQ(im().FindItemNum(20012), 3) << "one from row 20012 and two from row 3";
  EXPECT_EQ(order, std::vector<std::string>{"closeCallBack"});
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(Dialog()->dialogList.size(), 2u);
  EXPECT_EQ(Dialog()->dialogList.front().content, "今天收获颇丰，去当铺卖掉吧……");
  EXPECT_TRUE(Dialog()->dialogList.front().belong->isMe);
}

TEST_F(BaoXiangTest, TakeAllAfterTheAdGivesEveryEntryAndClosesAtOnceWithoutMonologueOnceTheTaskIsDone) {
  Open();
  // With task 10002 on this list the closing monologue is skipped.
  account->accomplishedTaskList.push_back(10002);
  int closes = 0;
  chests().OnOpenBaoXiang(10027, false, [&] { ++closes; });
  // One chosen sack makes no difference to taking all, which gives the nine others too.
  Click(Sacks()[3]);
  Res()->btn_getAllAward->Click();
  EXPECT_EQ(services::ADManager::Instance().curADType, services::ADType::TakeAllBaoXiangAward);
  // The button only records which ad was asked for. This event stands in for the finished ad, and
  // it is what hands out the award.
  core::EventCenter::Broadcast(TheEventType::TakeAllBaoXiangAward);
  EXPECT_EQ(Res(), nullptr);
  // With nothing scripted, all ten draws land on the bottle row. No frame is run before these
  // checks, so giving and closing happen inside the broadcast.
  EXPECT_EQ(im().FindItemNum(20040), 10);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(OpenDialogs(), 0u) << "task 10002 is done: no monologue";
  EXPECT_EQ(Sounds(), 1);
}

TEST_F(BaoXiangTest, TheChestServicePaysCountsEmptiesAndRunsTheAfterStepOnClose) {
  Open();
  auto chest = Npc(10027);
  npcs().OnClickNPCView(chest);
  ToChoices();
  ASSERT_FALSE(Choices().empty());
  Choices()[0]->btn->Click();
  // A search costs 3 of property 10001, taken when the choice is clicked and not when the award is
  // taken.
  EXPECT_EQ(pm().FindRealProNum(10001), 27);
  EXPECT_EQ(chest->todayUseNum, 1);
  EXPECT_EQ(chest->remainNum, 0);
  EXPECT_EQ(TaskCounter(cfg::TaskType::ShiHuangZhe), 1);
  EXPECT_EQ(Count(TheEventType::OnLeaveNPCByData), 1);
  ASSERT_NE(Res(), nullptr);
  auto& scenes = GameSceneManager::Instance();
  // Read while the panel is still open, so the rise by one below belongs to the close alone.
  const int checks = scenes.MeetEnemyChecks();
  Res()->TakeAll();
  EXPECT_EQ(scenes.MeetEnemyChecks(), checks + 1);
  EXPECT_EQ(scenes.LastMeetEnemyCheck().action, MapActionType::SouGua);
  // Emptied: a second search is refused.
  ClearSeen();
  // Calls the service directly, past the dialog. remainNum is 0 by now, so it answers with the
  // message.
  npcs().OnBaoXiang(chest);
  EXPECT_EQ(Floats(), std::vector<std::string>{"里面已经是空的了"});
}

TEST_F(BaoXiangTest, AChestWithoutRowsOnlyLogsAndNothingIsPaid) {
  Open();
  auto cabinet = Npc(10038);
  // The service finds no rows and stops before paying, so both property 10001 and the chest's
  // remaining count stay as they were.
  npcs().OnBaoXiang(cabinet);
  EXPECT_EQ(Res(), nullptr);
  EXPECT_EQ(pm().FindRealProNum(10001), 30);
  EXPECT_EQ(cabinet->remainNum, 1);
  EXPECT_EQ(log.Count("chest NPC 10038 has no TbBaoXiang rows"), 1);
  // The manager alone: nothing opens, the close action runs at once.
  int closes = 0;
  // The close action runs even though no panel opens, so a caller that waits for it is not left
  // hanging.
  EXPECT_TRUE(chests().OnOpenBaoXiang(10038, false, [&] { ++closes; }).empty());
  EXPECT_EQ(closes, 1);
}

TEST_F(BaoXiangTest, TheDiaryLineNamesTheDayTheFindsOrAPick) {
  Open();
  auto entry = [](int32_t id) {
    auto e = state::Make<state::ItemData>();
    e->settingId = id;
    return e;
  };
  // Day 10 has its own line. The later cases move to day 3, where the finds decide.
  run->day = 10;
  EXPECT_EQ(chests().RecordAfterFanBaoXiang({}), "又是这些东西，要是能捡到一扎钱就好了");
  run->day = 3;
  // Cigarettes win over a finger when both were found. The finger's line comes only without them.
  EXPECT_EQ(chests().RecordAfterFanBaoXiang({entry(20011), entry(20012)}), "走大运了，翻到硬通货这个好宝贝");
  EXPECT_EQ(chests().RecordAfterFanBaoXiang({entry(20011)}), "也许有一天我的手指也会在这里面");
  // With neither find, the line is picked by a roll from 0 to 5, and 5 takes the last one.
  random->Push(0, 6, {5});
  EXPECT_EQ(chests().RecordAfterFanBaoXiang({}), "还好，今天没翻到那个血淋淋的玩意");
}

}  // namespace
}  // namespace world::testing
