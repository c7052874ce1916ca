// Buffs: added once, cured by medicine, and their day-end effects before they all end.
#include "EconomyFixture.h"

namespace state::testing {
namespace {

using core::TheEventType;

// Checks the buffs of a run on a loaded economy fixture: a test adds them through the manager or
// by using an item, then compares the run's buffDic and the recorded events. ClearSeen restarts
// the recording, so that events of the preparation stay out of the expectations. The day-end tests
// call OnEndDay, which applies the effects and then drops a buff or takes one layer off it.
class BuffTest : public EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    Load();
  }
};

TEST_F(BuffTest, TheSameBuffTwiceIsOneBuff) {
  GiveSonTalent(13, "");  // DaWeiWang: two meals a day
  im().GetItem(30001, 2);
  ClearSeen();
  // The talent is what lets the second meal through. Without it the second use would be refused,
  // and a single buff would prove nothing about duplicates.
  im().UseItem(im().FindItemBySettingId(30001));
  im().UseItem(im().FindItemBySettingId(30001));
  EXPECT_EQ(run->buffDic.size(), 1u);
  EXPECT_EQ(Count(TheEventType::OnAddBuff), 1);
}

TEST_F(BuffTest, AddingAndRemovingRefreshThePropertyLimits) {
  bm().AddBuff(10001, "x");
  auto buff = bm().FindIdBuff(10001);
  ASSERT_NE(buff, nullptr);
  EXPECT_EQ(buff->curLayer, 0);
  EXPECT_EQ(bm().BuffNameShow(*buff), "专注");
  EXPECT_EQ(bm().BuffDesShow(*buff), "专注描述");
  EXPECT_EQ(events, (std::vector<TheEventType>{TheEventType::RefreshProperty, TheEventType::OnAddBuff}));
  ClearSeen();
  bm().RemoveBuff(10007);   // not active
  bm().AddBuff(99999, "");  // no row
  EXPECT_TRUE(events.empty());
  bm().RemoveBuff(10001);
  EXPECT_EQ(events, (std::vector<TheEventType>{TheEventType::RefreshProperty, TheEventType::OnRemoveBuff}));
  EXPECT_TRUE(run->buffDic.empty());
}

TEST_F(BuffTest, MedicineCuresEachListedBuffAndIsUsedUpRegardless) {
  // Three doses meet four uses: the first cures both buffs, though only one of them is on the bad
  // list, the second cures 10007 alone, and the third cures nothing yet is still used up.
  auto medicine = im().GetItem(100001, 3);
  bm().AddBuff(10001, "");
  bm().AddBuff(10007, "");
  EXPECT_EQ(bm().FindBadBuffList().size(), 1u);
  ClearSeen();
  im().UseItem(medicine);
  EXPECT_TRUE(run->buffDic.empty());
  EXPECT_EQ(Count(TheEventType::OnRemoveBuff), 2);

  bm().AddBuff(10007, "");
  ClearSeen();
  bm().UseMedicine(medicine);
  EXPECT_EQ(Count(TheEventType::OnRemoveBuff), 1);
  bm().UseMedicine(medicine);
  EXPECT_EQ(Count(TheEventType::OnRemoveBuff), 1);
  EXPECT_FALSE(im().CheckIfHaveIdItem(100001));
  bm().UseMedicine(medicine);  // no longer held
  EXPECT_EQ(Count(TheEventType::LoseItem), 2);
}

struct DayEndCase {
  int64_t baseDark;
  int64_t currentDark;
  int64_t darkAfter;
};

class BuffDayEndTest : public BuffTest, public ::testing::WithParamInterface<DayEndCase> {};

TEST_P(BuffDayEndTest, EffectsReadBaseValuesThenEveryBuffEnds) {
  Adopt();
  SetPro(10002, 50, 100);
  SetPro(10003, GetParam().baseDark, 0);
  bm().AddBuff(10002, "");
  bm().AddBuff(10003, "");
  Cur(10003).num = GetParam().currentDark;  // after the refreshes of the additions
  bm().OnEndDay();
  EXPECT_EQ(Cur(10002).num, 65);
  EXPECT_EQ(run->curAdoptionP->childHaoGanExp, 5);  // buff 10003's Param1, with its notice
  const auto toasts = Toasts();
  EXPECT_EQ(std::count(toasts.begin(), toasts.end(), "好感度+5"), 1);
  EXPECT_EQ(Cur(10003).num, GetParam().darkAfter);
  EXPECT_TRUE(run->buffDic.empty());
}

// The loss is the base value, at most 10, taken from the current value: base 30 leaves 30 - 10 =
// 20, base 4 with a current 20 leaves 16, and a negative base takes nothing.
INSTANTIATE_TEST_SUITE_P(Dark, BuffDayEndTest,
                         ::testing::Values(DayEndCase{4, 4, 0}, DayEndCase{30, 30, 20}, DayEndCase{4, 20, 16},
                                           DayEndCase{9, 9, 0}, DayEndCase{10, 12, 2}, DayEndCase{-3, -3, -3}));

TEST_F(BuffTest, ABuffWithLayersLeftOutlastsTheDayEnd) {
  bm().AddBuff(10001, "");
  bm().AddBuff(10007, "");
  // A buff starts at layer 0 and ends with the day; three layers become two and the buff stays.
  bm().FindIdBuff(10007)->curLayer = 3;
  bm().OnEndDay();
  EXPECT_EQ(bm().FindIdBuff(10001), nullptr);
  ASSERT_NE(bm().FindIdBuff(10007), nullptr);
  EXPECT_EQ(bm().FindIdBuff(10007)->curLayer, 2);
}

TEST_F(BuffTest, ALoadedBuffIsLinkedToItsRow) {
  auto saved = Make<BuffData>();
  // Built by hand instead of through AddBuff, so the link to the row can only come from the
  // relinking.
  saved->id = 10003;
  saved->setting.SetId(10003);  // as a save holds it
  run->buffDic.emplace(10003, saved);
  RoleManager::RelinkLoaded(*account);  // what the load does, once
  bm().Init();
  ASSERT_TRUE(saved->setting.HasRow());
  EXPECT_EQ(bm().BuffNameShow(*saved), "幸福");
}

}  // namespace
}  // namespace state::testing
