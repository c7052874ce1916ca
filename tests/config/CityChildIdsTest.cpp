// The fixed ids and values of the enemy, weapon, city, building, ad, study, talent, career and
// letter tables against the shipped content.
#include <gtest/gtest.h>
#include "core/InstanceRegistry.h"

#include <filesystem>
#include <set>

#include "TableFixture.h"
#include "config/enums/ADType.h"
#include "config/ids/AdPerkIds.h"
#include "config/ids/ChildIds.h"
#include "config/ids/CityIds.h"
#include "config/ids/FightIds.h"
#include "config/readers/CareerReaders.h"
#include "config/readers/ChildReaders.h"
#include "config/readers/CityReaders.h"
#include "config/readers/FightReaders.h"
#include "config/readers/HomeReaders.h"
#include "config/readers/StudyReaders.h"
#include "tools/contentbuild/ContentBuild.h"

namespace cfg {
namespace {

namespace fs = std::filesystem;

// The shipped content/tables, read as plain JSON by the real loader.
class ShippedContent : public ::testing::Test {
 protected:
  // Runs once for the suite, so the content is read a single time and the tests share the result.
  // They must treat it as read-only, since a change made by one test would be seen by the next.
  static void SetUpTestSuite() {
    test::TableFixture fixture;
    const fs::path tables = fs::path(RUINCITY_SOURCE_DIR) / "content" / "tables";
    std::vector<std::string> errors;
    for (const TableInfo& info : Tables::Infos()) {
      // A table is shipped either as one .json file or as a folder of the same name. The assertion
      // accepts both, and the file wins when both exist.
      fs::path file = tables / (std::string(info.fileName) + ".json");
      fs::path folder = tables / info.fileName;
      ASSERT_TRUE(fs::exists(file) || fs::is_directory(folder)) << info.fileName;
      fixture.files[info.fileName] = contentbuild::TableJson((fs::exists(file) ? file : folder).string(), errors);
    }
    // Errors are gathered over the whole loop and asserted before the load, so a file that could
    // not be read shows up under its own message and not as a later load error.
    ASSERT_TRUE(errors.empty()) << errors.front();
    // The fixture ends with this function, while the loaded tables stay reachable through
    // DataTable::table, which is where T() reads them.
    auto error = fixture.Load();
    ASSERT_FALSE(error.has_value()) << error->ToString();
  }
  // The reset belongs to the end of the suite and not to a single test, because the setup does not
  // run again between tests.
  static void TearDownTestSuite() { core::InstanceRegistry::ResetAll(); }
  // Follows the shared pointer without a test for null, so it may be used only after the setup has
  // succeeded.
  const Tables& T() const { return *DataTable::table; }
};

TEST_F(ShippedContent, FightRows) {
  // GetOrDefault gives null for an id that has no row, so comparing with null turns a missing row
  // into a plain test failure.
  EXPECT_NE(T().TbEnemy().GetOrDefault(ids::kEnemySanityDrain), nullptr);
  EXPECT_NE(T().TbEnemy().GetOrDefault(ids::kEnemyPlagueCarrier), nullptr);
  const WeaponSetting& hands = T().TbWeapon().Get(ids::kBareHandsWeapon);
  EXPECT_EQ(readers::ReadWeaponType(hands).value(), WeaponType::None);
  for (WeaponType type : {WeaponType::None, WeaponType::RuiQi, WeaponType::DunQi, WeaponType::Qiang}) {
    ids::WeaponClassRows rows = ids::WeaponClassOf(type);
    EXPECT_NE(T().TbProperty().GetOrDefault(rows.skillProperty), nullptr);
    for (int row : {rows.baseFactorRow, rows.qualityFactorRow, rows.skillFactorRow}) {
      // Row 0 means that the weapon class does not use this factor, so there is nothing to look
      // up.
      if (row != 0) {
        EXPECT_NE(T().TbGlobal().GetOrDefault(row), nullptr) << row;
      }
    }
  }
  EXPECT_FALSE(T().TbWuJin().DataList().empty());
}

TEST_F(ShippedContent, CityRows) {
  // Type 0 separates the fixed activities from the contests, which have type 1 and are counted in
  // the loop below.
  for (ActivityIdType id : ids::kFixedActivities) EXPECT_EQ(T().TbActivity().Get(static_cast<int>(id)).Type, 0);
  int contests = 0;
  for (const ActivitySetting* row : T().TbActivity().DataList()) {
    if (row->Type != 1) continue;
    ++contests;
    // The contest cells have to parse, and the property they judge must exist as a row too: the
    // reader sees a single row and cannot check that reference.
    EXPECT_NE(T().TbProperty().GetOrDefault(readers::ReadContest(*row).value().property), nullptr);
  }
  EXPECT_GE(contests, 2);
  // A blank discount cell reads as 0 without an error, so only a test for a value above 0 notices
  // that the cell was emptied.
  EXPECT_GT(
      readers::ReadShopDiscountPercent(T().TbActivity().Get(static_cast<int>(ActivityIdType::ShopDiscount))).value(),
      0);

  // The constructor throws when the spot ids have a gap. The loop then asks for a strictly rising
  // NeedExp, because two levels with equal needs would leave no step between them.
  readers::FishingLadder ladder(T().TbFishingPos());
  EXPECT_EQ(ladder.Spot(0).Id, 0);
  for (int level = 1; level <= ladder.MaxLevelIndex(); ++level) {
    EXPECT_GT(ladder.Spot(level).NeedExp, ladder.Spot(level - 1).NeedExp);
  }
  // The result is not used: the reader throws when a tier does not have its three prizes, and an
  // exception that leaves the body fails the test.
  readers::ReadRingTossTiers(T().TbTaoQuan());

  readers::BuildingPlan base =
      readers::ReadBuilding(T().TbBuilding().Get(static_cast<int>(ids::kBaseBuilding))).value();
  // The unlock lists are grouped by upgrade step, and the set flattens them, since here it matters
  // only that a building is offered at some step.
  std::set<int> offered;
  for (const auto& group : base.unlockBuildings) offered.insert(group.begin(), group.end());
  for (BuildingIdType id : ids::kPanelBuildings) {
    EXPECT_NE(T().TbBuilding().GetOrDefault(static_cast<int>(id)), nullptr);
    // The base building is the one that does the offering, so it is not looked for in its own
    // lists.
    if (id != ids::kBaseBuilding) {
      EXPECT_EQ(offered.count(static_cast<int>(id)), 1u) << static_cast<int>(id);
    }
  }
  // BaoXiangType is used as an NPC id here, so the chest row must point at an existing NPC.
  const BaoXiangSetting& doubled = T().TbBaoXiang().Get(ids::kChestRowDoubledByTalent);
  EXPECT_NE(T().TbNPC().GetOrDefault(doubled.BaoXiangType), nullptr);
}

TEST_F(ShippedContent, EveryAdPerkOnceWithItsEffectKey) {
  // Sets drop duplicates. With each row checked to be a perk, a size of 8 for both sets means
  // eight different perks with eight different keys.
  std::set<int> perks;
  std::set<std::string> keys;
  for (const LimitADSetting* row : T().TbLimitAD().DataList()) {
    ASSERT_TRUE(ids::IsAdPerk(row->Id)) << row->Id;
    perks.insert(row->Id);
    keys.insert(row->Key);
    EXPECT_NE(ids::AdPerkEffectKey(static_cast<ADType>(row->Id)), nullptr);
  }
  EXPECT_EQ(perks.size(), 8u);
  EXPECT_EQ(keys.size(), 8u);
  // The key says "graduated" where the enumerator says "graduate". The two spellings must stay
  // different, because the key has to match the text in the table and cannot be derived from the
  // enumerator name.
  EXPECT_STREQ(ids::AdPerkEffectKey(ADType::limitAD_graduateReward), "limitAD_graduatedReward");
}

TEST_F(ShippedContent, ChildRows) {
  std::set<int> types;
  for (const StudySetting* row : T().TbStudy().DataList())
    types.insert(static_cast<int>(readers::ReadStudyCourse(*row).value().type));
  // Comparing whole sets catches both a course type without rows and an unexpected type.
  EXPECT_EQ(types, (std::set<int>{1, 2, 3, 4, 5, 6}));
  for (int id = kSonTalentIdFirst; id <= kSonTalentIdLast; ++id)
    EXPECT_NE(T().TbSonTalent().GetOrDefault(id), nullptr) << id;
  // Walks the sub-kinds by number. Some may have no talent of their own and give an empty
  // optional, which is skipped.
  for (int small = 0; small <= 8; ++small) {
    if (auto talent = ids::CourseTalentOf(static_cast<StudySmallType>(small))) {
      EXPECT_NE(T().TbSonTalent().GetOrDefault(static_cast<int>(*talent)), nullptr);
    }
  }
  readers::SonTalentPools pools = readers::ReadSonTalentPools(T().TbSonTalent());
  EXPECT_GE(pools.good.size(), 3u);
  // The reactions are counted by side, since three on one side do not make up for too few on the
  // other.
  int good = 0, bad = 0;
  for (const AfterExamDialogSetting* row : T().TbAfterExamDialog().DataList()) ++(row->IsGood ? good : bad);
  EXPECT_GE(good, 3);
  EXPECT_GE(bad, 3);
  readers::TrainingChains chains(T().TbPeiXunJiGou());
  // The four tabs are walked by index, and a tab without courses simply adds no checks.
  for (int tab = 0; tab < 4; ++tab) {
    for (const PeiXunJiGouSetting* course : chains.ChainOfTab(tab)) {
      // Enrolling unlocks the course of the same id, which the scan never unlocks by itself.
      EXPECT_EQ(readers::ReadStudyCourse(T().TbStudy().Get(course->Id)).value().unlock.kind,
                readers::StudyUnlock::Kind::ByIdOnly);
    }
  }
}

TEST_F(ShippedContent, EveryCareerHasItsRowAndLetters) {
  // Goes from the list in code to the tables, so an offered career without a row, with a script
  // that does not read or without letters shows up under its id.
  for (ResultType career : ids::kOfferedCareers) {
    const int id = static_cast<int>(career);
    const ResultSetting& row = T().TbResult().Get(id);
    EXPECT_TRUE(readers::ReadStoryScript(row.Dialog).ok()) << id;
    readers::CareerLetters letters = readers::ReadCareerLetters(T().TbSonMail(), id).value();
    EXPECT_FALSE(letters.Empty()) << "career " << id << " writes no letters";
  }
  // These results need a row for the collection but must not be offered, so the two lists may not
  // share an entry. With that, the sum of 54 further down counts no result twice.
  for (ResultType result : ids::kCollectionOnlyResults) {
    EXPECT_FALSE(ids::IsOfferedCareer(static_cast<int>(result)));
    EXPECT_NE(T().TbResult().GetOrDefault(static_cast<int>(result)), nullptr);
  }
  EXPECT_EQ(ids::kOfferedCareers.size() + ids::kCollectionOnlyResults.size(), 54u);
  // The two talents that change letter awards are fixed ids in code, so their rows must not
  // disappear from the talent table.
  EXPECT_NE(T().TbSonTalent().GetOrDefault(static_cast<int>(ids::kLetterAwardRaise)), nullptr);
  EXPECT_NE(T().TbSonTalent().GetOrDefault(static_cast<int>(ids::kLetterAwardCut)), nullptr);
}

}  // namespace
}  // namespace cfg
