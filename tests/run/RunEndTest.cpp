// The end of a run: the rebirth-coin award, the settlement shared by giving up and by an ending,
// and what is saved and shown.
#include "RunFixture.h"
#include "run/JudgeManager.h"
#include "run/TalentManager.h"
#include "run/UpgradeManager.h"
#include "run/views/JudgePanel.h"
#include "ui/PanelManager.h"
#include "world/NPCManager.h"

namespace run::testing {
namespace {

using Scene = world::GameSceneManager::SceneType;
using state::ResultType;

// Must match the id of the coin row that RunTables() adds to the item table.
constexpr int32_t kCoins = 50001;

class RunEndTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    Load();
  }
  // A live story run that has lived `days` days and spent `spent` action points.
  void LiveRun(int32_t days, int32_t spent) {
    // Start() replaces the run and points the run field at the new one, so the values have to be
    // written after it.
    Start();
    run->permenantDay = days;
    run->totalConsumeXingDongLi = spent;
  }
  // Sums over the slots of the stored file, since an item may fill more than one. Without a save
  // it gives 0, so a positive number proves that the coins were written and not just held in
  // memory.
  int64_t SavedCoins() const {
    auto saved = Saved();
    int64_t n = 0;
    if (saved)
      for (const auto& slot : saved->itemList) n += slot->settingId == kCoins ? slot->num : 0;
    return n;
  }
};

// One set of inputs and the award expected for it. The name becomes part of the test's name, so
// gtest allows only letters, digits and underscores in it.
struct AwardCase {
  const char* name;
  int32_t days;
  int32_t spent;
  const char* talent10018;                            // Param1 of talent 10018, held by the run; nullptr: not held
  std::vector<std::pair<int32_t, int32_t>> upgrades;  // owned upgrade ids and levels, in order
  int32_t award;
};

// Derives from RunTest and not from RunEndTest, because the talent row must be changed before
// Load(), which RunEndTest already calls in its SetUp.
class AwardTest : public RunTest, public ::testing::WithParamInterface<AwardCase> {};

TEST_P(AwardTest, FollowsTheSinglePrecisionRule) {
  const AwardCase& c = GetParam();
  if (c.talent10018) {
    std::string rows = tables.files["tbtalent"];
    const std::string old = Talent(10018, 3, "50", {"initHave"});
    // Finds the row by building the same text again, so these arguments must equal the ones
    // RunTables() uses for 10018. If they drift apart, find() returns npos and replace() throws.
    rows.replace(rows.find(old), old.size(), Talent(10018, 3, c.talent10018, {"initHave"}));
    tables.files["tbtalent"] = rows;
  }
  Load();
  for (auto [id, level] : c.upgrades) {
    auto upgrade = run::UpgradeManager::Instance().FindUpgradeDataById(id);
    ASSERT_NE(upgrade, nullptr) << id;
    // Levels are set on the manager's own records, so this has to follow Load(), which initialises
    // the managers.
    upgrade->curLevel = level;
  }
  if (c.talent10018) GiveTalents({10018});
  run->day = 0;  // the days lived are permenantDay, which a graduation does not reset
  run->permenantDay = c.days;
  run->totalConsumeXingDongLi = c.spent;
  EXPECT_EQ(sgm().ResultAwardNum(), c.award);
  EXPECT_EQ(run::TalentManager::Instance().CheckIfFunctioned(10018), c.talent10018 != nullptr);
}

// Upgrades 8 and 9 share type 7, and their different amounts show which one counted. With 8 at
// level 1 the first entry of 100|200|400 is added, 500 + 100 = 600, and 9 is ignored. With 8 at
// level 0 the search moves on to 9, whose level 2 gives the second entry of 7|9: 500 + 9 = 509.
INSTANTIATE_TEST_SUITE_P(
    Runs, AwardTest,
    ::testing::Values(AwardCase{"NoDays", 0, 0, nullptr, {}, 0}, AwardCase{"FullRate", 4, 300, nullptr, {}, 500},
                      AwardCase{"HalfTruncated", 2, 150, nullptr, {}, 62},  // 62.5
                      AwardCase{"WorkedTalent", 2, 150, "50", {}, 93}, AwardCase{"ThreeDays", 3, 100, nullptr, {}, 62},
                      AwardCase{"DayCapAlone", 8, 300, nullptr, {}, 700},  // 8 x 0.25 capped at 1
                      AwardCase{"SpendCapAlone", 4, 600, nullptr, {}, 800},
                      AwardCase{"DayZeroLargeSpend", 0, 100000, nullptr, {}, 0},
                      AwardCase{"TalentProductTruncated", 2, 150, "20", {}, 74},  // 1.2 x 62 = 74.4
                      // n = 5; (1 + 60 x 0.01) x 5 is 7.9999995 in single precision (8 in double).
                      AwardCase{"SinglePrecisionNotDouble", 1, 60, "60", {}, 7},
                      AwardCase{"UpgradeFirstRecordOnly", 4, 300, nullptr, {{8, 1}, {9, 2}}, 600},
                      AwardCase{"UpgradeAtLevelZeroSkipped", 4, 300, nullptr, {{8, 0}, {9, 2}}, 509}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunEndTest, AnEndingSettlesOnceMarksTheRunAndSavesItAll) {
  LiveRun(4, 300);
  rm().AddRecord("a line of the run");
  sgm().OnResult(true, ResultType(4));
  // 4 x 50 + 300 = 500, with both rates at exactly 1.
  EXPECT_EQ(Held(kCoins), 500);
  EXPECT_TRUE(run->dead);
  // HasRun() is false although the run object is still there, because the dead mark counts as well
  // as the pointer.
  EXPECT_FALSE(sgm().HasRun());
  EXPECT_EQ(account->singleGameData.get(), run) << "the ended run stays until the next start";
  EXPECT_EQ(account->triggeredNPCResList, (std::vector<ResultType>{ResultType(4)}));
  EXPECT_TRUE(rm().recordList.empty());
  auto* judge = ui::PanelManager::Instance().GetPanel<JudgePanel>();
  ASSERT_NE(judge, nullptr) << "the judging panel presents the ending";
  EXPECT_EQ(judge->end.type, ResultType(4));
  EXPECT_TRUE(judge->end.passed);
  ASSERT_NE(judge->end.award, nullptr);
  EXPECT_EQ(judge->end.award->num, 500);
  EXPECT_EQ(Saves(), 1);
  auto saved = Saved();
  ASSERT_NE(saved, nullptr);
  ASSERT_NE(saved->singleGameData, nullptr);
  // The mark and the coins must reach the same save. A file with the coins but a live run would
  // let the run be settled a second time after loading.
  EXPECT_TRUE(saved->singleGameData->dead);
  EXPECT_EQ(saved->triggeredNPCResList, (std::vector<ResultType>{ResultType(4)}));
  EXPECT_EQ(SavedCoins(), 500);

  // The dead mark stops the second call before anything is recorded, so ending 1 does not join the
  // list either.
  sgm().OnResult(true, ResultType(1));
  EXPECT_EQ(Held(kCoins), 500) << "a second ending settles nothing";
  EXPECT_EQ(account->triggeredNPCResList.size(), 1u);
  sgm().OnGiveUp();
  // The hint still appears for an ended run. Its OK leaves the run object in place, shows no award
  // and does not save, so the count stays at 1.
  ASSERT_TRUE(ClickHint("Btn_Ok"));
  EXPECT_EQ(Held(kCoins), 500) << "giving up an ended run only leaves";
  EXPECT_EQ(account->singleGameData.get(), run);
  EXPECT_TRUE(Awards().empty());
  EXPECT_EQ(Saves(), 1);
}

// Unlike an ending, giving up removes the run from the account instead of marking it dead, and the
// save carries the empty pointer.
TEST_F(RunEndTest, GivingUpAStoryRunSettlesDropsItSavesAndShowsTheAward) {
  LiveRun(4, 300);
  sgm().OnGiveUp();
  EXPECT_EQ(HintText(), SingleGameManager::kGiveUpHint);
  ASSERT_TRUE(ClickHint("Btn_Ok"));
  EXPECT_EQ(Held(kCoins), 500);
  EXPECT_EQ(account->singleGameData, nullptr);
  // Both names work here because a name before "::" is looked up among types and namespaces only,
  // which skips the fixture's function Scene() and finds the alias.
  EXPECT_EQ(Scene(), Scene::Main);
  EXPECT_EQ(Awards(), (std::vector<std::vector<std::pair<int32_t, int64_t>>>{{{kCoins, 500}}}));
  EXPECT_EQ(Saves(), 1);
  auto saved = Saved();
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->singleGameData, nullptr);
  EXPECT_EQ(SavedCoins(), 500);

  sgm().OnGiveUp();  // a second hint without a run: its OK only leaves
  ASSERT_TRUE(ClickHint("Btn_Ok"));
  EXPECT_EQ(Held(kCoins), 500);
  EXPECT_EQ(Saves(), 1);
}

// Zero days make the day rate 0, so 100 points spent still pay nothing. No coin item is created,
// yet the award is shown with the number 0.
TEST_F(RunEndTest, AnAwardOfNothingIsShownAsZero) {
  LiveRun(0, 100);
  sgm().OnGiveUp();
  ASSERT_TRUE(ClickHint("Btn_Ok"));
  EXPECT_FALSE(im().CheckIfHaveIdItem(kCoins));
  EXPECT_EQ(Awards(), (std::vector<std::vector<std::pair<int32_t, int64_t>>>{{{kCoins, 0}}}));
}

// Uses the same days and points that pay 500 in a story run, so the missing coins come from the
// tutorial alone. GoToXinShou() has to precede the start. The dropped run is still saved.
TEST_F(RunEndTest, GivingUpTheTutorialRunDropsItWithoutCoins) {
  sgm().GoToXinShou();
  LiveRun(4, 300);
  sgm().OnGiveUp();
  ASSERT_TRUE(ClickHint("Btn_Ok"));
  EXPECT_EQ(account->singleGameData, nullptr);
  EXPECT_EQ(Held(kCoins), 0);
  EXPECT_EQ(Scene(), Scene::Main);
  EXPECT_TRUE(Awards().empty());
  EXPECT_EQ(Saves(), 1);
}

TEST_F(RunEndTest, CancellingTheGiveUpKeepsTheRun) {
  LiveRun(4, 300);
  bool cancelled = false;
  sgm().OnGiveUp([&] { cancelled = true; });
  ASSERT_TRUE(ClickHint("Btn_Cancel"));
  EXPECT_TRUE(cancelled);
  EXPECT_TRUE(sgm().HasRun());
  EXPECT_EQ(Held(kCoins), 0);
  EXPECT_EQ(Saves(), 0);
}

TEST_F(RunEndTest, TrueAndHappyEndingsPassThroughTheLevelScreen) {
  // Each pair is a result type and how often the level screen is asked for. Types 1 and 2 go
  // through it, 3 and 4 do not.
  for (auto [type, levelScreen] : {std::pair{1, 1}, std::pair{2, 1}, std::pair{3, 0}, std::pair{4, 0}}) {
    SCOPED_TRACE(type);
    // Each pass needs a fresh run, since the previous one is dead and a further ending on it would
    // do nothing.
    LiveRun(1, 10);
    // The counts below are per ending, so the lines of the previous pass must go first.
    log.all.clear();
    sgm().OnResult(type != 3, ResultType(type));
    EXPECT_TRUE(run->dead);
    EXPECT_EQ(log.Count("ResultLevelPanel is not built"), levelScreen);
    auto* judge = ui::PanelManager::Instance().GetPanel<JudgePanel>();
    ASSERT_NE(judge, nullptr);
    EXPECT_EQ(judge->end.type, ResultType(type));
    EXPECT_EQ(log.Count("ResultPanel is not built"), 0);
    // Its confirm goes on to the result screen, which is not built: the title.
    judge->btn_confirm->onClick.Invoke();
    EXPECT_EQ(log.Count("ResultPanel is not built"), 1);
    EXPECT_EQ(Scene(), Scene::Main);
  }
}

// The row has to be looked up before anything is paid, marked or saved, so that an unknown type
// leaves the run playable and the scene unchanged.
TEST_F(RunEndTest, AnEndingWithoutItsRowChangesNothing) {
  LiveRun(4, 300);
  sgm().OnResult(true, ResultType(999));
  EXPECT_TRUE(log.Contains("result type 999 has no TbResult row"));
  EXPECT_TRUE(sgm().HasRun());
  EXPECT_EQ(Held(kCoins), 0);
  EXPECT_TRUE(account->triggeredNPCResList.empty());
  EXPECT_EQ(Saves(), 0);
  EXPECT_EQ(Scene(), Scene::Home);
}

TEST_F(RunEndTest, AnEndedRunCountsAsNoRun) {
  account->singleGameData = nullptr;
  EXPECT_FALSE(sgm().HasRun());
  LiveRun(1, 1);
  EXPECT_TRUE(sgm().HasRun());
  run->dead = true;
  EXPECT_FALSE(sgm().HasRun());
  sgm().CheckIfContinueGame();
  EXPECT_EQ(HintText(), "") << "no prompt to continue an ended run";
}

// The finishGame column decides here: false in row 4, true in row 3. OnResult() itself does not
// ask for it, as type 4 passed to it directly does end a run.
TEST_F(RunEndTest, AnNpcEndingEndsTheRunOnlyWhenItFinishesTheGame) {
  LiveRun(4, 300);
  world::NPCManager::Instance().OnNPCResult(nullptr, ResultType(4));
  EXPECT_TRUE(sgm().HasRun()) << "result 4 does not finish the game";
  world::NPCManager::Instance().OnNPCResult(nullptr, ResultType(3));
  EXPECT_FALSE(sgm().HasRun());
  EXPECT_EQ(Held(kCoins), 500);
}

TEST_F(RunEndTest, TheTitlePromptContinuesOrAsksToGiveUp) {
  LiveRun(4, 300);
  // Brings the game back to the title. It does not drop a live run, so the prompt that follows
  // still has one to continue.
  sgm().LeaveEndedRun();
  sgm().CheckIfContinueGame();
  EXPECT_EQ(HintText(), SingleGameManager::kContinueHint);
  ASSERT_TRUE(ClickHint("Btn_Ok"));
  EXPECT_EQ(Scene(), Scene::Home);
  sgm().CheckIfContinueGame();
  // Refusing to continue leads to the give-up hint, and refusing that one too keeps the run and
  // stays on the title.
  ASSERT_TRUE(ClickHint("Btn_Cancel"));
  EXPECT_EQ(HintText(), SingleGameManager::kGiveUpHint);
  ASSERT_TRUE(ClickHint("Btn_Cancel"));
  EXPECT_EQ(Scene(), Scene::Main);
  EXPECT_TRUE(sgm().HasRun());
}

// The list keeps the order in which the endings were first reached, so repeating type 2 neither
// adds an entry nor moves it. An unknown type yields an empty label.
TEST_F(RunEndTest, EndingsAreRecordedOnceWithTheirTexts) {
  auto& judge = JudgeManager::Instance();
  judge.TriggerResult(ResultType(2));
  judge.TriggerResult(ResultType(1));
  judge.TriggerResult(ResultType(2));
  EXPECT_EQ(account->triggeredNPCResList, (std::vector<ResultType>{ResultType(2), ResultType(1)}));
  EXPECT_EQ(judge.JudgeStr(ResultType(1)), (std::array<std::string, 2>{"结局1", "结局描述1"}));
  EXPECT_EQ(judge.ResLabel(ResultType(999)), "");
  EXPECT_EQ(judge.WinResultType(), ResultType::None);
}

}  // namespace
}  // namespace run::testing
