// Talents: the offer, the paid draws and their bag, seals, and the once-per-account first effect.
#include <algorithm>

#include "RunFixture.h"
#include "core/EventCenter.h"
#include "run/TalentManager.h"

namespace run::testing {
namespace {

// Exercises the talent manager through the account's lists: owned talents, current seals, past
// seals, recorded first effects and the bag of paid draws. A test usually sets its talent rows,
// loads, shapes the owned list and scripts the random source before calling the manager. A paid
// draw spends coins and one bag entry, adds the talents, saves and reports its size by an event;
// SuccessfulChou() then only presents the result.
constexpr int32_t kTalentCoins = 50001;

// There is no Load() in a SetUp() here, because Rows() has to replace the talent table before it
// is read. Each test loads for itself.
class TalentTest : public RunTest {
 protected:
  TalentManager& tm() { return TalentManager::Instance(); }
  // Talents 20001.. of the given rarities, none owned at first.
  void Rows(const std::vector<int>& rarities, std::vector<std::vector<std::string>> flags = {}) {
    std::vector<std::string> rows;
    for (std::size_t i = 0; i < rarities.size(); ++i)
      rows.push_back(Talent(20001 + static_cast<int>(i), rarities[i], "",
                            i < flags.size() ? flags[i] : std::vector<std::string>{}));
    tables.files["tbtalent"] = cfg::test::Rows(rows);
  }
  // Appends without looking for duplicates, so tests that need an exact list clear it first.
  void Own(std::initializer_list<int32_t> ids) {
    for (int32_t id : ids) account->candidateTalentList.push_back(id);
  }
  std::vector<int32_t> Ids(const std::vector<const cfg::TalentSetting*>& rows) {
    std::vector<int32_t> out;
    for (const auto* row : rows) out.push_back(row->Id);
    return out;
  }
  // Call it before the draws to be recorded; earlier events are lost. An event whose first
  // argument is not an int adds nothing.
  void ListenToDraws() {
    core::EventCenter::Register(core::TheEventType::ReceivedChouRes,
                                core::EventListenerWithParam(this, [this](const core::BoxedArray& args) {
                                  if (const int* size = core::ArgAt<int>(args, 0)) drawSizes.push_back(*size);
                                }));
  }
  std::vector<int> drawSizes;
};

TEST_F(TalentTest, ANewAccountOwnsTheStartingTalentsAndAFullBag) {
  Rows({1, 2, 3}, {{"initHave"}, {"initHave", "blocked"}, {"initHave"}});
  Load();
  // 20002 is flagged as a starting talent too, but blocked, so it is left out.
  EXPECT_EQ(account->candidateTalentList, (std::vector<int32_t>{20001, 20003}));
  // Slot i counts the draws that give i + 1 talents: 13 + 18 + 6 + 2 + 1 = 40 draws in a full bag.
  EXPECT_EQ(account->talentChouPool, (std::vector<int32_t>{13, 18, 6, 2, 1}));
  EXPECT_EQ(tm().maxLockTuJianNum(), 0);
  // An owned list and a bag with draws left are kept.
  account->candidateTalentList = {20002};
  account->talentChouPool = {0, 0, 1, 0, 0};
  tm().Init();
  EXPECT_EQ(account->candidateTalentList, (std::vector<int32_t>{20002}));
  EXPECT_EQ(account->talentChouPool, (std::vector<int32_t>{0, 0, 1, 0, 0}));
}

TEST_F(TalentTest, AnOfferDrawsARarityByWeightAmongTheFilledBuckets) {
  Rows({1, 1, 2, 3, 4, 4, 2, 5}, {{}, {}, {}, {}, {}, {"blocked"}, {}, {}});
  Load();
  account->candidateTalentList.clear();
  Own({20001, 20002, 20003, 20004, 20005, 20006, 20007, 20008});
  account->lockedTalentList = {20007};
  // Weights 40, 30, 20, 10: 1..40 rarity 1, 41..70 rarity 2, 71..90 rarity 3, 91..100 rarity 4.
  random->Push(1, 101, {40, 41, 71, 91, 100, 1});
  // Only the first rarity 1 pick has two talents to choose from; index 1 is 20002, which leaves
  // 20001 for the last draw.
  random->Push(0, 2, {1});
  auto offer = tm().RdmChooseTalent(6);
  // Rarity 1 holds two (the second picked, then the first is the bucket's last); rarity 4's one
  // talent comes twice; the blocked, the sealed and rarity 5 never come.
  EXPECT_EQ(Ids(offer), (std::vector<int32_t>{20002, 20003, 20004, 20005, 20005, 20001}));

  // Only rarities 2 and 4 filled: the draw is among their weights, 30 and 10.
  account->candidateTalentList = {20003, 20005};
  random->asked.clear();
  // 31 lies just past rarity 2's weight of 30 and so falls to rarity 4, giving 20005. The second
  // draw is not scripted and lands within 1..30.
  random->Push(1, 41, {31});
  EXPECT_EQ(Ids(tm().RdmChooseTalent(2)), (std::vector<int32_t>{20005, 20003}));
  EXPECT_EQ(random->Asked(1, 41), 2);

  // Nothing offerable: an empty offer, no draw.
  account->candidateTalentList = {20006, 20007, 20008};
  random->asked.clear();
  EXPECT_TRUE(tm().RdmChooseTalent(3).empty());
  EXPECT_TRUE(random->asked.empty());
}

TEST_F(TalentTest, TheBondGiftPicksAmongTalentsTheRunLacks) {
  Rows({1, 2, 3, 1}, {{}, {"functionalOnlyStart"}, {}, {}});
  Load();
  account->candidateTalentList.clear();
  Own({20001, 20002, 20003, 20004});
  // The run has 20001 and 20003, and 20002 is ruled out by its functionalOnlyStart flag, so 20004
  // is the only candidate.
  GiveTalents({20001, 20003});
  ASSERT_NE(tm().RdmBondTalent(), nullptr);
  // A second call still finds 20004: picking a gift does not add it to the run.
  EXPECT_EQ(tm().RdmBondTalent()->Id, 20004);
  GiveTalents({20004});
  EXPECT_EQ(tm().RdmBondTalent(), nullptr) << "nothing fits: no gift, no endless draw";
}

TEST_F(TalentTest, ThePriceRisesWithTheDrawsMade) {
  Load();
  std::vector<int32_t> prices;
  for (int made = 0; made <= 9; ++made) {
    account->totalChouTalentNum = made;
    prices.push_back(tm().chouLunHuiBiCost());
  }
  // Indexed by the draws already made: the first costs 100, and from the eighth on the price stays
  // at 1500.
  EXPECT_EQ(prices, (std::vector<int32_t>{100, 150, 250, 400, 500, 750, 1000, 1500, 1500, 1500}));
}

TEST_F(TalentTest, OneBagIsFortyDrawsThenItRefills) {
  // The 41 draws win 81 talents, so a hundred rows keep the limit of talents left from shrinking a
  // draw.
  std::vector<int> rarities(100, 1);
  Rows(rarities);
  Load();
  account->candidateTalentList.clear();
  im().GetItem(kTalentCoins, 100000);
  ListenToDraws();
  // Every weighted draw takes the first slot that has draws left.
  for (int i = 0; i < 41; ++i) tm().OnChou();
  std::vector<int> expected;
  for (auto [size, count] : {std::pair{1, 13}, std::pair{2, 18}, std::pair{3, 6}, std::pair{4, 2}, std::pair{5, 1}})
    expected.insert(expected.end(), count, size);
  expected.push_back(1);
  EXPECT_EQ(drawSizes, expected);
  // The fortieth draw empties the bag; the next one refills it and takes a draw of one, so 13
  // becomes 12.
  EXPECT_EQ(account->talentChouPool, (std::vector<int32_t>{12, 18, 6, 2, 1}));
  EXPECT_EQ(account->candidateTalentList.size(), 13u + 36 + 18 + 8 + 5 + 1);
  EXPECT_EQ(account->totalChouTalentNum, 41);
  EXPECT_EQ(Held(kTalentCoins), 100000 - (100 + 150 + 250 + 400 + 500 + 750 + 1000 + 1500 * 34));
}

TEST_F(TalentTest, ADrawIsCappedByTheTalentsLeftAndSavedWithItsTalents) {
  Rows({1, 1, 1, 1});
  Load();
  account->candidateTalentList = {20001};
  im().GetItem(kTalentCoins, 150);
  ListenToDraws();
  // The slots end at 13, 31, 37, 39 and 40, so a roll of 40 hits the last. Three talents are left
  // to win, so five are cut to three, yet the slot's draw is used up.
  random->Push(1, 41, {40});  // the bag's one draw of five
  tm().OnChou();
  EXPECT_EQ(drawSizes, std::vector<int>{3});
  EXPECT_EQ(account->candidateTalentList.size(), 4u);
  EXPECT_EQ(Held(kTalentCoins), 50);
  EXPECT_EQ(account->talentChouPool, (std::vector<int32_t>{13, 18, 6, 2, 0}));
  // The coins and the talents reach the file together, before the card is played.
  EXPECT_EQ(Saves(), 1);
  auto saved = Saved();
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->candidateTalentList, account->candidateTalentList);
  EXPECT_EQ(tm().LastChouTalents().size(), 3u);

  int shown = 0;
  core::EventCenter::Register(core::TheEventType::OnChouTalent, core::EventListener(this, [&] { ++shown; }));
  tm().SuccessfulChou(3);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(account->candidateTalentList.size(), 4u) << "the card only presents";
  EXPECT_EQ(Saves(), 2);
}

TEST_F(TalentTest, RefusedDrawsChangeNothing) {
  Rows({1, 1});
  Load();
  account->candidateTalentList = {20001};
  // One coin short of the first price of 100.
  im().GetItem(kTalentCoins, 99);
  tm().OnChou();
  EXPECT_EQ(Floats(), std::vector<std::string>{"轮回币不足"});
  account->candidateTalentList = {20001, 20002};
  // The coins are still too few here, but the message is the one for owning every talent, so that
  // check comes before the price.
  tm().OnChou();
  EXPECT_EQ(Floats(), (std::vector<std::string>{"轮回币不足", "已抽到全部天赋"}));
  EXPECT_EQ(Held(kTalentCoins), 99);
  EXPECT_EQ(account->totalChouTalentNum, 0);
  EXPECT_EQ(account->talentChouPool, (std::vector<int32_t>{13, 18, 6, 2, 1}));
  EXPECT_EQ(Saves(), 0);
}

TEST_F(TalentTest, SealsNeedWonTalentsCostAtFirstAndLift) {
  Rows({1, 1, 1, 1}, {{"initHave"}, {"initHave"}});
  Load();
  // Enough for one seal at 1000; the 500 left cannot pay for a second.
  im().GetItem(kTalentCoins, 1500);
  tm().TryLockTuJian(20001);
  EXPECT_EQ(Floats(), std::vector<std::string>{"抽取更多天赋解锁封印位"}) << "no talent won yet: no seal slot";
  Own({20003, 20004});
  EXPECT_EQ(tm().maxLockTuJianNum(), 2);
  tm().TryLockTuJian(20001);
  EXPECT_TRUE(tm().CheckIfTuJianLocked(20001));
  EXPECT_EQ(Held(kTalentCoins), 500);
  tm().TryLockTuJian(20001);  // already sealed
  EXPECT_EQ(Held(kTalentCoins), 500);
  ClearSeen();
  // A seal slot is free, two against one used, so this refusal comes from the price alone.
  tm().TryLockTuJian(20003);
  EXPECT_EQ(Floats(), std::vector<std::string>{"轮回币不够"});
  EXPECT_FALSE(tm().CheckIfTuJianLocked(20003));

  tm().TryUnlockTuJian(20001);
  EXPECT_FALSE(tm().CheckIfTuJianLocked(20001));
  EXPECT_TRUE(tm().CheckIfHistoryTuJianLocked(20001));
  tm().TryLockTuJian(20001);
  EXPECT_TRUE(tm().CheckIfTuJianLocked(20001)) << "sealed before: free";
  EXPECT_EQ(Held(kTalentCoins), 500);
  // Each sealing is appended, the free one too, so an id can stand here more than once.
  EXPECT_EQ(account->historyLockedTalentList, (std::vector<int32_t>{20001, 20001}));
  // The seal, its lifting and the second seal each save; the refused tries do not.
  EXPECT_EQ(Saves(), 3);
}

TEST_F(TalentTest, AFirstEffectIsRecordedOncePerAccount) {
  Load();
  tm().OnTalentFunction(10018);
  tm().OnTalentFunction(10018);
  EXPECT_EQ(account->functiondedTalentList, std::vector<int32_t>{10018});
  EXPECT_EQ(RecordLines("触发天赋：天赋10018（效果10018)"), 1);
}

TEST_F(TalentTest, TheMoonCardGivesOncePerDayAndTheFirstTopUpItsEntries) {
  Load();
  // A refused call must not use up the day, or the award after GiveTalents() would not come.
  tm().OnGetDailyMoonCardAward();
  EXPECT_TRUE(Awards().empty()) << "without talent 10004";
  GiveTalents({10004});
  tm().OnGetDailyMoonCardAward();
  tm().OnGetDailyMoonCardAward();
  EXPECT_EQ(Awards(), (std::vector<std::vector<std::pair<int32_t, int64_t>>>{{{20015, 1}}}));
  EXPECT_TRUE(run->todayGetMoonCardAward);
  ClearSeen();
  tm().ShouChong();
  // Both entries come as one award, not two.
  EXPECT_EQ(Awards(), (std::vector<std::vector<std::pair<int32_t, int64_t>>>{{{20015, 2}, {10001, 100}}}));
  EXPECT_TRUE(run->shouChonged);
  EXPECT_EQ(Held(20015), 3);
}

}  // namespace
}  // namespace run::testing
