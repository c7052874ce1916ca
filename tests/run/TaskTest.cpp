// Tasks: the permanent counters, the tasks they accomplish, the tutorial chain and its end.
#include <algorithm>
#include <climits>

#include "RunFixture.h"
#include "core/EventCenter.h"
#include "run/AchivementManager.h"
#include "run/TaskManager.h"
#include "world/NPCManager.h"

namespace run::testing {
namespace {

using Scene = world::GameSceneManager::SceneType;
using T = cfg::TaskType;

// Drives the tasks with reports, as the game's actions would. A report raises a counter on the
// account, and a task whose need is met joins the account's accomplished list, which may unlock a
// place. GenerateNextTask() picks the first open tutorial task and prepares its activity and NPC.
// Counters and accomplished list are separate: emptying the list leaves the counters, so a task
// can be met again at once.
class TaskTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    Load();
  }
  TaskManager& tasks() { return TaskManager::Instance(); }
  const cfg::TaskSetting& Row(int32_t id) { return cfg::DataTable::table->TbTask().Get(id); }
  bool Done(int32_t id) { return tasks().CheckIfAccomplishedIdTask(id); }
  // Writes to the caller's vector through a pointer, so the vector must live as long as events can
  // arrive.
  void Listen(core::TheEventType type, std::vector<int32_t>* ids) {
    core::EventCenter::Register(type, core::EventListenerWithParam(this, [ids](const core::BoxedArray& args) {
                                  // The two events carry different arguments: a task row is noted
                                  // by its id, a task type by its number.
                                  if (const auto* row = core::ArgAt<const cfg::TaskSetting*>(args, 0))
                                    ids->push_back((*row)->Id);
                                  if (const auto* type = core::ArgAt<T>(args, 0))
                                    ids->push_back(static_cast<int32_t>(*type));
                                }));
  }
};

TEST_F(TaskTest, EachReportCountsByItsType) {
  struct Case {
    T type;
    const char* param;
    int32_t id;  // 0: the counter; else the count of this id
    int32_t count;
  };
  // The type decides how the text is read: as an amount to add, as an id before the bar that gets
  // its own count, or not at all, so that FanLaJiTong with "7" adds 1.
  const Case cases[] = {
      {T::SellItemNum, "6", 0, 6},
      {T::SellItemNum, "abc", 0, 0},
      {T::ZhuanQianGaoShou, "99999999999", 0, 0},  // past the 32-bit range: 0
      {T::ShiHuangZhe, "2", 0, 2},
      {T::FanLaJiTong, "7", 0, 1},
      {T::ArrangeStudy, "", 0, 1},
      {T::CookCaiPuNum, "3|1", 3, 1},
      {T::BuyCertainItemNum, "20012|3", 20012, 1},  // one count per purchase, whatever the units
      {T::JiaoJiHua, "10001|1", 10001, 1},
      {T::None, "5", 0, 0},
      {static_cast<T>(26), "5", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " " + c.param);
    // Emptied for each case, because several cases share a type and their counts would add up.
    account->achievementDic.clear();
    tasks().GetAchievement(c.type, c.param);
    // This holds also where nothing is counted, as for None, type 26 or a number that cannot be
    // read.
    EXPECT_TRUE(account->achievementDic.contains(c.type)) << "the first report creates the counter";
    EXPECT_EQ(c.id ? tasks().IdCounter(c.type, c.id) : tasks().Counter(c.type), c.count);
  }
  account->achievementDic.clear();
  // One below the limit, so adding 5 would overflow an int32; the counter has to stop instead of
  // turning negative.
  tasks().GetAchievement(T::SellItemNum, std::to_string(INT32_MAX - 1));
  tasks().GetAchievement(T::SellItemNum, "5");
  EXPECT_EQ(tasks().Counter(T::SellItemNum), INT32_MAX) << "counters stop at the int32 range";
}

TEST_F(TaskTest, TasksAreAccomplishedWhenTheirNeedIsMet) {
  tasks().GetAchievement(T::SellItemNum, "6");
  EXPECT_EQ(tasks().FindAchievementNum(Row(10102)), 6);
  EXPECT_EQ(tasks().FindTaskNeedNum(Row(10102)), 10);
  EXPECT_FALSE(Done(10102));
  // 6 + 4 reaches the need of 10 exactly, and equal is enough.
  tasks().GetAchievement(T::SellItemNum, "4");
  EXPECT_TRUE(Done(10102));

  // Two purchases of three units each count as 2, not 6; the single unit below brings the third
  // purchase.
  for (int i = 0; i < 2; ++i) tasks().GetAchievement(T::BuyCertainItemNum, "20012|3");
  EXPECT_FALSE(Done(10105)) << "three purchases are needed";
  tasks().GetAchievement(T::BuyCertainItemNum, "20012|1");
  EXPECT_TRUE(Done(10105));

  tasks().GetAchievement(T::JiaoJiHua, "10001|1");
  tasks().GetAchievement(T::JiaoJiHua, "10001|1");
  EXPECT_EQ(tasks().FindAchievementNum(Row(10106)), 1) << "distinct NPCs count";
  EXPECT_FALSE(Done(10106));
  tasks().GetAchievement(T::JiaoJiHua, "10002|1");
  EXPECT_TRUE(Done(10106));

  tasks().GetAchievement(T::CookCaiPuNum, "3|1");
  EXPECT_TRUE(Done(10104));
  tasks().GetAchievement(T::CaiGouKuang, "");
  EXPECT_TRUE(Done(10111));
  // In the order they were met, not by id.
  EXPECT_EQ(account->accomplishedTaskList, (std::vector<int32_t>{10102, 10105, 10106, 10104, 10111}));
}

TEST_F(TaskTest, TwoTasksUnlockPlacesEachTimeTheyAreAccomplished) {
  Start();
  auto& scenes = world::GameSceneManager::Instance();
  tasks().GetAchievement(T::ShiHuangZhe, "3");
  EXPECT_TRUE(scenes.FindPosData(Scene::XinDongFang)->unlocked);
  // Locked again by hand, so that a second unlock would show.
  scenes.FindPosData(Scene::XinDongFang)->unlocked = false;
  tasks().GetAchievement(T::ShiHuangZhe, "1");
  EXPECT_FALSE(scenes.FindPosData(Scene::XinDongFang)->unlocked) << "an accomplished task unlocks only once";
  sgm().GoToXinShou();  // empties the accomplished tasks
  // The counter was at 4 and survived the emptied list, so any further report accomplishes the
  // task anew and unlocks the place again.
  tasks().GetAchievement(T::ShiHuangZhe, "1");
  EXPECT_TRUE(scenes.FindPosData(Scene::XinDongFang)->unlocked);
  EXPECT_FALSE(scenes.FindPosData(Scene::ZengFuSi)->unlocked);
  im().GetItem(10001, 1500);  // 500 at the run start, 2000 in all
  EXPECT_TRUE(scenes.FindPosData(Scene::ZengFuSi)->unlocked);
}

TEST_F(TaskTest, TheChainPicksTheFirstOpenTutorialTaskAndItsActivityAndNpc) {
  Start();
  std::vector<int32_t> accomplished, steam;
  Listen(core::TheEventType::AccomplishTask, &accomplished);
  Listen(core::TheEventType::AccomplishSteamAchievement, &steam);
  tasks().GenerateNextTask();
  ASSERT_NE(tasks().curTaskSetting, nullptr);
  EXPECT_EQ(tasks().curTaskSetting->Id, 10004);
  tasks().GetAchievement(T::FanLaJiTong, "1");
  EXPECT_EQ(accomplished, std::vector<int32_t>{10004});
  EXPECT_EQ(tasks().curTaskSetting, nullptr);
  // A repeated report sends the Steam event again but no second AccomplishTask: the list checked
  // further down holds 10004 once.
  tasks().GetAchievement(T::FanLaJiTong, "1");
  EXPECT_EQ(steam, (std::vector<int32_t>{1, 1})) << "the met task is reported at every check";

  // The next task's need was met before (counters outlive the emptied task list): it is
  // accomplished as soon as it is picked.
  tasks().GetAchievement(T::ShiHuangZhe, "3");
  // The report above already met 10001 while it was not the current task, and sent no
  // AccomplishTask event for it. Removing it reopens the task for the next pick.
  std::erase(account->accomplishedTaskList, 10001);
  tasks().GenerateNextTask();
  EXPECT_EQ(accomplished, (std::vector<int32_t>{10004, 10001}));

  auto courier = world::NPCManager::Instance().FindNPCData(10067);
  // Hidden by hand, so that the pick has to show the NPC again.
  courier->hide = true;
  tasks().GenerateNextTask();
  EXPECT_EQ(tasks().curTaskSetting->Id, 10003);
  ASSERT_EQ(run->activityList.size(), 1u);
  EXPECT_EQ(run->activityList[0]->id, 5);
  EXPECT_EQ(run->activityList[0]->remainDay, 3);
  EXPECT_FALSE(courier->hide) << "the delivery activity shows its NPC";
  tasks().GenerateNextTask();
  EXPECT_EQ(run->activityList.size(), 1u) << "a listed activity is not added twice";

  // Brings the money to 2000, which meets task 10003 and opens the way to 10038.
  im().GetItem(10001, 1500);
  auto mathew = world::NPCManager::Instance().FindNPCData(10046);
  mathew->hide = true;
  tasks().GenerateNextTask();
  EXPECT_EQ(tasks().curTaskSetting->Id, 10038);
  EXPECT_FALSE(mathew->hide);
  tasks().GetAchievement(T::TalkToNPCNum, "1");
  tasks().GenerateNextTask();
  EXPECT_EQ(tasks().curTaskSetting, nullptr) << "no tutorial task left";
  EXPECT_EQ(HintText(), "") << "a story run never ends with the tutorial hint";
}

TEST_F(TaskTest, TheLastTutorialTaskOfATutorialRunLeadsToTheStory) {
  sgm().GoToXinShou();
  Start();
  tasks().GetAchievement(T::FanLaJiTong, "1");
  tasks().GetAchievement(T::ShiHuangZhe, "3");
  im().GetItem(10001, 1500);
  // Three of the four tutorial tasks are met, and the hint must wait for the last.
  EXPECT_EQ(HintText(), "");
  // GenerateNextTask() is not called in this test: the reports alone bring up the hint.
  tasks().GetAchievement(T::TalkToNPCNum, "1");
  EXPECT_EQ(HintText(), TaskManager::kTutorialDoneHint);
  ASSERT_TRUE(ClickHint("Btn_Ok"));
  EXPECT_FALSE(sgm().xinShou);
  EXPECT_EQ(Scene(), Scene::ChooseTalent);
}

TEST_F(TaskTest, TheStoryMarksEachTutorialTaskOnce) {
  account->accomplishedTaskList = {10101, 10001};
  sgm().GoToStory();
  sgm().GoToStory();
  // Entries already there keep their place: 10001 is not added again, the three missing ones
  // follow in chain order, and the second call adds nothing.
  EXPECT_EQ(account->accomplishedTaskList, (std::vector<int32_t>{10101, 10001, 10004, 10003, 10038}));
  tasks().GenerateNextTask();
  EXPECT_EQ(tasks().curTaskSetting, nullptr);
}

TEST_F(TaskTest, TheRunCountsItemsUsedAndOfferings) {
  auto& counters = AchivementManager::Instance();
  counters.GetAchievement(AchievementType::BenJuUseItem, 30001, 1);
  counters.GetAchievement(AchievementType::BenJuUseItem, 30001, 2);
  counters.GetAchievement(AchievementType::BenJuGetGongPin);
  // Amounts add up per item, 1 + 2 = 3, and another item's count stays at 0.
  EXPECT_EQ(counters.CheckAchievementProcess(AchievementType::BenJuUseItem, 30001), 3);
  EXPECT_EQ(counters.CheckAchievementProcess(AchievementType::BenJuUseItem, 30002), 0);
  // Reported without an id or amount, an offering counts as one.
  EXPECT_EQ(counters.CheckAchievementProcess(AchievementType::BenJuGetGongPin), 1);
  EXPECT_EQ(counters.CheckAchievementProcess(AchievementType::None), 0);
}

}  // namespace
}  // namespace run::testing
