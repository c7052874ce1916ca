// The economy with nothing else in the records (no talent, no child, no bond, no perk, no
// recipe), the language lookup the game installs, and an account without a run.
#include "EconomyFixture.h"

#include "core/LanguageUtil.h"

namespace state::testing {
namespace {

using core::TheEventType;

// Runs the economy with its optional parts absent, one fixture for each situation: records without
// talents or perks, a language table, and an account without a run. Each fixture prepares its
// state in SetUp around Load, since table rows must be in place before it and the run can only be
// taken away after it. The tests then call the managers and check values, messages and events.
class EmptyRecordsTest : public EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    Load();
  }
};

TEST_F(EmptyRecordsTest, NoTalentNoChildNothingUnlocked) {
  EXPECT_EQ(pm().XingDongLiAddPerDay(), 30);
  SetPro(10005, 50, 100);
  SetPro(10002, 50, 100);
  // With no talent to alter them, both deductions are taken in full: 50 - 10 = 40.
  pm().DeRealProperty(10005, 10);
  pm().DeRealProperty(10002, 10);
  EXPECT_EQ(Cur(10005).num, 40);
  EXPECT_EQ(Cur(10002).num, 40);

  im().GetItem(30001, 2);
  im().UseItem(im().FindItemBySettingId(30001));
  im().UseItem(im().FindItemBySettingId(30001));
  // One meal a day is the limit here. The refused second one shows a message and leaves its item
  // in the knapsack.
  EXPECT_EQ(Floats(), std::vector<std::string>{"今天已经吃饱东西了"});
  EXPECT_EQ(im().FindItemNum(30001), 1);

  auto seed = im().GetItem(60001, 1);
  EXPECT_EQ(im().ItemDesStr(*seed), "白菜种子的描述\n生长度：18");  // 3 x (1 + 2 + 3)
  GivePerk("limitAD_shengZhangDu");
  EXPECT_EQ(im().ItemDesStr(*seed), "白菜种子的描述\n生长度：12");  // 2 x (1 + 2 + 3)

  run->day = 5;
  // Fixes the draw from this range at 151, which must come out as DaWu.
  random->Push(1, 661, {151});
  WeatherManager::Instance().SetNewWeather();
  EXPECT_EQ(run->weather, WeatherType::DaWu);
  run->day = 6;
  rm().DailyDialog();
  EXPECT_EQ(log.Count("ExamManager.OnExam"), 0);
  EXPECT_TRUE(account->functiondedTalentList.empty());
}

class LanguageTableTest : public EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    tables.files["tblanguage"] =
        cfg::test::Rows({cfg::test::Row("TbLanguage", {{"id", "1"}, {"Cn", "\"精力\""}, {"En", "\"Energy\""}})});
    Load();
  }
};

// Init is called again after each change of the account's language. A text without a row, like the
// last one looked up, comes back unchanged.
TEST_F(LanguageTableTest, TranslatesByTheAccountsLanguage) {
  account->curLanguage = LanguageType::Chinese;
  core::LanguageUtil::Init();
  EXPECT_EQ(core::LanguageUtil::GetLanguageStr("精力"), "精力");
  account->curLanguage = LanguageType::English;
  core::LanguageUtil::Init();
  EXPECT_EQ(core::LanguageUtil::GetLanguageStr("精力"), "Energy");
  EXPECT_EQ(core::LanguageUtil::GetLanguageStr("健康"), "健康");
  SetPro(10002, 10, 100);
  pm().AddRealProperty(10002, 3);
  // The property's name is translated before the message is built, so the record and the toast
  // both carry the English word.
  EXPECT_EQ(rm().recordList, std::vector<std::string>{"Energy+3"});
  EXPECT_EQ(Toasts(), std::vector<std::string>{"Energy+3"});
}

class NoRunTest : public EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    Load();
    // The run goes before InitManagers, so that the managers start on an account that has none.
    // The fixture's own pointer is cleared along with it.
    account->singleGameData.reset();
    run = nullptr;
    InitManagers();
  }
};

TEST_F(NoRunTest, TheKnapsackWorksAndRunStateIsLeftAlone) {
  // With no run these calls must return without effect, and a property looked up afterwards reads
  // 0.
  pm().AddRealProperty(10001, 5);
  pm().RefreshProLimit();
  bm().AddBuff(10001, "");
  bm().OnEndDay();
  ReputationManager::Instance().AddReputation(3);
  WeatherManager::Instance().SetNewWeather();
  rm().DailyDialog();
  EXPECT_EQ(pm().FindRealProNum(10001), 0);
  EXPECT_TRUE(Toasts().empty());

  auto money = im().GetItem(10001, 50);
  ASSERT_NE(money, nullptr);
  im().UseItem(money);
  // Using money does nothing: no event is posted and the 50 remain, so losing 20 leaves 30.
  EXPECT_EQ(Count(TheEventType::UseItem), 0);
  im().LoseItem(10001, 20);
  EXPECT_EQ(im().FindItemNum(10001), 30);
}

}  // namespace
}  // namespace state::testing
