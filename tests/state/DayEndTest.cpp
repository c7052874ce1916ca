// The day end on a fixture run: its pinned order, a failing step, and what the steps do to the run
// in the order they run; the day-pass screen and the story key; the save that ends it.
#include "EconomyFixture.h"
#include "core/AudioClipType.h"
#include "services/LimitADManager.h"
#include "state/DayEndSteps.h"
#include "state/GameTimeManager.h"
#include "state/save/ArchiveManager.h"
#include "state/save/RecordCompare.h"
#include "state/views/EndDayChoosePanel.h"
#include "state/views/PassDayAnimPanel.h"
#include "world/GameSceneManager.h"
#include "world/NPCManager.h"
#include "world/StartStoryManager.h"

namespace state::testing {
namespace {

using core::TheEventType;

// Ends days on a prepared run and checks what the steps leave behind in the records, the events,
// the log and the save. Most tests go through NextDay without the story key, so the whole day end
// is over when the call returns; with the key it waits behind a screen and needs the world
// stepped. Two tests hand the steps to RunDayEnd themselves to read its report. The list is the
// order those reports must match, and results depend on it: the theft precedes the talent money,
// and the save comes last so that it holds the finished day.
const std::vector<std::string> kPinnedSteps = {
    "PropertyManager.TalentGrowth",
    "PropertyManager.XingDongLiRefill",
    "ClearTodayImprovedBattlePro",
    "RecordManager.OnNewDayStart",
    "BuffManager.OnEndDay",
    "ShopManager.BrushShops",
    "NPCManager.OnStartNewDay",
    "SmallGameManager.OnNewDayStart",
    "BuildingManager.OnStartNewDay",
    "ResultManager.OnDayPassed",
    "ClearTodayOpenNum",
    "RunCounters",
    "ChildGrowsUp",
    "Activities",
    "Contest",
    "ChildTalents",
    "Farm",
    "DailyItem",
    "GameSceneManager.OnNewDayStart",
    "TalentMoney",
    "GoHome",
    "DailyResultPanel",
    "RecordManager.ClearDailyChange",
    "RecordManager.AddGaoShi",
    "PostNextDay",
    "ActivityManager.GenerateDailyActivity",
    "OnDayStart",
    "EndDaySound",
    "ArchiveManager.Save",
};

// Adds to the economy fixture the day-end tables, two more events to record, and helpers that put
// activities and plants into the run.
class DayEndTest : public EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    DayEndTables();
    // Each table is the text of a JSON array. Dropping its closing bracket lets a row be appended
    // before the bracket is put back. This has to come before Load, which reads the tables.
    std::string talents = tables.files["tbtalent"];
    talents.pop_back();
    tables.files["tbtalent"] = talents + "," + cfg::test::Row("TbTalent", {{"id", "10002"}, {"param1", Q("50")}}) + "]";
    std::string items = tables.files["item_tbitem"];
    items.pop_back();
    tables.files["item_tbitem"] =
        items + "," +
        cfg::test::Row(
            "TbItem",
            {{"id", "150001"}, {"name", Q("农家肥")}, {"type", "15"}, {"overLay", Q("1")}, {"param1", Q("3")}}) +
        "]";
    Load();
    InitDayEnd();
    SetPro(10001, 10, 200);
    // The recorder also needs these two events: NextDay shows that the day end was posted, and
    // AddShengZhangDu counts the single growth amounts of a plant.
    for (TheEventType type : {TheEventType::NextDay, TheEventType::AddShengZhangDu})
      core::EventCenter::Register(type, core::EventListener(this, [this, type] { events.push_back(type); }));
    ClearSeen();
  }
  GameTimeManager& clock() { return GameTimeManager::Instance(); }
  // The steps at once: without the story key (which a day end past day 2 sets).
  void EndDay() {
    prefs->DeleteKey(world::StartStoryManager::key_finishStartStory);
    clock().NextDay(EndDayType::Sleep);
  }
  void FinishStory() { prefs->SetString(world::StartStoryManager::key_finishStartStory, "1"); }
  // Counts the open screens instead of asking for one, so that a second screen opened by mistake
  // would show as 2.
  int OpenPassDay() const {
    int n = 0;
    for (ui::PanelBase* p : ui::PanelManager::Instance().OpenPanels())
      n += dynamic_cast<PassDayAnimPanel*>(p) != nullptr;
    return n;
  }
  // The returned record is the one on the run's list, so a test can still read it after the
  // countdown has removed it from there.
  Ptr<ActivityData> Activity(int32_t id, int32_t remainDay) {
    auto a = Make<ActivityData>();
    a->id = id;
    a->remainDay = remainDay;
    run->activityList.push_back(a);
    return a;
  }
  // Each call adds a further plot with a plant of row 3. Plots of earlier calls stay and grow too
  // unless the test clears the list.
  Ptr<Plant> Plot(int32_t growth, bool watered, int32_t fertiliser) {
    auto plant = Make<Plant>();
    plant->plantSetting.Set(cfg::DataTable::table->TbPlant().Get(3));
    plant->curShengZhangDu = growth;
    plant->todayJiaoShui = watered;
    plant->todayShiFeiId = fertiliser;
    auto place = Make<FarmPlaceData>();
    place->curPlant = plant;
    run->farmData->farmPlaceList.push_back(place);
    return plant;
  }
  // Ids are separate per table: 10001 is money as an item, but the action points as a property.
  int64_t Money() { return im().FindItemNum(10001); }
};

TEST_F(DayEndTest, TheStepsRunInTheirPinnedOrder) {
  // Called directly, the runner needs neither the story key nor the screen.
  DayEndReport report = clock().RunDayEnd(DayEndSteps(), EndDayType::Sleep);
  EXPECT_EQ(report.names, kPinnedSteps);
  EXPECT_TRUE(report.failed.empty());
}

TEST_F(DayEndTest, AStepThatThrowsIsLoggedAndTheRestRunsTheSaveIncluded) {
  run->day = 4;
  std::vector<DayEndStep> steps = DayEndSteps();
  // Only this copy of the steps is changed. The broken step keeps its name and place, so it is
  // still listed in names and appears in failed as well.
  for (DayEndStep& step : steps)
    if (step.name == "Farm") step.run = [](EndDayType) { throw std::runtime_error("the farm is broken"); };
  DayEndReport report = clock().RunDayEnd(steps, EndDayType::Sleep);
  EXPECT_EQ(report.names, kPinnedSteps);
  EXPECT_EQ(report.failed, (std::vector<std::string>{"Farm"}));
  EXPECT_TRUE(log.Contains("the farm is broken"));
  EXPECT_TRUE(log.Contains("the step Farm failed"));
  EXPECT_EQ(Count(TheEventType::NextDay), 1);
  auto loaded = ArchiveManager::Instance().Load();
  ASSERT_TRUE(loaded.info && loaded.info->singleGameData);
  // Day 4 went to disk as day 5, so both the day count and the save ran despite the failure.
  EXPECT_EQ(loaded.info->singleGameData->day, 5);
}

TEST_F(DayEndTest, TheActionPointRefillWithAndWithoutThePerk) {
  // The perk stays once given, so the round without it must come first. The points are set back to
  // 5 each time: 5 + 30 = 35, then 5 + 40 = 45.
  for (bool perk : {false, true}) {
    SCOPED_TRACE(perk ? "with the perk" : "without the perk");
    if (perk) GivePerk(services::LimitADManager::limitAD_xingDongLi);
    SetPro(10001, 5, 200);
    EndDay();
    EXPECT_EQ(Cur(10001).num, 5 + (perk ? 40 : 30));
  }
}

TEST_F(DayEndTest, AnAptitudeFeedsTheNamedPropertyEveryDay) {
  Adopt();
  SetPro(10013, 4, 100);
  SetPro(10026, 3, 0);  // 想象天赋 feeds 10013
  EndDay();
  EXPECT_EQ(Cur(10013).num, 7);
}

TEST_F(DayEndTest, FromDayFifteenTheChildSpeaksWithTheGrownUpSkeleton) {
  struct Case {
    int32_t day;
    cfg::Gender gender;
    const char* skePath;
  };
  // The day that counts is the one just begun: ending day 13 starts day 14 and keeps the child's
  // skeleton, ending day 14 starts day 15 and changes it. The gender picks between the two
  // grown-up skeletons.
  const Case cases[] = {{13, cfg::Gender::Male, "NPC/child"},
                        {14, cfg::Gender::Male, "NPC/chengnian_nan_SkeletonData"},
                        {20, cfg::Gender::Female, "NPC/chengnian_nv_SkeletonData"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.day);
    Adopt();
    run->curAdoptionP->dialogP = Make<DialogP>();
    run->curAdoptionP->dialogP->gender = int32_t(c.gender);
    run->curAdoptionP->dialogP->skePath = std::string("NPC/child");
    run->day = c.day;
    EndDay();
    EXPECT_EQ(run->day, c.day + 1);
    EXPECT_EQ(run->curAdoptionP->dialogP->skePath, std::string(c.skePath));
  }
}

TEST_F(DayEndTest, ActivitiesCountDownAndTheEnteredContestGoesBelowZero) {
  auto lastDay = Activity(3, 1);
  auto twoDays = Activity(4, 2);
  // The contest has its own counter, apart from the activity's. The activity leaves the board at
  // the end of its last day, but the run still holds it as the entered one, so the later Contest
  // step takes the counter from 0 to -1.
  lastDay->matchData = Make<MatchData>();
  lastDay->matchData->remainDay = 0;
  run->participatedMatchActivity = lastDay;  // also the entry the countdown takes off the board
  EndDay();
  ASSERT_EQ(run->activityList.size(), 1u);
  EXPECT_EQ(run->activityList[0], twoDays);
  EXPECT_EQ(twoDays->remainDay, 1);
  EXPECT_EQ(run->participatedMatchActivity, lastDay);
  EXPECT_EQ(lastDay->matchData->remainDay, -1);
}

TEST_F(DayEndTest, TheFarmGrowsPastTheCapAndCountsFertiliserOnlyWithWater) {
  // TbPlant row 3: phases 1|2|3, three times each: 18 in all.
  struct Case {
    const char* name;
    int32_t growth;
    bool watered;
    int32_t fertiliser;
    int32_t after;
    // One event is posted for each amount added: the daily growth, the water and the fertiliser.
    int growthPosts;
  };
  // A day gives 2, water 10 more and this fertiliser its param1 of 3, so 0 becomes 2 + 10 + 3 =
  // 15. Nothing is cut at the total of 18: 17 + 2 gives 19.
  const Case cases[] = {
      {"one short ends one above its cap", 17, false, 0, 19, 1},
      {"fertiliser without water adds nothing", 0, false, 150001, 2, 1},
      {"water, then fertiliser", 0, true, 150001, 15, 3},
      {"a fertiliser without a row adds nothing", 0, true, 999999, 12, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A plot left from the case before would post its own growth and spoil the count.
    run->farmData->farmPlaceList.clear();
    auto plant = Plot(c.growth, c.watered, c.fertiliser);
    ASSERT_EQ(plant->TotalShengZhangDu(), 18);
    ClearSeen();
    EndDay();
    EXPECT_EQ(plant->curShengZhangDu, c.after);
    EXPECT_EQ(Count(TheEventType::AddShengZhangDu), c.growthPosts);
    // Both marks are cleared for the new day, even where the fertiliser had no effect for want of
    // water.
    EXPECT_FALSE(plant->todayJiaoShui);
    EXPECT_EQ(plant->todayShiFeiId, 0);
  }
  EXPECT_EQ(log.Count("the fertiliser has no row"), 1);
}

TEST_F(DayEndTest, TheThiefTakesAShareOfTheMoneyRoundedHalfToEven) {
  struct Case {
    int64_t money;
    int64_t pct;
    int64_t loss;
  };
  // Halves go to the even neighbour: 50 % of 3 is 1.5 and costs 2, while 50 % of 5 is 2.5 and also
  // costs 2.
  const Case cases[] = {{1000, 5, 50}, {3, 50, 2}, {5, 50, 2}, {0, 40, 0}};
  GiveSonTalent(24, "5|60");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.money);
    if (Money() > 0) im().LoseItem(10001, Money());
    if (c.money > 0) im().GetItem(10001, c.money);
    // Fixes the percentage drawn from the talent's range 5|60, so that the loss can be worked out
    // beforehand.
    random->Push(5, 60, {c.pct});
    EndDay();
    EXPECT_EQ(Money(), c.money - c.loss);
  }
}

TEST_F(DayEndTest, ATheftParamWithoutItsMaximumTakesTheMinimum) {
  GiveSonTalent(24, "5");
  im().GetItem(10001, 1000);
  EndDay();
  EndDay();
  EXPECT_EQ(Money(), 902);  // 5 % twice: 50, then 47.5 rounded to 48
  // Two day ends met the incomplete param, but it is logged once.
  EXPECT_EQ(log.Count("the theft takes min"), 1);
}

TEST_F(DayEndTest, TheTheftComesBeforeTheTalentMoney) {
  GiveTalents({10002});
  // The theft halves 100 to 50 and the talent's 50 brings it back to 100. In the other order 150
  // would be halved to 75.
  GiveSonTalent(24, "50|51");
  im().GetItem(10001, 100);
  std::vector<std::pair<TheEventType, int64_t>> money;
  for (TheEventType type : {TheEventType::GetItem, TheEventType::LoseItem})
    core::EventCenter::Register(type, core::EventListenerWithParam(this, [&money, type](const core::BoxedArray& args) {
                                  const auto* slot = core::ArgAt<Ptr<ItemData>>(args, 0);
                                  // The daily item posts GetItem as well, so only the money slot
                                  // is kept. Its num is the amount held after the change, not the
                                  // change itself.
                                  if (slot && *slot && (*slot)->settingId == 10001)
                                    money.emplace_back(type, (*slot)->num);
                                }));
  EndDay();
  EXPECT_EQ(money, (std::vector<std::pair<TheEventType, int64_t>>{{TheEventType::LoseItem, 50},
                                                                  {TheEventType::GetItem, 100}}));
  EXPECT_EQ(im().FindItemNum(150001), 1);  // the daily item
}

TEST_F(DayEndTest, BeforeTheStoryKeyTheDayEndsAtOnceWithoutScreenOrSound) {
  run->day = 1;
  EndDay();
  EXPECT_EQ(run->day, 2);
  EXPECT_EQ(OpenPassDay(), 0);
  EXPECT_EQ(Played("Audio/EndDay"), 0);
  // EndDay removed the key beforehand, so this shows that ending day 1 doesn't set it.
  EXPECT_FALSE(prefs->HasKey(world::StartStoryManager::key_finishStartStory));
  EXPECT_EQ(world::GameSceneManager::Instance().curSceneType, core::SceneType::Home);
}

TEST_F(DayEndTest, TheMorningOfDayThreeSetsTheKeyAndTheSoundFollows) {
  run->day = 2;
  EndDay();
  EXPECT_EQ(run->day, 3);
  // The key was absent when the day end began, so one of its steps set it, early enough for the
  // closing sound to be played.
  EXPECT_TRUE(prefs->HasKey(world::StartStoryManager::key_finishStartStory));
  EXPECT_EQ(Played("Audio/EndDay"), 1);
}

TEST_F(DayEndTest, WithTheKeyTheDayEndsBehindTheDayPassScreen) {
  FinishStory();
  run->day = 7;
  // Not through EndDay, which would delete the key and skip the screen.
  clock().NextDay(EndDayType::Sleep);
  ASSERT_EQ(OpenPassDay(), 1);
  auto* panel = ui::PanelManager::Instance().GetPanel<PassDayAnimPanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(&panel->gameObject().Parent()->transform(), ui::PanelManager::Instance().trans_layer3);
  auto track = panel->ske->GetCurrent(0);
  ASSERT_NE(track, nullptr);
  EXPECT_EQ(track->animation, "animation");
  EXPECT_FALSE(track->loop);
  EXPECT_TRUE(clock().DayEndPending());

  clock().NextDay(EndDayType::Sleep);  // a second call while the screen plays
  EXPECT_TRUE(log.Contains("NextDay while a day end is under way: ignored"));
  EXPECT_EQ(OpenPassDay(), 1);

  // The day must not change while the animation plays. After 125 frames it is still day 7; ten
  // more make 135 frames, or 2.25 s, and by then the screen is closed and the day has ended.
  world->Step(1.f / 60.f, 125);  // 2.083 s
  EXPECT_EQ(run->day, 7);
  EXPECT_EQ(OpenPassDay(), 1);
  world->Step(1.f / 60.f, 10);
  EXPECT_EQ(OpenPassDay(), 0);
  EXPECT_EQ(run->day, 8);
  EXPECT_EQ(Played("Audio/EndDay"), 1);
  EXPECT_FALSE(clock().DayEndPending());
  EXPECT_EQ(world::GameSceneManager::Instance().curSceneType, core::SceneType::Home);
  // Waits well beyond another screen's length to show that the ignored second call wasn't merely
  // put off.
  world->Step(1.f / 60.f, 200);
  EXPECT_EQ(run->day, 8);
}

TEST_F(DayEndTest, ANextDayFromInsideTheStepsIsIgnored) {
  // The listener runs while the steps are under way and asks for a day end each time. Were it
  // taken, one call would advance more than one day.
  core::EventCenter::Register(TheEventType::NextDay, core::EventListener(this, [this] { EndDay(); }));
  run->day = 5;
  EndDay();
  EXPECT_EQ(run->day, 6);
  EXPECT_TRUE(log.Contains("NextDay while a day end is under way: ignored"));
  EndDay();  // afterwards a new day end is taken
  EXPECT_EQ(run->day, 7);
}

TEST_F(DayEndTest, TheScreenWhoseClickEndedTheDayIsClosedInsideItsClick) {
  ui::PanelManager& pm = ui::PanelManager::Instance();
  auto* screen = pm.OpenPanel<EndDayChoosePanel>(pm.trans_layer3);
  ASSERT_NE(screen, nullptr);
  // The day end runs inside the button's own click, so the screen is closed while its handler is
  // still on the stack.
  screen->btn_sleep->onClick.AddListener([this] { EndDay(); });
  world->Frames(1);
  ASSERT_TRUE(world->backend.ClickPath("Canvas/Panel/Layer3/EndDayChoosePanel/Content/Btn_Sleep"));
  world->Frames(2);
  EXPECT_EQ(run->day, 1);
  EXPECT_TRUE(screen->closed);
  EXPECT_FALSE(screen->gameObject().ActiveSelf());
}

TEST_F(DayEndTest, TheSaveLoadsBackWithTheNewDayAndStock) {
  run->day = 9;
  run->permenantDay = 30;
  EndDay();
  auto store = world::NPCManager::Instance().FindNPCData(10002);
  ASSERT_TRUE(store);
  // The stock was filled during this day end, before the save, so the comparison below covers it
  // too.
  EXPECT_FALSE(store->shopItemList.empty());
  auto loaded = ArchiveManager::Instance().Load();
  ASSERT_TRUE(loaded.info && loaded.info->singleGameData);
  EXPECT_EQ(loaded.info->singleGameData->day, 10);
  EXPECT_EQ(loaded.info->singleGameData->permenantDay, 31);
  std::string difference;
  // Compares the whole account in memory with the file. A step that changed the records after the
  // save would show up as a difference.
  EXPECT_TRUE(RecordsEqual(*account, *loaded.info, &difference)) << difference;
}

}  // namespace
}  // namespace state::testing
