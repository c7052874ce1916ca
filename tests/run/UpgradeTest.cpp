// Permanent upgrades: the records kept in step with the table, the purchase of levels, and the
// value rule every reader shares.
#include "RunFixture.h"
#include "core/EventCenter.h"
#include "run/UpgradeManager.h"
#include "state/RoleManager.h"
#include "state/save/ArchiveManager.h"

namespace run::testing {
namespace {

using cfg::test::Row;
using state::testing::Q;
// Builds small TbUpgrade tables in memory, loads them through the fixture and checks what
// UpgradeManager does to the account's record list. A test hands its rows to Table, then calls
// Load, and only then looks records up, since the lookups depend on the list made from the table.
// Levels change either through OnUpgrade, which spends coins, saves and posts an event, or by
// writing curLevel directly when only the value readers are under test. The tests share singleton
// managers and the fixture's account pointer, which has to be fetched again after a reload.
constexpr int32_t kUpgradeCoins = 50001;

class UpgradeTest : public RunTest {
 protected:
  UpgradeManager& um() { return UpgradeManager::Instance(); }
  // The same value list fills desParam and param1, and the bar-separated lists run in level order:
  // prices "100|200" with values "1|2" mean that level 1 costs 100 and gives 1, and level 2 costs
  // 200 and gives 2.
  static std::string Upgrade(int id, int type, const std::string& prices, const std::string& values,
                             const std::string& key = "", bool abandon = false) {
    return Row("TbUpgrade", {{"id", std::to_string(id)},
                             {"type", std::to_string(type)},
                             {"name", Q("升级" + std::to_string(id))},
                             {"nextLvNeedNum", Q(prices)},
                             {"desParam", Q(values)},
                             {"param1", Q(values)},
                             {"param2", Q(key)},
                             {"abandon", abandon ? "true" : "false"}});
  }
  void Table(const std::vector<std::string>& rows) { tables.files["tbupgrade"] = cfg::test::Rows(rows); }
  // No setting is attached here, so a row found on the record later must have been linked by Init.
  static Ptr<state::SingleUpgradeData> Record(int32_t id, int32_t level) {
    auto r = Make<state::SingleUpgradeData>();
    r->id = id;
    r->curLevel = level;
    return r;
  }
  // The pairs stay in list order, so a comparison checks order and duplicates as well as levels.
  std::vector<std::pair<int32_t, int32_t>> Records() const {
    std::vector<std::pair<int32_t, int32_t>> out;
    for (const auto& r : account->upgradeDataList) out.emplace_back(r->id, r->curLevel);
    return out;
  }
};

TEST_F(UpgradeTest, TheRecordsFollowTheTableKeepingDuplicatesAndAbandonedRows) {
  Table({Upgrade(1, 1, "1", "5", "10001"), Upgrade(2, 5, "1", "1"), Upgrade(3, 6, "1", "1"),
         Upgrade(4, 7, "1", "1", "", true)});
  Load();
  account->upgradeDataList = {Record(99, 3), Record(3, 1), Record(1, 2), Record(3, 0)};
  um().Init();
  // 99 left the table; both records of 3 stay; 2 and the abandoned 4 join at level 0, in table order.
  EXPECT_EQ(Records(), (std::vector<std::pair<int32_t, int32_t>>{{3, 1}, {1, 2}, {3, 0}, {2, 0}, {4, 0}}));
  // ASSERT_TRUE leaves the test before Row() is dereferenced on a record that has no row.
  for (const auto& r : account->upgradeDataList) {
    ASSERT_TRUE(r->setting.HasRow()) << r->id;
    EXPECT_EQ(r->setting.Row()->Id, r->id);
  }
  EXPECT_EQ(um().FindUpgradeDataById(3)->curLevel, 1) << "the first record of the id";
  EXPECT_EQ(um().FindUpgradeDataById(99), nullptr);
}

TEST_F(UpgradeTest, ALadderOfThreeLevelsIsBoughtLevelByLevel) {
  Table({Upgrade(1, 5, "100|200|400", "1|2|3")});
  Load();
  im().GetItem(kUpgradeCoins, 1000);
  int posted = 0;
  core::EventCenter::Register(core::TheEventType::OnUpgrade, core::EventListener(this, [&] { ++posted; }));
  auto upgrade = um().FindUpgradeDataById(1);
  std::vector<int64_t> coins;
  // The steps cost 100, 200 and 400, so 1000 coins fall to 900, 700 and 300. The fourth press
  // finds level 3, the last of the ladder, and has no price to charge; it shows no float, unlike a
  // press with too few coins.
  for (int press = 0; press < 4; ++press) {
    um().OnUpgrade(upgrade);
    coins.push_back(Held(kUpgradeCoins));
  }
  EXPECT_EQ(coins, (std::vector<int64_t>{900, 700, 300, 300})) << "the fourth press does nothing";
  EXPECT_EQ(upgrade->curLevel, 3);
  EXPECT_EQ(posted, 3);
  EXPECT_EQ(Saves(), 3);
  EXPECT_TRUE(Floats().empty());
}

TEST_F(UpgradeTest, TooFewCoinsChangeNothing) {
  Table({Upgrade(1, 5, "100|200", "1|2")});
  Load();
  // One coin short of the first price of 100, so the refusal is tested right at the boundary.
  im().GetItem(kUpgradeCoins, 99);
  auto upgrade = um().FindUpgradeDataById(1);
  um().OnUpgrade(upgrade);
  EXPECT_EQ(Floats(), std::vector<std::string>{"轮回币不足"});
  EXPECT_EQ(upgrade->curLevel, 0);
  EXPECT_EQ(Held(kUpgradeCoins), 99);
  EXPECT_EQ(Saves(), 0);
}

TEST_F(UpgradeTest, KeyedValuesComeFromTheFirstOwnedRecordOfTheirKey) {
  Table({Upgrade(1, 11, "1|1", "10|20", "0"), Upgrade(2, 11, "1|1", "30|40", "2"), Upgrade(3, 11, "1", "50", "2"),
         Upgrade(4, 3, "1", "4", "10002"), Upgrade(5, 8, "1", "6"), Upgrade(6, 9, "1", "7"), Upgrade(7, 10, "1", "8"),
         Upgrade(8, 5, "1|1", "9|10")});
  Load();
  // Levels are written straight into the records because buying would stop record 8 at level 2,
  // the end of its ladder, and the past-the-top case needs level 5. Level n reads the nth value:
  // record 2 at level 2 gives 40 from "30|40".
  for (auto [id, level] : {std::pair{1, 1}, std::pair{2, 2}, std::pair{3, 1}, std::pair{4, 1}, std::pair{5, 1},
                           std::pair{6, 1}, std::pair{7, 1}, std::pair{8, 5}})
    um().FindUpgradeDataById(id)->curLevel = level;
  EXPECT_EQ(um().UltraWeaponDamageAdd(0), 10) << "weapon type 0 is a key like any other";
  EXPECT_EQ(um().UltraWeaponDamageAdd(2), 40) << "only the first record of the key counts";
  EXPECT_EQ(um().UltraWeaponDamageAdd(3), 0);
  EXPECT_EQ(um().UseItemAdd(10002), 4);
  EXPECT_EQ(um().UseItemAdd(10001), 0);
  EXPECT_EQ(um().UltraWorkAddBaiFen(), 6);
  EXPECT_EQ(um().UltraNaiJiuAdd(), 7);
  EXPECT_EQ(um().UltraWorkSpeedAdd(), 8);
  EXPECT_EQ(UpgradeValue(*account, cfg::UpgradeType::SellItemUltraAdd), 0) << "a level past the top gives 0";
  EXPECT_EQ(log.Count("owned level 5 is past the top level"), 1);
  // Only the log count matters here, so the returned value is dropped.
  UpgradeValue(*account, cfg::UpgradeType::SellItemUltraAdd);
  EXPECT_EQ(log.Count("owned level 5 is past the top level"), 1) << "logged once";
}

TEST_F(UpgradeTest, SavedRecordsComeBackLinkedAfterALoad) {
  Table({Upgrade(1, 5, "100|200", "1|2"), Upgrade(2, 6, "100", "1")});
  Load();
  um().FindUpgradeDataById(2)->curLevel = 1;
  ASSERT_TRUE(state::ArchiveManager::Instance().Save());
  state::RoleManager::Instance().Init(state::ArchiveManager::Instance());
  // The pointer taken before the reload does not follow CurGameInfo, so it is read again.
  account = state::RoleManager::Instance().CurGameInfo;
  ASSERT_NE(account, nullptr);
  // Checked before InitRunManagers, because the upgrade manager's Init links records too and would
  // hide a load that left them unlinked.
  for (const auto& r : account->upgradeDataList) EXPECT_TRUE(r->setting.HasRow()) << "linked by the load: " << r->id;
  InitRunManagers();
  EXPECT_EQ(Records(), (std::vector<std::pair<int32_t, int32_t>>{{1, 0}, {2, 1}}));
  EXPECT_EQ(UpgradeValue(*account, cfg::UpgradeType::BuyItemUltraDe), 1);
}

}  // namespace
}  // namespace run::testing
