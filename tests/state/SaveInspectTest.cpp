/*
 * Takes a save through the inspection tool and back: the fixture's archive writes the file, Show
 * turns its bytes into JSON text, Build turns the edited text into save bytes, and WriteSaveFile
 * stores them, leaving a backup, for the archive to load again. Show, Build and WriteSaveFile
 * report failure through ok and error, so a test can stop at the step that broke. The second test
 * checks what those errors say.
 */
#include <gtest/gtest.h>

#include "ArchiveFixture.h"
#include "SampleAccount.h"
#include "state/save/RecordCompare.h"
#include "state/save/SaveCodec.h"
#include "tools/saveinspect/SaveInspect.h"

namespace state {
namespace {

class SaveInspectTest : public testing::ArchiveFixture {};

TEST_F(SaveInspectTest, ShowsASaveAndWritesItBackUnchanged) {
  auto g = testing::MakeSampleAccount();
  ASSERT_TRUE(archive_->Save(*g));
  auto shown = saveinspect::Show(ReadAll(MainFile()), testing::TestKeys(), false);
  ASSERT_TRUE(shown.ok) << shown.error;
  EXPECT_NE(shown.text.find("\"nickName\": \"玩家 One\""), std::string::npos);
  EXPECT_NE(shown.text.find("\"$ref\""), std::string::npos);

  // An edit made in the JSON reaches the game.
  std::string edited = shown.text;
  auto at = edited.find("\"roleId\": 7");
  ASSERT_NE(at, std::string::npos);
  // The 11 is the length of the matched text, with its quotes, space and digit.
  edited.replace(at, 11, "\"roleId\": 8");
  auto built = saveinspect::Build(edited, testing::TestKeys());
  ASSERT_TRUE(built.ok) << built.error;
  auto written = saveinspect::WriteSaveFile(MainFile().string(), built.text);
  ASSERT_TRUE(written.ok) << written.error;
  EXPECT_TRUE(std::filesystem::exists(BackupFile()));

  auto loaded = archive_->Load();
  ASSERT_NE(loaded.info, nullptr);
  EXPECT_EQ(loaded.info->roleId, 8);
  // Undoing the one edit lets the comparison prove that nothing else changed on the way.
  loaded.info->roleId = 7;
  std::string diff;
  EXPECT_TRUE(RecordsEqual(*g, *loaded.info, &diff)) << diff;
  // This compares pointers: the shared object must come back as one object, not as two equal
  // copies.
  EXPECT_EQ(loaded.info->singleGameData->participatedMatchActivity, loaded.info->singleGameData->activityList[1]);
}

TEST_F(SaveInspectTest, ReportsWhyAFileCannotBeShownOrBuilt) {
  auto g = testing::MakeSampleAccount();
  ASSERT_TRUE(archive_->Save(*g));
  auto wrongKey = saveinspect::Show(ReadAll(MainFile()),
                                    SaveKeys{testing::kOtherSaveKey, "00000000", testing::kTestIterations}, false);
  EXPECT_FALSE(wrongKey.ok);
  EXPECT_NE(wrongKey.error.find("does not decrypt"), std::string::npos);
  auto raw = saveinspect::Show(ReadAll(MainFile()), testing::TestKeys(), true);
  ASSERT_TRUE(raw.ok);
  EXPECT_EQ(raw.text.rfind("{\"format\":1,", 0), 0u);
  // A boolean in a number field fails, and the error names the field by its path.
  auto bad = saveinspect::Build("{\"format\":1,\"GameInfo\":{\"day\":1,\"roleId\":true}}", testing::TestKeys());
  EXPECT_FALSE(bad.ok);
  EXPECT_NE(bad.error.find("GameInfo.roleId"), std::string::npos);
}

}  // namespace
}  // namespace state
