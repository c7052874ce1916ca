// The run log, today's and yesterday's lines, the day's figures and their verdict, the morning
// event.
#include "EconomyFixture.h"

namespace state::testing {
namespace {

using core::TheEventType;

class RecordTest : public EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    Load();
  }
};

TEST_F(RecordTest, TheLogKeepsTheNewest150Lines) {
  for (int i = 1; i <= 150; ++i) rm().AddRecord("line" + std::to_string(i));
  EXPECT_EQ(Count(TheEventType::RemoveARecord), 0);
  events.clear();
  rm().AddRecord("line151");
  EXPECT_EQ(events, (std::vector<TheEventType>{TheEventType::RemoveARecord, TheEventType::AddARecord}));
  ASSERT_EQ(rm().recordList.size(), 150u);
  EXPECT_EQ(rm().recordList.front(), "line2");
  EXPECT_EQ(rm().recordList.back(), "line151");
  EXPECT_EQ(rm().todayRecordList.size(), 151u);
}

TEST_F(RecordTest, TodaysLinesBecomeYesterdaysAtTheDayEnd) {
  rm().AddRecord("a");
  rm().AddRecord("b");
  rm().OnShouZhi(7);
  rm().OnNewDayStart();
  EXPECT_EQ(rm().yesterdayRecordList, (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(rm().todayRecordList.empty());
  EXPECT_EQ(rm().yesterdayShouZhi, 7);
  EXPECT_EQ(rm().todayShouZhi, 0);
  rm().AddRecord("c");
  rm().OnNewDayStart();
  EXPECT_EQ(rm().yesterdayRecordList, std::vector<std::string>{"c"});
  rm().Clear();
  EXPECT_TRUE(rm().recordList.empty());
  EXPECT_EQ(rm().yesterdayRecordList, std::vector<std::string>{"c"});
}

TEST_F(RecordTest, ARiseAndAFallLeaveAZeroEntry) {
  SetPro(10002, 50, 100);
  pm().AddRealProperty(10002, 5);
  pm().DeRealProperty(10002, 5);
  ASSERT_TRUE(rm().DailyPropertyChangeDic.contains(10002));
  EXPECT_EQ(*rm().DailyPropertyChangeDic.get(10002), 0);
  rm().OnDayliMoneyChange(40);
  rm().ClearDailyChange();
  EXPECT_TRUE(rm().DailyPropertyChangeDic.empty());
  EXPECT_EQ(rm().moneyChange, 0);
}

struct JudgeCase {
  int32_t siWei;   // change of a thinking ability
  int32_t lesson;  // change of a lesson
  int32_t other;   // change of a property that counts for neither
  int32_t money;
  const char* verdict;
};

class JudgeTest : public RecordTest, public ::testing::WithParamInterface<JudgeCase> {};

TEST_P(JudgeTest, Thresholds) {
  const auto& c = GetParam();
  rm().OnDayliPropertyChange(10013, c.siWei);
  rm().OnDayliPropertyChange(10017, c.lesson);
  rm().OnDayliPropertyChange(10002, c.other);
  rm().OnDayliMoneyChange(c.money);
  EXPECT_EQ(rm().DailyJudge(), c.verdict);
}

INSTANTIATE_TEST_SUITE_P(
    Verdicts, JudgeTest,
    ::testing::Values(JudgeCase{300, 99, 0, 499, "bg_pingjia_lianghao"}, JudgeCase{300, 100, 0, 0, "bg_pingjia_youxiu"},
                      JudgeCase{0, 0, 0, 500, "bg_pingjia_youxiu"}, JudgeCase{100, 99, 0, 249, "bg_pingjia_yiban"},
                      JudgeCase{100, 99, 0, 250, "bg_pingjia_lianghao"}, JudgeCase{0, 0, 900, 0, "bg_pingjia_yiban"},
                      JudgeCase{150, 50, 0, 0, "bg_pingjia_lianghao"}));

TEST_F(RecordTest, MorningEvent) {
  struct Case {
    int32_t day;
    bool child;
    int longStories;
    int exams;
  };
  for (auto c :
       {Case{0, false, 0, 0}, Case{5, false, 0, 0}, Case{6, false, 1, 0}, Case{10, true, 0, 1}, Case{11, true, 1, 0}}) {
    const int longStories = log.Count("NPCManager.CheckNPCLongStory");
    const int exams = log.Count("ExamManager.OnExam");
    run->day = c.day;
    run->curAdoptionP = c.child ? Make<NPCData>() : nullptr;
    rm().DailyDialog();
    EXPECT_EQ(log.Count("NPCManager.CheckNPCLongStory") - longStories, c.longStories) << c.day;
    EXPECT_EQ(log.Count("ExamManager.OnExam") - exams, c.exams) << c.day;
  }
}

TEST_F(RecordTest, NoticeListIsEmptied) {
  run->todayGaoShiList.push_back(Make<SingleGaoShiData>());
  rm().AddGaoShi();
  EXPECT_TRUE(run->todayGaoShiList.empty());
}

}  // namespace
}  // namespace state::testing
