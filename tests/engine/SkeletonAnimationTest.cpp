#include "engine/SkeletonAnimation.h"

#include "TestLog.h"
#include "engine/Engine.h"
#include "engine/FileSource.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

struct SkeletonFixture : ::testing::Test {
  Engine e;
  std::shared_ptr<MemoryFileSource> files = std::make_shared<MemoryFileSource>();
  SkeletonAnimation* ske = nullptr;
  std::vector<std::string> completed;
  void SetUp() override {
    files->Add("NPC/hero.skel.json",
               R"({"animations": [{"name": "idle", "duration": 1.0}, {"name": "run", "duration": 0.5},
                                  {"name": "kaimeng", "duration": 0.75}]})");
    files->Add("NPC/broken.skel.json", R"({"animations": [{"name": "idle"}]})");
    e.GetResources().SetSource(files);
    ske = e.GetScene().CreateObject("hero")->AddComponent<SkeletonAnimation>();
    ASSERT_TRUE(ske->SetSkeletonData("NPC/hero"));
    ske->onComplete.AddListener([this](TrackEntry& t) { completed.push_back(t.animation); });
  }
  void Frames(int n, float dt = 0.25f) {
    for (int i = 0; i < n; ++i) e.RunFrame(dt);
  }
};

}  // namespace

TEST_F(SkeletonFixture, LoopsCompleteEveryLoopAndQueuedAnimationsFollow) {
  EXPECT_TRUE(ske->HasAnimation("kaimeng"));
  EXPECT_FALSE(ske->HasAnimation("fly"));
  auto idle = ske->SetAnimation(0, "idle", true);
  ASSERT_TRUE(idle);
  int own = 0;
  idle->onComplete.AddListener([&](TrackEntry&) { ++own; });
  Frames(3);
  EXPECT_TRUE(completed.empty());
  Frames(1);
  EXPECT_EQ(own, 1) << "one loop of 1 s after four frames of 0.25 s";
  Frames(4);
  EXPECT_EQ(own, 2);

  ske->AddAnimation(0, "run", false);
  Frames(3);  // idle ends its loop after 1 s, run starts there
  EXPECT_EQ(ske->GetCurrent(0)->animation, "idle");
  Frames(1);
  EXPECT_EQ(ske->GetCurrent(0)->animation, "run");
  Frames(2);
  EXPECT_EQ(completed, (std::vector<std::string>{"idle", "idle", "idle", "run"}));
  Frames(8);
  EXPECT_EQ(completed.size(), 4u) << "a non-looping animation completes once";
  EXPECT_EQ(ske->GetCurrent(0)->animation, "run") << "and stays current, holding its last frame";
}

TEST_F(SkeletonFixture, TimeScaleUnknownNamesAndBadData) {
  ske->SetAnimation(0, "run", true);
  ske->timeScale = 2;
  Frames(1);
  EXPECT_EQ(completed.size(), 1u) << "0.25 s at double speed ends a 0.5 s loop";
  // One long frame completes several loops, each reported.
  ske->timeScale = 1;
  e.GetTime().SetMaximumDeltaTime(10.f);
  Frames(1, 1.6f);
  EXPECT_EQ(completed.size(), 4u);

  enginetest::LogCapture log;
  EXPECT_EQ(ske->SetAnimation(0, "fly", true), nullptr);
  EXPECT_EQ(ske->GetCurrent(0)->animation, "run") << "an unknown name changes nothing";
  EXPECT_TRUE(log.Contains("fly"));

  EXPECT_FALSE(ske->SetSkeletonData("NPC/broken"));
  EXPECT_FALSE(log.errors.empty());
  EXPECT_TRUE(log.Contains("duration")) << "the reason is in the log";
  EXPECT_FALSE(ske->SetSkeletonData("../NPC/hero"));
  EXPECT_FALSE(ske->HasAnimation("idle"));
  EXPECT_EQ(ske->GetCurrent(0), nullptr);
}
