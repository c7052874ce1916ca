// A process that saves in a loop is killed at random moments; after every kill the save
// must load (the current file or its backup), never damaged. The normal run kills 20 times;
// RUINCITY_CRASH_KILLS=1000 makes the long run:
//   RUINCITY_CRASH_KILLS=1000 build/default/tests/state/state_tests --gtest_filter='CrashConsistency*'

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <random>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "ArchiveFixture.h"
#include "SampleAccount.h"

namespace state {
namespace {

class CrashConsistencyTest : public testing::ArchiveFixture {};

// Every account the saver writes holds its counter twice, so a file mixed from two
// saves would show.
void Stamp(GameInfo& g, int32_t k) {
  g.roleId = k;
  g.singleGameData->day = k;
  g.nickName = std::to_string(k);
}

TEST_F(CrashConsistencyTest, KilledSaverAlwaysLeavesALoadableSave) {
  testing::SampleSize size;
  size.npcs = 150;  // a file of some hundreds of kilobytes, so kills land inside writes
  auto start = testing::MakeSampleAccount(size);
  Stamp(*start, 0);
  ASSERT_TRUE(archive_->Save(*start));

  // Kill within a few save times of this build (sanitizer builds are slower).
  auto t0 = std::chrono::steady_clock::now();
  auto probe = MakeArchive("2.0.0");
  auto probeInfo = probe->Load().info;
  ASSERT_NE(probeInfo, nullptr);
  Stamp(*probeInfo, 0);
  ASSERT_TRUE(probe->Save(*probeInfo));
  auto cycle = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0);
  std::mt19937 random(20240601);
  std::uniform_int_distribution<long> delayUs(0, 4 * cycle.count() + 2000);
  const char* asked = std::getenv("RUINCITY_CRASH_KILLS");
  const int kills = asked && std::atoi(asked) > 0 ? std::atoi(asked) : 20;
  int32_t last = 0;
  int insideWrites = 0;
  for (int kill = 0; kill < kills; ++kill) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::alarm(20);  // stops by itself should the test die
      engine::log::SetLevel(engine::log::Level::Off);
      auto saver = MakeArchive("2.0.0");
      auto loaded = saver->Load();
      if (!loaded.info) ::_exit(3);
      for (int32_t k = loaded.info->roleId + 1;; ++k) {
        Stamp(*loaded.info, k);
        if (!saver->Save(*loaded.info)) ::_exit(4);
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped on its own with " << WEXITSTATUS(status);

    // A temporary left behind: the kill landed inside a write.
    if (!FilesStartingWith(".GameInfo.sav").empty()) ++insideWrites;
    auto reader = MakeArchive("2.0.0");
    auto loaded = reader->Load();
    ASSERT_NE(loaded.info, nullptr) << "after kill " << kill;
    EXPECT_TRUE(loaded.movedAside.empty()) << "after kill " << kill;
    ASSERT_NE(loaded.info->singleGameData, nullptr);
    const int32_t k = loaded.info->roleId;
    EXPECT_EQ(loaded.info->singleGameData->day, k);
    EXPECT_EQ(loaded.info->nickName, std::to_string(k));
    EXPECT_EQ(loaded.info->singleGameData->npcList.size(), 150u);
    EXPECT_GE(k, last) << "a save went back in time";
    last = k;
  }
  EXPECT_TRUE(FilesStartingWith("GameInfo.sav.bad").empty());
  // Loading cleared the temporaries that the killed saves left.
  EXPECT_TRUE(FilesStartingWith(".").empty());
  EXPECT_GT(last, 0) << "no save completed between kills";
  std::cout << kills << " kills, " << insideWrites << " inside a write, " << last << " saves completed, 0 unloadable"
            << std::endl;
}

}  // namespace
}  // namespace state
