/*
 * Checks a base class that gives each derived class one shared object, created on first use and
 * separate from Init. CountingManager counts constructions and Init calls; RacedManager counts
 * constructions while eight threads ask for the object at once. Both keep their counts outside the
 * object, so they survive DestroyInstance.
 */
#include "core/CommonInstance.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

int constructed = 0;

class CountingManager : public core::CommonInstance<CountingManager> {
  friend class core::CommonInstance<CountingManager>;
  CountingManager() { ++constructed; }

 public:
  int inits = 0;
  void Init() override {
    CommonInstance::Init();
    ++inits;
  }
};

class RacedManager : public core::CommonInstance<RacedManager> {
 public:
  RacedManager() { ++made; }
  static inline std::atomic<int> made{0};
};

TEST(CommonInstance, SameObjectAndNeverInitialisedByCreation) {
  // Starts from no instance, so that the count reset on the next line covers the creation under
  // test.
  CountingManager::DestroyInstance();
  constructed = 0;
  CountingManager& a = CountingManager::Instance();
  CountingManager& b = CountingManager::Instance();
  EXPECT_EQ(&a, &b);
  EXPECT_EQ(constructed, 1);
  EXPECT_FALSE(a.initOk);
  EXPECT_EQ(a.inits, 0);
  a.Init();
  a.Init();  // a second Init is tolerated
  EXPECT_TRUE(CountingManager::Instance().initOk);
  EXPECT_EQ(a.inits, 2);

  CountingManager::DestroyInstance();
  EXPECT_FALSE(CountingManager::Instance().initOk);  // a fresh instance starts uninitialised
  EXPECT_EQ(constructed, 2);
  CountingManager::DestroyInstance();
}

TEST(CommonInstance, CreatedOnceAcrossThreads) {
  std::vector<std::thread> threads;
  std::vector<RacedManager*> seen(8, nullptr);
  // Each thread writes only its own slot, so the vector needs no lock.
  for (int i = 0; i < 8; ++i) threads.emplace_back([&seen, i] { seen[i] = &RacedManager::Instance(); });
  for (auto& t : threads) t.join();
  for (auto* p : seen) EXPECT_EQ(p, seen[0]);
  EXPECT_EQ(RacedManager::made.load(), 1);
  RacedManager::DestroyInstance();
}

}  // namespace
